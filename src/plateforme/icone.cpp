/*
 * Draws the window icon in memory and hands it to SDL, so no image file is needed. Rgba computes
 * the pixels for a square of a given size, and Pose wraps them in a temporary surface for the
 * window.
 */
#include "icone.h"

#include <algorithm>
#include <cstddef>

namespace tamsel::interne
{

std::vector<Uint8> Icone::Rgba(int taille)
{
    // Zero-filled, so pixels the loop skips stay fully transparent.
    std::vector<Uint8> rgba(static_cast<std::size_t>(taille) * static_cast<std::size_t>(taille) * 4, 0);
    // For a size of 64 these are 8, 12 and 8; the minimum of 1 keeps each part present in tiny
    // icons.
    const int rayon = std::max(1, taille / 8);      // the rounded corners of the square
    const int marge = std::max(1, taille * 3 / 16); // the white window within it
    const int barre = std::max(1, taille / 8);      // its title bar
    for (int y = 0; y < taille; ++y)
        for (int x = 0; x < taille; ++x)
        {
            // Distance into the corner's circle, for the pixels in a corner's square.
            const int cx = std::max({rayon - x, x - (taille - 1 - rayon), 0});
            const int cy = std::max({rayon - y, y - (taille - 1 - rayon), 0});
            // With size 64, pixel (0, 0) gives 64 + 64 > 64 and is skipped, while (3, 3) gives 25
            // + 25 and is drawn.
            if (cx * cx + cy * cy > rayon * rayon)
                continue; // outside the rounded square: transparent
            Uint8 *p =
                &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(taille) + static_cast<std::size_t>(x)) *
                      4];
            const bool fenetre = x >= marge && x < taille - marge && y >= marge && y < taille - marge;
            const bool titre = fenetre && y < marge + barre;
            const Uint8 couleur[3] = {static_cast<Uint8>(titre     ? 42
                                                         : fenetre ? 255
                                                                   : 29),
                                      static_cast<Uint8>(titre     ? 157
                                                         : fenetre ? 255
                                                                   : 53),
                                      static_cast<Uint8>(titre     ? 143
                                                         : fenetre ? 255
                                                                   : 87)};
            // Bytes go in R, G, B, A order, which SDL_PIXELFORMAT_RGBA32 means on either
            // endianness.
            p[0] = couleur[0];
            p[1] = couleur[1];
            p[2] = couleur[2];
            p[3] = 255;
        }
    return rgba;
}

void Icone::Pose(SDL_Window *fenetre)
{
    constexpr int TAILLE = 64;
    std::vector<Uint8> rgba = Rgba(TAILLE);
    // The surface borrows the vector's memory, so rgba must outlive it and stay unresized until
    // the surface is freed.
    SDL_Surface *surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), TAILLE, TAILLE, 32, TAILLE * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        return;
    SDL_SetWindowIcon(fenetre, surface); // SDL keeps a copy
    SDL_FreeSurface(surface);
}

} // namespace tamsel::interne
