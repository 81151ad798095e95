/*
 * Checks how long a window waits at the end of each step to hold the requested frame rate, and how
 * it closes. A fake clock stands in for real time: a test sets the tick, runs one pacing step and
 * reads back the delay asked for. A delay moves that clock on, and the tick the window keeps
 * afterwards is where the next step is measured from. Rates change through key events, which the
 * window must take in before a pacing step follows them. The last test checks the same rate
 * through the game object that a host steps itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "jeu.h"
#include "sonde.h"
#include "trace.h"

using namespace tamsel;

namespace
{

class PacingTest : public SdlHorsEcran
{
protected:
    // The window is made after the base's set-up and, in TearDown, destroyed before the base's
    // tear-down, so it lives wholly inside them.
    void SetUp() override
    {
        SdlHorsEcran::SetUp();
        fen = std::make_unique<FenetreSonde>();
    }
    void TearDown() override
    {
        fen.reset();
        SdlHorsEcran::TearDown();
    }

    // One pacing step at the given time on the fake clock; returns the delay it asked for (0: none).
    Uint32 EtapeA(Uint32 maintenant)
    {
        HorlogeFactice::maintenant = maintenant;
        // Emptied so that front() can only be a delay of this step. A step that asks for no delay
        // and one that asks for 0 both read as 0.
        HorlogeFactice::delais.clear();
        fen->GameCarelessChecks();
        return HorlogeFactice::delais.empty() ? 0 : HorlogeFactice::delais.front();
    }

    void DemandeRate(int rate)
    {
        // GetGameEvents has to run after the push: it takes the events in and copies the rate into
        // the window, where the next pacing step uses it.
        PousseVersRate(rate);
        ASSERT_EQ(fen->GetGameEvents().FPS_voulus, rate);
    }

    std::unique_ptr<FenetreSonde> fen;
};

struct CasBudget
{
    int rate;
    // In milliseconds, 1000 divided by the rate and rounded down: 1000 / 60 gives 16, 1000 / 70
    // gives 14, 1000 / 150 gives 6.
    Uint32 budget;
};

class BudgetTest : public PacingTest, public ::testing::WithParamInterface<CasBudget>
{
};

TEST_P(BudgetTest, AStepThatTookNoTimeWaitsTheWholeBudget)
{
    fen->PoseHorloge(HorlogeFactice::Reinitialise(0));
    DemandeRate(GetParam().rate);
    // This step only sets the starting point: 1000 ms since tick 0 is past the largest budget,
    // 100, so nothing is waited and the kept tick becomes 1000. The next step, at the same tick,
    // then has its whole budget left.
    EtapeA(1000);
    EXPECT_EQ(EtapeA(1000), GetParam().budget);
    EXPECT_EQ(fen->m_ticksOfLastRender, 1000 + GetParam().budget);
}

INSTANTIATE_TEST_SUITE_P(Rates, BudgetTest,
                         ::testing::Values(CasBudget{10, 100}, CasBudget{60, 16}, CasBudget{70, 14}, CasBudget{100, 10},
                                           CasBudget{150, 6}),
                         [](const ::testing::TestParamInfo<CasBudget> &cas) {
                             return "Rate" + std::to_string(cas.param.rate);
                         });

struct CasDuree
{
    const char *nom;
    Uint32 dernier; // when the previous step ended its pacing
    Uint32 maintenant;
    Uint32 delai;
};

class ElapsedTest : public PacingTest, public ::testing::WithParamInterface<CasDuree>
{
};

// At 60 frames per second: the delay fills what is left of 16 ms, whatever the tick counter did.
TEST_P(ElapsedTest, DelayFillsTheRestOfTheBudget)
{
    const CasDuree c = GetParam();
    fen->PoseHorloge(HorlogeFactice::Reinitialise(0));
    if (c.dernier != 0)
        EtapeA(c.dernier); // the first step after construction measures from tick 0
    // A case whose previous tick is 0 runs no step first, so this also checks that a new window
    // starts from tick 0.
    ASSERT_EQ(fen->m_ticksOfLastRender, c.dernier);
    EXPECT_EQ(EtapeA(c.maintenant), c.delai);
}

// In the wrapped cases the counter passes 2^32 between the steps. Unsigned subtraction still gives
// the time spent: 2 - 4294967293 is 5, which leaves 16 - 5 = 11; 10 - 4294967290 is 16, which
// leaves nothing.
INSTANTIATE_TEST_SUITE_P(Steps, ElapsedTest,
                         ::testing::Values(CasDuree{"Took5ms", 1000, 1005, 11}, CasDuree{"Took15ms", 1000, 1015, 1},
                                           CasDuree{"Took16ms", 1000, 1016, 0}, CasDuree{"Took500ms", 1000, 1500, 0},
                                           CasDuree{"FirstStepAtTick5", 0, 5, 11},
                                           CasDuree{"FirstStepAtTick16", 0, 16, 0},
                                           CasDuree{"WrappedAfter5ms", 4294967293u, 2, 11},
                                           CasDuree{"WrappedAfter16ms", 4294967290u, 10, 0}),
                         [](const ::testing::TestParamInfo<CasDuree> &cas) { return std::string(cas.param.nom); });

TEST_F(PacingTest, NextStepMeasuresFromTheEndOfTheDelay)
{
    fen->PoseHorloge(HorlogeFactice::Reinitialise(0));
    EtapeA(1000);
    HorlogeFactice::retard = 3; // the delay oversleeps
    EXPECT_EQ(EtapeA(1005), 11u);
    // 1005 + 11 asked + 3 late. The tick is the clock's after the delay, not the one aimed at
    // (1016), so the oversleep is not counted as work of the next step.
    EXPECT_EQ(fen->m_ticksOfLastRender, 1019u);
}

TEST_F(PacingTest, RequestedRateIsCopiedIntoTheWindowEveryStep)
{
    fen->PoseHorloge(HorlogeFactice::Reinitialise(0));
    EtapeA(1000);
    PousseTouche(SDL_SCANCODE_F3);
    EXPECT_EQ(fen->GetGameEvents().FPS_voulus, 70);
    EXPECT_EQ(fen->m_FPS_voulus, 70);
    EXPECT_EQ(EtapeA(1000), 14u);
    const StatesOfEvents encore = fen->GetGameEvents(); // nothing pending: the same states again
    EXPECT_FALSE(encore.IsFinished);
    EXPECT_EQ(encore.FPS_voulus, 70);
    // The step before ended at 1000 + 14 = 1014, so this one took no time and waits all of its 14
    // ms.
    EXPECT_EQ(EtapeA(1014), 14u);

    // Twenty presses are more than the range holds, so the rate must stop at its ends, 10 then
    // 150. One GetGameEvents call takes in all the presses waiting.
    for (int i = 0; i < 20; ++i)
        PousseTouche(SDL_SCANCODE_F4);
    EXPECT_EQ(fen->GetGameEvents().FPS_voulus, 10);
    for (int i = 0; i < 20; ++i)
        PousseTouche(SDL_SCANCODE_F3);
    EXPECT_EQ(fen->GetGameEvents().FPS_voulus, 150);
    EXPECT_EQ(fen->m_FPS_voulus, 150);
}

TEST_F(PacingTest, CloseRequestShutsSdlDownAfterTheFrameAndPacesTheLastStep)
{
    fen->PoseHorloge(HorlogeFactice::Reinitialise(0));
    EtapeA(1000);
    ASSERT_TRUE(fen->SetBufferBitmap(Grille(510, std::vector<Pixel>(510, Pixel{255, 255, 255}))));
    // Queued before the frame is drawn: the frame must still come out whole, with its usual trace,
    // and the request is only seen by GetGameEvents below.
    PousseEvenementFenetre(SDL_WINDOWEVENT_CLOSE);

    testing::internal::CaptureStdout();
    fen->ActualiserEcran();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), TraceImage());

    const StatesOfEvents s = fen->GetGameEvents();
    EXPECT_TRUE(s.IsFinished);
    EXPECT_TRUE(fen->m_finished);
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    // SDL is still up until this pacing step, which first waits what is left, 16 - 4 = 12 ms, and
    // only then shuts it down.
    EXPECT_EQ(EtapeA(1004), 12u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(fen->m_ecran, nullptr) << "a handle to the window SDL_Quit freed";
    EXPECT_EQ(fen->m_renderer, nullptr) << "a handle to the renderer destroyed before SDL_Quit";
    fen.reset(); // the window object outlives SDL in the program: its destruction must be safe
}

// A host that owns the loop (a browser's main loop) calls Jeu::Etape at Jeu::Cadence(): 60 at
// first, and from the end of the step that took F3 in, 70, as the window paces its own steps.
TEST(JeuTest, CadenceIsTheRateTheNextStepIsPacedTo)
{
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    {
        // The inner block ends the Jeu's life before SDL_WasInit is asked below, since its
        // destruction is what must leave SDL shut down.
        Reglages reglages;
        reglages.trace = false;
        unsigned etapes = 0;
        Jeu jeu(
            [&etapes](Grille &, const Entrees &) {
                if (++etapes == 3)
                    Termine();
            },
            reglages);
        EXPECT_EQ(jeu.Cadence(), 60u);
        ASSERT_TRUE(jeu.Etape());
        EXPECT_EQ(jeu.Cadence(), 60u);
        // Pushed between two steps, so the next Etape takes it in and Cadence changes only once
        // that step is over.
        PousseTouche(SDL_SCANCODE_F3);
        ASSERT_TRUE(jeu.Etape());
        EXPECT_EQ(jeu.Cadence(), 70u);
        EXPECT_FALSE(jeu.Etape()) << "the game called Termine()";
        EXPECT_EQ(etapes, 3u);
    }
    EXPECT_EQ(SDL_WasInit(0), 0u);
    SDL_setenv("SDL_VIDEODRIVER", "", 1);
}

} // namespace
