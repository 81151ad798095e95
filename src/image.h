#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fenetre.h"

namespace tamsel
{

namespace interne
{
struct Pinceau;
}

// A picture of its own size with an opacity for each pixel (alpha: 0 transparent, 255
// opaque), read from a PNG file or made in code, that the drawing calls of <tamsel/dessin.h>
// draw into a grid (Dessine) and draw on (an Image is a Cible too). Rows top first; (0, 0)
// is the top-left pixel.
class Image
{
public:
    // The largest image: 16384 pixels a side, 64,000,000 pixels (256 MB).
    static constexpr int COTE_MAX = 16384;
    static constexpr std::int64_t PIXELS_MAX = 64000000;

    // An empty image, 0 x 0.
    Image() = default;
    // An image of `largeur` x `hauteur` pixels, each of the colour and opacity given; throws
    // std::invalid_argument, saying both sizes, for a size below 0 or past the largest image.
    Image(int largeur, int hauteur, Pixel couleur, Uint8 alpha = 255);

    // Reads a PNG file of any kind (grey, palette, RGB, with or without alpha, 8 or 16 bits
    // a channel; alpha 255 where the file has none). Samples are taken as sRGB, a 16-bit one
    // v as round(v x 255 / 65535), unless the file asks for a conversion: a gAMA chunk giving
    // a gamma other than sRGB's, with no sRGB chunk (which overrides it), converts them from
    // that gamma to sRGB's; an ICC profile (iCCP) is not applied. Throws std::runtime_error
    // whose message names the file and says what is wrong when it is missing, not a regular
    // file, empty, not a PNG, truncated, corrupt, or declares more than the largest image
    // (refused from its header, before anything is allocated for it); no half-read image is
    // ever given.
    static Image Charge(const std::string &png);
    // Writes the image as a PNG file with alpha; throws std::runtime_error naming the file
    // and saying why when it cannot be written: an empty image (0 x 0, or no rows or
    // columns), a missing folder, a disk full ("disk full (no space left on device)"); a file
    // left half written is removed.
    void EcritPng(const std::string &png) const;
    // 0.4's name for it (Ecrit is the drawing calls' word for text), kept for a version.
    [[deprecated("use EcritPng")]] void Ecrit(const std::string &png) const { EcritPng(png); }

    int Largeur() const { return m_largeur; }
    int Hauteur() const { return m_hauteur; }
    // The colour of pixel (x, y); black outside the image.
    Pixel Point(int x, int y) const;
    // The opacity of pixel (x, y); 0 outside the image.
    Uint8 Alpha(int x, int y) const;
    // Sets pixel (x, y) to the colour and opacity given; nothing outside the image.
    void Pose(int x, int y, Pixel couleur, Uint8 alpha = 255);

private:
    friend struct interne::Pinceau; // the drawing calls, which go by rows

    bool Dedans(int x, int y) const { return x >= 0 && y >= 0 && x < m_largeur && y < m_hauteur; }
    std::size_t Indice(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_largeur) + static_cast<std::size_t>(x);
    }

    int m_largeur = 0;
    int m_hauteur = 0;
    std::vector<Pixel> m_pixels; // rows top first, as a grid's rows end to end
    std::vector<Uint8> m_alpha;  // the same order
    // For each row, how many of its pixels are not opaque: an opaque row is drawn by copying it.
    std::vector<int> m_transparents;
};

} // namespace tamsel
