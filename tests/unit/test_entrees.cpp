// The game's input as it follows SDL's events: held and pressed keys, key repeats, the
// mouse and its buttons, and what is out of range.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <new>

#include "entrees.h"
#include "sonde.h"

using namespace tamsel;

namespace
{

class EntreesTest : public SdlHorsEcran
{
};

void PousseBouton(Uint32 type, Uint8 bouton, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = bouton;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

TEST_F(EntreesTest, KeysHeldAndPressedFollowTheEventsAsTheyAreQueued)
{
    Entrees entrees;
    PousseTouche(SDL_SCANCODE_A);
    PousseTouche(SDL_SCANCODE_B);
    PousseTouche(SDL_SCANCODE_B, SDL_KEYUP);        // a tap that ends before the step
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // the queue's own handling does not matter
    entrees.Etape(0, 60);
    EXPECT_TRUE(entrees.Tenue(SDL_SCANCODE_A));
    EXPECT_TRUE(entrees.Appuyee(SDL_SCANCODE_A));
    EXPECT_FALSE(entrees.Tenue(SDL_SCANCODE_B));
    EXPECT_TRUE(entrees.Appuyee(SDL_SCANCODE_B));

    // Next step: A still held, pressed no more; a repeat is not a new press.
    SDL_Event repetition{};
    repetition.type = SDL_KEYDOWN;
    repetition.key.keysym.scancode = SDL_SCANCODE_A;
    repetition.key.repeat = 1;
    SDL_PushEvent(&repetition);
    entrees.Etape(0, 60);
    EXPECT_TRUE(entrees.Tenue(SDL_SCANCODE_A));
    EXPECT_FALSE(entrees.Appuyee(SDL_SCANCODE_A));
    EXPECT_FALSE(entrees.Appuyee(SDL_SCANCODE_B));

    PousseTouche(SDL_SCANCODE_A, SDL_KEYUP);
    EXPECT_TRUE(entrees.Tenue(SDL_SCANCODE_A)) << "the answers change only at a step";
    entrees.Etape(0, 60);
    EXPECT_FALSE(entrees.Tenue(SDL_SCANCODE_A));
}

void PousseEntree(SDL_Scancode touche, Uint16 mod, Uint8 repetition = 0)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repetition;
    e.key.keysym.scancode = touche;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    e.key.repeat = 0;
    SDL_PushEvent(&e);
}

// Each Enter press counts with the Alt state that came with it, however many come within a
// step: Alt held at the step's start or end says nothing about them.
TEST_F(EntreesTest, EachAltEnterPressCountsOnceWithItsOwnAltState)
{
    Entrees entrees;
    for (int i = 0; i < 3; ++i)
    {
        PousseTouche(SDL_SCANCODE_LALT);
        PousseEntree(SDL_SCANCODE_RETURN, KMOD_LALT);
        PousseTouche(SDL_SCANCODE_LALT, SDL_KEYUP);
    }
    PousseEntree(SDL_SCANCODE_KP_ENTER, KMOD_RALT);
    PousseEntree(SDL_SCANCODE_RETURN, KMOD_NONE);    // Enter alone
    PousseEntree(SDL_SCANCODE_RETURN, KMOD_LALT, 1); // a key repeat is no press
    PousseEntree(SDL_SCANCODE_A, KMOD_LALT);         // Alt with another key
    entrees.Etape(0, 60);
    EXPECT_EQ(entrees.AltEntree(), 4u);

    // Alt held at the next step, Enter pressed before Alt went down: no toggle.
    PousseEntree(SDL_SCANCODE_RETURN, KMOD_NONE);
    PousseTouche(SDL_SCANCODE_LALT);
    entrees.Etape(0, 60);
    EXPECT_EQ(entrees.AltEntree(), 0u);
}

TEST_F(EntreesTest, MouseAndButtons)
{
    Entrees entrees;
    entrees.Etape(0, 60);
    EXPECT_EQ(entrees.SourisX(), 0);
    EXPECT_FALSE(entrees.Clic(SDL_BUTTON_LEFT));

    PousseBouton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 120, 340);
    entrees.Etape(0, 60);
    EXPECT_EQ(entrees.SourisX(), 120);
    EXPECT_EQ(entrees.SourisY(), 340);
    EXPECT_TRUE(entrees.Clic(SDL_BUTTON_RIGHT));
    EXPECT_TRUE(entrees.BoutonTenu(SDL_BUTTON_RIGHT));
    EXPECT_FALSE(entrees.Clic(SDL_BUTTON_LEFT));

    SDL_Event mouvement{};
    mouvement.type = SDL_MOUSEMOTION;
    mouvement.motion.x = 7;
    mouvement.motion.y = 9;
    SDL_PushEvent(&mouvement);
    PousseBouton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 7, 9);
    entrees.Etape(0, 60);
    EXPECT_EQ(entrees.SourisX(), 7);
    EXPECT_EQ(entrees.SourisY(), 9);
    EXPECT_FALSE(entrees.Clic(SDL_BUTTON_RIGHT));
    EXPECT_FALSE(entrees.BoutonTenu(SDL_BUTTON_RIGHT));
}

