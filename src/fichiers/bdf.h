#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Bitmap fonts read from BDF files (Adobe's Glyph Bitmap Distribution Format, 2.1).
namespace tamsel::interne
{

// One character as its file gives it: `hauteur` rows of `largeur` pixels (at most 64, the
// leftmost the highest bit of its row), its lowest row `y` rows above the base line (below
// it when negative), its left column `x` pixels right of the pen, which then moves `avance`.
struct CaractereBdf
{
    char32_t code = 0;
    int largeur = 0, hauteur = 0, x = 0, y = 0, avance = 0;
    std::vector<std::uint64_t> lignes;
};

struct Bdf
{
    int ascendant = 0;                    // rows above the base line
    int descendant = 0;                   // rows below it
    std::vector<CaractereBdf> caracteres; // those with a code point, in the file's order
};

// The most a font read may be.
constexpr std::uintmax_t BDF_OCTETS_MAX = 16u << 20;
constexpr std::size_t BDF_CARACTERES_MAX = 65536;
constexpr int BDF_LARGEUR_MAX = 64, BDF_HAUTEUR_MAX = 256, BDF_DECALAGE_MAX = 1024;

// Reads a BDF font; throws std::runtime_error "Police::Charge: FILE: line N: what is wrong"
// (without the line for what is wrong with the file as a whole) for a file that is missing,
// not a regular file (a folder, a FIFO, a device: never read or waited on), that cannot be
// opened or read (the system's reason), larger than BDF_OCTETS_MAX, not a BDF font,
// truncated (no ENDFONT), with a number that is not one or out of its bounds, a glyph's
// rows not as its BBX says, or more than BDF_CARACTERES_MAX characters. Characters of no
// code point (ENCODING -1) are left out.
Bdf LitBdf(const std::string &chemin);

} // namespace tamsel::interne
