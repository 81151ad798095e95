#include "titre.h"

#include "x11.h"

namespace tamsel::interne
{

namespace
{

// The code point starting at `i` and its length in bytes; 0 bytes where the bytes there are
// not valid UTF-8 (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t Caractere(const std::string &texte, std::size_t i, char32_t &point)
{
    const auto octet = [&](std::size_t j) { return static_cast<unsigned char>(texte[j]); };
    const unsigned char premier = octet(i);
    std::size_t n = 0;
    char32_t minimum = 0;
    if (premier < 0x80)
    {
        point = premier;
        return 1;
    }
    if (premier >= 0xC2 && premier <= 0xDF)
        n = 2, point = premier & 0x1Fu, minimum = 0x80;
    else if (premier >= 0xE0 && premier <= 0xEF)
        n = 3, point = premier & 0x0Fu, minimum = 0x800;
    else if (premier >= 0xF0 && premier <= 0xF4)
        n = 4, point = premier & 0x07u, minimum = 0x10000;
    else
        return 0;
    if (i + n > texte.size())
        return 0;
    for (std::size_t j = 1; j < n; ++j)
    {
        if ((octet(i + j) & 0xC0u) != 0x80u)
            return 0;
        point = point << 6 | (octet(i + j) & 0x3Fu);
    }
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return n;
}

} // namespace

std::string TitreNettoye(const std::string &titre)
{
    std::string propre;
    for (std::size_t i = 0; i < titre.size();)
    {
        char32_t point = 0;
        std::size_t n = Caractere(titre, i, point);
        std::string morceau;
        if (n == 0)
        {
            morceau = "\xEF\xBF\xBD"; // U+FFFD, for the one byte that is not UTF-8
            n = 1;
        }
        else if (point >= 0x20 && point != 0x7F && (point < 0x80 || point > 0x9F))
            morceau = titre.substr(i, n);
        if (propre.size() + morceau.size() > TITRE_OCTETS_MAX)
            break;
        propre += morceau;
        i += n;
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
    std::string ascii;
    for (const char c : propre)
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u)
            ascii += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    SDL_SetWindowTitle(fenetre, ascii.c_str());
    x11::Titre(fenetre, propre);
}

} // namespace tamsel::interne
