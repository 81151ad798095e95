#include "images.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <png.h>

namespace tamsel::interne
{

bool EcritPpm(const std::string &chemin, const unsigned char *rgb, unsigned largeur, unsigned hauteur)
{
    std::FILE *f = std::fopen(chemin.c_str(), "wb");
    if (f == nullptr)
        return false;
    std::fprintf(f, "P6\n%u %u\n255\n", largeur, hauteur);
    const std::size_t taille = std::size_t{largeur} * hauteur * 3;
    const bool ecrit = std::fwrite(rgb, 1, taille, f) == taille;
    return std::fclose(f) == 0 && ecrit;
}

// libpng's simplified interface: whole pictures in memory, its messages for errors.
bool EcritPng(const std::string &chemin, const unsigned char *rgb, unsigned largeur, unsigned hauteur,
              std::string &erreur)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = largeur;
    image.height = hauteur;
    image.format = PNG_FORMAT_RGB;
    if (png_image_write_to_file(&image, chemin.c_str(), 0, rgb, static_cast<png_int_32>(largeur * 3), nullptr) == 0)
    {
        erreur = image.message;
        return false;
    }
    return true;
}

bool LitPng(const std::string &chemin, std::vector<unsigned char> &rgb, unsigned &largeur, unsigned &hauteur,
            std::string &erreur, const std::optional<TailleMax> &max)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, chemin.c_str()) == 0)
    {
        erreur = image.message;
        return false;
    }
    largeur = image.width;
    hauteur = image.height;
    // Three bytes a pixel in a buffer whose size libpng reckons in 32 bits (PNG_IMAGE_SIZE
    // wraps past that), checked before anything is allocated or decoded.
    const std::uint64_t pixels = std::uint64_t{largeur} * hauteur;
    const bool trop_grande =
        max.has_value() && (largeur > max->largeur || hauteur > max->hauteur || pixels > max->pixels);
    if (trop_grande || pixels * 3 > UINT32_MAX)
    {
        erreur = "it declares " + std::to_string(largeur) + " x " + std::to_string(hauteur) + " pixels, more than ";
        erreur += trop_grande ? std::to_string(max->largeur) + " x " + std::to_string(max->hauteur) + " and " +
                                    std::to_string(max->pixels) + " pixels"
                              : "libpng reads into memory";
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    rgb.resize(static_cast<std::size_t>(pixels * 3));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0)
    {
        erreur = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

} // namespace tamsel::interne
