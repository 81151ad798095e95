#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Pictures of three bytes a pixel (red, green, blue; rows top first) written to files a
// person can open, and golden pictures read back; pictures of four (red, green, blue, alpha)
// for the images a game draws.
namespace tamsel::interne
{

// Writes the bytes as the whole file; false with the reason in `erreur` if they cannot be
// ("disk full (no space left on device)", errno's reason otherwise). A file left half written
// is removed (what is not a regular file, /dev/full say, never is).
bool EcritFichier(const std::string &chemin, const unsigned char *octets, std::size_t taille, std::string &erreur);

// Writes the picture as a binary PPM file; false if the file cannot be written (errno says why).
bool EcritPpm(const std::string &chemin, const unsigned char *rgb, unsigned largeur, unsigned hauteur);

// Writes the picture as a PNG file (libpng); false with the reason in `erreur` if it cannot:
// an empty picture (0 x 0, or no rows or columns), "disk full (no space left on device)",
// errno's reason otherwise. A file left half written is removed.
bool EcritPng(const std::string &chemin, const unsigned char *rgb, unsigned largeur, unsigned hauteur,
              std::string &erreur);

// Writes a picture of four bytes a pixel (red, green, blue, alpha) as a PNG file with alpha;
// false with the reason in `erreur` if it cannot, as EcritPng says it.
bool EcritPngRgba(const std::string &chemin, const unsigned char *rgba, unsigned largeur, unsigned hauteur,
                  std::string &erreur);

// The most a picture read may be: its width, its height and its number of pixels.
struct TailleMax
{
    unsigned largeur;
    unsigned hauteur;
    std::uint64_t pixels;
};

// Reads a PNG file as three bytes a pixel; false with the reason in `erreur` if it cannot
// ("no such file", "not a regular file" for a folder, a FIFO or a device, which is never read
// or waited on, the system's reason for one that cannot be read, "empty file", "not a PNG
// file (...)", "truncated (...)", libpng's reason for a corrupt one).
// `largeur` and `hauteur` are the size its header declares as soon as that is read, also
// when the picture is then refused. A picture larger than `max`, or than libpng reads into
// one buffer (4 GiB), is refused from its header alone, before any memory is taken for it or
// any of it decoded: a file of a few bytes may declare 100000 x 100000 pixels. Samples are
// taken as sRGB (a 16-bit one v as round(v x 255 / 65535)) unless the file's gAMA chunk gives
// another gamma and no sRGB chunk overrides it: then they are converted to sRGB's.
bool LitPng(const std::string &chemin, std::vector<unsigned char> &rgb, unsigned &largeur, unsigned &hauteur,
            std::string &erreur, const std::optional<TailleMax> &max = std::nullopt);

// Reads a PNG file of any kind (grey, palette, RGB, with or without alpha, 8 or 16 bits) as
// four bytes a pixel, alpha 255 where the file has none; refused as LitPng refuses, and
// `rgba` left empty whenever it answers false.
bool LitPngRgba(const std::string &chemin, std::vector<unsigned char> &rgba, unsigned &largeur, unsigned &hauteur,
                std::string &erreur, const std::optional<TailleMax> &max = std::nullopt);

// The picture of where two pictures of `taille` bytes differ, for a person: the differing
// pixels red over the expected picture, dimmed; and how many pixels differ, the first at
// `premier` (a byte offset).
std::vector<unsigned char> ImageEcart(const unsigned char *attendu, const unsigned char *obtenu, std::size_t taille,
                                      std::size_t &differents, std::size_t &premier);

} // namespace tamsel::interne
