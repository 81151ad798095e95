// The program's loop with its window made by a static object's initialiser, before main and
// before the shell's own static objects have all been made, as a game's global window is.

#include <SDL.h>

#include <cstdio>
#include <vector>

#include "fenetre.h"
#include "plateforme/processus.h"

using namespace tamsel;

namespace
{

Fenetre *Ouvre()
{
    interne::PrepareProcessus();
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        std::fputs(SDL_GetError(), stdout);
    return new Fenetre; // lives for the whole run
}

Fenetre *const s_fen = Ouvre();

} // namespace

int main(int argc, char *argv[])
{
    (void)argc;
    (void)argv;
    const Grille blanche(Fenetre::HAUTEUR, std::vector<Pixel>(Fenetre::LARGEUR, Pixel{255, 255, 255}));
    bool fini = false;
    while (!fini)
    {
        s_fen->SetBufferBitmap(blanche);
        s_fen->ActualiserEcran();
        fini = s_fen->GetGameEvents().IsFinished;
        s_fen->GameCarelessChecks();
    }
    return 0;
}
