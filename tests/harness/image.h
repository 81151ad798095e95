#pragma once

// Pictures the tests look at: screenshots and renderer read-backs, compared pixel by pixel.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fenetre.h"

using tamsel::Grille;
using tamsel::Pixel;

// Rows top to bottom, three bytes a pixel, red, green, blue.
struct Image
{
    int largeur = 0;
    int hauteur = 0;
    std::vector<std::uint8_t> rgb;

    Image() = default;
    Image(int l, int h) : largeur(l), hauteur(h), rgb(static_cast<std::size_t>(l) * static_cast<std::size_t>(h) * 3) {}

    std::uint8_t *Point(int x, int y) { return &rgb[Index(x, y)]; }
    const std::uint8_t *Point(int x, int y) const { return &rgb[Index(x, y)]; }
    // Writes the image as a binary PPM file.
    void EcritPpm(const std::string &chemin) const;

private:
    std::size_t Index(int x, int y) const
    {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur) + static_cast<std::size_t>(x)) * 3;
    }
};

// The picture a grid should show: one pixel of the image for each pixel of the grid.
Image ImageDe(const Grille &grille);

// A BMP file as SDL reads it; an empty image if it cannot.
Image LisBmp(const std::string &chemin);

// A picture of one colour.
Image ImageUnie(int largeur, int hauteur, Pixel couleur);

// Success when both images have the same size and every pixel. Otherwise the failure
// gives the first mismatching pixel with both colours and how many mismatch in all,
// and the two images are written as NAME-actual.ppm and NAME-expected.ppm in the
// working directory, NAME being the running test's name.
::testing::AssertionResult MemesPixels(const Image &obtenue, const Image &attendue);
