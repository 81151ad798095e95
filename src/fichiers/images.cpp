#include "images.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include <png.h>

#include "plateforme/fichier_lu.h"

namespace tamsel::interne
{

bool EcritPpm(const std::string &chemin, const unsigned char *rgb, unsigned largeur, unsigned hauteur)
{
    std::FILE *f = std::fopen(chemin.c_str(), "wb");
    if (f == nullptr)
        return false;
    std::fprintf(f, "P6\n%u %u\n255\n", largeur, hauteur);
    // Widened before multiplying, so the product is not reckoned in unsigned.
    const std::size_t taille = std::size_t{largeur} * hauteur * 3;
    const bool ecrit = std::fwrite(rgb, 1, taille, f) == taille;
    // The close comes first in the test so that it happens even after a short write; it also
    // counts as part of the write, since buffered bytes may only reach the disk there.
    return std::fclose(f) == 0 && ecrit;
}

namespace
{

// What errno says, a full disk in words a person looks for.
std::string Raison(int erreur)
{
    return erreur == ENOSPC ? "disk full (no space left on device)" : std::strerror(erreur);
}

} // namespace

bool EcritFichier(const std::string &chemin, const unsigned char *octets, std::size_t taille, std::string &erreur)
{
    std::FILE *f = std::fopen(chemin.c_str(), "wb");
    if (f == nullptr)
    {
        erreur = Raison(errno);
        return false;
    }
    // The C library's buffer says a full disk only when it is flushed.
    const bool ecrit = std::fwrite(octets, 1, taille, f) == taille && std::fflush(f) == 0;
    const int raison = errno;
    if (std::fclose(f) == 0 && ecrit)
        return true;
    erreur = Raison(ecrit ? errno : raison);
    std::error_code ignore;
    if (std::filesystem::is_regular_file(chemin, ignore))
        std::remove(chemin.c_str());
    return false;
}

namespace
{

// libpng's simplified interface: whole pictures in memory, its messages for errors. A picture
// is made in memory first, then written, so that what stops the write is said from errno.
bool Ecrit(const std::string &chemin, const unsigned char *octets, unsigned largeur, unsigned hauteur,
           png_uint_32 format, unsigned par_pixel, std::string &erreur)
{
    if (largeur == 0 || hauteur == 0)
    {
        erreur = "an empty image (" + std::to_string(largeur) + " x " + std::to_string(hauteur) + ") cannot be written";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = largeur;
    image.height = hauteur;
    image.format = format;
    // As large as the file can be, so that it is made once; the pages it does not fill are
    // never touched.
    png_alloc_size_t taille = PNG_IMAGE_PNG_SIZE_MAX(image);
    const std::unique_ptr<unsigned char[]> png(new unsigned char[taille]);
    if (png_image_write_to_memory(&image, png.get(), &taille, 0, octets, static_cast<png_int_32>(largeur * par_pixel),
                                  nullptr) == 0)
    {
        erreur = image.message;
        return false;
    }
    return EcritFichier(chemin, png.get(), taille, erreur);
}

bool Lit(const std::string &chemin, std::vector<unsigned char> &octets, unsigned &largeur, unsigned &hauteur,
         std::string &erreur, const std::optional<TailleMax> &max, png_uint_32 format, unsigned par_pixel)
{
    const FichierLu fichier(chemin);
    if (fichier.Refuse() != FichierLu::Refus::Aucun)
    {
        erreur = fichier.Refuse() == FichierLu::Refus::Absent        ? "no such file"
                 : fichier.Refuse() == FichierLu::Refus::PasRegulier ? "not a regular file"
                                                                     : fichier.Raison();
        return false;
    }
    std::FILE *const f = fichier.Flux();
    // libpng says "Read Error" for a file that ends early, however early: its signature, and
    // whether the file has ended when libpng stops, say which.
    unsigned char signature[8];
    const std::size_t lus = std::fread(signature, 1, sizeof signature, f);
    if (lus == 0 && std::feof(f) != 0)
    {
        erreur = "empty file";
        return false;
    }
    if (png_sig_cmp(signature, 0, lus) != 0)
    {
        erreur = "not a PNG file (it does not begin with PNG's signature)";
        return false;
    }
    std::rewind(f);
    const auto raison = [f](const png_image &image) {
        return std::feof(f) != 0 ? std::string("truncated (the file ends before its picture does)")
                                 : std::string(image.message);
    };
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_stdio(&image, f) == 0)
    {
        erreur = raison(image);
        return false;
    }
    largeur = image.width;
    hauteur = image.height;
    // A buffer whose size libpng reckons in 32 bits (PNG_IMAGE_SIZE wraps past that), checked
    // before anything is allocated or decoded.
    const std::uint64_t pixels = std::uint64_t{largeur} * hauteur;
    const bool trop_grande =
        max.has_value() && (largeur > max->largeur || hauteur > max->hauteur || pixels > max->pixels);
    if (trop_grande || pixels * par_pixel > UINT32_MAX)
    {
        erreur = "it declares " + std::to_string(largeur) + " x " + std::to_string(hauteur) + " pixels, more than ";
        erreur += trop_grande ? std::to_string(max->largeur) + " x " + std::to_string(max->hauteur) + " and " +
                                    std::to_string(max->pixels) + " pixels"
                              : "libpng reads into memory";
        png_image_free(&image);
        return false;
    }
    // A 16-bit file with no gAMA or sRGB chunk is sRGB as an 8-bit one is (libpng would take
    // it as linear and brighten it): its samples are scaled, round(v x 255 / 65535).
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    image.format = format;
    octets.resize(static_cast<std::size_t>(pixels * par_pixel));
    if (png_image_finish_read(&image, nullptr, octets.data(), 0, nullptr) == 0)
    {
        erreur = raison(image);
        png_image_free(&image);
        std::vector<unsigned char>().swap(octets);
        return false;
    }
    return true;
}

} // namespace

bool EcritPng(const std::string &chemin, const unsigned char *rgb, unsigned largeur, unsigned hauteur,
              std::string &erreur)
{
    // The byte count must agree with the format, 3 for RGB and 4 for RGBA, as strides and buffer
    // sizes come from it.
    return Ecrit(chemin, rgb, largeur, hauteur, PNG_FORMAT_RGB, 3, erreur);
}

bool EcritPngRgba(const std::string &chemin, const unsigned char *rgba, unsigned largeur, unsigned hauteur,
                  std::string &erreur)
{
    return Ecrit(chemin, rgba, largeur, hauteur, PNG_FORMAT_RGBA, 4, erreur);
}

bool LitPng(const std::string &chemin, std::vector<unsigned char> &rgb, unsigned &largeur, unsigned &hauteur,
            std::string &erreur, const std::optional<TailleMax> &max)
{
    return Lit(chemin, rgb, largeur, hauteur, erreur, max, PNG_FORMAT_RGB, 3);
}

bool LitPngRgba(const std::string &chemin, std::vector<unsigned char> &rgba, unsigned &largeur, unsigned &hauteur,
                std::string &erreur, const std::optional<TailleMax> &max)
{
    return Lit(chemin, rgba, largeur, hauteur, erreur, max, PNG_FORMAT_RGBA, 4);
}

// Both pictures must be RGB and hold `taille` bytes. Matching pixels are dimmed to a quarter (200
// becomes 50) and differing ones turn pure red. `differents` counts pixels, while `premier` is a
// byte offset: if only the second pixel differs, they are 1 and 3. With no difference `premier` is
// 0 too, so look at `differents` first.
std::vector<unsigned char> ImageEcart(const unsigned char *attendu, const unsigned char *obtenu, std::size_t taille,
                                      std::size_t &differents, std::size_t &premier)
{
    std::vector<unsigned char> ecart(taille);
    differents = 0;
    premier = 0;
    for (std::size_t i = 0; i + 2 < taille; i += 3)
    {
        const bool pareil =
            attendu[i] == obtenu[i] && attendu[i + 1] == obtenu[i + 1] && attendu[i + 2] == obtenu[i + 2];
        if (!pareil && differents++ == 0)
            premier = i;
        for (std::size_t c = 0; c < 3; ++c)
            ecart[i + c] = static_cast<unsigned char>(pareil ? attendu[i + c] / 4 : (c == 0 ? 255 : 0));
    }
    return ecart;
}

} // namespace tamsel::interne
