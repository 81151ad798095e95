// A stand-in game for the colour check: the program's frame loop, with a grid of
// known colours as its picture.

#include <SDL.h>

#include <cstdio>

#include "grille_couleurs.h"
#include "plateforme/processus.h"

using namespace tamsel;

int main(int, char *[])
{
    interne::PrepareProcessus();
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        std::fputs(SDL_GetError(), stdout);

    Fenetre fen;
    const Grille grille = GrilleCouleurs();
    bool fini = false;
    while (!fini)
    {
        fen.SetBufferBitmap(grille);
        fen.ActualiserEcran();
        fini = fen.GetGameEvents().IsFinished;
        fen.GameCarelessChecks();
    }
    return 0;
}