// Scancodes and buttons outside SDL's range are ignored, never indexed.
TEST_F(EntreesTest, OutOfRangeKeysAndButtonsAreIgnored)
{
    Entrees entrees;
    const auto hors = static_cast<SDL_Scancode>(SDL_NUM_SCANCODES + 5);
    PousseTouche(hors);
    PousseBouton(SDL_MOUSEBUTTONDOWN, 0, 1, 1);
    PousseBouton(SDL_MOUSEBUTTONDOWN, 200, 1, 1);
    entrees.Etape(0, 60);
    EXPECT_FALSE(entrees.Tenue(hors));
    EXPECT_FALSE(entrees.Appuyee(hors));
    EXPECT_FALSE(entrees.Clic(0));
    EXPECT_FALSE(entrees.BoutonTenu(200));
}

// An Entrees gone while SDL runs on leaves no watch behind to write into its memory: made
// in storage of the test's own, which is zeroed once it is destroyed and stays so while
// events are queued (a watch left behind would mark the keys and the mouse in it; its lock,
// null there, SDL takes as no lock). Another, made before and after, sees its own events only.
TEST_F(EntreesTest, GoneWhileSdlRunsOnLeavesNoWatchBehind)
{
    Entrees avant;
    alignas(Entrees) std::array<unsigned char, sizeof(Entrees)> lieu{};
    for (int fois = 0; fois < 2; ++fois)
    {
        auto *entrees = new (lieu.data()) Entrees();
        PousseTouche(SDL_SCANCODE_C);
        entrees->Etape(0, 60);
        EXPECT_TRUE(entrees->Appuyee(SDL_SCANCODE_C)) << "it watched while it was there";
        entrees->~Entrees();
        lieu.fill(0);
        PousseTouche(SDL_SCANCODE_A);
        PousseBouton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 4);
        EXPECT_EQ(std::count(lieu.begin(), lieu.end(), 0), static_cast<std::ptrdiff_t>(lieu.size()))
            << "events reached an Entrees destroyed";
    }
    Entrees apres;
    PousseTouche(SDL_SCANCODE_B);
    avant.Etape(0, 60);
    apres.Etape(0, 60);
    EXPECT_TRUE(avant.Appuyee(SDL_SCANCODE_A));
    EXPECT_TRUE(avant.Appuyee(SDL_SCANCODE_B));
    EXPECT_TRUE(avant.Clic(SDL_BUTTON_LEFT));
    EXPECT_FALSE(apres.Appuyee(SDL_SCANCODE_A)) << "queued before it was made";
    EXPECT_FALSE(apres.Clic(SDL_BUTTON_LEFT));
    EXPECT_TRUE(apres.Appuyee(SDL_SCANCODE_B));
}

// The window's event handler still sees what the input watch sees.
TEST_F(EntreesTest, TheEventHandlerStillGetsItsKeys)
{
    Entrees entrees;
    Event_handler handler;
    PousseTouche(SDL_SCANCODE_F3);
    PousseEvenementFenetre(SDL_WINDOWEVENT_CLOSE);
    const StatesOfEvents etats = handler.Send_events();
    EXPECT_TRUE(etats.IsFinished);
    EXPECT_EQ(etats.FPS_voulus, 70);
    entrees.Etape(0, 60);
    EXPECT_TRUE(entrees.Appuyee(SDL_SCANCODE_F3));
}

} // namespace

namespace
{

// Window positions to grid pixels: whole blocks from the picture's corner, rounded down, so
// that every position of a block gives its pixel and one beside the picture is outside it.
struct CasCadrage
{
    Cadrage cadrage;
    int fx, fy;
    int gx, gy;
};

class CadrageTest : public ::testing::TestWithParam<CasCadrage>
{
};

TEST_P(CadrageTest, WindowPositionToGridPixel)
{
    const CasCadrage &c = GetParam();
    const SDL_Point p = c.cadrage.VersGrille(c.fx, c.fy);
    EXPECT_EQ(p.x, c.gx);
    EXPECT_EQ(p.y, c.gy);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, CadrageTest,
    ::testing::Values(CasCadrage{{}, 123, 456, 123, 456}, CasCadrage{{0, 0, 4}, 803, 1203, 200, 300},
                      CasCadrage{{0, 0, 4}, 800, 1200, 200, 300}, CasCadrage{{0, 0, 4}, 804, 1204, 201, 301},
                      CasCadrage{{450, 30, 2}, 450 + 21, 30 + 41, 10, 20}, CasCadrage{{450, 30, 2}, 449, 29, -1, -1},
                      CasCadrage{{0, 0, 2, 2, 2}, 255, 100, 255, 100}, CasCadrage{{0, 0, 1}, -5, -5, -5, -5},
                      // Far past the grid either way: the nearest position an int holds,
                      // the largest float below 2^31 being 2^31 - 128.
                      CasCadrage{{}, INT_MAX, INT_MIN, INT_MAX - 127, INT_MIN},
                      CasCadrage{{}, INT_MAX - 127, INT_MIN + 1, INT_MAX - 127, INT_MIN},
                      CasCadrage{{}, INT_MAX - 63, 0, INT_MAX - 127, 0},
                      CasCadrage{{0, 0, 1, 2, 2}, INT_MAX / 2 + 1, INT_MIN / 2 - 1000, INT_MAX - 127, INT_MIN},
                      CasCadrage{{0, 0, 2, 2, 2}, INT_MAX, INT_MIN, INT_MAX - 127, INT_MIN}));

} // namespace
