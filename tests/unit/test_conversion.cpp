/*
 * Checks how a window packs a grid of pixels into its raw byte screen. Each case first fills the
 * screen with a known background, then hands over its own grid and compares the screen byte by
 * byte with a separately computed expectation. Bytes the grid does not cover must still hold the
 * background, which exposes stray writes as well as missing ones. The cases vary the number of
 * rows and their lengths, from no rows to far more than the screen holds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sonde.h"

using namespace tamsel;

namespace
{

const Pixel FOND{7, 8, 9}; // what the raw screen holds before each case

// The grid is built by a function when its case runs, so the parameter list does not hold the
// large grids themselves.
struct CasGrille
{
    std::string nom;
    std::function<Grille()> grille;
    bool accepte;
};

// Every pixel different from its neighbours, so a shifted row or column shows.
Pixel Motif(std::size_t r, std::size_t c)
{
    // The casts wrap at 256, so red and green alone repeat. The shifted terms separate those
    // repeats: (0, 0) has blue 0, while (256, 0) has blue 1.
    return Pixel{static_cast<Uint8>(r), static_cast<Uint8>(c),
                 static_cast<Uint8>(r * 7 + c * 13 + (r >> 8) + (c >> 8))};
}

Grille GrilleMotif(std::size_t lignes, std::size_t colonnes)
{
    Grille g(lignes, std::vector<Pixel>(colonnes));
    for (std::size_t r = 0; r < lignes; ++r)
        for (std::size_t c = 0; c < colonnes; ++c)
            g[r][c] = Motif(r, c);
    return g;
}

// What the raw screen must hold after the grid was packed over the background:
// pixel c of row r lands at byte r * 1530 + 3c, within the 510 x 510 screen only.
std::vector<Uint8> EcranAttendu(const Grille &g, bool accepte)
{
    std::vector<Uint8> e(Fenetre::TAILLE_ECRAN_BRUT);
    for (std::size_t i = 0; i < e.size(); i += 3)
    {
        e[i] = FOND.Rouge;
        e[i + 1] = FOND.Vert;
        e[i + 2] = FOND.Bleu;
    }
    // A refused grid must leave the previous picture untouched.
    if (!accepte)
        return e;
    for (std::size_t r = 0; r < g.size() && r < 510; ++r)
        for (std::size_t c = 0; c < g[r].size() && c < 510; ++c)
        {
            e[r * 1530 + 3 * c] = g[r][c].Rouge;
            e[r * 1530 + 3 * c + 1] = g[r][c].Vert;
            e[r * 1530 + 3 * c + 2] = g[r][c].Bleu;
        }
    return e;
}

// The fixture already derives from ::testing::Test, so it adds only the parameter interface;
// TestWithParam would bring in a second Test base.
class ConversionTest : public SdlHorsEcran, public ::testing::WithParamInterface<CasGrille>
{
};

TEST_P(ConversionTest, PacksRowsIntoTheRawScreen)
{
    auto fen = std::make_unique<FenetreSonde>();
    ASSERT_TRUE(fen->SetBufferBitmap(Grille(510, std::vector<Pixel>(510, FOND))));

    const Grille g = GetParam().grille();
    EXPECT_EQ(fen->SetBufferBitmap(g), GetParam().accepte);

    const std::vector<Uint8> attendu = EcranAttendu(g, GetParam().accepte);
    // ASSERT stops at the first wrong byte, which a shifted row would otherwise follow with
    // thousands more.
    for (std::size_t i = 0; i < attendu.size(); ++i)
        ASSERT_EQ(fen->m_ecran_brut[i], attendu[i])
            << "byte " << i << " (row " << i / 1530 << ", column " << (i % 1530) / 3 << ")";
}

// The lengths repeat down the 510 rows: with five of them, row 7 takes the third. The list must
// not be empty, as its size is the divisor.
Grille LignesDeLongueurs(std::vector<std::size_t> longueurs)
{
    Grille g(510);
    for (std::size_t r = 0; r < g.size(); ++r)
        for (std::size_t c = 0; c < longueurs[r % longueurs.size()]; ++c)
            g[r].push_back(Motif(r, c));
    return g;
}

// The row count alone decides acceptance: 509 full rows are refused, while 510 empty ones are
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ConversionTest,
    ::testing::Values(CasGrille{"WhiteFrameSource",
                                [] {
                                    return Grille(510, std::vector<Pixel>(510, Pixel{255, 255, 255}));
                                },
                                true},
                      CasGrille{"EveryPixelDistinct", [] { return GrilleMotif(510, 510); }, true},
                      CasGrille{"NoRows", [] { return Grille(); }, false},
                      CasGrille{"Rows509Refused", [] { return GrilleMotif(509, 510); }, false},
                      CasGrille{"EmptyRows510", [] { return Grille(510); }, true},
                      CasGrille{"ShortAndEmptyRows",
                                [] {
                                    return LignesDeLongueurs({0, 1, 509, 255, 510});
                                },
                                true},
                      CasGrille{"OverlongRowsCropped",
                                [] {
                                    return LignesDeLongueurs({10000, 0, 511, 1});
                                },
                                true},
                      CasGrille{"ExtraRowsCropped", [] { return GrilleMotif(10000, 3); }, true},
                      CasGrille{"LargerBothWays", [] { return GrilleMotif(600, 600); }, true}),
    [](const ::testing::TestParamInfo<CasGrille> &cas) { return cas.param.nom; });

} // namespace
