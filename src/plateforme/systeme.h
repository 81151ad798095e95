#pragma once

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

// What the library asks of the system it runs on beyond SDL, so that the rest of it never asks
// which system that is.
//
// Decides: how a game's steps are run (a loop, or a page's main loop), what ends a step's
// output, whether gamepads can be asked for, how a variable leaves the environment, the local
// time, a file made new without writing over another.
// Systems: all; in a browser (emscripten) the steps and the output are the page's (web.h),
// under node there are no gamepads; on Windows the C library's own names.
// Never: blocks, or fails but as it says.
namespace tamsel::interne
{

// Runs the steps of a game: `etape` runs one and answers the rate, in steps a second, the
// next is paced to, or 0 after the last. Natively each comes after the other (each paces
// itself) and this returns after the last; in a browser they run from the page's main loop and
// this never returns (web::BouclePage), `etape` the one holder of what it holds, so that what
// it lets go of at its end is let go of.
void JoueEtapes(std::function<unsigned()> etape);

// Waits that many milliseconds (SDL's delay); in a browser nothing waits: a wait there holds the
// whole page (SDL_Delay busy-waits), and the page's main loop paces the steps instead.
void Attend(unsigned ms);

// Ends a step's output: in a browser what it wrote goes to the console as one line; elsewhere
// nothing to do.
void FinEtape();

// Whether the system can be asked for gamepads: not under node (the kit's tests for the web).
bool ManettesPossibles();

// Takes the variable out of the process's environment (on Windows: sets it empty, which SDL
// and the C library read as unset).
void RetireVariable(const char *nom);

// The local time of `quand`.
std::tm HeureLocale(std::time_t quand);

// Makes the file `chemin`, empty, where no file of that name exists (exclusively: a file made
// at the same moment under that name is never written over); 0, else the errno saying why
// (EEXIST where it exists).
int CreeNeuf(const std::string &chemin);

// Makes a new file beside `cible` to take its place once written (its name `cible` and a suffix
// of its own, in `nom`), with the permissions given (mode bits, where the system has them), open
// for writing; null, errno saying why, where it cannot be made.
std::FILE *CreeACote(const std::string &cible, unsigned permissions, std::string &nom);

// Whether what was written to the stream has reached the disk (flushed, then synced where the
// system can be asked to).
bool SurLeDisque(std::FILE *fichier);

} // namespace tamsel::interne
