// Text: the built-in font's coverage and measures, the stand-in for what it lacks and for
// text that is not UTF-8, text clipped at the edges and magnified, a golden of the whole
// font; BDF fonts read, and refused with the line at fault.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "dessin.h"
#include "dessin_outils.h"
#include "fichier.h"

using namespace tamsel;
using dessin_outils::Nouvelle;

namespace
{

// Each test draws text on a small grid with Ecrit, then compares the grid with rows of characters,
// another drawing or a golden picture. Pixels flattens a drawing into a string so that whole
// pictures can be compared, or used as map keys, in one step. It sizes its grid with LargeurTexte
// and HauteurTexte, so a wrong measure changes the picture as surely as a wrong glyph. The BDF
// tests go through Fichier, which puts a font on disk for Police::Charge, and the test then
// removes that file itself.
constexpr Pixel FOND{0, 0, 0};
constexpr Pixel ENCRE{255, 255, 255};

// The code point as UTF-8.
std::string Utf8(char32_t c)
{
    // Handles code points below 0x10000, which take one to three bytes; the callers stay within
    // Latin-1. For 0xe9, 0xe9 >> 6 is 3 and the low six bits are 0x29, which gives the bytes 0xc3
    // 0xa9.
    std::string s;
    if (c < 0x80)
        s += static_cast<char>(c);
    else if (c < 0x800)
    {
        s += static_cast<char>(0xc0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3f));
    }
    else
    {
        s += static_cast<char>(0xe0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        s += static_cast<char>(0x80 | (c & 0x3f));
    }
    return s;
}

// The pixels a text draws on a grid of its measured size (plus a margin), as rows of '#'.
std::string Pixels(const std::string &texte, int taille = 1, int marge = 0)
{
    // HauteurTexte measures a single line, so the texts passed here must have no line break: a
    // second line would fall below the grid and be clipped. The margin goes to the right and the
    // bottom only, since the text starts at 0,0.
    auto g = Nouvelle(LargeurTexte(texte, taille) + marge, HauteurTexte(taille) + marge, FOND);
    Ecrit(g, 0, 0, texte, ENCRE, taille);
    std::string s;
    for (const auto &ligne : g)
    {
        for (const Pixel &p : ligne)
            s += p == ENCRE ? '#' : '.';
        s += '\n';
    }
    return s;
}

// The printable ranges are 0x20 to 0x7e and 0xa0 to 0xff. The gap from 0x7f to 0x9f, DEL and the
// C1 controls, must be reported as lacking.
TEST(TexteTest, TheBuiltInFontCoversAsciiAndLatin1)
{
    const Police &police = Police::Integree();
    for (char32_t c = 0x20; c <= 0xff; ++c)
        EXPECT_EQ(police.A(c), c < 0x7f || c >= 0xa0) << std::hex << static_cast<unsigned>(c);
    // Samples from outside the tested range: two control characters, the first code point after
    // Latin-1, the euro sign and the last code point of Unicode.
    for (const char32_t c : {char32_t{0}, char32_t{'\n'}, char32_t{0x100}, char32_t{0x20ac}, char32_t{0x10ffff}})
        EXPECT_FALSE(police.A(c)) << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(police.Hauteur(), 12);
}

// Each glyph is its own: no two printable characters look alike but the two spaces, and none
// looks like the stand-in or draws nothing (but the spaces).
TEST(TexteTest, EveryGlyphIsDistinctAndVisible)
{
    // Keyed by the picture, so a repeated picture is a repeated key.
    std::map<std::string, char32_t> vus;
    const std::string remplacant = Pixels("\x01");
    for (char32_t c = 0x21; c <= 0xff; ++c)
    {
        // Skips the codes with no glyph and also 0xa0, the no-break space, which would fail the
        // visibility check. The plain space is left out by starting at 0x21.
        if (c >= 0x7f && c <= 0xa0)
            continue;
        const std::string p = Pixels(Utf8(c));
        EXPECT_NE(p.find('#'), std::string::npos) << std::hex << static_cast<unsigned>(c);
        EXPECT_NE(p, remplacant) << std::hex << static_cast<unsigned>(c);
        // emplace leaves an existing entry alone and returns an iterator to it, so on a clash
        // avant names the earlier character that has the same picture.
        const auto [avant, nouveau] = vus.emplace(p, c);
        EXPECT_TRUE(nouveau) << std::hex << static_cast<unsigned>(c) << " looks like "
                             << static_cast<unsigned>(avant->second);
    }
    EXPECT_EQ(Pixels(" "), Pixels(Utf8(0xa0)));
    EXPECT_EQ(Pixels(" ").find('#'), std::string::npos);
}

// A character the font lacks, a control character, and each byte that does not begin a
// well-formed sequence: one stand-in box each, 6 pixels wide.
TEST(TexteTest, WhatTheFontLacksAndBadUtf8DrawStandIns)
{
    // The box fills rows 2 to 8 and columns 0 to 4 of a 6 x 12 cell; the blank last column keeps
    // neighbouring boxes apart.
    const std::string boite = Pixels("\x01");
    EXPECT_EQ(boite, "......\n"
                     "......\n"
                     "#####.\n"
                     "#...#.\n"
                     "#...#.\n"
                     "#...#.\n"
                     "#...#.\n"
                     "#...#.\n"
                     "#####.\n"
                     "......\n"
                     "......\n"
                     "......\n");
    struct Cas
    {
        const char *nom;
        std::string texte;
        int remplacants;
    };
    // After a byte that starts no valid sequence, decoding resumes at the very next byte, so the
    // count is per byte. The cut sequence e2 82 gives two boxes, one for the lead and one for the
    // continuation left alone, while the complete e2 82 ac is one character and gives one box. In
    // the last case the literal is split in two because A is a hexadecimal digit and would
    // otherwise be taken into the \x escape.
    for (const Cas &c : std::vector<Cas>{
             {"euro sign", "\xe2\x82\xac", 1},
             {"a CJK character", "\xe6\xbc\xa2", 1},
             {"an emoji", "\xf0\x9f\x98\x80", 1},
             {"tab", "\t", 1},
             {"DEL", "\x7f", 1},
             {"C1 control", "\xc2\x85", 1},
             {"stray continuation", "\x80", 1},
             {"0xff", "\xff", 1},
             {"cut two-byte", "\xc3", 1},
             {"cut three-byte", "\xe2\x82", 2},
             {"cut four-byte", "\xf0\x9f\x98", 3},
             {"overlong slash", "\xc0\xaf", 2},
             {"overlong three-byte", "\xe0\x80\xaf", 3},
             {"surrogate", "\xed\xa0\x80", 3},
             {"past U+10FFFF", "\xf4\x90\x80\x80", 4},
             {"lead then ASCII",
              "\xc3"
              "A",
              1},
         })
    {
        const std::string boites(static_cast<std::size_t>(c.remplacants), '\x01');
        // Only the last case ends in A. It shows that a bad lead byte does not swallow the valid
        // character after it.
        const bool suivi = c.texte.back() == 'A';
        EXPECT_EQ(LargeurTexte(c.texte), 6 * (c.remplacants + (suivi ? 1 : 0))) << c.nom;
        EXPECT_EQ(Pixels(c.texte), Pixels(boites + (suivi ? "A" : ""))) << c.nom;
    }
}

// Widths count characters, not bytes, and both measures stop at INT_MAX instead of overflowing. A
// size of zero or less measures 0.
TEST(TexteTest, WidthIsTheWidestLineAndHeightALinesAdvance)
{
    struct Cas
    {
        std::string texte;
        int taille, largeur;
    };
    // "Été" is three characters in five bytes, hence 3 x 6 = 18, and "AB" at size 3 is 2 x 6 x 3 =
    // 36. The last text has 66,666,766 characters: its 400,000,596 font pixels still fit an int,
    // and only the multiplication by 1000 goes past the limit.
    for (const Cas &c : std::vector<Cas>{{"", 1, 0},
                                         {"A", 1, 6},
                                         {"Score: 120", 1, 60},
                                         {"é", 1, 6},
                                         {"Été\nà", 1, 18},
                                         {"a\nlonger\nb", 1, 36},
                                         {"\n\n", 1, 0},
                                         {"AB", 3, 36},
                                         {"AB", 0, 0},
                                         {"AB", -4, 0},
                                         {"AB", INT_MAX, INT_MAX},
                                         {std::string(400000000 / 6 + 100, 'x'), 1000, INT_MAX}})
        EXPECT_EQ(LargeurTexte(c.texte, c.taille), c.largeur) << c.texte.substr(0, 20) << " at " << c.taille;
    EXPECT_EQ(HauteurTexte(), 12);
    EXPECT_EQ(HauteurTexte(4), 48);
    EXPECT_EQ(HauteurTexte(0), 0);
    EXPECT_EQ(HauteurTexte(-1), 0);
    EXPECT_EQ(HauteurTexte(INT_MAX), INT_MAX);
}

// A size of k draws each font pixel as a k x k block; a new line starts HauteurTexte below.
TEST(TexteTest, SizeMagnifiesAndNewLinesGoDown)
{
    // Two lines of 12 make the 24 rows, and the second grid is three times the first each way.
    // Integer division by 3 then maps every pixel of a 3 x 3 block back to the one font pixel it
    // came from.
    auto un = Nouvelle(24, 24, FOND), trois = Nouvelle(72, 72, FOND);
    Ecrit(un, 0, 0, "Aé\nç", ENCRE);
    Ecrit(trois, 0, 0, "Aé\nç", ENCRE, 3);
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 72; ++x)
            ASSERT_EQ(dessin_outils::Au(trois, x, y), dessin_outils::Au(un, x / 3, y / 3)) << x << "," << y;
    // Drawn alone at y 12, the second line must give the same full rows as it does under the
    // first, which also shows that the first line leaves nothing below row 11.
    auto seul = Nouvelle(24, 24, FOND);
    Ecrit(seul, 0, 12, "ç", ENCRE);
    for (int y = 12; y < 24; ++y)
        EXPECT_EQ(seul[static_cast<std::size_t>(y)], un[static_cast<std::size_t>(y)]) << y;
}

