/*
 * Hashes raw pixel bytes and moves pictures between memory and PPM or PNG files. The PPM writer
 * takes its size from Fenetre's constants, while the PNG calls carry theirs as arguments. Failures
 * come back as false, with libpng's message copied out for PNG.
 */
#include "brut.h"

#include <cstdint>
#include <cstdio>

#include <png.h>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "fenetre.h"

#if defined(TAMSEL_XXH3_AVX2)
std::uint64_t Xxh3Avx2(const void *octets, std::size_t taille);
#endif

std::string Empreinte(const unsigned char *octets, std::size_t taille)
{
#if defined(TAMSEL_XXH3_AVX2)
    // The processor is asked once, at the first call; both branches must yield the same hash.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    const std::uint64_t h = avx2 ? Xxh3Avx2(octets, taille) : XXH3_64bits(octets, taille);
#else
    const std::uint64_t h = XXH3_64bits(octets, taille);
#endif
    // Sixteen digits and the final null; 0x2a gives fourteen zeros, then 2a.
    char texte[17];
    std::snprintf(texte, sizeof texte, "%016llx", static_cast<unsigned long long>(h));
    return texte;
}

bool EcritPpm(const std::string &chemin, const unsigned char *brut)
{
    std::FILE *f = std::fopen(chemin.c_str(), "wb");
    if (f == nullptr)
        return false;
    std::fprintf(f, "P6\n%u %u\n255\n", static_cast<unsigned>(Fenetre::LARGEUR),
                 static_cast<unsigned>(Fenetre::HAUTEUR));
    const bool ecrit = std::fwrite(brut, 1, Fenetre::TAILLE_ECRAN_BRUT, f) == Fenetre::TAILLE_ECRAN_BRUT;
    // Closed first, so a short write still releases the file and a failed last flush counts as
    // failure.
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
            std::string &erreur)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, chemin.c_str()) == 0)
    {
        erreur = image.message;
        return false;
    }
    // Set after the header is read, which fills in the file's own format, and before the size is
    // computed from it: 2 x 2 pixels need 12 bytes.
    image.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0)
    {
        erreur = image.message;
        png_image_free(&image);
        return false;
    }
    // Set only on success, whereas rgb may already be resized on failure.
    largeur = image.width;
    hauteur = image.height;
    return true;
}
