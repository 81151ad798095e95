#pragma once

#include <SDL.h>

// The renderer a window gets.
//
// Decides: which of SDL's renderers draws a window's frames, from the video driver, what the
// X server offers and what the user named in SDL_RENDER_DRIVER; and whether each presented
// frame needs a GL flush.
// Systems: all; the X11 probes answer only on X11 (x11.h), and OpenGL ES 2 is tried first
// on Linux only (elsewhere SDL's own first choice: Direct3D, Metal).
// Never: overrides a renderer the user named, leaves a hint of its own behind, or ends the
// program where a renderer cannot be made (null, with SDL's error, only where none can).
namespace tamsel::interne
{

// How a window's frames are drawn.
enum class Rendu
{
    Demande,  // the renderer the user named in SDL_RENDER_DRIVER, as SDL makes it
    Accelere, // SDL's accelerated renderer (on Linux OpenGL ES 2 first), with vsync
    Logiciel, // SDL's software renderer, the window surface put on the screen directly
};

// What the choice of renderer looks at.
struct Situation
{
    bool renderer_nomme;      // SDL_RENDER_DRIVER names a renderer
    const char *pilote_video; // SDL's current video driver
    bool x11_direct;          // on X11: the server offers DRI3, DRI2 or NV-GLX, so a GPU driver may draw
    bool x11_distant;         // on X11: the server is reached over the network
};

// The renderer for a situation. GL draws on the CPU on an X server without direct
// rendering, and a headless driver has nothing to show: both get the software renderer;
// so does a remote X server, whose direct rendering a client elsewhere cannot use, and a
// browser's canvas (emscripten), drawn as a 2D picture.
Rendu ChoisitRendu(const Situation &situation);

// The window's renderer, made with these flags as ChoisitRendu decides; where no
// accelerated renderer can be made, the software one. Null, with SDL's error, only where no
// renderer of any kind can be made, or where the one the user named cannot. On X11 an X
// error raised while a renderer is made fails that attempt instead of ending the program,
// and a window SDL makes anew for GL goes back where it had been placed.
SDL_Renderer *CreeRenderer(SDL_Window *fenetre, Uint32 drapeaux);

// What is called after each presentation: glFlush for a GL renderer on a headless driver,
// where nothing else makes GL draw the frames it is handed; null for every other renderer.
using ApresPresentation = void (*)();
ApresPresentation Flush(SDL_Renderer *renderer);

} // namespace tamsel::interne