// Text partly or wholly outside draws its part inside: each case the same pixels as the
// text drawn on a grid large enough to hold it all, moved.
TEST(TexteTest, TextIsClippedAtTheEdges)
{
    struct Cas
    {
        const char *nom;
        int x, y, taille;
    };
    const std::string texte = "Hé!\nçà";
    // At size 1 the text is 18 wide and 24 high, at size 2 it is 36 by 48. From x 20 at size 2,
    // only 10 of its 36 columns land on the 30-wide grid.
    for (const Cas &c : std::vector<Cas>{{"inside", 2, 3, 1},
                                         {"left edge", -7, 3, 1},
                                         {"top edge", 2, -5, 1},
                                         {"right edge", 20, 3, 2},
                                         {"bottom edge", 2, 30, 2},
                                         {"past the top-left corner", -9, -14, 2},
                                         {"wholly outside", -100, 3, 1},
                                         {"far outside", INT_MIN, INT_MIN, 1},
                                         {"INT_MAX", INT_MAX, INT_MAX, INT_MAX}})
    {
        auto g = Nouvelle(30, 40, FOND);
        Ecrit(g, c.x, c.y, texte, ENCRE, c.taille);
        // The whole text on a grid of its own, then read at the case's offset.
        auto tout = Nouvelle(LargeurTexte(texte, 2), 2 * HauteurTexte(2), FOND);
        Ecrit(tout, 0, 0, texte, ENCRE, c.taille);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 30; ++x)
            {
                // Subtracting in long long matters for the INT_MIN case: 0 - INT_MIN is
                // 2,147,483,648, one more than an int holds.
                const long long tx = static_cast<long long>(x) - c.x, ty = static_cast<long long>(y) - c.y;
                const bool dans = tx >= 0 && ty >= 0 && tx < static_cast<long long>(tout[0].size()) &&
                                  ty < static_cast<long long>(tout.size());
                // Grid pixels that fall outside the reference must be background. So must the
                // whole grid in the INT_MAX case, whose text starts far beyond the grid; its size
                // does not suit the reference, so the reference is not read.
                const Pixel attendu = dans && c.taille < 1000 ? dessin_outils::Au(tout, tx, ty) : FOND;
                ASSERT_EQ(dessin_outils::Au(g, x, y), attendu) << c.nom << " at " << x << "," << y;
            }
    }
    // A huge size from inside covers what the first glyph's first pixel covers.
    auto g = Nouvelle(30, 40, FOND);
    Ecrit(g, 0, 0, "\x01", ENCRE, INT_MAX / 2);
    EXPECT_EQ(g[0][0], FOND); // row 0 of the box's cell is blank
    // Moving up by exactly two font pixels puts the top of the box's row 2 at y 0. One font pixel
    // is now far larger than the grid, so its first column alone covers everything, down to the
    // far corner checked below. The offset is -2,147,483,646, which still fits an int.
    Ecrit(g, 0, -(INT_MAX / 2) * 2, "\x01", ENCRE, INT_MAX / 2);
    EXPECT_EQ(g[39][29], ENCRE); // its row 2 reaches the grid, every pixel of it
}

