#pragma once

#include <functional>

// The page a game runs in, built with emscripten for a browser.
//
// Decides: that the steps run from the page's main loop (a loop that never returns would
// freeze the page), paced by the browser's timer to the game's rate; that each step's
// standard output reaches the console as one line; that the canvas keeps the last picture
// once the game has ended; what the page is told of each step and of the end.
// Systems: emscripten only (web.cpp is built for it alone, in place of unix.cpp).
// Never: waits inside a step (a wait there holds the whole page, and SDL_Delay busy-waits
// in a browser), or needs anything of the page but its canvas, `#canvas`.
namespace tamsel::interne::web
{

// One step run from the page's main loop: the rate, in steps a second, the next step is to
// come at; 0 after the last step, once the game's window is closed.
using Etape = std::function<unsigned()>;

// Runs `etape` from the browser's main loop, the next call no sooner than 1000 / rate whole
// milliseconds after the start of the previous one (emscripten_set_main_loop_timing,
// EM_TIMING_SETTIMEOUT), until it answers 0. After each step, its picture on the canvas, the canvas gets a
// `tamsel-etape` event (bubbling; its detail {etape, cadence, son}: the step's number, from 0,
// the next step's rate, 0 after the last, and, but for the last, the fingerprint of the frames
// the step mixed, as the kit's Bande::Empreinte gives it) and its `data-etape` attribute the
// step's number;
// after the last step the canvas first gets back the picture it showed, at its size, and
// after its `tamsel-etape` a `tamsel-fin` event (detail {etapes}, the number of steps run).
// Never returns: the caller's frame is kept as it is (emscripten's simulated infinite loop),
// so that what main holds stays valid while the steps run.
[[noreturn]] void BouclePage(Etape etape);

// Whether the code runs in a browser (not under node, as the kit's tests for the web do),
// where SDL can ask the page for its gamepads.
bool Navigateur();

// Ends a step's output: what it wrote to standard output, which the console would show only
// at a newline, goes to the console as one line.
void FinEtape();

} // namespace tamsel::interne::web
