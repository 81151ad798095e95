#pragma once

#include <SDL.h>

#include <vector>

// The program's icon.
//
// Decides: what the icon shows, drawn at any size, and that a window has it at 64 pixels square.
// Systems: all, through SDL, wherever the window system shows a window's icon; the same picture
// is the desktop's icon theme (tools/icone_png.cpp writes it as PNG files at build time).
// Never: reads a file (the icon is drawn, not loaded), or fails a window: where SDL cannot take
// the icon, the window goes without it.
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