// The whole font at sizes 1 and 2, and the stand-in, in the kit's picture.
TEST(TexteTest, FontGolden)
{
    auto g = Nouvelle(510, 510, couleurs::BleuNuit);
    std::string ascii;
    for (char c = 0x20; c < 0x7f; ++c)
        ascii += c;
    std::string latin;
    for (char32_t c = 0xa0; c <= 0xff; ++c)
        latin += Utf8(c);
    int y = 4;
    // The 95 ASCII characters take two rows, of 48 and 47.
    for (std::size_t i = 0; i < ascii.size(); i += 48, y += HauteurTexte())
        Ecrit(g, 4, y, ascii.substr(i, 48), couleurs::Blanc);
    // Each of these characters is two bytes long, so a cut every 96 bytes gives 48 characters a
    // row and never splits one.
    for (std::size_t i = 0; i < latin.size(); i += 2 * 48, y += HauteurTexte())
        Ecrit(g, 4, y, latin.substr(i, 2 * 48), couleurs::Jaune);
    Ecrit(g, 300, 4, "€ \xff \t", couleurs::Rouge);
    y += 8;
    Ecrit(g, 4, y, "Portez ce vieux whisky\nau juge blond qui fume.", couleurs::Cyan, 2);
    y += 2 * HauteurTexte(2) + 8;
    Ecrit(g, 4, y, "ÇA MÂCHE: où êtes-vous?\nÀÉÈÊËÎÏÔÖÙÛÜÝ Ñ ß Æ Ø Å", couleurs::Orange, 2);
    y += 2 * HauteurTexte(2) + 8;
    Ecrit(g, 4, y, "Score 1234", couleurs::Vert, 4);
    // 13 characters at 18 pixels make 234, from x 400 on a grid 510 wide: the text is cut at the
    // right edge, while its 36 rows end at 506, inside the picture.
    Ecrit(g, 400, 470, "Coupé au bord", couleurs::Blanc, 3);
    EXPECT_EQ(dessin_outils::EnEcran(g).Ecart(dessin_outils::Golden("dessin-texte.png")), "");
}

