#pragma once

#include "fenetre.h"
#include "image.h"

namespace tamsel
{

// What a drawing call of <tamsel/dessin.h> draws on: a game's grid, or an image (a picture
// put together off the screen, drawn into the grid later). A Grille or an Image converts to
// it by itself, so every drawing call takes either: RectanglePlein(grille, ...) as
// RectanglePlein(image, ...). It refers to the grid or image, which must outlive it, and
// holds no pixels of its own. On an image, what a shape or text sets is made opaque (alpha
// 255), and an image drawn on one is laid over it by its opacity.
class Cible
{
public:
    // Implicit, so that a grid or an image is passed as it is.
    Cible(Grille &grille) : m_grille(&grille) {}
    Cible(Image &image) : m_image(&image) {}

    // Its number of rows.
    int Hauteur() const;
    // The number of pixels in row y (a grid's rows may differ); 0 for a row it does not have.
    int Largeur(int y) const;

private:
    friend struct interne::Pinceau; // the drawing calls, which go by rows

    Grille *m_grille = nullptr;
    Image *m_image = nullptr;
};

} // namespace tamsel
