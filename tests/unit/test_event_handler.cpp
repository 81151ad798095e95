/*
 * Queues SDL events by hand and checks the record that Send_events gives back: whether the window
 * was asked to close, and the frame rate wanted. Each test pushes its events through the fixture's
 * helpers, then one call to Send_events takes in the whole batch. The handler keeps its rate and
 * its close flag from one call to the next, so a test that calls it twice on the same object sees
 * the second batch applied on top of the first.
 */
#include <gtest/gtest.h>

#include <string>

#include "sonde.h"

using namespace tamsel;

namespace
{

using EventHandlerTest = SdlHorsEcran;

TEST_F(EventHandlerTest, StartsOpenAtSixty)
{
    Event_handler h;
    const StatesOfEvents s = h.Send_events();
    EXPECT_FALSE(s.IsFinished);
    EXPECT_EQ(s.FPS_voulus, 60);
}

// One key press: the rate before it, the key, and the rate expected after it.
struct CasTouche
{
    int depart;
    SDL_Scancode touche;
    int attendu;
};

class KeyTableTest : public SdlHorsEcran, public ::testing::WithParamInterface<CasTouche>
{
};

TEST_P(KeyTableTest, KeyMovesRateWithinTenToOneFifty)
{
    const CasTouche c = GetParam();
    Event_handler h;
    PousseVersRate(c.depart);
    // This call takes in the events that set the starting rate, so the next one measures the
    // single key alone.
    ASSERT_EQ(h.Send_events().FPS_voulus, c.depart);
    PousseTouche(c.touche);
    EXPECT_EQ(h.Send_events().FPS_voulus, c.attendu);
}

// Both bounds are tried from one step inside and from the bound itself: F3 takes 140 to 150, then
// leaves 150 alone. F2, F6 and A must change nothing.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTableTest,
                         ::testing::Values(CasTouche{60, SDL_SCANCODE_F3, 70}, CasTouche{140, SDL_SCANCODE_F3, 150},
                                           CasTouche{150, SDL_SCANCODE_F3, 150}, CasTouche{60, SDL_SCANCODE_F4, 50},
                                           CasTouche{20, SDL_SCANCODE_F4, 10}, CasTouche{10, SDL_SCANCODE_F4, 10},
                                           CasTouche{10, SDL_SCANCODE_F5, 60}, CasTouche{150, SDL_SCANCODE_F5, 60},
                                           CasTouche{60, SDL_SCANCODE_F5, 60}, CasTouche{60, SDL_SCANCODE_F2, 60},
                                           CasTouche{60, SDL_SCANCODE_F6, 60}, CasTouche{60, SDL_SCANCODE_A, 60}),
                         [](const ::testing::TestParamInfo<CasTouche> &cas) {
                             // Gives names such as F3From60; googletest needs them unique, so no
                             // key and starting rate may be listed twice.
                             return std::string(SDL_GetScancodeName(cas.param.touche)) + "From" +
                                    std::to_string(cas.param.depart);
                         });

TEST_F(EventHandlerTest, EveryKeyDownInOneBatchCountsUpToTheCeiling)
{
    Event_handler h;
    // Nine steps of 10 from 60 land exactly on 150; the tenth press below must not pass it.
    for (int i = 0; i < 9; ++i)
        PousseTouche(SDL_SCANCODE_F3);
    EXPECT_EQ(h.Send_events().FPS_voulus, 150);
    PousseTouche(SDL_SCANCODE_F3);
    EXPECT_EQ(h.Send_events().FPS_voulus, 150);
}

// A key held down: one press, then the repeats the keyboard sends, each counted.
TEST_F(EventHandlerTest, KeyRepeatsCountAsPresses)
{
    Event_handler h;
    PousseTouche(SDL_SCANCODE_F4);
    for (int i = 0; i < 3; ++i)
        PousseTouche(SDL_SCANCODE_F4, SDL_KEYDOWN, 1);
    // 60 less four steps of 10, still above the floor of 10, so a repeat left uncounted would
    // show.
    EXPECT_EQ(h.Send_events().FPS_voulus, 20);
}

TEST_F(EventHandlerTest, CloseRequestAndKeysInOneBatchAreAllHandled)
{
    Event_handler h;
    PousseTouche(SDL_SCANCODE_F3);
    PousseEvenementFenetre(SDL_WINDOWEVENT_CLOSE);
    // Pressed after the close request, it still counts: 60 + 10 + 10 = 80.
    PousseTouche(SDL_SCANCODE_F3);
    const StatesOfEvents s = h.Send_events();
    EXPECT_TRUE(s.IsFinished);
    EXPECT_EQ(s.FPS_voulus, 80);
}

TEST_F(EventHandlerTest, OtherEventsAreDropped)
{
    Event_handler h;
    PousseQuit();
    PousseTouche(SDL_SCANCODE_F3, SDL_KEYUP);
    PousseEvenementFenetre(SDL_WINDOWEVENT_HIDDEN);
    PousseEvenementFenetre(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_Event souris{};
    souris.type = SDL_MOUSEBUTTONDOWN;
    SDL_PushEvent(&souris);

    const StatesOfEvents s = h.Send_events();
    EXPECT_FALSE(s.IsFinished);
    EXPECT_EQ(s.FPS_voulus, 60);
    // With a null buffer, SDL_PeepEvents only counts the waiting events and removes none.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0) << "queue not drained";
}

TEST_F(EventHandlerTest, EmptyQueueGivesTheSameRecordAgainAndTheFlagNeverClears)
{
    Event_handler h;
    PousseTouche(SDL_SCANCODE_F4);
    PousseEvenementFenetre(SDL_WINDOWEVENT_CLOSE);
    const StatesOfEvents premier = h.Send_events();
    const StatesOfEvents second = h.Send_events();
    EXPECT_EQ(premier.IsFinished, second.IsFinished);
    EXPECT_EQ(premier.FPS_voulus, second.FPS_voulus);

    PousseEvenementFenetre(SDL_WINDOWEVENT_SHOWN);
    // The rate still follows the keys after a close request, here from 50 back to 60.
    PousseTouche(SDL_SCANCODE_F5);
    const StatesOfEvents apres = h.Send_events();
    EXPECT_TRUE(apres.IsFinished);
    EXPECT_EQ(apres.FPS_voulus, 60);
}

} // namespace