// A BDF font of two characters and no more: measured and drawn by its own metrics.
const char *BDF = "STARTFONT 2.1\n"
                  "COMMENT two glyphs\n"
                  "FONT -tamsel-test\n"
                  "SIZE 8 75 75\n"
                  "FONTBOUNDINGBOX 8 8 0 -2\n"
                  "STARTPROPERTIES 2\n"
                  "FONT_ASCENT 6\n"
                  "FONT_DESCENT 2\n"
                  "ENDPROPERTIES\n"
                  "CHARS 2\n"
                  "STARTCHAR A\n"
                  "ENCODING 65\n"
                  "SWIDTH 500 0\n"
                  "DWIDTH 7 0\n"
                  "BBX 3 3 1 0\n"
                  "BITMAP\n"
                  "40\n"
                  "A0\n"
                  "E0\n"
                  "ENDCHAR\n"
                  "STARTCHAR eacute\n"
                  "ENCODING 233\n"
                  "DWIDTH 4 0\n"
                  "BBX 2 2 0 -2\n"
                  "BITMAP\n"
                  "C0\n"
                  "40\n"
                  "ENDCHAR\n"
                  "ENDFONT\n";

// The caller must remove the file.
std::string Fichier(const std::string &nom, const std::string &contenu)
{
    const std::string chemin = FichierDuProcessus(nom);
    // Binary mode keeps the line endings as given. The temporary stream is destroyed at the end of
    // this statement, so the file is flushed and closed before anyone reads it.
    std::ofstream(chemin, std::ios::binary) << contenu;
    return chemin;
}

