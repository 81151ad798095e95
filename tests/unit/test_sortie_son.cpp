// The sound heard live: what each step puts in the audio device's queue (the drift between the
// pacing clock and the device's absorbed there, in silence where it can be), and a game on a
// machine where no device opens, which plays on with one line said.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "plateforme/sortie_son.h"

using namespace tamsel::interne;

namespace
{

constexpr std::size_t ETAPE = 768;    // a step's frames at 60 steps a second
constexpr std::size_t LONGUE = 96000; // a step of two seconds, after the game stalled

struct CasDose
{
    const char *nom;
    std::size_t en_file, etape; // frames queued, and the step's own
    bool silencieuse;
    std::size_t silence, trames;
};

class DoseTest : public ::testing::TestWithParam<CasDose>
{
};

TEST_P(DoseTest, PutsInSilenceOrLeavesOutFramesAsTheQueueStands)
{
    const CasDose &c = GetParam();
    const Dose d = DoseSon(c.en_file, c.etape, ETAPE, c.silencieuse);
    EXPECT_EQ(d.silence, c.silence);
    EXPECT_EQ(d.trames, c.trames);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, DoseTest,
    ::testing::Values(CasDose{"SilentOnAnEmptyQueue", 0, ETAPE, true, ETAPE + MARGE_SON, 0},
                      CasDose{"SilentOnAQueueAtItsMargin", MARGE_SON, ETAPE, true, ETAPE, 0},
                      CasDose{"SilentOnAQueueGrown", MARGE_SON + 100, ETAPE, true, ETAPE - 100, 0},
                      CasDose{"SilentOnAQueueHoldingMoreThanAStep", ETAPE + MARGE_SON + 5, ETAPE, true, 0, 0},
                      CasDose{"SilentAfterAStall", 0, LONGUE, true, ETAPE + MARGE_SON, 0},
                      CasDose{"SoundOnAQueueRunDry", 0, ETAPE, false, MARGE_SON, ETAPE},
                      CasDose{"SoundOnALowQueue", 1, ETAPE, false, 0, ETAPE},
                      CasDose{"SoundAtTheLimit", LIMITE_SON, ETAPE, false, 0, ETAPE},
                      CasDose{"SoundPastTheLimit", LIMITE_SON + 9, ETAPE, false, 0, ETAPE - 9},
                      CasDose{"SoundFarPastTheLimit", LIMITE_SON + 2 * ETAPE, ETAPE, false, 0, 0},
                      CasDose{"SoundAfterAStall", 0, LONGUE, false, MARGE_SON, LIMITE_SON + ETAPE - MARGE_SON},
                      CasDose{"SoundOfAShortStep", MARGE_SON, ETAPE / 2, false, 0, ETAPE / 2}),
    [](const ::testing::TestParamInfo<CasDose> &i) { return std::string(i.param.nom); });

// A device whose clock runs 5% slower or faster than the pacing clock, a minute of steps of
// sound with a silent step each second: once fed, the queue never holds more than LIMITE_SON
// and a step, and after each silent step it holds its margin and a step, or what it held where
// that was more (a silent step adds no silence then); frames of
// sound are left out only for a slower device, no more than its drift asks.
struct CasDerive
{
    const char *nom;
    double vitesse;         // the device's frames for each frame of the pacing clock
    bool laisse_des_trames; // whether frames of sound are left out
};

class DeriveTest : public ::testing::TestWithParam<CasDerive>
{
};

TEST_P(DeriveTest, IsAbsorbedAtTheQueueWithinItsBounds)
{
    const CasDerive &c = GetParam();
    double en_file = 0;
    std::size_t sonores = 0, laissees = 0;
    for (unsigned i = 0; i < 60 * 60; ++i)
    {
        const bool silencieuse = i % 60 == 59;
        const std::size_t avant = static_cast<std::size_t>(en_file);
        const Dose d = DoseSon(avant, ETAPE, ETAPE, silencieuse);
        const std::size_t apres = avant + d.silence + d.trames;
        ASSERT_LE(apres, LIMITE_SON + ETAPE) << "step " << i;
        if (silencieuse)
        {
            ASSERT_EQ(d.trames, 0u);
            ASSERT_EQ(apres, std::max<std::size_t>(avant, MARGE_SON + ETAPE)) << "step " << i;
        }
        else
        {
            sonores += ETAPE;
            laissees += ETAPE - d.trames;
        }
        // Until the next step the device plays what its clock says, silence where the queue is dry.
        en_file = std::max(0.0, static_cast<double>(apres) - ETAPE * c.vitesse);
    }
    EXPECT_EQ(laissees > 0, c.laisse_des_trames);
    EXPECT_LE(static_cast<double>(laissees), static_cast<double>(sonores) * std::max(0.0, 1 - c.vitesse) + 1);
}

INSTANTIATE_TEST_SUITE_P(Vitesses, DeriveTest,
                         ::testing::Values(CasDerive{"DeviceSlower", 0.95, true},
                                           CasDerive{"DeviceFaster", 1.05, false},
                                           CasDerive{"DeviceOnTime", 1.0, false}),
                         [](const ::testing::TestParamInfo<CasDerive> &i) { return std::string(i.param.nom); });

// Where no audio device can be opened, the sound's first step says so in one line and the game
// plays on; a game that plays no sound starts no audio at all.
class SansPeripheriqueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    }
    void TearDown() override
    {
        SDL_Quit();
        unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(SansPeripheriqueTest, SaysItOnceAndPlaysOnSilently)
{
    std::vector<Sint16> son(2 * ETAPE, 0);
    testing::internal::CaptureStderr();
    {
        SortieSon sortie;
        sortie.Joue(son, ETAPE);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "audio started for silence";
        son[10] = 1000;
        for (int i = 0; i < 100; ++i)
            sortie.Joue(son, ETAPE);
    }
    const std::string erreurs = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(erreurs.begin(), erreurs.end(), '\n'), 1) << erreurs;
    EXPECT_NE(erreurs.find("no sound"), std::string::npos) << erreurs;
    EXPECT_NE(erreurs.find("nosuchdriver"), std::string::npos) << erreurs;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

} // namespace
