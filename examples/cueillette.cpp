/*
 * Loads the sprite sheet and the music, then hands both to the game and returns the shell's
 * result; a file that cannot be loaded ends the program with 1 before the game starts.
 */
#include "cueillette.h"

#include <SDL.h>

#include <cstdio>
#include <stdexcept>
#include <string>

// The game with its sprite sheet and its music read from beside the program.
int main(int argc, char *argv[])
{
    (void)argc;
    (void)argv;
    char *dossier = SDL_GetBasePath();
    // SDL answers null on failure; the names are then relative to the working directory.
    const std::string ici = dossier != nullptr ? dossier : "";
    SDL_free(dossier);
    tamsel::Image sprites;
    tamsel::Musique musique;
    try
    {
        sprites = tamsel::Image::Charge(ici + "cueillette.png");
        musique = tamsel::Musique::Ouvre(ici + "cueillette.ogg");
    }
    catch (const std::runtime_error &e)
    {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    tamsel::Reglages reglages;
    reglages.titre = "Cueillette";
    reglages.trace = false;
    return tamsel::Joue(Cueillette{sprites, musique}, reglages);
}
