// The example games in the kit: input moves them as it should, and chosen steps'
// pictures are pinned by their fingerprints.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "balle.h"
#include "carre.h"
#include "essai.h"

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

} // namespace
