#pragma once

#include <SDL.h>

struct wl_display;

// The watch on a window's Wayland display connection.
//
// Decides: that a lost Wayland connection ends the program with a message and status 1, as
// Xlib ends it when the X server goes away (SDL reports it only as an SDL_QUIT, which does
// not end the program here).
// Systems: wherever SDL was built with its Wayland driver, for windows on that driver;
// elsewhere there is nothing to watch.
// Never: links libwayland (SDL's own copy is reached, through wayland_symboles.h), or reads a
// connection SDL has closed.
namespace tamsel::interne::wayland
{

// The window's Wayland display connection, to be watched; null on any other driver.
wl_display *Connexion(SDL_Window *fenetre);

// Ends the program with a message and status 1 if the connection (non-null) is lost.
void Verifie(wl_display *connexion);

} // namespace tamsel::interne::wayland
