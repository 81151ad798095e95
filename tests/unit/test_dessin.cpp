// The shapes of <tamsel/dessin.h>: each call against the pixels its header's sentence
// names, on a small grid from well inside to wholly outside and at INT_MIN and INT_MAX, on
// rows of different lengths and on an image; then all of them in one golden picture.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dessin.h"
#include "dessin_outils.h"

using namespace tamsel;
using dessin_outils::Nouvelle;

namespace
{

constexpr Pixel FOND{10, 20, 30};
constexpr Pixel ENCRE{250, 200, 100};
// The difference of two ints can approach 2^32 and its square 2^64, so a sum of two squares does
// not fit in 64 bits. __extension__ keeps pedantic builds from warning about the non-standard
// type.
__extension__ typedef __int128 Entier; // the tests' own arithmetic, wide enough for any int squared

// The pixels of the grid that differ from the background, as a picture of '#' and '.' rows.
std::string Dessin(const tamsel::Grille &g)
{
    // Each row is written at its own length and ended by a newline, so grids with uneven or empty
    // rows still compare row by row, and a failure prints as a readable picture.
    std::string s;
    for (const auto &ligne : g)
    {
        for (const Pixel &p : ligne)
            s += p == FOND ? '.' : '#';
        s += '\n';
    }
    return s;
}

// The same picture from a rule saying which pixels are drawn.
std::string Attendu(const tamsel::Grille &g, const std::function<bool(Entier, Entier)> &dedans)
{
    // Only the shape of g is read, never its colours, so the drawn grid itself can be passed and
    // the rule is asked about exactly the pixels that exist.
    std::string s;
    for (std::size_t y = 0; y < g.size(); ++y)
    {
        for (std::size_t x = 0; x < g[y].size(); ++x)
            s += dedans(static_cast<Entier>(x), static_cast<Entier>(y)) ? '#' : '.';
        s += '\n';
    }
    return s;
}

// One layout serves three tables, which read c and d differently; the disc table takes c as the
// radius and leaves d at 0.
struct Cas
{
    const char *nom;
    int a, b, c, d; // x, y, then a width and height, or a radius, or the other end
};

// Inside, on each edge, past each corner, empty, huge: on a 23 x 17 grid.
const std::vector<Cas> RECTANGLES{
    {"inside", 3, 4, 6, 5},
    {"whole grid", 0, 0, 23, 17},
    {"one pixel", 5, 5, 1, 1},
    {"left edge", -3, 2, 6, 4},
    {"right edge", 20, 2, 6, 4},
    {"top edge", 4, -2, 5, 5},
    {"bottom edge", 4, 15, 5, 5},
    {"past the top-left corner", -10, -10, 12, 13},
    {"past the bottom-right corner", 21, 16, 10, 10},
    {"past the top-right corner", 20, -5, 10, 7},
    {"past the bottom-left corner", -5, 14, 7, 10},
    {"wholly left", -50, 2, 10, 4},
    {"wholly below", 3, 40, 5, 5},
    {"zero width", 3, 3, 0, 5},
    {"zero height", 3, 3, 5, 0},
    {"negative width", 10, 3, -5, 5},
    {"negative height", 3, 10, 5, -5},
    {"huge", INT_MIN, INT_MIN, INT_MAX, INT_MAX},
    {"huge from inside", 2, 3, INT_MAX, INT_MAX},
    {"far left, reaching in", INT_MIN, 5, INT_MAX, 3},
    {"at INT_MAX", INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    {"at INT_MIN", INT_MIN, INT_MIN, 5, 5},
};

TEST(DessinTest, FilledRectangleIsItsPixelsInsideTheGrid)
{
    for (const Cas &c : RECTANGLES)
    {
        auto g = Nouvelle(23, 17, FOND);
        RectanglePlein(g, c.a, c.b, c.c, c.d, ENCRE);
        EXPECT_EQ(Dessin(g), Attendu(g,
                                     [&](Entier x, Entier y) {
                                         // The far edge is added in the wide type because it can
                                         // pass INT_MAX: "huge from inside" starts at column 2 and
                                         // ends at 2 + INT_MAX, which must fill columns 2 to 22
                                         // instead of wrapping negative. At the other extreme,
                                         // INT_MIN + INT_MAX is -1, so such a rectangle stops
                                         // short of column 0.
                                         return c.c > 0 && c.d > 0 && x >= c.a && x < Entier{c.a} + c.c && y >= c.b &&
                                                y < Entier{c.b} + c.d;
                                     }))
            << c.nom;
    }
}

TEST(DessinTest, RectangleIsTheFilledOnesFirstAndLastRowsAndColumns)
{
    for (const Cas &c : RECTANGLES)
    {
        auto g = Nouvelle(23, 17, FOND);
        Rectangle(g, c.a, c.b, c.c, c.d, ENCRE);
        // These are the last column and row included: "inside" starts at (3, 4) and measures 6 x
        // 5, so it ends at column 8 and row 8.
        const Entier droite = Entier{c.a} + c.c - 1, bas = Entier{c.b} + c.d - 1;
        EXPECT_EQ(Dessin(g), Attendu(g,
                                     [&](Entier x, Entier y) {
                                         const bool plein =
                                             c.c > 0 && c.d > 0 && x >= c.a && x <= droite && y >= c.b && y <= bas;
                                         // The sides are those of the whole rectangle, not of its
                                         // visible part. "left edge" spans columns -3 to 2, so its
                                         // right side shows at column 2 and no side is drawn at
                                         // column 0.
                                         return plein && (x == c.a || x == droite || y == c.b || y == bas);
                                     }))
            << c.nom;
    }
}

// The disc's rule, and the circle's: its pixels with a neighbour outside it.
bool DansDisque(Entier x, Entier y, const Cas &c)
{
    // For whole numbers, r * r + r is the same limit as a distance of r + 1/2. Radius 0 keeps only
    // the centre; radius 1 has limit 2, so the diagonal pixels at 1 + 1 belong and the disc is a 3
    // x 3 block. The test on r matters because -1 also gives a limit of 0 and would otherwise draw
    // the centre.
    const Entier dx = x - c.a, dy = y - c.b, r = c.c;
    return r >= 0 && dx * dx + dy * dy <= r * r + r;
}
bool SurCercle(Entier x, Entier y, const Cas &c)
{
    // Only the four side neighbours count, not the diagonal ones. At radius 1 the centre alone has
    // all four inside, so the circle is the other eight pixels. Neighbours are judged by the
    // disc's rule and not by the grid, so a disc cut by the border gains no outline along it.
    return DansDisque(x, y, c) && (!DansDisque(x - 1, y, c) || !DansDisque(x + 1, y, c) || !DansDisque(x, y - 1, c) ||
                                   !DansDisque(x, y + 1, c));
}

// The last case has its centre a billion columns to the left and reaches column 10. Over the
// grid's 17 rows the curve does not move by a whole pixel, so the disc covers columns 0 to 10 of
// each row and the circle draws column 10 alone.
const std::vector<Cas> DISQUES{
    {"inside", 11, 8, 5, 0},
    {"radius 0", 4, 4, 0, 0},
    {"radius 1", 4, 4, 1, 0},
    {"radius below 0", 4, 4, -1, 0},
    {"radius INT_MIN", 4, 4, INT_MIN, 0},
    {"left edge", 1, 8, 6, 0},
    {"right edge", 21, 8, 6, 0},
    {"top edge", 11, 0, 6, 0},
    {"bottom edge", 11, 16, 6, 0},
    {"past the top-left corner", -3, -2, 7, 0},
    {"past the bottom-right corner", 25, 19, 7, 0},
    {"wholly outside", -20, 8, 5, 0},
    {"larger than the grid", 11, 8, 40, 0},
    {"huge radius", 11, 8, INT_MAX, 0},
    {"huge radius from far away", INT_MIN, INT_MIN, INT_MAX, 0},
    {"centre at INT_MAX", INT_MAX, INT_MAX, INT_MAX, 0},
    {"arc of a huge one", -1000000000, 8, 1000000010, 0},
};

TEST(DessinTest, DiscIsThePixelsWithinItsRadius)
{
    for (const Cas &c : DISQUES)
    {
        auto g = Nouvelle(23, 17, FOND);
        Disque(g, c.a, c.b, c.c, ENCRE);
        EXPECT_EQ(Dessin(g), Attendu(g, [&](Entier x, Entier y) { return DansDisque(x, y, c); })) << c.nom;
    }
}

TEST(DessinTest, CircleIsTheDiscsPixelsWithANeighbourOutsideIt)
{
    for (const Cas &c : DISQUES)
    {
        auto g = Nouvelle(23, 17, FOND);
        Cercle(g, c.a, c.b, c.c, ENCRE);
        EXPECT_EQ(Dessin(g), Attendu(g, [&](Entier x, Entier y) { return SurCercle(x, y, c); })) << c.nom;
    }
}

// Symmetric about its centre, and reaching exactly its radius along each axis.
TEST(DessinTest, DiscAndCircleReachTheirRadiusAlongTheAxesAndAreSymmetric)
{
    // The largest radius, 12, covers columns and rows 3 to 27 of a grid numbered 0 to 30, so
    // nothing is clipped and whole shapes are compared.
    for (int r = 0; r <= 12; ++r)
        for (const auto trace : {&Disque, &Cercle})
        {
            auto g = Nouvelle(31, 31, FOND);
            trace(g, 15, 15, r, ENCRE);
            for (const auto &[x, y] :
                 std::vector<std::pair<int, int>>{{15 + r, 15}, {15 - r, 15}, {15, 15 + r}, {15, 15 - r}})
                EXPECT_EQ(dessin_outils::Au(g, x, y), ENCRE) << "radius " << r;
            // One pixel beyond the radius on each axis must still be background, which pins the
            // reach from both sides.
            for (const auto &[x, y] :
                 std::vector<std::pair<int, int>>{{16 + r, 15}, {14 - r, 15}, {15, 16 + r}, {15, 14 - r}})
                if (x >= 0 && x < 31 && y >= 0 && y < 31)
                {
                    EXPECT_EQ(dessin_outils::Au(g, x, y), FOND) << "radius " << r;
                }
            for (int y = 0; y < 31; ++y)
                for (int x = 0; x < 31; ++x)
                {
                    // The centre, 15, is the middle of 0 to 30, so 30 - y and 30 - x are the
                    // mirrored coordinates.
                    EXPECT_EQ(dessin_outils::Au(g, x, y), dessin_outils::Au(g, x, 30 - y)) << "radius " << r;
                    EXPECT_EQ(dessin_outils::Au(g, x, y), dessin_outils::Au(g, 30 - x, y)) << "radius " << r;
                }
        }
}

// Bresenham's pixels from the lower end along the major axis, worked out directly: at each
// step k, the minor coordinate moved by round(k * dminor / dmajor), halves away from the start.
bool SurLigne(Entier x, Entier y, const Cas &c)
{
    // The major axis is the one with the longer span, and a tie goes to the width. Each span is
    // subtracted larger minus smaller in the wide type, as INT_MAX - INT_MIN does not fit in an
    // int.
    const bool en_largeur =
        (c.c > c.a ? c.c - Entier{c.a} : Entier{c.a} - c.c) >= (c.d > c.b ? c.d - Entier{c.b} : Entier{c.b} - c.d);
    // From here a is the coordinate along the major axis and b the one along the minor axis, so a
    // single formula serves gentle and steep lines.
    Entier a0 = en_largeur ? c.a : c.b, b0 = en_largeur ? c.b : c.a, a1 = en_largeur ? c.c : c.d,
           b1 = en_largeur ? c.d : c.c;
    // Starting from the lower end whichever way the line was given makes both directions round
    // their halves the same way, so they share their pixels.
    if (a1 < a0)
    {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    const Entier a = en_largeur ? x : y, b = en_largeur ? y : x;
    if (a < a0 || a > a1)
        return false;
    // The major span is the longer one, so when it is zero the line is a single point; returning
    // here also avoids dividing by zero below.
    if (a0 == a1)
        return b == b0;
    const Entier d = a1 - a0, k = a - a0, db = b1 - b0;
    // Adding d before dividing by 2d rounds to the nearest whole number. Integer division
    // truncates towards zero, so a falling line is computed as a rising one and negated, which
    // sends halves away from the start both ways. For (1, 2) to (21, 9), d is 20 and db is 7: at k
    // = 10 the exact move is 3.5, (140 + 20) / 40 gives 4, and the pixel is (11, 6).
    const Entier pas = db >= 0 ? (2 * k * db + d) / (2 * d) : -((2 * k * -db + d) / (2 * d));
    return b == b0 + pas;
}

TEST(DessinTest, LineIsBresenhamsPixelsWithBothEndsWhicheverComesFirst)
{
    const std::vector<Cas> lignes{
        {"horizontal", 2, 5, 19, 5},
        {"vertical", 7, 1, 7, 15},
        {"diagonal", 0, 0, 16, 16},
        {"gentle", 1, 2, 21, 9},
        {"steep", 3, 1, 9, 16},
        {"falling", 1, 15, 22, 3},
        {"a point", 6, 6, 6, 6},
        {"across the left edge", -8, 3, 10, 12},
        {"across the right edge", 15, 2, 40, 9},
        {"across the top edge", 5, -20, 12, 10},
        {"across the bottom edge", 4, 8, 9, 60},
        {"corner to corner past both", -5, -4, 27, 20},
        {"past a corner, missing", -10, 5, 5, -10},
        {"wholly outside", 30, 30, 50, 40},
        {"huge horizontal", INT_MIN, 8, INT_MAX, 8},
        {"huge vertical", 4, INT_MIN, 4, INT_MAX},
        {"huge diagonal", INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {"huge, gentle", INT_MIN, -3, INT_MAX, 20},
        {"huge, steep", -2, INT_MAX, 25, INT_MIN},
        {"INT_MIN to a pixel", INT_MIN, INT_MIN, 10, 10},
        {"a far point", INT_MAX, INT_MIN, INT_MAX, INT_MIN},
    };
    for (const Cas &c : lignes)
    {
        auto g = Nouvelle(23, 17, FOND);
        Ligne(g, c.a, c.b, c.c, c.d, ENCRE);
        EXPECT_EQ(Dessin(g), Attendu(g, [&](Entier x, Entier y) { return SurLigne(x, y, c); })) << c.nom;
        // The same line with its ends exchanged goes on a fresh grid, since drawing over g would
        // hide any pixel that differs.
        auto h = Nouvelle(23, 17, FOND);
        Ligne(h, c.c, c.d, c.a, c.b, ENCRE);
        EXPECT_EQ(Dessin(h), Dessin(g)) << c.nom << ", the other way";
    }
}

// Every segment between two points of a small square, either way: one pixel a step along
// its major axis, both ends drawn, the same pixels both ways.
TEST(DessinTest, EveryShortLineHasBothEndsAndOnePixelAStep)
{
    for (int x0 = 0; x0 < 7; ++x0)
        for (int y0 = 0; y0 < 7; ++y0)
            for (int x1 = 0; x1 < 7; ++x1)
                for (int y1 = 0; y1 < 7; ++y1)
                {
                    auto g = Nouvelle(7, 7, FOND), h = Nouvelle(7, 7, FOND);
                    Ligne(g, x0, y0, x1, y1, ENCRE);
                    Ligne(h, x1, y1, x0, y0, ENCRE);
                    // ASSERT ends the test at the first pair that differs, as one rounding mistake
                    // could repeat across many of the 2401 segments.
                    ASSERT_EQ(Dessin(g), Dessin(h)) << x0 << "," << y0 << " " << x1 << "," << y1;
                    EXPECT_EQ(dessin_outils::Au(g, x0, y0), ENCRE);
                    EXPECT_EQ(dessin_outils::Au(g, x1, y1), ENCRE);
                    int n = 0;
                    for (const auto &ligne : g)
                        for (const Pixel &p : ligne)
                            n += p == ENCRE;
                    // The line from (0, 0) to (6, 3) must have 7 pixels and a single point 1. A
                    // larger count would mean two pixels in one step, a smaller one a gap.
                    EXPECT_EQ(n, std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1);
                }
}

// Rows of different lengths, the empty one among them: each clipped at its own end.
TEST(DessinTest, EachRowIsClippedAtItsOwnLength)
{
    tamsel::Grille g;
    // Rows 1 and 6 are empty, and longer rows follow shorter ones, so a clip taken from the first
    // or the previous row would show.
    for (const int n : {5, 0, 12, 1, 30, 7, 0, 20})
        g.emplace_back(static_cast<std::size_t>(n), FOND);
    const auto longueurs = [](const tamsel::Grille &grille) {
        std::vector<std::size_t> n;
        for (const auto &ligne : grille)
            n.push_back(ligne.size());
        return n;
    };
    const std::vector<std::size_t> avant = longueurs(g);
    // The first rectangle ends before column -1 and draws nothing. The second starts at -5 and
    // runs far past the grid, so afterwards each existing pixel must be drawn.
    RectanglePlein(g, INT_MIN, INT_MIN, INT_MAX, INT_MAX, ENCRE);
    RectanglePlein(g, -5, -5, INT_MAX, INT_MAX, ENCRE);
    EXPECT_EQ(Dessin(g), Attendu(g, [](Entier, Entier) { return true; }));
    // Emptying the rows and filling them again from the saved lengths gives a clean background
    // with the same uneven shape.
    g.assign(g.size(), {});
    for (std::size_t y = 0; y < avant.size(); ++y)
        g[y].assign(avant[y], FOND);
    // These shapes and the text run past the ends of short rows and across empty ones: the disc of
    // radius 100 alone covers the whole grid. Only the row lengths are checked afterwards, since
    // drawing must never grow or shrink a row.
    Ligne(g, 0, 0, 29, 7, ENCRE);
    Disque(g, 10, 4, 100, ENCRE);
    Cercle(g, 25, 4, 3, ENCRE);
    Rectangle(g, 3, 1, 100, 6, ENCRE);
    Ecrit(g, 2, 0, "Clip", ENCRE, 2);
    EXPECT_EQ(longueurs(g), avant);
}

// On an image a shape's pixels are set and made opaque; the others keep their opacity.
TEST(DessinTest, ShapesOnAnImageSetOpaquePixels)
{
    // Opacity starts at 40 everywhere, so a pixel made opaque can be told from one left alone.
    Image image(9, 7, FOND, 40);
    RectanglePlein(image, 2, 1, 3, 2, ENCRE);
    Ligne(image, 0, 6, 8, 6, ENCRE);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
        {
            // The rectangle at (2, 1), 3 wide and 2 high, covers columns 2 to 4 and rows 1 to 2;
            // the line fills the last row, 6.
            const bool trace = (x >= 2 && x < 5 && y >= 1 && y < 3) || y == 6;
            EXPECT_EQ(image.Point(x, y), trace ? ENCRE : FOND) << x << "," << y;
            EXPECT_EQ(image.Alpha(x, y), trace ? 255 : 40) << x << "," << y;
        }
    Cible cible(image);
    EXPECT_EQ(cible.Hauteur(), 7);
    EXPECT_EQ(cible.Largeur(6), 9);
    // Row 7 is one past the end. A row outside the image has width 0, so clipping against it
    // leaves nothing to draw.
    EXPECT_EQ(cible.Largeur(7), 0);
    EXPECT_EQ(cible.Largeur(-1), 0);
}

// The shapes together, each also cut by an edge, in the kit's picture.
TEST(DessinTest, ShapesGolden)
{
    auto g = Nouvelle(510, 510, couleurs::BleuNuit);
    RectanglePlein(g, 20, 20, 120, 80, couleurs::Rouge);
    Rectangle(g, 160, 20, 120, 80, couleurs::Jaune);
    // Sizes of 1 x 1, 30 x 1 and 1 x 30 are the cases where opposite sides of the outline fall on
    // the same pixels.
    Rectangle(g, 300, 20, 1, 1, couleurs::Blanc);
    Rectangle(g, 300, 40, 30, 1, couleurs::Blanc);
    Rectangle(g, 300, 60, 1, 30, couleurs::Blanc);
    RectanglePlein(g, -40, 450, 100, 100, couleurs::Orange);
    Rectangle(g, 470, -20, 80, 60, couleurs::Cyan);
    // A fan of twelve lines from (100, 250): even ones rise to row 130, odd ones fall to row 370,
    // with ends from column 10 to 175. The sideways move is at most 90 against 120 vertically, so
    // they are all steep; the three lines after them are gentle.
    for (int i = 0; i < 12; ++i)
        Ligne(g, 100, 250, 100 + (i - 6) * 15, i % 2 == 0 ? 130 : 370,
              couleurs::Couleur(0x40c040u + static_cast<unsigned>(i) * 0x100au));
    Ligne(g, 200, 130, 480, 240, couleurs::Blanc);
    Ligne(g, 200, 240, 480, 130, couleurs::Magenta);
    // Both ends lie outside the grid, at columns -100 and 600, so only the middle of the line is
    // seen.
    Ligne(g, -100, 500, 600, 380, couleurs::Vert);
    for (int r = 0; r <= 5; ++r)
        Disque(g, 230 + r * 25, 300, r, couleurs::Jaune);
    Disque(g, 300, 420, 50, couleurs::Violet);
    Cercle(g, 300, 420, 60, couleurs::Rose);
    // It must come after the violet disc, which covers the same centre and would paint over it.
    Cercle(g, 300, 420, 2, couleurs::Blanc);
    Disque(g, 505, 300, 40, couleurs::GrisClair);
    // Centred on the corner pixel, so only a quarter of the circle falls inside the picture.
    Cercle(g, 0, 0, 100, couleurs::Vert);
    Cercle(g, 430, 420, 30, couleurs::Cyan);
    // Ecart gives an empty text when the pictures match; otherwise its text appears in the
    // failure.
    EXPECT_EQ(dessin_outils::EnEcran(g).Ecart(dessin_outils::Golden("dessin-formes.png")), "");
}

} // namespace
