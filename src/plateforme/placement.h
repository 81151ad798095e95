#pragma once

#include <SDL.h>

#include <string>

// Where a window goes and how large it is made.
//
// Decides: the window's size at a whole scale of its picture, within the usable area of its
// screen with the window manager's frame; its place when centred does not fit; that it gets
// shown even by a window manager that drops the first map (X11).
// Systems: all; the frame is waited for under an X11 window manager only (elsewhere SDL
// knows it at once or never).
// Never: makes a window larger than its screen's usable area at scale 1 or more, puts its
// title bar off the screen, or blocks more than ten seconds.
namespace tamsel::interne
{

// Makes a window shown, as SDL_CreateWindow does with these flags and SDL_WINDOW_SHOWN.
// On X11 it is made hidden and its map asked for again every quarter of a second until
// it is mapped: a window manager that is itself starting may drop the first request,
// and SDL would wait for ever for the map. After ten seconds with no map, a line on
// standard error, and the program goes on (the window shows whenever the manager maps it).
SDL_Window *CreeFenetre(const char *titre, int largeur, int hauteur, Uint32 drapeaux);

// Gives a game's window, whose picture is `largeur` x `hauteur`, its whole scale
// (Echelle::Choisit: the game's `echelle`, the player's `echelle_joueur` (TAMSEL_ECHELLE's text,
// "" for none), never more than the usable area of its
// screen holds with the window manager's frame), centred on that screen; says on standard
// error what was not followed. Returns the scale. Where even scale 1 does not fit, the window
// is made as large as the area holds, the picture's proportions kept, and that is said.
unsigned Agrandit(SDL_Window *fenetre, unsigned largeur, unsigned hauteur, unsigned echelle,
                  const std::string &echelle_joueur);

// Where the centred window and its frame do not fit the screen's usable area, moves
// the window down or up so that its title bar is at the top of that area, still centred across.
void PlaceFenetre(SDL_Window *fenetre);

} // namespace tamsel::interne
