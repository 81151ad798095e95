#include "titre.h"

#include "texte/utf8.h"
#include "x11.h"

namespace tamsel::interne
{

std::string TitreNettoye(const std::string &titre)
{
    std::string propre;
    for (std::size_t i = 0; i < titre.size();)
    {
        const std::size_t debut = i;
        const char32_t point = Decode(titre, i);
        // A byte that is not UTF-8 reads as U+FFFD, and is shown as one.
        std::string morceau;
        if (point == 0xFFFD)
            morceau = "\xEF\xBF\xBD";
        else if (!Controle(point))
            morceau = titre.substr(debut, i - debut);
        if (propre.size() + morceau.size() > TITRE_OCTETS_MAX)
            break;
        propre += morceau;
    }
    return propre;
}

void PoseTitre(SDL_Window *fenetre, const std::string &titre)
{
    const std::string propre = TitreNettoye(titre);
    if (!x11::Est(fenetre))
    {
        SDL_SetWindowTitle(fenetre, propre.c_str());
        return;
    }
    // SDL is handed what converts in every locale (it also leaks the converted text where the
    // conversion fails), and the title's properties are then written as they should be.
    SDL_SetWindowTitle(fenetre, UnOctetParCaractere(propre, 0x7F).c_str());
    x11::Titre(fenetre, propre);
}

} // namespace tamsel::interne
