#include <SDL.h>

#include <cstdio>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "fenetre.h"

int main(int argc, char *argv[])
{
    (void)argc;
    (void)argv;

    // This program ignores SDL_QUIT, so SDL must not turn Ctrl-C and SIGTERM into one:
    // left alone, both signals end the program as they end any other.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

#ifdef __GLIBC__
    // Every frame copies the whole grid and makes a texture, then frees both. With
    // glibc's defaults that memory goes back to the system each frame (the heap top
    // trimmed, large blocks unmapped) and is faulted in again on the next: hundreds of
    // page faults a frame. Fixed thresholds keep it in the heap for reuse.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
#ifdef __linux__
    // The pacing sleeps to the millisecond; the kernel's default timer slack of 50 us
    // would add to every frame's oversleep and slow the loop below the requested rate.
    prctl(PR_SET_TIMERSLACK, 1UL);
#endif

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
