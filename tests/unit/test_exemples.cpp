// The example games in the kit: input moves them as it should, chosen steps' pictures are
// pinned by their fingerprints, and the ball's bounces are heard as a listener hears them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "balle.h"
#include "bande.h"
#include "carre.h"
#include "essai.h"
#include "son.h"

using namespace tamsel;

namespace
{

// Where the first pixel of a colour is, scanning rows from the top; (-1, -1) if none.
std::pair<int, int> Cherche(const Ecran &ecran, Pixel couleur)
{
    for (int y = 0; y < 510; ++y)
        for (int x = 0; x < 510; ++x)
        {
            const Pixel p = ecran.Point(x, y);
            if (p.Rouge == couleur.Rouge && p.Vert == couleur.Vert && p.Bleu == couleur.Bleu)
                return {x, y};
        }
    return {-1, -1};
}

// Runs the script again, the game from its start, and checks the pinned steps; a
// picture that differs is written out.
void Verifie(Essai &essai, unsigned etapes, const std::map<unsigned, std::string> &empreintes, const char *nom)
{
    essai.Joue(etapes, [&](unsigned etape, const Ecran &ecran) {
        const auto attendue = empreintes.find(etape);
        if (attendue == empreintes.end())
            return;
        EXPECT_TRUE(ecran.Verifie(attendue->second, std::string(nom) + "-" + std::to_string(etape) + ".ppm"))
            << nom << " at step " << etape << ": " << ecran.Empreinte();
    });
}

TEST(ExemplesTest, TheSquareMovesWithTheArrowsAndATapMovesItOnce)
{
    Essai essai{Carre{}};
    essai.Appuie(10, SDL_SCANCODE_RIGHT); // held for steps 11 to 20
    essai.Relache(20, SDL_SCANCODE_RIGHT);
    essai.Tape(30, SDL_SCANCODE_UP); // seen at step 31 only
    std::map<unsigned, std::pair<int, int>> coins;
    essai.Joue(40, [&](unsigned etape, const Ecran &ecran) { coins[etape] = Cherche(ecran, Pixel{255, 200, 0}); });
    EXPECT_EQ(coins[10], (std::pair<int, int>{240, 240}));
    EXPECT_EQ(coins[20], (std::pair<int, int>{270, 240}));
    EXPECT_EQ(coins[39], (std::pair<int, int>{270, 237}));

    Verifie(essai, 40, {{0, "c73514a4caa1e1ef"}, {15, "1d62294cd41cbc41"}, {39, "5a4d220a572cb916"}}, "carre");
}

TEST(ExemplesTest, TheBallBouncesAndJumpsToAClick)
{
    Essai essai{Balle{}};
    essai.Clique(20, 300, 400);
    std::map<unsigned, std::pair<int, int>> hauts;
    essai.Joue(30, [&](unsigned etape, const Ecran &ecran) {
        hauts[etape] = Cherche(ecran, etape <= 20 ? Pixel{230, 40, 40} : Pixel{40, 200, 60});
    });
    // The top row of the ball (radius 15) runs from 5 columns left of its centre, 14 rows up.
    EXPECT_EQ(hauts[0], (std::pair<int, int>{100 - 5, 80 - 14}));
    EXPECT_EQ(hauts[21], (std::pair<int, int>{304 - 5, 402 - 14})) << "moved on from the click, in the new colour";

    Verifie(essai, 30, {{0, "8cfde12c57cf5e41"}, {21, "5b392ce97b6f5fed"}, {29, "4ceb84fd058313de"}}, "balle");
}

// At 150 frames a second (nine F3 presses) a step lasts 6 ms, and the ball goes as far in
// 40 steps as 15 steps at 60 take it: 250 and 187 pixels a second.
TEST(ExemplesTest, TheBallMovesByTimeWhateverTheRate)
{
    Essai essai{Balle{}};
    for (int i = 0; i < 9; ++i)
        essai.Tape(0, SDL_SCANCODE_F3);
    std::pair<int, int> haut;
    essai.Joue(41, [&](unsigned etape, const Ecran &ecran) {
        if (etape == 40)
            haut = Cherche(ecran, Pixel{230, 40, 40});
    });
    EXPECT_EQ(haut, (std::pair<int, int>{(100 + 250 * 240 / 1000) - 5, (80000 + 187 * 240) / 1000 - 14}));
}

// Over 240 steps (a step is 768 frames) the ball meets the right edge, the bottom and the
// left edge. A tone starts at each step whose picture shows the ball against an edge, and
// sounds for its 80 ms (5 steps), nothing else: at the right edge the right side hears the
// tone as it is made and the left side half of it; at the left edge the other way round.
// The stretch around the first bounce is pinned by its fingerprint (written as a WAV when
// it differs, to be heard).
TEST(ExemplesTest, EachBounceSoundsItsToneFromItsStepOnTheBallsSide)
{
    constexpr std::size_t TRAMES = 768;
    const Son ton(Balle::REBOND);
    ASSERT_EQ(ton.Trames(), 5 * TRAMES);
    Essai essai{Balle{}};
    std::vector<Bande> sons;
    std::vector<int> bords; // per step: -1 the ball against the left edge, +1 the right, 2 top or bottom, 0 none
    essai.Joue(240, [&](unsigned, const Ecran &ecran, const Bande &son) {
        ASSERT_EQ(son.Trames(), TRAMES);
        sons.push_back(son);
        const auto haut = Cherche(ecran, Pixel{230, 40, 40});
        const int cx = haut.first + 5, cy = haut.second + 14;
        bords.push_back(cx == 15 ? -1 : cx == 494 ? 1 : cy == 15 || cy == 494 ? 2 : 0);
    });
    ASSERT_EQ(sons.size(), 240U);

    std::vector<unsigned> rebonds;
    for (unsigned e = 0; e < 240; ++e)
        if (bords[e] != 0)
            rebonds.push_back(e);
    ASSERT_EQ(rebonds.size(), 3U) << "the right edge, the bottom, the left edge";
    EXPECT_EQ(bords[rebonds[0]], 1);
    EXPECT_EQ(bords[rebonds[1]], 2);
    EXPECT_EQ(bords[rebonds[2]], -1);
    for (unsigned e = 0; e < 240; ++e)
    {
        bool sonne = false;
        for (const unsigned r : rebonds)
            sonne = sonne || (e >= r && e < r + 5);
        EXPECT_EQ(!sons[e].Silence(), sonne) << "step " << e;
    }
    // The edges' sides, frame by frame from the bounce's step on: the near side the tone's
    // samples, the far side half of them (rounded down).
    for (const unsigned r : {rebonds[0], rebonds[2]})
    {
        const unsigned proche = bords[r] > 0 ? 1 : 0;
        for (std::size_t i = 0; i < ton.Trames(); ++i)
        {
            const Bande &son = sons[r + i / TRAMES];
            const int s = ton.Echantillons()[2 * i];
            ASSERT_EQ(son.Echantillon(i % TRAMES, proche), s) << "step " << r << ", frame " << i;
            ASSERT_LE(std::abs(2 * son.Echantillon(i % TRAMES, 1 - proche) - s), 1) << "step " << r << ", frame " << i;
        }
    }

    Bande autour;
    for (unsigned e = rebonds[0] - 2; e < rebonds[0] + 6; ++e)
        autour += sons[e];
    if (autour.Empreinte() != "ee2267b90f15d4a4")
    {
        autour.EcritWav("balle-rebond.wav");
        ADD_FAILURE() << "the first bounce sounds " << autour.Empreinte() << ", written to balle-rebond.wav";
    }
}

} // namespace
