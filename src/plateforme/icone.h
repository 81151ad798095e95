#pragma once

#include <SDL.h>

#include <vector>

namespace tamsel::interne
{

// The program's icon, drawn at any size: a dark rounded square holding a white window
// with a teal title bar. The same picture serves the window (SDL_SetWindowIcon) and
// the desktop's icon theme.
class Icone
{
public:
    // taille x taille pixels, rows top to bottom, four bytes a pixel: red, green, blue, alpha.
    static std::vector<Uint8> Rgba(int taille);

    // Gives the window this icon, 64 pixels square.
    static void Pose(SDL_Window *fenetre);
};

} // namespace tamsel::interne