TEST(TexteTest, BdfFontIsReadAndDrawnByItsMetrics)
{
    const std::string chemin = Fichier("TexteTest.bdf", BDF);
    const Police police = Police::Charge(chemin);
    // Removed before the font is used, so the measures and drawings below also show that a loaded
    // Police no longer needs its file.
    std::remove(chemin.c_str());
    EXPECT_TRUE(police.A('A'));
    EXPECT_TRUE(police.A(0xe9));
    EXPECT_FALSE(police.A('B'));
    // The ascent of 6 plus the descent of 2.
    EXPECT_EQ(police.Hauteur(), 8);
    EXPECT_EQ(HauteurTexte(police, 2), 16);
    // The widest line adds up the DWIDTH values: 7 + 4 + 7 = 18.
    EXPECT_EQ(LargeurTexte(police, "AéA\nA"), 18);
    auto g = Nouvelle(14, 8, FOND);
    // A's row 40 is binary 0100 0000, and its first three bits give ".#.", moved one column right
    // by the BBX offset of 1. The second character's offset of -2 puts its two rows under the base
    // line, in rows 6 and 7.
    Ecrit(police, g, 0, 0, "Aé", ENCRE);
    std::string s;
    for (const auto &ligne : g)
    {
        for (const Pixel &p : ligne)
            s += p == ENCRE ? '#' : '.';
        s += '\n';
    }
    // A's three rows end on the base line (row 5), é's two below it, from x 7.
    EXPECT_EQ(s, "..............\n"
                 "..............\n"
                 "..............\n"
                 "..#...........\n"
                 ".#.#..........\n"
                 ".###..........\n"
                 ".......##.....\n"
                 "........#.....\n");
    // What it lacks: a box of its own size.
    auto h = Nouvelle(14, 8, FOND);
    Ecrit(police, h, 0, 0, "B", ENCRE);
    EXPECT_EQ(h[5][0], ENCRE);
}

// A font whose glyphs rise 14 rows above their line's top (ascent 5, 20 rows from one below
// the base line): each glyph row clipped by itself, the rows inside drawn wherever the line's
// top is, below the last row too. A fills columns 0 to 3 on the first line, B 4 to 7 on the
// second.
TEST(TexteTest, GlyphsRisingAboveTheirLineAreClippedByTheirOwnRows)
{
    std::string bdf = "STARTFONT 2.1\nFONT -tamsel-haute\nSIZE 20 75 75\nFONTBOUNDINGBOX 8 20 0 -1\n"
                      "STARTPROPERTIES 2\nFONT_ASCENT 5\nFONT_DESCENT 1\nENDPROPERTIES\nCHARS 2\n";
    for (const auto &[nom, x] : std::vector<std::pair<std::string, int>>{{"A", 0}, {"B", 4}})
    {
        bdf += "STARTCHAR " + nom + "\nENCODING " + std::to_string(nom[0] + 0) + "\nDWIDTH 4 0\nBBX 4 20 " +
               std::to_string(x) + " -1\nBITMAP\n";
        for (int r = 0; r < 20; ++r)
            bdf += "F0\n";
        bdf += "ENDCHAR\n";
    }
    const std::string chemin = Fichier("TexteTest-haute.bdf", bdf + "ENDFONT\n");
    const Police police = Police::Charge(chemin);
    std::remove(chemin.c_str());
    for (const int taille : {1, 2})
        for (const int y : {-60, -5, 10, 24, 29, 30, 35, 43, 44, 60, 80})
        {
            auto g = Nouvelle(20, 30, FOND);
            Ecrit(police, g, 0, y, "A\nB", ENCRE, taille);
            int encrees = 0;
            for (int ligne = 0; ligne < 30; ++ligne)
                for (int colonne = 0; colonne < 20; ++colonne)
                {
                    const int k = colonne / (4 * taille); // the line of the glyph drawn in this column
                    const int haut = y + 6 * k * taille - 14 * taille;
                    const bool encre = k < 2 && ligne >= haut && ligne < haut + 20 * taille;
                    encrees += encre ? 1 : 0;
                    ASSERT_EQ(dessin_outils::Au(g, colonne, ligne) == ENCRE, encre)
                        << "size " << taille << ", text at " << y << ": " << colonne << "," << ligne;
                }
            if (taille == 1 && y == 30)
            {
                EXPECT_EQ(encrees, 4 * 14 + 4 * 8); // A's 14 rows inside, B's 8
            }
        }
}

