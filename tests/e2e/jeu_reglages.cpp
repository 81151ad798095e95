// A game of the tests' own, with its settings from its arguments: --titre TEXT,
// --sans-trace, --echelle K, --plein-ecran, --taille W H (its picture's size), --change-titre
// TEXT (the window renamed at step 20, "titre" printed then), --redimensionnable, --sans-capture (no screenshot on
// F12; "F12" is printed when the game sees the key either way), --texte-possible (text input may come on later),
// --saisie-a N (text input turned on at step N, "saisie" printed then, and each step's typed text printed as
// "texte TEXT"), --tons N (ton_essai.h's tone played at every Nth step from step N, "ton NUMERO" and "temps TEMPS"
// printed then, the step's number and time). With --marque its picture also follows
// its input, time and seed (a mark at each click, the arrows moving a dot, the time's and the seed's low bytes in the
// top-left pixels, then the mouse's position and whether it is inside); --ecart-apres-deux-clics changes one pixel from
// its second click on, as a game changed by a bug would. It draws the pattern of motif.h and prints on standard output
// (a line each, as it happens): "bonjour" at its first step, "souris X Y DEDANS" when the mouse changes, "clic X Y" at
// a click, and at Escape "fin NUMERO TEMPS CADENCE" before it ends itself.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "jeu.h"
#include "motif.h"
#include "son.h"
#include "ton_essai.h"

using namespace tamsel;

int main(int argc, char *argv[])
{
    Reglages reglages;
    bool marque = false, ecart = false;
    unsigned saisie_a = 0; // none
    unsigned tons = 0;     // none
    std::string nouveau_titre;
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (option == "--titre" && i + 1 < argc)
            reglages.titre = argv[++i];
        else if (option == "--sans-trace")
            reglages.trace = false;
        else if (option == "--echelle" && i + 1 < argc)
            reglages.echelle = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (option == "--plein-ecran")
            reglages.plein_ecran = true;
        else if (option == "--redimensionnable")
            reglages.redimensionnable = true;
        else if (option == "--sans-capture")
            reglages.capture = false;
        else if (option == "--texte-possible")
            reglages.texte_possible = true;
        else if (option == "--saisie-a" && i + 1 < argc)
            saisie_a = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (option == "--tons" && i + 1 < argc)
            tons = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (option == "--change-titre" && i + 1 < argc)
            nouveau_titre = argv[++i];
        else if (option == "--taille" && i + 2 < argc)
        {
            reglages.largeur = static_cast<unsigned>(std::atoi(argv[++i]));
            reglages.hauteur = static_cast<unsigned>(std::atoi(argv[++i]));
        }
        else if (option == "--marque")
            marque = true;
        else if (option == "--ecart-apres-deux-clics")
            ecart = true;
    }
    int x = -1, y = -1, clics = 0, point = 250;
    bool dedans = false;
    const Son ton(TON_ESSAI);
    return Joue(
        [&](Grille &image, const Entrees &e) {
            if (e.Numero() == 0)
            {
                for (int r = 0; r < static_cast<int>(image.size()); ++r)
                    for (int c = 0; c < static_cast<int>(image[0].size()); ++c)
                        image[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = Motif(c, r);
                std::printf("bonjour\n");
            }
            if (saisie_a != 0 && e.Numero() == saisie_a)
            {
                SaisieTexte(true);
                std::printf("saisie\n");
            }
            if (tons != 0 && e.Numero() > 0 && e.Numero() % tons == 0)
            {
                JoueSon(ton);
                std::printf("ton %u\ntemps %u\n", e.Numero(), static_cast<unsigned>(e.Temps()));
            }
            if (!e.Texte().empty())
                std::printf("texte %s\n", e.Texte().c_str());
            if (e.Numero() == 20 && !nouveau_titre.empty())
            {
                ChangeTitre(nouveau_titre);
                std::printf("titre\n");
            }
            if (e.SourisX() != x || e.SourisY() != y || e.SourisDedans() != dedans)
            {
                x = e.SourisX();
                y = e.SourisY();
                dedans = e.SourisDedans();
                std::printf("souris %d %d %d\n", x, y, dedans ? 1 : 0);
            }
            // Indexed as a game would, wherever the pointer is.
            image[static_cast<std::size_t>(e.SourisY())][static_cast<std::size_t>(e.SourisX())] =
                Motif(e.SourisX(), e.SourisY());
            if (e.Clic(SDL_BUTTON_LEFT))
            {
                std::printf("clic %d %d\n", e.ClicX(), e.ClicY());
                ++clics;
                if (marque)
                    image[static_cast<std::size_t>(e.ClicY())][static_cast<std::size_t>(e.ClicX())] =
                        Pixel{255, 255, 255};
            }
            if (marque)
            {
                point += (e.Appuyee(SDL_SCANCODE_RIGHT) ? 1 : 0) - (e.Appuyee(SDL_SCANCODE_LEFT) ? 1 : 0);
                image[500][static_cast<std::size_t>(point)] = Pixel{255, 0, 0};
                image[0][0] = Pixel{static_cast<Uint8>(e.Temps()), static_cast<Uint8>(e.Temps() >> 8),
                                    static_cast<Uint8>(e.Cadence())};
                image[0][1] = Pixel{static_cast<Uint8>(e.Graine()), static_cast<Uint8>(e.Graine() >> 8),
                                    static_cast<Uint8>(e.Graine() >> 16)};
                image[0][2] = Pixel{
                    static_cast<Uint8>(e.SourisX()), static_cast<Uint8>(e.SourisY()),
                    static_cast<Uint8>((e.SourisX() >> 8) | (e.SourisY() >> 8) << 2 | (e.SourisDedans() ? 16 : 0))};
            }
            if (ecart && clics >= 2)
                image[300][300] = Pixel{0, 255, 0};
            if (e.Appuyee(SDL_SCANCODE_F12))
                std::printf("F12\n");
            if (e.Appuyee(SDL_SCANCODE_ESCAPE))
            {
                std::printf("fin %u %u %u\n", e.Numero(), static_cast<unsigned>(e.Temps()), e.Cadence());
                Termine();
            }
            std::fflush(stdout);
        },
        reglages);
}
