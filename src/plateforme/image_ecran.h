#pragma once

#include <SDL.h>

// A game's picture on its window's pixels.
//
// Decides: how a game's picture reaches the window. Drawn by SDL's software renderer, whose
// frames are the window's surface, the picture is packed straight into that surface at its
// scale; drawn by any other, into one streaming texture kept for it, in the window's own format
// where the renderer takes it, which the renderer then copies at its scale.
// Systems: all; every renderer SDL has streams textures.
// Never: allocates in a frame once the texture is made: the picture's red, green, blue bytes are
// converted once, into memory SDL hands out.
namespace tamsel::interne
{

// Whether this renderer's frames are its window's surface (SDL's software renderer).
bool DessineLaSurface(SDL_Renderer *renderer);

// Packs a picture (`largeur` x `hauteur` pixels, rows top first, three bytes a pixel: red,
// green, blue) into the window's surface with its top left corner at (x, y), each pixel an
// `echelle` x `echelle` block, the rest of the surface black, and puts the surface on the screen.
// False, with nothing put, where the window has no surface of four bytes a pixel or the picture
// does not fit in it at that place and scale.
bool PoseSurface(SDL_Window *fenetre, const Uint8 *brut, int largeur, int hauteur, int x, int y, int echelle);

// A streaming texture of `largeur` x `hauteur` pixels for this window's renderer, in the format
// the window surface has where the renderer takes it, otherwise in the renderer's first format of
// four bytes a pixel; copied without blending. Null, with SDL's error, where none can be made.
SDL_Texture *TextureImage(SDL_Renderer *renderer, SDL_Window *fenetre, int largeur, int hauteur);

// Packs a picture of the texture's size (as above) into the texture, every pixel opaque. False,
// with SDL's error, where the texture cannot be written (null, or lost with its renderer's device).
bool ChargeImage(SDL_Texture *texture, const Uint8 *brut);

} // namespace tamsel::interne
