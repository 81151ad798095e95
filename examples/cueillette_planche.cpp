// Draws the sprite sheet of the Cueillette example (cueillette.png: an apple, a pear, a
// bomb and the basket, 16 x 16 pixels each, transparent around them) with the library's own
// drawing calls, and writes it. Run once; the sheet is committed beside the game:
//     build/examples/cueillette_planche examples/cueillette.png
#include <tamsel/dessin.h>

#include <cstdio>
#include <stdexcept>

using namespace tamsel;

int main(int argc, char *argv[])
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s SHEET.png\n", argv[0]);
        return 2;
    }
    Image planche(64, 16, Pixel{0, 0, 0}, 0);
    // An apple: red, a shine, a stalk and a leaf.
    Disque(planche, 7, 9, 6, couleurs::Couleur(0xd42a2a));
    Cercle(planche, 7, 9, 6, couleurs::Couleur(0x8a1010));
    RectanglePlein(planche, 4, 6, 2, 2, couleurs::Couleur(0xffb0b0));
    Ligne(planche, 7, 3, 8, 1, couleurs::Marron);
    Ligne(planche, 9, 2, 11, 1, couleurs::Couleur(0x30a030));
    // A pear: yellow-green, narrower on top.
    Disque(planche, 16 + 7, 10, 5, couleurs::Couleur(0xc8d840));
    Disque(planche, 16 + 7, 5, 3, couleurs::Couleur(0xc8d840));
    Cercle(planche, 16 + 7, 10, 5, couleurs::Couleur(0x788020));
    Ligne(planche, 16 + 7, 2, 16 + 8, 0, couleurs::Marron);
    // A bomb: black, a fuse and its spark.
    Disque(planche, 32 + 7, 9, 6, couleurs::Couleur(0x202028));
    RectanglePlein(planche, 32 + 6, 2, 3, 2, couleurs::Gris);
    Ligne(planche, 32 + 8, 2, 32 + 11, 0, couleurs::Couleur(0xc09060));
    Disque(planche, 32 + 11, 1, 1, couleurs::Orange);
    RectanglePlein(planche, 32 + 4, 6, 2, 2, couleurs::Gris);
    // The basket: woven brown, its handle leaning to the right (mirrored when it goes left).
    RectanglePlein(planche, 48 + 1, 8, 14, 7, couleurs::Couleur(0xa0662a));
    for (int x = 48 + 2; x < 48 + 15; x += 3)
        Ligne(planche, x, 8, x, 14, couleurs::Couleur(0x6a3e14));
    Ligne(planche, 48 + 1, 11, 48 + 14, 11, couleurs::Couleur(0x6a3e14));
    Rectangle(planche, 48 + 0, 7, 16, 9, couleurs::Couleur(0x4a2a0a));
    Ligne(planche, 48 + 3, 7, 48 + 9, 1, couleurs::Couleur(0x4a2a0a));
    Ligne(planche, 48 + 9, 1, 48 + 13, 7, couleurs::Couleur(0x4a2a0a));
    try
    {
        planche.EcritPng(argv[1]);
    }
    catch (const std::runtime_error &e)
    {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
