#include "balle.h"

// A game of its own: its title, its output its own (the shell's trace off), and Escape ends it.
int main(int argc, char *argv[])
{
    (void)argc;
    (void)argv;
    tamsel::Reglages reglages;
    reglages.titre = "Balle";
    reglages.trace = false;
    return tamsel::Joue(
        [balle = Balle{}](tamsel::Grille &image, const tamsel::Entrees &entrees) mutable {
            if (entrees.Appuyee(SDL_SCANCODE_ESCAPE))
                tamsel::Termine();
            balle(image, entrees);
        },
        reglages);
}
