#pragma once

#include <cstdint>

#include "fenetre.h"

// A small palette for the drawing calls, and colours written as the web writes them.
namespace tamsel::couleurs
{

// The colour 0xRRGGBB: Couleur(0xff8000) is Pixel{255, 128, 0}; bits past the 24th are ignored.
constexpr Pixel Couleur(std::uint32_t rrggbb)
{
    return Pixel{static_cast<Uint8>((rrggbb >> 16) & 0xffu), static_cast<Uint8>((rrggbb >> 8) & 0xffu),
                 static_cast<Uint8>(rrggbb & 0xffu)};
}

constexpr Pixel Noir = Couleur(0x000000);
constexpr Pixel Blanc = Couleur(0xffffff);
constexpr Pixel Gris = Couleur(0x808080);
constexpr Pixel GrisClair = Couleur(0xc0c0c0);
constexpr Pixel GrisFonce = Couleur(0x404040);
constexpr Pixel Rouge = Couleur(0xff0000);
constexpr Pixel Vert = Couleur(0x00ff00);
constexpr Pixel Bleu = Couleur(0x0000ff);
constexpr Pixel Jaune = Couleur(0xffff00);
constexpr Pixel Cyan = Couleur(0x00ffff);
constexpr Pixel Magenta = Couleur(0xff00ff);
constexpr Pixel Orange = Couleur(0xff8000);
constexpr Pixel Rose = Couleur(0xff80c0);
constexpr Pixel Violet = Couleur(0x8000ff);
constexpr Pixel Marron = Couleur(0x804000);
constexpr Pixel BleuNuit = Couleur(0x101838);

} // namespace tamsel::couleurs
