#pragma once

// The picture the colour check hands to the window: red, green, blue and an odd grey
// in the four quadrants, and single pixels of other colours at the four corners, so
// that a swapped channel, a shifted row or a mirrored picture all show.

#include "fenetre.h"

using namespace tamsel;

inline Grille GrilleCouleurs()
{
    Grille g(Fenetre::HAUTEUR, std::vector<Pixel>(Fenetre::LARGEUR));
    for (std::size_t r = 0; r < g.size(); ++r)
        for (std::size_t c = 0; c < g[r].size(); ++c)
            g[r][c] = r < 255 ? (c < 255 ? Pixel{255, 0, 0} : Pixel{0, 255, 0})
                              : (c < 255 ? Pixel{0, 0, 255} : Pixel{17, 99, 201});
    g[0][0] = Pixel{255, 255, 0};
    g[0][509] = Pixel{0, 255, 255};
    g[509][0] = Pixel{255, 0, 255};
    g[509][509] = Pixel{250, 128, 4};
    return g;
}
