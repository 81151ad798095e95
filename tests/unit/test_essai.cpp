// The test kit: scripted input reaching the game a step later by SDL's queue, the
// picture of every step, the close request, the trace kept off the test's output, and
// memory over many steps.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#ifdef __GLIBC__
#include <dlfcn.h>
#include <malloc.h>
#endif

#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "boucle/trace_bornee.h"
#include "essai.h"
#include "fichier.h"
#include "fichiers/images.h"
#include "plateforme/processus.h"
#include "png_declarant.h"
#include "trace.h"

using namespace tamsel;

namespace
{

// What the game saw at each step.
struct Vu
{
    bool a_tenue, a_appuyee, clic;
    int x, y;
};

// A game that records its input and draws the step's number into the top-left pixel.
struct Sonde
{
    std::vector<Vu> *vus;
    Uint8 etape = 0;
    void operator()(Grille &image, const Entrees &e)
    {
        vus->push_back(
            Vu{e.Tenue(SDL_SCANCODE_A), e.Appuyee(SDL_SCANCODE_A), e.Clic(SDL_BUTTON_LEFT), e.SourisX(), e.SourisY()});
        image[0][0] = Pixel{etape++, 0, 0};
    }
};

TEST(EssaiTest, ScriptedInputReachesTheGameAtTheNextStep)
{
    std::vector<Vu> vus;
    Essai essai(Sonde{&vus});
    essai.Tape(2, SDL_SCANCODE_A);
    essai.Appuie(4, SDL_SCANCODE_A);
    essai.Relache(6, SDL_SCANCODE_A);
    essai.Clique(8, 123, 456);
    std::vector<Uint8> rouges;
    ASSERT_EQ(essai.Joue(10, [&](unsigned, const Ecran &ecran) { rouges.push_back(ecran.Point(0, 0).Rouge); }), 10u);

    ASSERT_EQ(vus.size(), 10u);
    // Step: 0  1  2  3  4  5  6  7  8  9
    const std::vector<bool> tenue{false, false, false, false, false, true, true, false, false, false};
    const std::vector<bool> appuyee{false, false, false, true, false, true, false, false, false, false};
    for (std::size_t i = 0; i < vus.size(); ++i)
    {
        EXPECT_EQ(vus[i].a_tenue, tenue[i]) << "step " << i;
        EXPECT_EQ(vus[i].a_appuyee, appuyee[i]) << "step " << i;
        EXPECT_EQ(vus[i].clic, i == 9) << "step " << i;
    }
    EXPECT_EQ(vus[9].x, 123);
    EXPECT_EQ(vus[9].y, 456);
    EXPECT_EQ(rouges, (std::vector<Uint8>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << "each step's own picture";
}

// The close request ends the run after the step that takes it in; the trace is the
// window's, whole, and none of it reaches the test's output.
TEST(EssaiTest, CloseRequestEndsTheRunAndTheTraceIsKeptApart)
{
    std::vector<Vu> vus;
    Essai essai(Sonde{&vus});
    essai.Ferme(4);
    testing::internal::CaptureStdout();
    const unsigned etapes = essai.Joue(100);
    const std::string sortie = testing::internal::GetCapturedStdout();
    EXPECT_EQ(etapes, 5u);
    EXPECT_EQ(vus.size(), 5u);
    EXPECT_EQ(sortie, "");
    std::string attendue;
    for (int i = 0; i < 5; ++i)
        attendue += TraceImage();
    EXPECT_EQ(essai.Trace(), attendue);

    // The same script plays again from a new window.
    vus.clear();
    EXPECT_EQ(essai.Joue(100), 5u);
    EXPECT_EQ(essai.Trace(), attendue);
}

// A long run's trace is kept within its bound: whole up to twice the half, else both ends
// and what was left out (here with a half of 4 bytes, the trace written in pieces of 3).
TEST(EssaiTest, LongTraceKeepsItsFirstAndLastBytes)
{
    const struct
    {
        std::size_t longueur;
        const char *attendu;
    } cas[] = {{0, ""},
               {3, "abc"},
               {8, "abcdefgh"},
               {9, "abcd\n[1 bytes of the trace left out]\nfghi"},
               {26, "abcd\n[18 bytes of the trace left out]\nwxyz"},
               {26 * 40, "abcd\n[1032 bytes of the trace left out]\nwxyz"}};
    for (const auto &c : cas)
    {
        std::string tout;
        for (std::size_t i = 0; i < c.longueur; ++i)
            tout += static_cast<char>('a' + i % 26);
        interne::TraceBornee trace(4);
        for (std::size_t i = 0; i < tout.size(); i += 3)
        {
            trace.Ajoute(tout.data() + i, std::min<std::size_t>(3, tout.size() - i));
            ASSERT_LE(trace.Gardes(), 3u * 4) << "after " << i + 3 << " bytes";
        }
        EXPECT_EQ(trace.Texte(), c.attendu) << c.longueur << " bytes";
    }
}

TEST(KitPictureTest, PixelsFingerprintAndPictureFile)
{
    std::vector<Uint8> brut(Fenetre::TAILLE_ECRAN_BRUT, 0);
    brut[Fenetre::OCTETS_PAR_LIGNE * 2 + 3 * 5 + 1] = 200; // green at column 5 of row 2
    const Ecran ecran(brut.data());
    EXPECT_EQ(ecran.Point(5, 2), (Pixel{0, 200, 0}));
    EXPECT_NE(ecran.Point(5, 2), (Pixel{0, 200, 1}));
    EXPECT_EQ(::testing::PrintToString(ecran.Point(5, 2)), "(0, 200, 0)");

    // Black outside, at each edge on both axes, on a picture with no black pixel: (x % 256,
    // y % 256, 7) at (x, y), so that a pixel read past an edge (the next row's first, or
    // bytes past the picture) shows.
    std::vector<Uint8> motif(Fenetre::TAILLE_ECRAN_BRUT);
    for (std::size_t i = 0; i < motif.size(); i += 3)
    {
        motif[i] = static_cast<Uint8>(i / 3 % Fenetre::LARGEUR);
        motif[i + 1] = static_cast<Uint8>(i / 3 / Fenetre::LARGEUR);
        motif[i + 2] = 7;
    }
    const Ecran bords(motif.data());
    struct Cas
    {
        int x, y;
        Pixel attendu;
    };
    const Pixel noir{0, 0, 0};
    for (const Cas &c : std::vector<Cas>{{-1, 200, noir},
                                         {0, 200, {0, 200, 7}},
                                         {509, 200, {253, 200, 7}},
                                         {510, 200, noir},
                                         {200, -1, noir},
                                         {200, 0, {200, 0, 7}},
                                         {200, 509, {200, 253, 7}},
                                         {200, 510, noir},
                                         {0, 0, {0, 0, 7}},
                                         {509, 0, {253, 0, 7}},
                                         {0, 509, {0, 253, 7}},
                                         {509, 509, {253, 253, 7}},
                                         {-1, -1, noir},
                                         {510, 509, noir},
                                         {509, 510, noir},
                                         {510, 510, noir},
                                         {-1, 509, noir},
                                         {0, 510, noir},
                                         {510, 0, noir},
                                         {0, -1, noir},
                                         {INT_MIN, 0, noir},
                                         {0, INT_MAX, noir},
                                         {INT_MAX, INT_MIN, noir}})
        EXPECT_EQ(bords.Point(c.x, c.y), c.attendu) << "at (" << c.x << ", " << c.y << ")";
    // A 4 x 3 picture copied into one that held 510 x 510: its storage still holds the larger
    // one's bytes past the picture, so that a read one row below it or one column right of its
    // last row shows them.
    const Ecran petite(motif.data(), 4, 3);
    Ecran reprise = bords;
    reprise = petite;
    for (const Cas &c : std::vector<Cas>{
             {3, 2, {11, 0, 7}}, {0, 3, noir}, {3, 3, noir}, {4, 2, noir}, {4, 0, noir}, {4, 3, noir}, {0, 4, noir}})
        EXPECT_EQ(reprise.Point(c.x, c.y), c.attendu) << "4 x 3, at (" << c.x << ", " << c.y << ")";

    // XXH3 of 780,300 zero bytes, computed apart from the kit (head -c 780300 /dev/zero | xxhsum -H3).
    EXPECT_EQ(Ecran().Empreinte(), "3c839a2a4876c619");
    EXPECT_NE(ecran.Empreinte(), Ecran().Empreinte());

    const std::string fichier = "KitPictureTest-actual.ppm";
    std::remove(fichier.c_str());
    EXPECT_TRUE(ecran.Verifie(ecran.Empreinte(), fichier));
    testing::internal::CaptureStderr(); // the picture written, with nothing to say
    for (const std::string &presque : {std::string(), ecran.Empreinte().substr(0, 8), ecran.Empreinte() + "0"})
        EXPECT_FALSE(ecran.Verifie(presque, fichier)) << "\"" << presque << "\" is not the fingerprint";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    std::remove(fichier.c_str());
    EXPECT_FALSE(std::ifstream(fichier).good()) << "nothing written for a matching picture";
    EXPECT_FALSE(ecran.Verifie(Ecran().Empreinte(), fichier));
    std::ifstream ppm(fichier, std::ios::binary);
    std::string entete(15, '\0');
    ppm.read(entete.data(), 15);
    EXPECT_EQ(entete, "P6\n510 510\n255\n");
    ppm.seekg(0, std::ios::end);
    EXPECT_EQ(static_cast<std::size_t>(ppm.tellg()), 15 + Fenetre::TAILLE_ECRAN_BRUT);
    std::remove(fichier.c_str());
}

#ifdef __GLIBC__
// Bytes the program holds from the C library's allocator: in its arenas and in mapped blocks.
std::size_t OctetsAlloues()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Ten thousand steps, the picture looked at in each: what the process holds from the
// allocator stays flat (resident pages move with the allocator's own choices; these do not).
// The trace off: kept, it grows up to its bound (LongTraceKeepsItsFirstAndLastBytes).
TEST(EssaiTest, MemoryIsFlatOverTenThousandSteps)
{
    Reglages sans_trace;
    sans_trace.trace = false;
    Essai essai([](Grille &image, const Entrees &) { image[0][0].Rouge++; }, sans_trace);
    std::size_t apres_mille = 0, a_la_fin = 0;
    essai.Joue(10000, [&](unsigned etape, const Ecran &) {
        if (etape == 1000)
            apres_mille = OctetsAlloues();
        if (etape == 9999)
            a_la_fin = OctetsAlloues();
    });
    EXPECT_LT(a_la_fin, apres_mille + 64 * 1024) << apres_mille << " bytes, then " << a_la_fin;
}
#endif

} // namespace

namespace
{

// What a game is told of each step: its number, the time on the kit's clock (16 ms a step
// at 60, 14 at 70 from the step that takes F3 in) and the rate the shell aims at.
TEST(EssaiTest, EachStepHasItsNumberTimeAndRate)
{
    std::vector<unsigned> numeros, cadences;
    std::vector<Uint32> temps;
    Essai essai([&](Grille &, const Entrees &e) {
        numeros.push_back(e.Numero());
        temps.push_back(e.Temps());
        cadences.push_back(e.Cadence());
    });
    essai.Tape(2, SDL_SCANCODE_F3);
    ASSERT_EQ(essai.Joue(6), 6u);
    EXPECT_EQ(numeros, (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(temps, (std::vector<Uint32>{0, 16, 32, 46, 60, 74}));
    EXPECT_EQ(cadences, (std::vector<unsigned>{60, 60, 60, 70, 70, 70}));
}

// Termine() in a step makes it the last, with its whole trace; a call from outside a run
// ends nothing.
TEST(EssaiTest, GameEndsItselfAtTheStepItCallsTermine)
{
    Termine();
    Essai essai([](Grille &, const Entrees &e) {
        if (e.Numero() == 3)
            Termine();
    });
    EXPECT_EQ(essai.Joue(100), 4u);
    std::string attendue;
    for (int i = 0; i < 4; ++i)
        attendue += TraceImage();
    EXPECT_EQ(essai.Trace(), attendue);
    EXPECT_EQ(essai.Joue(100), 4u) << "the next run ends at its own call";
}

// Scripted positions outside the grid reach the game as the nearest pixel of its edge, the
// pointer outside; a click gives where the button went down, wherever the mouse went after.
TEST(EssaiTest, MouseIsAlwaysOnTheGridAndAClickWhereItWentDown)
{
    struct Souris
    {
        int x, y;
        bool dedans;
        int clic_x, clic_y;
        bool tenu;
    };
    std::vector<Souris> vues;
    Essai essai([&vues](Grille &, const Entrees &e) {
        vues.push_back(
            Souris{e.SourisX(), e.SourisY(), e.SourisDedans(), e.ClicX(), e.ClicY(), e.BoutonTenu(SDL_BUTTON_LEFT)});
    });
    essai.Clique(0, -5, -5);
    essai.Clique(1, 10000, 10000);
    essai.Deplace(2, 20, 30);
    essai.Clique(3, 50, 60);
    essai.Deplace(3, 70, 80);
    essai.Clique(5, INT_MAX, INT_MIN); // as far as an int goes
    essai.Clique(6, INT_MIN, INT_MAX);
    ASSERT_EQ(essai.Joue(8), 8u);
    const std::vector<std::vector<int>> attendues{{0, 0, 0, 0, 0},       {0, 0, 0, 0, 0},     {509, 509, 0, 509, 509},
                                                  {20, 30, 1, 509, 509}, {70, 80, 1, 50, 60}, {70, 80, 1, 50, 60},
                                                  {509, 0, 0, 509, 0},   {0, 509, 0, 0, 509}};
    // SDL 3's SDL 2 layer carries a queued mouse position as a float, in which INT_MAX is no
    // int any more: what reaches the shell there is not the position scripted.
    SDL_version version;
    SDL_GetVersion(&version);
    const std::size_t vues_exactes = interne::RepliAutomatiqueSansAffichage(version) ? vues.size() : 6;
    for (std::size_t i = 0; i < vues_exactes; ++i)
        EXPECT_EQ((std::vector<int>{vues[i].x, vues[i].y, vues[i].dedans ? 1 : 0, vues[i].clic_x, vues[i].clic_y}),
                  attendues[i])
            << "step " << i;
    for (std::size_t i = 0; i < vues.size(); ++i)
        EXPECT_FALSE(vues[i].tenu) << "a click goes down and up within its step; step " << i;
}

// Without the trace, a run writes nothing at all.
TEST(EssaiTest, NoTraceWhenTheSettingsSaySo)
{
    Reglages reglages;
    reglages.trace = false;
    Essai essai([](Grille &, const Entrees &) {}, reglages);
    essai.Ferme(2);
    EXPECT_EQ(essai.Joue(10), 3u);
    EXPECT_EQ(essai.Trace(), "");
}

} // namespace

namespace
{

// A kit run while SDL is up would run on the caller's driver and shut it down: refused,
// with a word, and the caller's SDL left as it was.
TEST(EssaiTest, RefusedWhileSdlIsStarted)
{
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    Essai essai([](Grille &, const Entrees &) {});
    testing::internal::CaptureStderr();
    EXPECT_EQ(essai.Joue(5), 0u);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("SDL is already started"), std::string::npos);
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the caller's SDL stays up";
    SDL_Quit();
    EXPECT_EQ(essai.Joue(5), 5u);
}

// A game that throws at step 3: the exception reaches the test, SDL is shut down, the
// trace holds that run's three whole steps and the test's standard output is its own again.
TEST(EssaiTest, GameThatThrowsLeavesSdlDownAndItsTrace)
{
    Essai essai([](Grille &, const Entrees &e) {
        if (e.Numero() == 3)
            throw std::runtime_error("boum");
    });
    EXPECT_THROW(essai.Joue(10), std::runtime_error);
    EXPECT_EQ(SDL_WasInit(0), 0u);
    EXPECT_EQ(essai.Trace(), TraceImage() + TraceImage() + TraceImage());
    testing::internal::CaptureStdout();
    std::fputs("mine", stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "mine");
}

// A grid of fewer than 510 rows is refused, said once on standard error.
TEST(EssaiTest, RefusedGridIsSaidOnce)
{
    Essai essai([](Grille &image, const Entrees &) { image.resize(100); });
    testing::internal::CaptureStderr();
    essai.Joue(5);
    const std::string erreurs = testing::internal::GetCapturedStderr();
    EXPECT_EQ(erreurs, "the game's grid has 100 rows, fewer than 510: the window keeps its previous picture\n");
}

} // namespace

namespace
{

// Mistakes in a test are said: input scripted past the run's last step, a picture that
// cannot be written.
TEST(EssaiTest, TestMistakesAreSaid)
{
    Essai essai([](Grille &, const Entrees &) {});
    essai.Tape(20, SDL_SCANCODE_A);
    testing::internal::CaptureStderr();
    EXPECT_EQ(essai.Joue(10), 10u);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("input scripted at step 20"), std::string::npos);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(Ecran().Verifie("0000000000000000", "/nonexistent-folder/picture.ppm"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "the picture could not be written to /nonexistent-folder/picture.ppm: No such file or directory\n");
}

// What a test's own check prints in the per-step callback reaches the test's output, not
// the trace; the kit gives the environment back as it found it.
TEST(EssaiTest, CallbackOutputIsTheTestsAndTheEnvironmentIsGivenBack)
{
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("SDL_RENDER_DRIVER");
    Essai essai([](Grille &, const Entrees &) {});
    testing::internal::CaptureStdout();
    essai.Joue(2, [](unsigned etape, const Ecran &) { std::printf("step %u seen\n", etape); });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "step 0 seen\nstep 1 seen\n");
    EXPECT_EQ(essai.Trace(), TraceImage() + TraceImage());
    EXPECT_STREQ(std::getenv("SDL_VIDEODRIVER"), "x11");
    EXPECT_EQ(std::getenv("SDL_RENDER_DRIVER"), nullptr);
    unsetenv("SDL_VIDEODRIVER");
}

#ifdef __linux__
// The trace's file holds no more than a step's output, however long the run.
TEST(EssaiTest, TraceFileHoldsOneStepAtATime)
{
    Essai essai([](Grille &, const Entrees &) {});
    off_t taille = -1;
    essai.Joue(100, [&taille](unsigned etape, const Ecran &) {
        if (etape != 99)
            return;
        for (const auto &f : std::filesystem::directory_iterator("/proc/self/fd"))
        {
            std::error_code e;
            if (std::filesystem::read_symlink(f.path(), e).string().rfind("/memfd:tamsel-trace", 0) == 0)
            {
                struct stat etat
                {
                };
                if (stat(f.path().c_str(), &etat) == 0)
                    taille = etat.st_size;
            }
        }
    });
    ASSERT_GE(taille, 0) << "no trace file found";
    EXPECT_LE(taille, static_cast<off_t>(2 * TraceImage().size())) << "after 100 steps";
}
#endif

// Every SDL_Delay this process's own code asks for (the library's pacing among it) is counted
// here, then made by SDL: a test sees whether a run sleeps, however fast or busy the machine.
std::atomic<unsigned> g_delais{0};

} // namespace

extern "C" void SDL_Delay(Uint32 ms)
{
    ++g_delais;
    static const auto sdl = reinterpret_cast<void (*)(Uint32)>(dlsym(RTLD_NEXT, "SDL_Delay"));
    sdl(ms);
}

namespace
{

// The kit never sleeps: 300 steps at 10 frames a second (30 s of the game's time) ask for no
// delay; and the process is set up as
// Joue sets it: Ctrl-C keeps its usual effect, SDL's own handler (which would turn it into an
// ignored quit event) not installed.
TEST(EssaiTest, NeverSleepsAndCtrlCStillEndsALongTest)
{
    Uint32 temps = 0;
    Essai essai([&temps](Grille &, const Entrees &e) { temps = e.Temps(); });
    for (int i = 0; i < 5; ++i)
        essai.Tape(0, SDL_SCANCODE_F4);
    bool par_defaut = false;
    const unsigned delais = g_delais;
    essai.Joue(300, [&par_defaut](unsigned etape, const Ecran &) {
        struct sigaction action
        {
        };
        sigaction(SIGINT, nullptr, &action);
        if (etape == 1)
            par_defaut = action.sa_handler == SIG_DFL;
    });
    EXPECT_GE(temps, 29000u) << "the game's time at 10 frames a second";
    EXPECT_EQ(g_delais - delais, 0u) << "delays asked of SDL during the kit's run";
    EXPECT_TRUE(par_defaut) << "SIGINT has a handler during the kit's run";
}

// The grid keeps what the game drew the step before: a game that draws only what changed.
TEST(EssaiTest, GridKeepsThePreviousStepsPicture)
{
    Essai essai([](Grille &image, const Entrees &e) {
        if (e.Numero() == 0)
            image[7][9] = Pixel{1, 2, 3};
    });
    Pixel vu{};
    essai.Joue(6, [&vu](unsigned etape, const Ecran &ecran) {
        if (etape == 5)
            vu = ecran.Point(9, 7);
    });
    EXPECT_EQ(vu.Bleu, 3);
}

} // namespace

namespace
{

// A golden picture as a PNG file: TAMSEL_MAJ=1 writes it and says so; the same picture then
// matches; another gives both fingerprints, the count, the first pixel with both colours and
// the full paths of the three pictures written for a person; a missing golden says so.
TEST(KitPictureTest, GoldenPngFiles)
{
    std::vector<Uint8> brut(Fenetre::TAILLE_ECRAN_BRUT, 40);
    const Ecran ecran(brut.data());
    brut[(3 * Fenetre::LARGEUR + 7) * 3] = 200; // pixel (7, 3) redder
    brut[(9 * Fenetre::LARGEUR + 1) * 3 + 2] = 0;
    const Ecran autre(brut.data());
    const std::string golden = FichierDuProcessus("KitPictureTest-golden.png");
    std::remove(golden.c_str());

    setenv("TAMSEL_MAJ", "1", 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ecran.Ecart(golden), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "TAMSEL_MAJ: " + golden + " written anew (" + ecran.Empreinte() + ")\n");
    unsetenv("TAMSEL_MAJ");

    EXPECT_EQ(ecran.Ecart(golden), "");
    const std::string ecart = autre.Ecart(golden);
    const std::string ici = golden.substr(0, golden.size() - 4); // beside the golden, in the build folder
    EXPECT_EQ(ecart,
              "the picture differs from " + golden + ": fingerprint " + autre.Empreinte() + ", the golden's " +
                  ecran.Empreinte() +
                  "; 2 of 260100 pixels differ, the first at (7, 3): (200, 40, 40) where the golden has (40, 40, "
                  "40); written: " +
                  ici + "-obtenue.png, " + ici + "-attendue.png, " + ici + "-ecart.png");
    for (const char *suffixe : {"-obtenue.png", "-attendue.png", "-ecart.png"})
    {
        EXPECT_TRUE(std::ifstream(ici + suffixe).good()) << suffixe;
        std::remove((ici + suffixe).c_str());
    }
    std::remove(golden.c_str());
    EXPECT_NE(ecran.Ecart(golden).find("cannot be read"), std::string::npos);
    std::remove((ici + "-obtenue.png").c_str());
}

// A PNG file of 65 bytes declaring the size given, 8-bit RGB: any size fits in it.
void EcritPngDeclarant(const std::string &chemin, std::uint32_t largeur, std::uint32_t hauteur)
{
    std::ofstream(chemin, std::ios::binary) << PngDeclarant(largeur, hauteur, '\x02');
}

// The most this process has had resident, in kilobytes.
long PicResident()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A golden of another size is refused from the size its header declares, with both sizes,
// before any memory is taken for it: a few bytes may declare 100000 x 100000 pixels (30 GB),
// and libpng's buffer size wraps at 4 GiB.
TEST(KitPictureTest, GoldenOfAnotherSizeIsRefusedFromItsHeader)
{
    const Ecran ecran;
    const std::string golden = FichierDuProcessus("KitPictureTest-size.png");
    const std::string obtenue = golden.substr(0, golden.size() - 4) + "-obtenue.png"; // in the build folder
    for (const auto &[largeur, hauteur] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{
             {100000, 100000}, {30000, 30000}, {1000000, 1}, {511, 510}, {510, 511}, {509, 510}, {1, 1}})
    {
        EcritPngDeclarant(golden, largeur, hauteur);
        ASSERT_EQ(std::filesystem::file_size(golden), 65u);
        const long avant = PicResident();
        const std::string ecart = ecran.Ecart(golden);
        EXPECT_LT(PicResident() - avant, 64 * 1024) << largeur << " x " << hauteur << ": kilobytes taken";
        EXPECT_EQ(ecart, "the golden picture " + golden + " is " + std::to_string(largeur) + " x " +
                             std::to_string(hauteur) + ", not 510 x 510; the picture obtained: " + obtenue);
    }
    // The right size with no data is a golden that cannot be read, said so.
    EcritPngDeclarant(golden, 510, 510);
    EXPECT_EQ(ecran.Ecart(golden).rfind("the golden picture " + golden + " cannot be read (", 0), 0u);
    std::remove(golden.c_str());
    std::remove(obtenue.c_str());
}

// Read with a bound, a picture past it on either side or in its number of pixels is refused
// from its header: nothing allocated, the size it declares given back. Without one, what
// libpng cannot read into one buffer is refused so too.
TEST(KitPictureTest, PngReadWithinABound)
{
    struct Cas
    {
        std::uint32_t largeur, hauteur;
        std::optional<interne::TailleMax> max;
        const char *erreur;
    };
    const interne::TailleMax borne{16384, 16384, 64000000};
    const std::string png = FichierDuProcessus("PngReadWithinABound.png");
    for (const Cas &c : std::vector<Cas>{
             {16385, 1, borne, "it declares 16385 x 1 pixels, more than 16384 x 16384 and 64000000 pixels"},
             {1, 16385, borne, "it declares 1 x 16385 pixels, more than 16384 x 16384 and 64000000 pixels"},
             {16384, 3907, borne, "it declares 16384 x 3907 pixels, more than 16384 x 16384 and 64000000 pixels"},
             {100000, 100000, borne, "it declares 100000 x 100000 pixels, more than 16384 x 16384 and 64000000 pixels"},
             {100000, 100000, std::nullopt, "it declares 100000 x 100000 pixels, more than libpng reads into memory"},
             {37838, 37838, std::nullopt, "it declares 37838 x 37838 pixels, more than libpng reads into memory"}})
    {
        EcritPngDeclarant(png, c.largeur, c.hauteur);
        std::vector<unsigned char> rgb;
        unsigned largeur = 0, hauteur = 0;
        std::string erreur;
        EXPECT_FALSE(interne::LitPng(png, rgb, largeur, hauteur, erreur, c.max));
        EXPECT_EQ(erreur, c.erreur);
        EXPECT_EQ(rgb.capacity(), 0u) << c.largeur << " x " << c.hauteur;
        EXPECT_EQ(largeur, c.largeur);
        EXPECT_EQ(hauteur, c.hauteur);
    }
    // Within the bound it is decoded, here to find no data.
    EcritPngDeclarant(png, 2, 1);
    std::vector<unsigned char> rgb;
    unsigned largeur = 0, hauteur = 0;
    std::string erreur;
    EXPECT_FALSE(interne::LitPng(png, rgb, largeur, hauteur, erreur, borne));
    EXPECT_NE(erreur.find("it declares"), 0u) << erreur;
    EXPECT_EQ(largeur, 2u);
    std::remove(png.c_str());
}

} // namespace

namespace
{

// A game whose state lives outside its function, captured by reference: made anew for each
// run, it gives the same pictures run after run.
TEST(EssaiTest, GameMadeAnewForEachRunGivesTheSamePictures)
{
    int etat = 0;
    Essai essai([&etat] {
        etat = 0;
        return EtapeDeJeu([&etat](Grille &image, const Entrees &) { image[0][0].Rouge = static_cast<Uint8>(++etat); });
    });
    std::vector<std::string> premieres, secondes;
    essai.Joue(5, [&](unsigned, const Ecran &ecran) { premieres.push_back(ecran.Empreinte()); });
    essai.Joue(5, [&](unsigned, const Ecran &ecran) { secondes.push_back(ecran.Empreinte()); });
    EXPECT_EQ(premieres, secondes);
}

} // namespace
