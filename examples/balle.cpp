#include "balle.h"

// A game of its own: its title, its output its own (the shell's trace off), and Escape ends it.
int main(int argc, char *argv[])
{
    (void)argc;
    (void)argv;
    Reglages reglages;
    reglages.titre = "Balle";
    reglages.trace = false;
    return Joue(
        [balle = Balle{}](Grille &image, const Entrees &entrees) mutable {
            if (entrees.Appuyee(SDL_SCANCODE_ESCAPE))
                Termine();
            balle(image, entrees);
        },
        reglages);
}
