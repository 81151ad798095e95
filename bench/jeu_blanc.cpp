// The program's white frame as a game: the same grid drawn once, shown through Joue at the
// scale TAMSEL_ECHELLE gives, with the trace on for the benchmark to count its frames.
// Arguments, all optional: the rate (60 by default), then the picture's width and height
// (510 x 510 by default).

#include <algorithm>
#include <cstdlib>

#include "jeu.h"

using namespace tamsel;

int main(int argc, char *argv[])
{
    Reglages reglages;
    if (argc > 1)
        reglages.cadence = static_cast<unsigned>(std::atoi(argv[1]));
    if (argc > 3)
    {
        reglages.largeur = static_cast<unsigned>(std::atoi(argv[2]));
        reglages.hauteur = static_cast<unsigned>(std::atoi(argv[3]));
    }
    return Joue(
        [](Grille &image, const Entrees &entrees) {
            if (entrees.Numero() == 0)
                for (auto &ligne : image)
                    std::fill(ligne.begin(), ligne.end(), Pixel{255, 255, 255});
        },
        reglages);
}
