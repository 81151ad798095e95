// The process settings and the main loop of a page (emscripten).
//
// Decides: the keys taken only while the canvas has the focus, the steps run from the
// browser's main loop, a step's output one console line, the last picture kept, what the page
// is told of each step (its sound's fingerprint read from the current frame step).
// Systems: emscripten, in a browser; under node (the kit's tests, a replay) only the
// settings and FinEtape are used, which then do nothing a test sees.
// Never: overrides an SDL hint the user set, or reaches into the page beyond `#canvas` and
// what emscripten and SDL put in `Module`.

// Built for emscripten alone; elsewhere (a native lint of every unit) it is empty.
#if defined(__EMSCRIPTEN__)

#include <emscripten.h>

#include <SDL.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "boucle/boucle.h"
#include "fichiers/empreinte.h"
#include "processus.h"
#include "web.h"

// EM_ASM's JavaScript is C++ tokens to the compiler: its $0 and its argument-less form are
// extensions it would warn about.
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
#pragma clang diagnostic ignored "-Wgnu-zero-variadic-macro-arguments"

namespace tamsel::interne
{

void PrepareSysteme(bool)
{
    // Keys go to the game while its canvas has the focus (the page's template makes it
    // focusable and gives it the focus), not from wherever the page is typed into.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
}

namespace web
{

bool Navigateur()
{
    return EM_ASM_INT({ return typeof navigator == 'undefined' ? 0 : 1; }) != 0;
}

namespace
{

struct Course
{
    Etape etape;
    unsigned etapes = 0;
};

// The fingerprint of the sound the run's last step mixed, as the kit's Bande::Empreinte says
// it (wasm's memory is little-endian: the samples' bytes are already in that order).
std::string EmpreinteSon()
{
    const Boucle *boucle = Boucle::Courante();
    if (boucle == nullptr)
        return "";
    const std::vector<Sint16> &son = boucle->SonDeLEtape();
    return Empreinte(reinterpret_cast<const unsigned char *>(son.data()), 2 * son.size());
}

void Tour(void *donnees)
{
    auto *course = static_cast<Course *>(donnees);
    const unsigned cadence = course->etape();
    const unsigned n = course->etapes++;
    if (cadence != 0)
    {
        const std::string son = EmpreinteSon();
        // The browser's timer is set for what is left of the budget in whole milliseconds,
        // rounded down: one more, so that no step comes sooner than the budget after the
        // previous one, as on a window (16 ms a step at 60, not 15.something).
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, static_cast<int>(1000 / cadence + 1));
        EM_ASM(
            {
                var c = Module['canvas'];
                if (!c)
                    return;
                c.dataset['etape'] = $0;
                c.dispatchEvent(new CustomEvent(
                    'tamsel-etape', {bubbles : true, detail : {etape : $0, cadence : $1, son : UTF8ToString($2)}}));
            },
            n, cadence, son.c_str());
        return;
    }
    emscripten_cancel_main_loop();
    delete course;
    // SDL_Quit left the canvas 0 x 0; SDL's framebuffer kept the last picture it put there.
    EM_ASM(
        {
            var c = Module['canvas'];
            if (!c)
                return;
            var sdl = Module['SDL2'];
            if (sdl && sdl.image)
            {
                c.width = sdl.image.width;
                c.height = sdl.image.height;
                c.getContext('2d').putImageData(sdl.image, 0, 0);
            }
            c.dataset['etape'] = $0;
            c.dispatchEvent(new CustomEvent('tamsel-etape', {bubbles : true, detail : {etape : $0, cadence : 0}}));
            c.dispatchEvent(new CustomEvent('tamsel-fin', {bubbles : true, detail : {etapes : $0 + 1}}));
        },
        n);
}

} // namespace

void BouclePage(Etape etape)
{
    auto *course = new Course{std::move(etape)};
    // 0 frames a second: the timing is set after each step, from the game's rate; the first
    // step comes at the browser's next turn. Simulating an infinite loop, this never returns.
    emscripten_set_main_loop_arg(Tour, course, 0, 1);
    __builtin_unreachable();
}

void FinEtape()
{
    std::fflush(stdout);
    // Emscripten's terminal holds a line until its newline; the trace has none.
    EM_ASM({
        if (typeof FS == 'undefined' || !FS.getStream)
            return;
        var s = FS.getStream(1);
        if (!s || !s.tty || !s.tty.output || s.tty.output.length == 0)
            return;
        var ops = s.tty.ops;
        (ops.fsync || ops.flush)(s.tty);
    });
}

} // namespace web

} // namespace tamsel::interne

#endif
