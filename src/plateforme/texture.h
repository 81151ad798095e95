#pragma once

#include <SDL.h>

// A game's picture as its renderer holds it.
//
// Decides: the pixel format of the one texture a game's window keeps for its picture (the
// window's own where the renderer takes it, so that copying the texture to the window
// converts nothing), and how the picture's red, green, blue bytes are packed into it.
// Systems: all; every renderer SDL has streams textures.
// Never: allocates once the texture is made: a frame locks it, packs the picture straight into
// the memory the renderer hands out, and unlocks it.
namespace tamsel::interne
{

// A streaming texture of `largeur` x `hauteur` pixels for this window's renderer, in the format
// the window surface has where the renderer takes it, otherwise in the renderer's first packed
// 32-bit format; copied without blending. Null, with SDL's error, where none can be made.
SDL_Texture *TextureImage(SDL_Renderer *renderer, SDL_Window *fenetre, int largeur, int hauteur);

// Packs a picture of the texture's size (rows top first, three bytes a pixel: red, green, blue,
// nothing between rows) into the texture, every pixel opaque. False, with SDL's error, where the
// texture cannot be written (null, or lost with its renderer's device).
bool ChargeImage(SDL_Texture *texture, const Uint8 *brut);

} // namespace tamsel::interne
