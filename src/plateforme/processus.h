#pragma once

#include <SDL.h>

// The process a game runs in, set up before SDL starts.
//
// Decides: which video drivers SDL may pick, that Ctrl-C and SIGTERM keep their effect, and
// the settings of the process that keep the frame step steady.
// Systems: all; what each system needs beside is in unix.cpp and windows.cpp.
// Never: overrides a setting the user made (an environment variable, an SDL hint), or
// fails: what cannot be set stays as it was.
namespace tamsel::interne
{

// True for SDL 2 proper, which falls back by itself to a headless video driver where no
// display can be reached; false for SDL 3's SDL 2 layer (versions 2.32.50 and up), which never does.
bool RepliAutomatiqueSansAffichage(const SDL_version &version);

// SDL's headless video drivers (offscreen, dummy, and evdev, its dummy driver with evdev input).
bool SansAffichage(const char *pilote);

// Sets the process up for the frame loop; call once at start-up, before SDL_Init.
// Closed standard descriptors are opened on /dev/null; on SDL 2 proper the headless
// video drivers are used only when SDL_VIDEODRIVER names them; Ctrl-C and SIGTERM keep
// their usual effect (SDL_QUIT is not a way out here); Mesa's software rasteriser, if it
// is what draws, does so on the calling thread; no Compose table is loaded (XCOMPOSEFILE
// set to /dev/null: a game that reads text unsets it before SDL_Init); the allocator and
// the timer keep the steady frame step free of page faults and oversleep. Settings the
// user made stay. `texte`: the game reads typed text, now or later, and the Compose table is
// left to load.
void PrepareProcessus(bool texte = false);

// What each system needs of the process beside (unix.cpp, windows.cpp).
void PrepareSysteme(bool texte);

} // namespace tamsel::interne
