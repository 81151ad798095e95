#include <SDL.h>

#include <cstdio>
#include <vector>

#include "fenetre.h"

int main(int argc, char *argv[])
{
    (void)argc;
    (void)argv;
    using namespace tamsel;

    PrepareProcessus();

    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        std::fputs(SDL_GetError(), stdout);

    Fenetre fen;

    const Pixel PixelBleu{255, 255, 255}; // white, whatever the name says
    const std::vector<Pixel> LigneBleu(Fenetre::LARGEUR, PixelBleu);
    const Grille EcranBleu(Fenetre::HAUTEUR, LigneBleu);

    // One frame step a pass. The step that takes in the close request is the last:
    // its checks shut SDL down and pace it, then the loop ends and so does the program.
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
