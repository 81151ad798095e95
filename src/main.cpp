#include <SDL.h>

#include <cstdio>
#include <vector>

#include "fenetre.h"

int main(int argc, char *argv[])
{
    (void)argc;
    (void)argv;

    // This program ignores SDL_QUIT, so SDL must not turn Ctrl-C and SIGTERM into one:
    // left alone, both signals end the program as they end any other.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        std::fputs(SDL_GetError(), stdout);

    Fenetre fen;

    const Pixel PixelBleu{255, 255, 255}; // white, whatever the name says
    const std::vector<Pixel> LigneBleu(Fenetre::LARGEUR, PixelBleu);
    const Grille EcranBleu(Fenetre::HAUTEUR, LigneBleu);

    bool fini = false;
    while (!fini)
    {
        fen.SetBufferBitmap(EcranBleu);
        fen.ActualiserEcran();
        fini = fen.GetGameEvents().IsFinished;
        fen.GameCarelessChecks();
    }
    return 0;
}