// Each bad font: refused with the file's name, the line at fault and what is wrong.
TEST(TexteTest, BadBdfFilesAreRefusedWithTheLineAndWhy)
{
    const std::string bon = BDF;
    // Changes the first occurrence only. The searched text must be in the font, or replace throws
    // std::out_of_range and the test stops there.
    const auto remplace = [&bon](const std::string &quoi, const std::string &par) {
        std::string s = bon;
        s.replace(s.find(quoi), quoi.size(), par);
        return s;
    };
    struct Cas
    {
        const char *nom;
        std::string contenu;
        const char *dit;
    };
    // Each content is the good font with one change, apart from the first two, and the expected
    // numbers count the lines after that change: without its bounding box line, STARTCHAR moves
    // from 11 to 10. A truncated file is reported at the line after its last one. A glyph 3 wide
    // needs 2 digits a row because rows are padded to whole bytes. 1114112 is one past U+10FFFF
    // and is out of bounds, while the 20-digit number does not fit 64 bits and is refused as a
    // number.
    const std::vector<Cas> cas{
        {"empty", "", "not a BDF font (it does not begin with STARTFONT)"},
        {"a PNG", "\x89PNG\r\n\x1a\n", "not a BDF font (it does not begin with STARTFONT)"},
        {"cut before ENDFONT", bon.substr(0, bon.find("ENDFONT")),
         "line 29: the file ends where ENDFONT was expected (truncated)"},
        {"cut in a bitmap", bon.substr(0, bon.find("A0\n")),
         "line 18: the file ends where a row of the BITMAP was expected (truncated)"},
        {"cut before ENDCHAR", bon.substr(0, bon.find("ENDCHAR")),
         "line 20: the file ends where ENDCHAR was expected (truncated)"},
        {"no bounding box", remplace("FONTBOUNDINGBOX 8 8 0 -2\n", ""),
         "line 10: STARTCHAR before the font's FONTBOUNDINGBOX"},
        {"a word for a number", remplace("ENCODING 65", "ENCODING A"), "line 12: ENCODING: 'A' is not a whole number"},
        {"a number with junk", remplace("DWIDTH 7 0", "DWIDTH 7x 0"), "line 14: DWIDTH: '7x' is not a whole number"},
        {"too few numbers", remplace("BBX 3 3 1 0", "BBX 3 3"), "line 15: BBX takes 4 numbers, not 2"},
        {"a code past U+10FFFF", remplace("ENCODING 65", "ENCODING 1114112"),
         "line 12: ENCODING: 1114112 is out of bounds (-1 to 1114111)"},
        {"a huge number", remplace("ENCODING 65", "ENCODING 99999999999999999999"),
         "line 12: ENCODING: '99999999999999999999' is not a whole number"},
        {"a glyph too wide", remplace("BBX 3 3 1 0", "BBX 65 3 1 0"),
         "line 15: BBX: a glyph of 65 x 3 pixels (at most 64 x 256)"},
        {"a glyph of negative height", remplace("BBX 3 3 1 0", "BBX 3 -1 1 0"),
         "line 15: BBX: a glyph of 3 x -1 pixels (at most 64 x 256)"},
        {"a box too tall", remplace("FONTBOUNDINGBOX 8 8", "FONTBOUNDINGBOX 8 300"),
         "line 5: FONTBOUNDINGBOX: a box of 8 x 300 pixels (at most 64 x 256)"},
        {"a row too short", remplace("A0\n", "A\n"),
         "line 18: a row of the BITMAP is 2 hexadecimal digits for a glyph 3 wide, not 'A'"},
        {"a row not hexadecimal", remplace("A0\n", "G0\n"), "line 18: 'G0' is not hexadecimal"},
        {"fewer rows than its BBX", remplace("E0\n", ""),
         "line 19: a row of the BITMAP is 2 hexadecimal digits for a glyph 3 wide, not 'ENDCHAR'"},
        {"more rows than its BBX", remplace("E0\n", "E0\nE0\n"),
         "line 20: ENDCHAR expected after the glyph's 3 rows, not E0"},
        {"no ENCODING", remplace("ENCODING 65\n", ""), "line 15: a character with no ENCODING"},
        {"ENDCHAR before BITMAP", remplace("BITMAP\n40\nA0\nE0\n", ""),
         "line 16: ENDCHAR before the character's BITMAP"},
        {"lines of no height", remplace("FONT_ASCENT 6\nFONT_DESCENT 2", "FONT_ASCENT 0\nFONT_DESCENT 0"),
         "lines of no height (FONT_ASCENT and FONT_DESCENT both 0)"},
    };
    for (const Cas &c : cas)
    {
        const std::string chemin = Fichier("TexteTest-bad.bdf", c.contenu);
        try
        {
            Police::Charge(chemin);
            // A non-fatal failure, so the file is still removed and the remaining cases still run.
            ADD_FAILURE() << c.nom << ": read";
        }
        catch (const std::runtime_error &e)
        {
            // The whole message is compared, including the path exactly as it was passed to
            // Charge.
            EXPECT_EQ(std::string(e.what()), "Police::Charge: " + chemin + ": " + c.dit) << c.nom;
        }
        std::remove(chemin.c_str());
    }
    EXPECT_THROW(Police::Charge("/nonexistent.bdf"), std::runtime_error);
    // Over 16 MiB, refused from its size before it is read.
    const std::string gros = FichierDuProcessus("TexteTest-big.bdf");
    {
        // Seeking past the end and writing one byte gives a file of 16,777,218 bytes, two over the
        // limit, without writing the gap. The valid first line rules out a refusal for a missing
        // STARTFONT, and the enclosing block closes the stream before the font is loaded.
        std::ofstream f(gros, std::ios::binary);
        f << "STARTFONT 2.1\n";
        f.seekp((16 << 20) + 1);
        f << "\n";
    }
    try
    {
        Police::Charge(gros);
        ADD_FAILURE() << "a 16 MiB font read";
    }
    catch (const std::runtime_error &e)
    {
        EXPECT_EQ(std::string(e.what()), "Police::Charge: " + gros + ": larger than a font may be (16 MiB)");
    }
    std::remove(gros.c_str());
}

