// The Cueillette example in the kit: its title, a game under way and its end in golden
// pictures, the basket following the arrows, Space playing again, and its recorded session
// (examples/cueillette.tamsel, played on Xvfb) replayed exactly.

#include <gtest/gtest.h>

#include <string>

#include "cueillette.h"
#include "dessin_outils.h"
#include "essai.h"

using namespace tamsel;

namespace
{

Cueillette Jeu()
{
    return Cueillette{Image::Charge(std::string(TAMSEL_EXEMPLES) + "/cueillette.png")};
}

// The basket's left column in a picture: its first dark-brown pixel in the row of its rim.
int Panier(const Ecran &ecran)
{
    for (int x = 0; x < 510; ++x)
        if (ecran.Point(x, Cueillette::SOL - Cueillette::COTE + 6 + 7 * 3 + 1) == couleurs::Couleur(0x4a2a0a))
            return x;
    return -1;
}

TEST(CueilletteTest, TitleThenPlayThenTheEndInGoldens)
{
    Essai essai{Jeu()};
    essai.Tape(5, SDL_SCANCODE_SPACE); // the game starts at step 6
    essai.Appuie(20, SDL_SCANCODE_RIGHT);
    essai.Relache(40, SDL_SCANCODE_RIGHT);
    essai.Appuie(60, SDL_SCANCODE_LEFT);
    essai.Relache(70, SDL_SCANCODE_LEFT);
    int avant = 0, a_droite = 0, a_gauche = 0;
    essai.Joue(1200, [&](unsigned etape, const Ecran &ecran) {
        if (etape == 0)
        {
            EXPECT_EQ(ecran.Ecart(dessin_outils::Golden("cueillette-titre.png")), "");
        }
        if (etape == 20)
            avant = Panier(ecran);
        if (etape == 41)
            a_droite = Panier(ecran);
        if (etape == 71)
            a_gauche = Panier(ecran);
        if (etape == 300)
        {
            EXPECT_EQ(ecran.Ecart(dessin_outils::Golden("cueillette-jeu.png")), "");
        }
        if (etape == 1199)
        {
            EXPECT_EQ(ecran.Ecart(dessin_outils::Golden("cueillette-fin.png")), "");
        }
    });
    EXPECT_EQ(avant, 231);
    EXPECT_EQ(a_droite, 231 + 20 * 7) << "7 pixels a step held, 20 steps";
    EXPECT_EQ(a_gauche, 231 + 20 * 7 - 10 * 7);
}

// With its lives gone it waits for Space, then starts again from a score of 0.
TEST(CueilletteTest, SpacePlaysAgainOnceTheGameIsOver)
{
    Cueillette jeu = Jeu();
    jeu.commence = true;
    jeu.vies = 0;
    jeu.score = 120;
    Essai essai{jeu};
    essai.Tape(3, SDL_SCANCODE_SPACE);
    essai.Joue(6, [&](unsigned etape, const Ecran &ecran) {
        // The end's panel (dark blue) is there until the press is seen.
        EXPECT_EQ(ecran.Point(100, 180) == couleurs::BleuNuit, etape <= 3) << etape;
    });
}

// Played for real on Xvfb (the arrows, Space, Escape) while recording: replayed in the kit,
// every step's picture as recorded.
TEST(CueilletteTest, RecordedSessionReplaysExactly)
{
    EXPECT_TRUE(Essai{Jeu()}.Rejoue(CUEILLETTE_SESSION));
}

} // namespace
