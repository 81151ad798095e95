#pragma once

#include <SDL.h>

namespace tamsel
{

// Where a game's picture (`largeur` x `hauteur` grid pixels) sits in its window, and how the
// window's positions map to grid pixels: each grid pixel an `echelle` x `echelle` block of
// the window's own pixels from (x, y), the window's positions (in the system's units) times
// `densite_x`, `densite_y` in its own pixels (2 on a display the system scales by 2). Where
// even scale 1 does not fit the window, the picture is shown shrunk to `reduction` (below 1)
// of its size, `echelle` being 1.
struct Cadrage
{
    int x = 0;
    int y = 0;
    int echelle = 1;
    float densite_x = 1;
    float densite_y = 1;
    float reduction = 1;
    int largeur = 510;
    int hauteur = 510;

    // The grid pixel under a position in the window; outside the grid for one beside it.
    SDL_Point VersGrille(int fx, int fy) const;
};

} // namespace tamsel
