// The frame rate as a person sees it: the real program on a private X server, its rate
// read from the trace, moved with the function keys. These tests run alone (see
// CMakeLists.txt), and each rate is held to what its budget allows: 1000 / 16 ms = 62.5
// at 60, 10 at 10, 20 at 20.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "e2e.h"

namespace
{

using namespace std::chrono_literals;

// The lowest rate accepted at 60. A plain build holds the paced rate; the sanitizers'
// build spends about twice the CPU a frame and the pacing never makes up a late frame,
// so on a loaded 2-core machine it is held only to running well above the next rate down.
#if defined(TAMSEL_ASAN)
constexpr double PLANCHER_A_60 = 25.0;
#else
constexpr double PLANCHER_A_60 = 45.0;
#endif

TEST_F(E2eTest, TraceHoldsOnlyMarkersAtThePacedRate)
{
    ASSERT_NO_FATAL_FAILURE(Demarre());
    const double rate = Rate(*p, 3s);
    EXPECT_GT(rate, PLANCHER_A_60);
    EXPECT_LT(rate, 66.0);
    Ferme();
    EXPECT_TRUE(QueDesImages(p->Sortie())) << p->Sortie().substr(0, 500);
}

TEST_F(E2eTest, FunctionKeysMoveTheFrameRate)
{
    ASSERT_NO_FATAL_FAILURE(Demarre());
    const auto touches = [&](const char *touche, int fois) {
        for (int i = 0; i < fois; ++i)
        {
            x.Touche(w, touche);
            std::this_thread::sleep_for(30ms);
        }
        std::this_thread::sleep_for(500ms); // let the new rate settle
    };
    touches("F4", 5);
    EXPECT_NEAR(Rate(*p, 4s), 10.0, 1.0) << "five F4 presses from 60";
    touches("F3", 1);
    EXPECT_NEAR(Rate(*p, 4s), 20.0, 1.5) << "one F3 press from 10";
    touches("F5", 1);
    const double retour = Rate(*p, 2s);
    EXPECT_GT(retour, PLANCHER_A_60) << "F5 brings back 60";
    EXPECT_LT(retour, 66.0) << "F5 brings back 60";
    touches("F4", 12);
    EXPECT_NEAR(Rate(*p, 4s), 10.0, 1.0) << "twelve F4 presses stop at 10";
    Ferme();
}

// The keys on the GL path (OpenGL ES 2 named), which every machine with a GPU takes.
TEST_F(E2eTest, FunctionKeysMoveTheFrameRateOnGl)
{
    m_env["SDL_RENDER_DRIVER"] = "opengles2";
    ASSERT_NO_FATAL_FAILURE(Demarre());
    for (int i = 0; i < 5; ++i)
    {
        x.Touche(w, "F4");
        std::this_thread::sleep_for(30ms);
    }
    std::this_thread::sleep_for(500ms);
    EXPECT_NEAR(Rate(*p, 4s), 10.0, 1.0) << "five F4 presses from 60";
    x.Touche(w, "F3");
    std::this_thread::sleep_for(500ms);
    EXPECT_NEAR(Rate(*p, 4s), 20.0, 1.5) << "one F3 press from 10";
    Ferme();
    EXPECT_TRUE(QueDesImages(p->Sortie())) << p->Sortie().substr(0, 500);
}

} // namespace
