#pragma once

#include <SDL.h>

#include <string>

// What the shell asks of an X server itself, beyond what SDL does for it.
//
// Decides: whether the server can draw GL on a GPU (direct rendering) and whether it is
// remote, whether a window manager runs, where a managed window has settled, and that the
// window gets mapped even by a window manager that drops the first request.
// Systems: wherever SDL was built with its X11 driver, for windows on that driver; on any
// other window (or an SDL without X11) each call answers as if there were no X server.
// Never: ends the program on an X error (errors raised while a renderer is made are
// trapped), links an X library (Xlib is SDL's own copy, reached through x11_symboles.h),
// or waits more than ten seconds.
namespace tamsel::interne::x11
{

// The window is on SDL's X11 driver.
bool Est(SDL_Window *fenetre);

// The window's X server offers direct rendering (DRI3 or DRI2 for Mesa's GPU drivers, NV-GLX
// for NVIDIA's), asked before any GL is loaded. Every X server with a GPU driver offers one;
// without, GL would draw on the CPU.
bool Direct(SDL_Window *fenetre);

// The X server is reached over the network: a host in DISPLAY, or a connection that is not
// a local socket (a TCP one to this very machine included).
bool Distant(SDL_Window *fenetre);

// Whether a DISPLAY value names a server on another host ("host:0", "localhost:10.0" as
// ssh forwards it), not one reached through a local socket (":0", "unix:0", a path).
bool AffichageDistant(const char *display);

// A window manager runs on the window's X server (its check window on the root window).
bool Gere(SDL_Window *fenetre);

// SDL_CreateRenderer, an X error raised on the way making the attempt fail (null, with the
// error's text as SDL's error) instead of ending the program: GLX refuses a context where
// the client's GL cannot load its driver (a container without the GPU's Mesa driver, GL
// over ssh forwarding).
SDL_Renderer *CreeRenderer(SDL_Window *fenetre, Uint32 drapeaux);

// Where the window is once the window manager has framed it and its position has settled
// (a quarter of a second at most); false if it never framed it in that time.
bool PlaceStable(SDL_Window *fenetre, int &x, int &y);

// Has the hidden window mapped, asking for it every quarter of a second for ten seconds at
// most; false if it is still unmapped then. Only the mapping is asked of the server; SDL
// sees the window's events as ever.
bool Montre(SDL_Window *fenetre);

// Writes the window's title, in UTF-8, into its _NET_WM_NAME as it stands, and into WM_NAME as
// Latin-1 where it can be (other characters as '?'), whatever the process's locale.
void Titre(SDL_Window *fenetre, const std::string &utf8);

} // namespace tamsel::interne::x11
