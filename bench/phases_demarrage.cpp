// The program's start, phase by phase, timed: what main does, in its order, with the
// monotonic clock (the one the benchmark reads just before it starts this program) read
// after each phase and written on standard error as "phase NAME NANOSECONDS"; then the
// program's frame loop, so that it runs and closes as the program does.

#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <vector>

#include "fenetre.h"
#include "plateforme/processus.h"

using namespace tamsel;

namespace
{

void Phase(const char *nom)
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::fprintf(stderr, "phase %s %lld\n", nom, static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
}

} // namespace

int main(int, char *[])
{
    Phase("main");
    interne::PrepareProcessus();
    Phase("process_setup");
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        std::fputs(SDL_GetError(), stdout);
    Phase("sdl_init");
    Fenetre fen; // the window, its placement, its renderer and its black first frame
    Phase("window_and_renderer");
    const Grille blanc(Fenetre::HAUTEUR, std::vector<Pixel>(Fenetre::LARGEUR, Pixel{255, 255, 255}));
    bool fini = false;
    for (bool premiere = true; !fini; premiere = false)
    {
        fen.SetBufferBitmap(blanc);
        fen.ActualiserEcran();
        if (premiere)
            Phase("first_white_frame");
        fini = fen.GetGameEvents().IsFinished;
        fen.GameCarelessChecks();
    }
    return 0;
}
