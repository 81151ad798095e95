#include "jeu.h"

#include <cstdio>
#include <memory>
#include <vector>

int Joue(const EtapeDeJeu &etape)
{
    Plateforme::PrepareProcessus();

    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        std::fputs(SDL_GetError(), stdout);

    Entrees entrees;
    // The window object holds its 780 kB raw screen: too much for some threads' stacks.
    const auto fen = std::make_unique<Fenetre>();
    Grille image(Fenetre::HAUTEUR, std::vector<Pixel>(Fenetre::LARGEUR, Pixel{0, 0, 0}));

    // The program's frame step, with the game's picture drawn first from the input taken
    // in up to the previous step.
    bool fini = false;
    while (!fini)
    {
        entrees.Etape();
        etape(image, entrees);
        fen->SetBufferBitmap(image);
        fen->ActualiserEcran();
        fini = fen->GetGameEvents().IsFinished;
        fen->GameCarelessChecks();
    }
    return 0;
}