// A font's file that is not a regular one, or that cannot be opened, is refused before it is
// read, and said why: a FIFO's bytes stay in it.
TEST(TexteTest, FontFilesThatAreNotRegularOnesAreRefusedUnread)
{
    const std::string dossier = FichierDuProcessus("TexteTest-folder.bdf");
    std::filesystem::create_directory(dossier);
    const std::string fifo = FichierDuProcessus("TexteTest-fifo.bdf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int ecrivain = open(fifo.c_str(), O_RDWR | O_NONBLOCK); // so that no reader would wait
    ASSERT_GE(ecrivain, 0);
    const std::string attente = BDF;
    ASSERT_EQ(write(ecrivain, attente.data(), attente.size()), static_cast<ssize_t>(attente.size()));
    const std::string boucle = FichierDuProcessus("TexteTest-loop.bdf");
    std::filesystem::create_symlink(boucle, boucle);
    const std::vector<std::pair<std::string, std::string>> cas{
        {"/nonexistent.bdf", "no such file"},
        {dossier, "not a regular file"},
        {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {boucle, "cannot be opened: Too many levels of symbolic links"},
    };
    for (const auto &[chemin, dit] : cas)
    {
        try
        {
            Police::Charge(chemin);
            ADD_FAILURE() << chemin << ": read";
        }
        catch (const std::runtime_error &e)
        {
            EXPECT_EQ(std::string(e.what()), "Police::Charge: " + chemin + ": " + dit);
        }
    }
    std::string lus(2 * attente.size(), '\0');
    EXPECT_EQ(read(ecrivain, lus.data(), lus.size()), static_cast<ssize_t>(attente.size())) << "the FIFO was read";
    close(ecrivain);
    std::remove(fifo.c_str());
    std::remove(boucle.c_str());
    std::filesystem::remove(dossier);
}

} // namespace
