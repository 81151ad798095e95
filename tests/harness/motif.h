#pragma once

// A picture in which every pixel differs from each of its neighbours, so that a scaled
// window shows each grid pixel as a block of its own colour, or the check sees where not.

#include "fenetre.h"

using namespace tamsel;

inline Pixel Motif(int x, int y)
{
    return Pixel{static_cast<Uint8>(x * 7 + y), static_cast<Uint8>(y * 5 + x * 3),
                 static_cast<Uint8>((x + y) % 2 == 0 ? 40 : 220)};
}
