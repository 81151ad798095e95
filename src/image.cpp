/*
 * Builds, loads, saves and edits a picture held as parallel arrays of colour and opacity, with a
 * count for each row of its pixels that are not opaque. The sized constructor checks the size and
 * sets up all three; Charge goes through it once the file is decoded, then fills the arrays
 * directly. Code that writes an opacity must keep its row's count in step, as Pose and Charge do.
 */
#include "image.h"

#include <cstddef>
#include <stdexcept>

#include "fichiers/images.h"

namespace tamsel
{

Image::Image(int largeur, int hauteur, Pixel couleur, Uint8 alpha)
{
    // Both limits are needed: 16384 x 16384 passes the side test but has 268435456 pixels, while
    // 8000 x 8000 is exactly the 64000000 allowed.
    if (largeur < 0 || hauteur < 0 || largeur > COTE_MAX || hauteur > COTE_MAX ||
        std::int64_t{largeur} * hauteur > PIXELS_MAX)
        throw std::invalid_argument("Image: " + std::to_string(largeur) + " x " + std::to_string(hauteur) +
                                    " pixels is not a size an image can have (0 to 16384 a side, at most 64000000 "
                                    "pixels)");
    m_largeur = largeur;
    m_hauteur = hauteur;
    const auto n = static_cast<std::size_t>(largeur) * static_cast<std::size_t>(hauteur);
    m_pixels.assign(n, couleur);
    m_alpha.assign(n, alpha);
    m_transparents.assign(static_cast<std::size_t>(hauteur), alpha == 255 ? 0 : largeur);
}

Image Image::Charge(const std::string &png)
{
    const auto echec = [&png](const std::string &quoi) {
        return std::runtime_error("Image::Charge: " + png + ": " + quoi);
    };
    std::vector<unsigned char> rgba;
    unsigned largeur = 0, hauteur = 0;
    std::string erreur;
    if (!interne::LitPngRgba(png, rgba, largeur, hauteur, erreur,
                             interne::TailleMax{COTE_MAX, COTE_MAX, static_cast<std::uint64_t>(PIXELS_MAX)}))
        throw echec(erreur);
    // Starts opaque, so each row's count is 0 and the loop only has to add to it. Pixel i is in
    // row i / largeur: with 10 a row, pixel 23 is in row 2.
    Image image(static_cast<int>(largeur), static_cast<int>(hauteur), Pixel{0, 0, 0}, 255);
    for (std::size_t i = 0; i < image.m_pixels.size(); ++i)
    {
        image.m_pixels[i] = Pixel{rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]};
        image.m_alpha[i] = rgba[4 * i + 3];
        if (image.m_alpha[i] != 255)
            ++image.m_transparents[i / largeur];
    }
    return image;
}

void Image::EcritPng(const std::string &png) const
{
    std::vector<unsigned char> rgba(m_pixels.size() * 4);
    for (std::size_t i = 0; i < m_pixels.size(); ++i)
    {
        rgba[4 * i] = m_pixels[i].Rouge;
        rgba[4 * i + 1] = m_pixels[i].Vert;
        rgba[4 * i + 2] = m_pixels[i].Bleu;
        rgba[4 * i + 3] = m_alpha[i];
    }
    std::string erreur;
    if (!interne::EcritPngRgba(png, rgba.data(), static_cast<unsigned>(m_largeur), static_cast<unsigned>(m_hauteur),
                               erreur))
        throw std::runtime_error("Image::EcritPng: " + png + ": " + erreur);
}

Pixel Image::Point(int x, int y) const
{
    return Dedans(x, y) ? m_pixels[Indice(x, y)] : Pixel{0, 0, 0};
}

Uint8 Image::Alpha(int x, int y) const
{
    return Dedans(x, y) ? m_alpha[Indice(x, y)] : Uint8{0};
}

void Image::Pose(int x, int y, Pixel couleur, Uint8 alpha)
{
    if (!Dedans(x, y))
        return;
    m_pixels[Indice(x, y)] = couleur;
    Uint8 &a = m_alpha[Indice(x, y)];
    // Adds the new state less the old one: +1 from opaque to not, -1 the other way, 0 if
    // unchanged. It must come before `a` is overwritten.
    m_transparents[static_cast<std::size_t>(y)] += (alpha != 255 ? 1 : 0) - (a != 255 ? 1 : 0);
    a = alpha;
}

} // namespace tamsel
