// The process settings of Windows.
//
// Decides: the window drawn at the screen's own pixels (aware of each monitor's scaling),
// and Mesa's software rasteriser, where a GL driver uses it, kept on the calling thread.
// Systems: Windows only (unix.cpp elsewhere).
// Never: overrides a variable the user set; the program's manifest (dist/tamsel.manifest)
// says the same of the program itself, this says it for every game.

#include <SDL.h>

#include "processus.h"

namespace tamsel::interne
{

void PrepareSysteme(bool)
{
    // Set in the C library's own environment through SDL, which Mesa reads.
    SDL_setenv("LP_NUM_THREADS", "0", 0);
    // The window at the screen's own pixels, sharp, where Windows would otherwise stretch a
    // program that does not declare itself aware of each monitor's scaling.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
}

} // namespace tamsel::interne
