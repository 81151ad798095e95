// The Cueillette example in the kit: its title, a game under way and its end in golden
// pictures and sounds, the basket following the arrows, the tones of a catch and of a life
// lost and the music as a listener hears them, Space playing again, and its recorded session
// (examples/cueillette.tamsel, played on Xvfb) replayed exactly.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bande.h"
#include "cueillette.h"
#include "dessin_outils.h"
#include "essai.h"
#include "son.h"

using namespace tamsel;

namespace
{

constexpr std::size_t TRAMES = 768; // a step's sound in the kit

std::string CheminMusique()
{
    return std::string(TAMSEL_EXEMPLES) + "/cueillette.ogg";
}

Cueillette Jeu()
{
    return Cueillette{Image::Charge(std::string(TAMSEL_EXEMPLES) + "/cueillette.png"), Musique::Ouvre(CheminMusique())};
}

// The basket's left column in a picture: its first dark-brown pixel in the row of its rim.
int Panier(const Ecran &ecran)
{
    for (int x = 0; x < 510; ++x)
        if (ecran.Point(x, Cueillette::SOL - Cueillette::COTE + 6 + 7 * 3 + 1) == couleurs::Couleur(0x4a2a0a))
            return x;
    return -1;
}

// The session below loses a life at step 211, catches a pear at 272 and loses its last
// life at 371. The title is silent; the music plays from the game's start (step 6) at half
// its volume, alone until the first tone; it stops with the game, and once the last tone has
// sounded (350 ms, 22 steps) nothing does. The catch and the end are golden sounds.
TEST(CueilletteTest, TitleThenPlayThenTheEndInGoldens)
{
    const Son musique = Son::Charge(CheminMusique());
    Bande attrape, fin;
    Essai essai{Jeu()};
    essai.Tape(5, SDL_SCANCODE_SPACE); // the game starts at step 6
    essai.Appuie(20, SDL_SCANCODE_RIGHT);
    essai.Relache(40, SDL_SCANCODE_RIGHT);
    essai.Appuie(60, SDL_SCANCODE_LEFT);
    essai.Relache(70, SDL_SCANCODE_LEFT);
    int avant = 0, a_droite = 0, a_gauche = 0;
    essai.Joue(1200, [&](unsigned etape, const Ecran &ecran, const Bande &son) {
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
        if (etape >= 272 - 5 && etape < 272 + 25)
            attrape += son;
        if (etape >= 371 - 5 && etape < 371 + 25)
            fin += son;
        ASSERT_EQ(son.Trames(), TRAMES);
        if (etape < 6 || etape >= 371 + 22)
            EXPECT_TRUE(son.Silence()) << "step " << etape;
        else if (etape < 211)
            for (std::size_t i = 0; i < TRAMES; ++i)
            {
                const int s = musique.Echantillons()[2 * ((etape - 6) * TRAMES + i)];
                ASSERT_LE(std::abs(2 * son.Echantillon(i, 0) - s), 1) << "step " << etape << ", frame " << i;
            }
    });
    EXPECT_EQ(attrape.Ecart(dessin_outils::Golden("cueillette-attrape.wav")), "");
    EXPECT_EQ(fin.Ecart(dessin_outils::Golden("cueillette-fin.wav")), "");
    EXPECT_EQ(avant, 231);
    EXPECT_EQ(a_droite, 231 + 20 * 7) << "7 pixels a step held, 20 steps";
    EXPECT_EQ(a_gauche, 231 + 20 * 7 - 10 * 7);
}

// A fruit set falling: where it lands, the step it lands at (4, its fifth fall of 3 pixels)
// sounds its tone from its first frame as the tone is made (volume 1, centred), and nothing
// else sounds in 30 steps. A bomb on the grass costs nothing and sounds nothing.
TEST(CueilletteTest, ACatchAndALifeLostSoundTheirTonesAtTheirStep)
{
    const Son attrape(Cueillette::ATTRAPE), perdu(Cueillette::PERDU), rien;
    const struct
    {
        const char *cas;
        Cueillette::Chute chute;
        const Son &ton;
    } cas[] = {
        {"an apple caught", {231, 377, Cueillette::POMME}, attrape},
        {"a pear caught", {231, 377, Cueillette::POIRE}, attrape},
        {"a bomb caught", {231, 377, Cueillette::BOMBE}, perdu},
        {"an apple on the grass", {0, 435, Cueillette::POMME}, perdu},
        {"a bomb on the grass", {0, 435, Cueillette::BOMBE}, rien},
    };
    for (const auto &c : cas)
    {
        Cueillette jeu = Jeu();
        jeu.commence = true;
        jeu.chutes = {c.chute};
        Essai essai{jeu};
        Bande entendu;
        essai.Joue(30, [&](unsigned, const Ecran &, const Bande &son) { entendu += son; });
        std::vector<Sint16> attendu(2 * 30 * TRAMES, 0);
        for (std::size_t i = 0; i < 2 * c.ton.Trames(); ++i)
            attendu[2 * 4 * TRAMES + i] = c.ton.Echantillons()[i];
        EXPECT_EQ(entendu.Echantillons(), attendu) << c.cas;
    }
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
