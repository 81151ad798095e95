#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tamsel
{

namespace interne
{
struct Pinceau;
}

// A bitmap font for the text calls of <tamsel/dessin.h> (Ecrit, LargeurTexte,
// HauteurTexte). The built-in one needs no file: printable ASCII and every character from
// U+00A0 to U+00FF (the Latin-1 letters with accents, ß, Æ, Ø, Þ, and the signs « » ° £ ©
// ¿ ¡ and the like), each glyph 5 x 11 pixels in a 6 x 12 cell: rows 0 and 1 hold the
// accents of capitals, rows 2 to 8 a capital (7 rows; 5 from row 4 for a small letter),
// rows 9 and 10 what goes below the line (g, p, ç), row 11 and column 5 blank between
// lines and characters. A font can also be read from a BDF file (Charge). A character a
// font lacks is drawn as a stand-in box, never left out.
class Police
{
public:
    // The built-in font, drawn for this library and under its licence.
    static const Police &Integree();
    // Reads a BDF font (version 2.1, glyphs at most 64 x 256 pixels, at most 65536 of them,
    // a file of at most 16 MiB). Throws std::runtime_error whose message names the file, the
    // line at fault and what is wrong for a file that is missing, not a BDF font, truncated
    // or past those bounds.
    static Police Charge(const std::string &bdf);

    // A line's height in pixels at size 1 (12 for the built-in font): lines of text are
    // that far apart.
    int Hauteur() const { return m_hauteur; }
    // True when the font has a glyph of its own for the code point.
    bool A(char32_t code) const;

private:
    friend struct interne::Pinceau; // the text calls

    // One character: its `hauteur` rows, from `y` rows below the line's top, each of
    // `largeur` pixels from `x` pixels right of the pen, the leftmost pixel the highest bit;
    // the pen then moves `avance` pixels to the right.
    struct Glyphe
    {
        char32_t code = 0;
        int largeur = 0, hauteur = 0, x = 0, y = 0, avance = 0;
        std::vector<std::uint64_t> lignes;
    };

    Police() = default;
    // The glyph of the code point, or the stand-in box.
    const Glyphe &Cherche(char32_t code) const;
    // Sorts the glyphs by code point and indexes the first 256; makes the stand-in; finds how
    // far above its line's top a glyph rises.
    void Range();

    int m_hauteur = 0;
    int m_ascendant = 0;           // rows from the line's top to its base line
    int m_dessus = 0;              // rows the highest glyph (or the stand-in) rises above the line's top
    std::vector<Glyphe> m_glyphes; // by code point
    std::vector<int> m_latin;      // for code points below 256, their place in m_glyphes, or -1
    Glyphe m_remplacant;
};

} // namespace tamsel
