// The real program in a real window: started, looked at, keyed, closed and signalled
// as a person would, on a private X server.

#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "e2e.h"
#include "grille_couleurs.h"

namespace
{

using namespace std::chrono_literals;

TEST_F(E2eTest, WindowIsCentredTitledAndWhiteEdgeToEdge)
{
    ASSERT_NO_FATAL_FAILURE(Demarre());

    EXPECT_EQ(x.Titre(w), TITRE);
    x.Capture(x.Racine()).EcrisPpm("tamsel-screen.ppm");
    EXPECT_TRUE(CentreeEtBlanche(x, w));
    Ferme();
}

// The frame-rate tests run alone (see CMakeLists.txt), and each rate is held to what
// its budget allows: 1000 / 16 ms = 62.5 at 60, 10 at 10, 20 at 20.
TEST_F(E2eTest, TraceHoldsOnlyMarkersAtThePacedRate)
{
    ASSERT_NO_FATAL_FAILURE(Demarre());
    const double rate = Rate(*p, 3s);
    EXPECT_GT(rate, 45.0);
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
    EXPECT_GT(retour, 45.0) << "F5 brings back 60";
    EXPECT_LT(retour, 66.0) << "F5 brings back 60";
    touches("F4", 12);
    EXPECT_NEAR(Rate(*p, 4s), 10.0, 1.0) << "twelve F4 presses stop at 10";
    Ferme();
}

TEST_F(E2eTest, CloseRequestEndsWithStatusZeroAndTheWholeTrace)
{
    p = Lance(TAMSEL_EXE, false); // buffered, as from a console redirected to a file
    w = TrouveFenetre(*p);
    ASSERT_NE(w, 0u);
    std::this_thread::sleep_for(1s);
    Ferme();
    const std::string sortie = p->Sortie();
    EXPECT_TRUE(QueDesImages(sortie)) << sortie.size() << " bytes, ending with "
                                      << sortie.substr(sortie.size() > 60 ? sortie.size() - 60 : 0);
    EXPECT_GT(p->Images(), 30u);
}

class SignalTest : public E2eTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(SignalTest, SignalEndsTheProgram)
{
    ASSERT_NO_FATAL_FAILURE(Demarre());
    p->Signale(GetParam());
    ASSERT_TRUE(p->AttendsFin(1s)) << "still running a second after " << strsignal(GetParam());
    ASSERT_TRUE(WIFSIGNALED(p->Statut()));
    EXPECT_EQ(WTERMSIG(p->Statut()), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalTest, ::testing::Values(SIGINT, SIGTERM),
                         [](const ::testing::TestParamInfo<int> &cas) {
                             return cas.param == SIGINT ? std::string("SIGINT") : std::string("SIGTERM");
                         });

// A launcher that starts the program with standard descriptors closed: they are opened
// on /dev/null, so the display connection does not take one and the trace goes nowhere.
struct CasDescripteurs
{
    const char *nom;
    std::vector<int> fermes;
};

class ClosedDescriptorsTest : public E2eTest, public ::testing::WithParamInterface<CasDescripteurs>
{
};

TEST_P(ClosedDescriptorsTest, RunsDrawingAndClosesNormally)
{
    Lancement lancement;
    lancement.fermes = GetParam().fermes;
    p = Lance(TAMSEL_EXE, false, {}, lancement);
    w = TrouveFenetre(*p);
    ASSERT_NE(w, 0u);
    std::this_thread::sleep_for(500ms);

    char cible[PATH_MAX] = {};
    const std::string lien = "/proc/" + std::to_string(p->Pid()) + "/fd/1";
    ASSERT_GT(readlink(lien.c_str(), cible, sizeof cible - 1), 0);
    EXPECT_STREQ(cible, "/dev/null") << "standard output";

    // Still drawing: CPU time goes on and the window shows the white frame.
    const double cpu0 = p->SecondesCpu();
    std::this_thread::sleep_for(1500ms);
    EXPECT_GT(p->SecondesCpu() - cpu0, 0.02) << "the frame loop is not running";
    EXPECT_TRUE(MemesPixels(x.Capture(w), ImageUnie(510, 510, Pixel{255, 255, 255})));
    Ferme();
}

INSTANTIATE_TEST_SUITE_P(Launchers, ClosedDescriptorsTest,
                         ::testing::Values(CasDescripteurs{"StdoutClosed", {1}},
                                           CasDescripteurs{"AllThreeClosed", {0, 1, 2}}),
                         [](const ::testing::TestParamInfo<CasDescripteurs> &cas) {
                             return std::string(cas.param.nom);
                         });

// SDL's own error texts for a driver, found by making the same calls here.
struct ErreursSdl
{
    std::string init, renderer, copie;
};

ErreursSdl ErreursPour(const char *pilote)
{
    ErreursSdl e;
    SDL_setenv("SDL_VIDEODRIVER", pilote, 1);
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        e.init = SDL_GetError();
    SDL_Window *fenetre = SDL_CreateWindow("", 0, 0, 510, 510, SDL_WINDOW_SHOWN);
    if (SDL_CreateRenderer(
            fenetre, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE) == nullptr)
        e.renderer = SDL_GetError();
    SDL_RenderCopy(nullptr, nullptr, nullptr, nullptr);
    e.copie = SDL_GetError();
    SDL_DestroyWindow(fenetre);
    SDL_Quit();
    SDL_setenv("SDL_VIDEODRIVER", "", 1);
    return e;
}

// The output begins with `debut`, then holds whole frames each reporting the copy error,
// at least `images` of them, and nothing else but a last frame cut short.
void AttendsImagesEnEchec(const std::string &sortie, const std::string &debut, const std::string &copie,
                          std::size_t images)
{
    ASSERT_EQ(sortie.substr(0, debut.size()), debut);
    const std::string image = TraceImage(copie);
    std::size_t pos = debut.size(), vues = 0;
    while (sortie.compare(pos, image.size(), image) == 0)
    {
        pos += image.size();
        ++vues;
    }
    EXPECT_GE(vues, images);
    EXPECT_EQ(sortie.substr(pos), image.substr(0, sortie.size() - pos)) << "only a cut last frame may follow";
}

// Ends a program that has no window to close, as a user would.
// Under the headless drivers nothing flushes the software GL, whose memory grows by tens
// of megabytes a second: giving it back at exit can take over a second on a busy machine.
void Termine(Processus &p)
{
    p.Signale(SIGTERM);
    ASSERT_TRUE(p.AttendsFin(3s)) << "still running 3 s after SIGTERM";
    EXPECT_TRUE(WIFSIGNALED(p.Statut()));
}

struct CasPilote
{
    const char *pilote;
    bool fenetre; // the driver makes a window, only no renderer
};

class FailureTest : public E2eTest, public ::testing::WithParamInterface<CasPilote>
{
};

TEST_P(FailureTest, FailuresAreReportedAndTheLoopGoesOn)
{
    const CasPilote c = GetParam();
    const ErreursSdl e = ErreursPour(c.pilote);
    ASSERT_FALSE(e.renderer.empty());
    ASSERT_EQ(e.init.empty(), c.fenetre);

    p = Lance(TAMSEL_EXE, true, {{"SDL_VIDEODRIVER", c.pilote}});
    ASSERT_TRUE(p->AttendsImages(20, 10s)) << p->Sortie().substr(0, 300);
    ASSERT_NO_FATAL_FAILURE(Termine(*p));
    AttendsImagesEnEchec(p->Sortie(), e.init + e.renderer + (c.fenetre ? "" : "hein ?!"), e.copie, 20);
}

INSTANTIATE_TEST_SUITE_P(Drivers, FailureTest,
                         ::testing::Values(CasPilote{"no-such-driver", false}, CasPilote{"dummy", true}),
                         [](const ::testing::TestParamInfo<CasPilote> &cas) {
                             return cas.param.fenetre ? std::string("DummyDriver") : std::string("MissingDriver");
                         });

// Where no display can be reached, start-up fails as it does with no video device at
// all, instead of running on a headless driver that shows nothing.
struct CasSansAffichage
{
    const char *nom;
    bool avec_display; // DISPLAY names the test's server
    rlim_t limite_descripteurs;
};

class NoDisplayTest : public E2eTest, public ::testing::WithParamInterface<CasSansAffichage>
{
};

TEST_P(NoDisplayTest, StartUpFailsLoudly)
{
    const CasSansAffichage c = GetParam();
    const ErreursSdl e = ErreursPour("no-such-driver");
    Lancement lancement;
    lancement.limite_descripteurs = c.limite_descripteurs;
    const std::vector<std::string> argv{"stdbuf", "-o0", TAMSEL_EXE};
    std::map<std::string, std::string> env;
    if (c.avec_display)
        env["DISPLAY"] = x.Nom();
    p = std::make_unique<Processus>(argv, env, lancement);
    ASSERT_TRUE(p->AttendsImages(20, 10s)) << p->Sortie().substr(0, 300);
    ASSERT_NO_FATAL_FAILURE(Termine(*p));

    const std::string sortie = p->Sortie();
    const std::string suite = e.renderer + "hein ?!";
    const std::size_t fin_init = sortie.find(suite);
    ASSERT_NE(fin_init, std::string::npos) << sortie.substr(0, 300);
    const std::string init = sortie.substr(0, fin_init);
    EXPECT_TRUE(init.size() > 14 && init.compare(init.size() - 14, 14, " not available") == 0) << init;
    EXPECT_EQ(init.find("offscreen"), std::string::npos) << init;
    EXPECT_EQ(init.find("dummy"), std::string::npos) << init;
    AttendsImagesEnEchec(sortie, init + suite, e.copie, 20);
}

INSTANTIATE_TEST_SUITE_P(Environments, NoDisplayTest,
                         ::testing::Values(CasSansAffichage{"NoDisplayVariables", false, 0},
                                           CasSansAffichage{"TooFewDescriptors", true, 4}),
                         [](const ::testing::TestParamInfo<CasSansAffichage> &cas) {
                             return std::string(cas.param.nom);
                         });

TEST_F(E2eTest, HeadlessDriverNamedInTheEnvironmentRunsWithoutErrors)
{
    p = Lance(TAMSEL_EXE, true, {{"SDL_VIDEODRIVER", "offscreen"}});
    ASSERT_TRUE(p->AttendsImages(20, 10s)) << p->Sortie().substr(0, 300);
    ASSERT_NO_FATAL_FAILURE(Termine(*p));
    const std::string sortie = p->Sortie();
    const std::size_t entieres = sortie.size() - sortie.size() % TraceImage().size();
    EXPECT_TRUE(QueDesImages(sortie.substr(0, entieres))) << sortie.substr(0, 300);
}

TEST_F(E2eTest, ColoursShowPixelExact)
{
    ASSERT_NO_FATAL_FAILURE(Demarre(GRILLE_COULEURS_EXE));
    EXPECT_TRUE(MemesPixels(x.Capture(w), ImageDe(GrilleCouleurs())));
    Ferme();
}

// Minor page faults (minflt, field 10 of its stat) and resident pages of a process, from /proc.
void Memoire(const Processus &p, unsigned long &defauts, unsigned long &residentes)
{
    defauts = p.ChampStat(10);
    std::ifstream statm("/proc/" + std::to_string(p.Pid()) + "/statm");
    unsigned long taille = 0;
    statm >> taille >> residentes;
}

TEST_F(E2eTest, MemoryStaysFlatOverThousandsOfFrames)
{
#if defined(__SANITIZE_ADDRESS__) || defined(TAMSEL_ASAN)
    GTEST_SKIP() << "AddressSanitizer's allocator stands in for the C library's here";
#endif
    ASSERT_NO_FATAL_FAILURE(Demarre());
    ASSERT_TRUE(p->AttendsImages(300, 30s)); // past start-up
    unsigned long defauts0, pages0, defauts1, pages1;
    const std::size_t images0 = p->Images();
    Memoire(*p, defauts0, pages0);
    ASSERT_TRUE(p->AttendsImages(images0 + 2000, 90s));
    const std::size_t images1 = p->Images();
    Memoire(*p, defauts1, pages1);

    const double par_image = static_cast<double>(defauts1 - defauts0) / static_cast<double>(images1 - images0);
    const long croissance_kib =
        (static_cast<long>(pages1) - static_cast<long>(pages0)) * (sysconf(_SC_PAGESIZE) / 1024);
    std::cout << "minor faults per frame: " << par_image << ", resident growth: " << croissance_kib << " KiB over "
              << images1 - images0 << " frames\n";
    EXPECT_LT(par_image, 5.0);
    EXPECT_LT(croissance_kib, 1024);
    Ferme();
}

} // namespace
