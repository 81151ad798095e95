// The program's white frame as a game: the same grid drawn once, shown through Joue at the
// scale TAMSEL_ECHELLE gives, with the trace on for the benchmark to count its frames.

#include <algorithm>

#include "jeu.h"

using namespace tamsel;

int main(int argc, char *argv[])
{
    (void)argc;
    (void)argv;
    return Joue([](Grille &image, const Entrees &entrees) {
        if (entrees.Numero() == 0)
            for (auto &ligne : image)
                std::fill(ligne.begin(), ligne.end(), Pixel{255, 255, 255});
    });
}
