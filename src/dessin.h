#pragma once

#include <climits>
#include <string>

#include "cible.h"
#include "couleurs.h"
#include "fenetre.h"
#include "image.h"
#include "police.h"

// Drawing into the grid a game's step is handed (or into an Image): rectangles, lines,
// discs and circles, images with alpha, and text. Every call takes its target first, then a
// position, a size, a colour; (x, y) is column x of row y, (0, 0) the top-left pixel.
//
// Every call clips at the target's edges, each row at its own length: whatever part of a
// shape, image or text lies outside is left out and nothing outside is ever written. Any
// int is a valid coordinate or size, INT_MIN and INT_MAX included, and a call's work is
// bounded by the target's size, not by how large or far the shape is.
namespace tamsel
{

// The rectangle of `largeur` x `hauteur` pixels whose top-left pixel is (x, y), filled;
// nothing when `largeur` or `hauteur` is 0 or less.
void RectanglePlein(Cible cible, int x, int y, int largeur, int hauteur, Pixel couleur);
// The same rectangle's outline, one pixel wide: its first and last rows and columns.
void Rectangle(Cible cible, int x, int y, int largeur, int hauteur, Pixel couleur);

// The segment from (x0, y0) to (x1, y1), one pixel thick (one pixel a column when it is
// wider than tall, one a row otherwise: Bresenham's), both ends drawn; the same pixels
// whichever end is given first.
void Ligne(Cible cible, int x0, int y0, int x1, int y1, Pixel couleur);

// The disc of centre (cx, cy): the pixels (x, y) with (x - cx)^2 + (y - cy)^2 <= r^2 + r,
// so that it reaches exactly `rayon` pixels from the centre along each axis, and is the same
// mirrored about the centre's row and column; the centre pixel alone for a radius of 0,
// nothing for one below 0.
void Disque(Cible cible, int cx, int cy, int rayon, Pixel couleur);
// The same disc's outline: its pixels that have a neighbour above, below, left or right
// outside the disc (a thin closed curve, every pixel of which is the disc's).
void Cercle(Cible cible, int cx, int cy, int rayon, Pixel couleur);

// How Dessine draws an image: a part of it (a tile of a sheet), mirrored, magnified. The
// defaults draw it all, as it is.
struct OptionsImage
{
    // The part of the image drawn: its pixels inside this rectangle (the whole image by
    // default; a rectangle reaching past the image is cut to it).
    int source_x = 0;
    int source_y = 0;
    int source_largeur = INT_MAX;
    int source_hauteur = INT_MAX;
    bool miroir_gauche_droite = false; // its left column drawn on the right
    bool miroir_haut_bas = false;      // its top row drawn at the bottom
    // Each pixel drawn as an echelle x echelle block, so pixel art stays sharp; nothing
    // below 1.
    int echelle = 1;
};

// Draws the image (its part the options say) with its top-left pixel at (x, y), each
// pixel laid over what is there by its opacity a: each channel becomes
// (a * image + (255 - a) * target + 127) / 255, so an opaque pixel (255) is copied and a
// transparent one (0) leaves the target untouched. On an Image target, the target's own
// opacity is taken into account (the image laid over it: where the target is opaque, the
// same formula, and it stays opaque). An image drawn into itself (a background scrolled
// by a pixel) is drawn as from a copy of it, as it was before the call.
void Dessine(Cible cible, const Image &image, int x, int y, const OptionsImage &options = {});

// Writes UTF-8 text with the cell of its first character's top-left pixel at (x, y),
// each font pixel a `taille` x `taille` block (nothing when `taille` is below 1); '\n' starts
// a new line under the first, HauteurTexte(taille) pixels down. A character the font lacks,
// a control character and each byte that does not begin a well-formed UTF-8 sequence are
// drawn as a stand-in box; nothing past the string is ever read. The built-in font
// (Police::Integree(): 5 x 11 glyphs in a 6 x 12 cell) unless a font is given first.
void Ecrit(Cible cible, int x, int y, const std::string &utf8, Pixel couleur, int taille = 1);
void Ecrit(const Police &police, Cible cible, int x, int y, const std::string &utf8, Pixel couleur, int taille = 1);
// The width in pixels of the text's widest line as Ecrit draws it (with the built-in font,
// 6 x taille a character, the blank column after the last one included); 0 for no text or
// a `taille` below 1, INT_MAX for one wider than an int holds.
int LargeurTexte(const std::string &utf8, int taille = 1);
int LargeurTexte(const Police &police, const std::string &utf8, int taille = 1);
// How far apart lines are, in pixels (12 x taille with the built-in font); 0 for a `taille`
// below 1, INT_MAX past what an int holds.
int HauteurTexte(int taille = 1);
int HauteurTexte(const Police &police, int taille = 1);

} // namespace tamsel
