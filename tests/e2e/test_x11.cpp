// The real program in a real window: started, looked at, keyed, closed and signalled
// as a person would, on a private X server.

#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "e2e.h"
#include "fichier.h"
#include "grille_couleurs.h"
#include "jeu_temoin.h"

using namespace tamsel;

namespace
{

using namespace std::chrono_literals;

class CheminTest : public E2eTest, public ::testing::WithParamInterface<const char *>
{
protected:
    CheminTest()
    {
        if (GetParam() != nullptr)
            m_env["SDL_RENDER_DRIVER"] = GetParam();
    }
};

// Whether the process has a GL library or driver mapped.
bool GlCharge(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string ligne;
    while (std::getline(maps, ligne))
        for (const char *nom : {"/libGL", "/libEGL", "/libGLX", "/libGLES", "_dri.so"})
            if (ligne.find(nom) != std::string::npos)
                return true;
    return false;
}

TEST_P(CheminTest, WindowIsCentredTitledWithItsIconAndWhiteEdgeToEdge)
{
    ASSERT_NO_FATAL_FAILURE(Demarre());

    EXPECT_EQ(x.Titre(w), TITRE);
    long icone_l = 0, icone_h = 0;
    EXPECT_TRUE(x.Icone(w, icone_l, icone_h)) << "no icon on the window";
    EXPECT_EQ(icone_l, 64);
    EXPECT_EQ(icone_h, 64);
    const auto blanche = CentreeEtBlanche(x, w);
    EXPECT_TRUE(blanche);
    EXPECT_EQ(GlCharge(p->Pid()), GetParam() != nullptr) << "GL libraries mapped";
    if (!blanche)
        x.Capture(x.Racine()).EcritPpm("tamsel-screen.ppm"); // for a person to look at, in the tests' build folder
    Ferme();
}

// The pacing's sleeps end on time: the program sets its timer slack to 1 ns.
TEST_F(E2eTest, TimerSlackIsAtItsMinimum)
{
    ASSERT_NO_FATAL_FAILURE(Demarre());
    std::ifstream relache("/proc/" + std::to_string(p->Pid()) + "/timerslack_ns");
    unsigned long ns = 0;
    ASSERT_TRUE(relache >> ns);
    EXPECT_EQ(ns, 1u);
    Ferme();
}

TEST_P(CheminTest, ColoursShowPixelExact)
{
    ASSERT_NO_FATAL_FAILURE(Demarre(GRILLE_COULEURS_EXE));
    EXPECT_TRUE(AttendsImage(x, w, ImageDe(GrilleCouleurs())));
    Ferme();
}

INSTANTIATE_TEST_SUITE_P(Paths, CheminTest, ::testing::Values(nullptr, "opengles2"),
                         [](const ::testing::TestParamInfo<const char *> &cas) { return NomDuChemin(cas.param); });

TEST_F(E2eTest, CloseRequestEndsWithStatusZeroAndTheWholeTrace)
{
    p = Lance(TAMSEL_EXE, false); // buffered, as from a console redirected to a file
    w = TrouveFenetre(*p);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(p->AttendsImages(31, DELAI_ATTENTE));
    Ferme();
    const std::string sortie = p->Sortie();
    EXPECT_TRUE(QueDesImages(sortie)) << sortie.size() << " bytes, ending with "
                                      << sortie.substr(sortie.size() > 60 ? sortie.size() - 60 : 0);
    EXPECT_GT(p->Images(), 30u);
}

// The program, and a game through Joue with the program's settings (the test's game, which
// prints nothing of its own), under what a launcher or a user does to a process.
std::string NomDuProgramme(const char *programme)
{
    return std::string(programme) == TAMSEL_EXE ? "Program" : "Game";
}

// The game's first picture, as it draws it.
Image ImageDuTemoin()
{
    Grille image(Fenetre::HAUTEUR, std::vector<Pixel>(Fenetre::LARGEUR));
    JeuTemoin jeu;
    jeu(image, Entrees{});
    return ImageDe(image);
}

class SignalTest : public E2eTest, public ::testing::WithParamInterface<std::tuple<const char *, int>>
{
};

TEST_P(SignalTest, SignalEndsTheProgram)
{
    const int signal = std::get<1>(GetParam());
    ASSERT_NO_FATAL_FAILURE(Demarre(std::get<0>(GetParam())));
    p->Signale(signal);
    ASSERT_TRUE(p->AttendsFin(DELAI_ATTENTE))
        << "still running " << DELAI_ATTENTE.count() << " ms after " << strsignal(signal);
    ASSERT_TRUE(WIFSIGNALED(p->Statut()));
    EXPECT_EQ(WTERMSIG(p->Statut()), signal);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalTest,
                         ::testing::Combine(::testing::Values(TAMSEL_EXE, TEMOIN_EXE),
                                            ::testing::Values(SIGINT, SIGTERM)),
                         [](const ::testing::TestParamInfo<std::tuple<const char *, int>> &cas) {
                             return NomDuProgramme(std::get<0>(cas.param)) +
                                    (std::get<1>(cas.param) == SIGINT ? "_SIGINT" : "_SIGTERM");
                         });

// A launcher that starts the program with standard descriptors closed: they are opened
// on /dev/null, so the display connection does not take one and the trace goes nowhere.
struct CasDescripteurs
{
    const char *nom;
    std::vector<int> fermes;
    const char *programme = TAMSEL_EXE;
};

class ClosedDescriptorsTest : public E2eTest, public ::testing::WithParamInterface<CasDescripteurs>
{
};

TEST_P(ClosedDescriptorsTest, RunsDrawingAndClosesNormally)
{
    Lancement lancement;
    lancement.fermes = GetParam().fermes;
    const bool jeu = std::string(GetParam().programme) != TAMSEL_EXE;
    if (jeu)
        m_env["TAMSEL_ECHELLE"] = "1"; // the game's picture at the grid's own size
    p = Lance(GetParam().programme, false, {}, lancement);
    w = TrouveFenetre(*p);
    ASSERT_NE(w, 0u);
    std::this_thread::sleep_for(500ms);

    for (const int fd : GetParam().fermes)
    {
        char cible[PATH_MAX] = {};
        const std::string lien = "/proc/" + std::to_string(p->Pid()) + "/fd/" + std::to_string(fd);
        ASSERT_GT(readlink(lien.c_str(), cible, sizeof cible - 1), 0) << "descriptor " << fd;
        EXPECT_STREQ(cible, "/dev/null") << "descriptor " << fd;
    }

    // Still drawing: the window goes on being updated, frame after frame, and shows the white
    // frame (the game's picture).
    EXPECT_TRUE(x.AttendsImagesMontrees(w, 30, DELAI_ATTENTE)) << "the frame loop is not running";
    EXPECT_TRUE(AttendsImage(x, w, jeu ? ImageDuTemoin() : ImageUnie(510, 510, Pixel{255, 255, 255})));
    Ferme();
}

INSTANTIATE_TEST_SUITE_P(Launchers, ClosedDescriptorsTest,
                         ::testing::Values(CasDescripteurs{"StdoutClosed", {1}},
                                           CasDescripteurs{"AllThreeClosed", {0, 1, 2}},
                                           CasDescripteurs{"GameStdoutClosed", {1}, TEMOIN_EXE},
                                           CasDescripteurs{"GameAllThreeClosed", {0, 1, 2}, TEMOIN_EXE}),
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
void Termine(Processus &p)
{
    p.Signale(SIGTERM);
    ASSERT_TRUE(p.AttendsFin(DELAI_ATTENTE)) << "still running " << DELAI_ATTENTE.count() << " ms after SIGTERM";
    EXPECT_TRUE(WIFSIGNALED(p.Statut()));
}

TEST_F(E2eTest, MissingDriverIsReportedAndTheLoopGoesOn)
{
    const ErreursSdl e = ErreursPour("no-such-driver");
    ASSERT_FALSE(e.init.empty());
    p = Lance(TAMSEL_EXE, true, {{"SDL_VIDEODRIVER", "no-such-driver"}});
    ASSERT_TRUE(p->AttendsImages(20, DELAI_ATTENTE)) << p->Sortie().substr(0, 300);
    ASSERT_NO_FATAL_FAILURE(Termine(*p));
    AttendsImagesEnEchec(p->Sortie(), e.init + e.renderer + "hein ?!", e.copie, 20);
}

// Where no display can be reached, start-up fails as it does with no video device at
// all, instead of running on a headless driver that shows nothing.
struct CasSansAffichage
{
    const char *nom;
    bool avec_display; // DISPLAY names the test's server
    bool pilote_vide;  // SDL_VIDEODRIVER set, but empty
    rlim_t limite_descripteurs;
    const char *programme = TAMSEL_EXE;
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
    const std::vector<std::string> argv{"stdbuf", "-o0", c.programme};
    std::map<std::string, std::string> env;
    if (c.avec_display)
        env["DISPLAY"] = x.Nom();
    if (c.pilote_vide)
        env["SDL_VIDEODRIVER"] = "";
    p = std::make_unique<Processus>(argv, env, lancement);
    ASSERT_TRUE(p->AttendsImages(20, DELAI_ATTENTE)) << p->Sortie().substr(0, 300);
    ASSERT_NO_FATAL_FAILURE(Termine(*p));

    const std::string sortie = p->Sortie();
    const std::string suite = e.renderer + "hein ?!";
    const std::size_t fin_init = sortie.find(suite);
    ASSERT_NE(fin_init, std::string::npos) << sortie.substr(0, 300);
    const std::string init = sortie.substr(0, fin_init);
    // SDL 2 names the drivers it tried ("x11,wayland,KMSDRM not available"); SDL 3 says
    // "No available video device".
    const bool nomme = init.size() >= 14 && init.compare(init.size() - 14, 14, " not available") == 0;
    EXPECT_TRUE(nomme || init == "No available video device") << init;
    EXPECT_EQ(init.find("offscreen"), std::string::npos) << init;
    EXPECT_EQ(init.find("dummy"), std::string::npos) << init;
    AttendsImagesEnEchec(sortie, init + suite, e.copie, 20);
}

INSTANTIATE_TEST_SUITE_P(Environments, NoDisplayTest,
                         ::testing::Values(CasSansAffichage{"NoDisplayVariables", false, false, 0},
                                           CasSansAffichage{"EmptyVideoDriver", false, true, 0},
                                           CasSansAffichage{"TooFewDescriptors", true, false, 4},
                                           // A game with the program's settings does as the program.
                                           CasSansAffichage{"GameWithNoDisplayVariables", false, false, 0, TEMOIN_EXE}),
                         [](const ::testing::TestParamInfo<CasSansAffichage> &cas) {
                             return std::string(cas.param.nom);
                         });

// A headless driver named in the environment, as a game's own CI runs it: no error, whole
// frames, and the frames it keeps (each saved as a picture when asked) are white.
class HeadlessTest : public E2eTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(HeadlessTest, DrawsWhiteFramesWithoutErrors)
{
    const std::string pilote = GetParam();
    std::string majuscules = pilote;
    for (char &c : majuscules)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    char modele[] = "/tmp/tamsel-frames-XXXXXX";
    ASSERT_NE(mkdtemp(modele), nullptr);
    const std::string dossier = modele;
    Lancement lancement;
    lancement.dossier = dossier;
    p = Lance(TAMSEL_EXE, true, {{"SDL_VIDEODRIVER", pilote}, {"SDL_VIDEO_" + majuscules + "_SAVE_FRAMES", "1"}},
              lancement);
    const bool images = p->AttendsImages(20, DELAI_ATTENTE);
    Termine(*p);
    std::vector<std::string> bmp;
    for (const auto &f : std::filesystem::directory_iterator(dossier))
        bmp.push_back(f.path().string());
    std::sort(bmp.begin(), bmp.end());
    Image vue;
    if (!bmp.empty())
        vue = LisBmp(bmp[bmp.size() / 2]); // one well inside the run, written whole
    std::filesystem::remove_all(dossier);

    ASSERT_TRUE(images) << p->Sortie().substr(0, 300);
    const std::string sortie = p->Sortie();
    const std::size_t entieres = sortie.size() - sortie.size() % TraceImage().size();
    EXPECT_TRUE(QueDesImages(sortie.substr(0, entieres))) << sortie.substr(0, 300);
    ASSERT_FALSE(bmp.empty()) << "no frame saved";
    EXPECT_TRUE(MemesPixels(vue, ImageUnie(510, 510, Pixel{255, 255, 255})));
}

INSTANTIATE_TEST_SUITE_P(Drivers, HeadlessTest, ::testing::Values("offscreen", "dummy"),
                         [](const ::testing::TestParamInfo<const char *> &cas) { return std::string(cas.param); });

// A server that offers DRI3 (said by a preloaded Xlib, since Xvfb offers none): the
// program takes the accelerated path, on GL; and where GL cannot be set up there (the
// client's GL cannot load its driver, so GLX refuses a context with an X error), it falls
// back to the software renderer and draws as anywhere else.
// LD_PRELOAD with the Xlib that says DRI3 is offered, after what the tests' own has.
std::string PrechargeDri3()
{
    const char *avant = std::getenv("LD_PRELOAD");
    return std::string(avant != nullptr ? std::string(avant) + ":" : "") + DRI3_FACTICE;
}

class Dri3Test : public E2eTest, public ::testing::WithParamInterface<bool>
{
protected:
    Dri3Test()
    {
        m_env["LD_PRELOAD"] = PrechargeDri3();
        if (GetParam())
            m_env["LIBGL_DRIVERS_PATH"] = "/nonexistent";
    }
};

TEST_P(Dri3Test, AcceleratedPathDrawsWhiteOnGlOrFallsBackToSoftware)
{
    ASSERT_NO_FATAL_FAILURE(Demarre());
    EXPECT_TRUE(CentreeEtBlanche(x, w));
    EXPECT_TRUE(QueDesImages(p->Sortie().substr(0, TraceImage().size() * 10))) << p->Sortie().substr(0, 300);
    if (!GetParam())
    {
        EXPECT_TRUE(GlCharge(p->Pid())) << "the accelerated path draws on GL";
    }
    Ferme();
}

INSTANTIATE_TEST_SUITE_P(Dri3, Dri3Test, ::testing::Values(false, true), [](const ::testing::TestParamInfo<bool> &cas) {
    return std::string(cas.param ? "GlCannotLoadItsDriver" : "GlWorks");
});

// Only Xlib's run-time library (libX11.so.6), all a player's machine has: libX11.so, the
// link only the -dev package installs, hidden by an overlay in a mount namespace of the
// program's own (as root; otherwise in a user namespace of its own too). The program still
// reaches Xlib for its X11 probes: told that DRI3 is offered, it takes the accelerated path,
// on GL, and draws white. Were its Xlib looked up by the -dev name, the probes would answer
// nothing and the software path would draw.
TEST_F(E2eTest, RunTimeXlibAloneIsEnoughForTheX11Probes)
{
    Dl_info xlib{};
    ASSERT_NE(dladdr(reinterpret_cast<void *>(&XOpenDisplay), &xlib), 0) << "the tests' own Xlib not found";
    const std::string bibliotheques = std::filesystem::path(xlib.dli_fname).parent_path().string();
    // Where the overlay keeps its own files, on a tmpfs mounted there in the namespace: an
    // empty folder here, gone at the test's end however it ends.
    struct Dossier
    {
        std::string chemin;
        ~Dossier()
        {
            std::error_code erreur;
            std::filesystem::remove(chemin, erreur);
        }
    } const cache{FichierDuProcessus("sans-dev")};
    std::filesystem::create_directory(cache.chemin);
    const char *script = R"(lib=$1 cache=$2; shift 2
mount -t tmpfs tmpfs "$cache"
mkdir "$cache/haut" "$cache/travail"
mknod "$cache/haut/libX11.so" c 0 0
mount -t overlay overlay -o lowerdir="$lib",upperdir="$cache/haut",workdir="$cache/travail" "$lib"
if [ -e "$lib/libX11.so" ] || [ ! -e "$lib/libX11.so.6" ]; then echo "$lib/libX11.so not hidden" >&2; exit 3; fi
exec "$@")";
    std::vector<std::string> argv{"unshare", "-m", "--propagation", "private"};
    if (geteuid() != 0)
        argv.emplace_back("-r");
    // Where this runs inside a chroot of its own (SDL 3's run), a mount namespace may not be had.
    if (std::system(
            (std::string("unshare -m --propagation private ") + (geteuid() != 0 ? "-r " : "") + "true 2>/dev/null")
                .c_str()) != 0)
        GTEST_SKIP() << "no mount namespace can be made here";
    argv.insert(argv.end(), {"sh", "-euc", script, "sh", bibliotheques, cache.chemin, "stdbuf", "-o0", TAMSEL_EXE});
    p = std::make_unique<Processus>(
        argv, std::map<std::string, std::string>{{"DISPLAY", x.Nom()}, {"LD_PRELOAD", PrechargeDri3()}});
    w = TrouveFenetre(*p);
    ASSERT_NE(w, 0u) << p->Erreurs();
    ASSERT_TRUE(p->AttendsImages(10, DELAI_ATTENTE)) << p->Sortie().substr(0, 300) << p->Erreurs();
    EXPECT_TRUE(CentreeEtBlanche(x, w));
    EXPECT_TRUE(QueDesImages(p->Sortie().substr(0, TraceImage().size() * 10))) << p->Sortie().substr(0, 300);
    EXPECT_TRUE(GlCharge(p->Pid())) << "the X11 probes found no DRI3: the software path drew";
    Ferme();
}

// On the accelerated path SDL's OpenGL ES 2 renderer is tried first on Linux: it asks GLX for
// an ES context (glXCreateContextAttribsARB), where SDL's OpenGL renderer asks for a plain one
// (glXCreateContext). The program's requests are read through xtrace, a proxy display
// whose child it is.
TEST_F(E2eTest, AcceleratedPathTriesOpenGlEs2First)
{
    int n = 900 + static_cast<int>(getpid() % 90);
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)))
        ++n;
    const std::string proxy = ":" + std::to_string(n), journal = "xtrace-" + std::to_string(getpid()) + ".txt";
    p = std::make_unique<Processus>(std::vector<std::string>{"xtrace", "-n", "-d", x.Nom(), "-D", proxy, "-o", journal,
                                                             "stdbuf", "-o0", TAMSEL_EXE},
                                    std::map<std::string, std::string>{{"LD_PRELOAD", PrechargeDri3()}});
    w = TrouveFenetre(*p);
    ASSERT_NE(w, 0u) << p->Erreurs() << " (is xtrace installed?)";
    EXPECT_TRUE(CentreeEtBlanche(x, w));
    // Or, where SDL makes its ES contexts through EGL (SDL 3), OpenGL ES's own library mapped.
    std::ifstream f(journal);
    const std::string requetes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::ifstream maps("/proc/" + std::to_string(p->Pid()) + "/task/" + std::to_string(p->Pid()) + "/children");
    pid_t enfant = 0;
    maps >> enfant; // the program, xtrace's child (stdbuf execs it)
    std::ifstream projections("/proc/" + std::to_string(enfant) + "/maps");
    const std::string bibliotheques((std::istreambuf_iterator<char>(projections)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(requetes.find("glXCreateContextAttribsARB") != std::string::npos ||
                bibliotheques.find("libGLESv2") != std::string::npos)
        << "no OpenGL ES context asked for";
    Ferme();
    std::filesystem::remove(journal);
    std::filesystem::remove("/tmp/.X11-unix/X" + std::to_string(n));
}

// A server reached over TCP, as remote displays and ssh's forwarding are: even where it says
// it offers DRI3, which a client elsewhere cannot use, the program takes the software path;
// also where DISPLAY names no host (":N") but the server has no local socket, so Xlib
// reaches it over TCP all the same.
// A display number no server holds (no lock file, no socket): a server without a local
// socket must be given one, since the number Xvfb would pick itself is only checked against
// TCP ports and may be another server's.
std::string NumeroLibre()
{
    int n = 700 + static_cast<int>(getpid() % 100);
    while (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock") ||
           std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)))
        ++n;
    return ":" + std::to_string(n);
}

class DistantTest : public E2eTest, public ::testing::WithParamInterface<bool>
{
protected:
    DistantTest()
        : E2eTest(OptionsX{1280, 1024,
                           GetParam() ? std::vector<std::string>{NumeroLibre(), "-listen", "tcp", "-nolisten", "unix",
                                                                 "-nolisten", "local"}
                                      : std::vector<std::string>{"-listen", "tcp"}})
    {
        m_env["LD_PRELOAD"] = PrechargeDri3();
    }
};

TEST_P(DistantTest, RemoteDisplayTakesTheSoftwarePath)
{
    p = Lance(TAMSEL_EXE, true, {{"DISPLAY", GetParam() ? x.Nom() : "localhost" + x.Nom()}});
    w = TrouveFenetre(*p);
    ASSERT_NE(w, 0u) << p->Erreurs();
    ASSERT_TRUE(p->AttendsImages(10, DELAI_ATTENTE)) << p->Sortie().substr(0, 300) << p->Erreurs();
    EXPECT_TRUE(CentreeEtBlanche(x, w));
    EXPECT_FALSE(GlCharge(p->Pid())) << "GL libraries mapped";
    Ferme();
}

INSTANTIATE_TEST_SUITE_P(Displays, DistantTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &cas) {
                             return std::string(cas.param ? "NoHostButNoLocalSocket" : "HostInDisplay");
                         });

// Where the client's GL cannot load its driver, GLX refuses a context with an X error: the
// renderer the user named cannot be made, which the program says, and it runs on; also with
// the window made from a static object, before main.
class ErreurXTest : public E2eTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(ErreurXTest, XErrorWhileMakingANamedGlRendererIsReportedAndTheProgramRunsOn)
{
    p = Lance(GetParam(), true, {{"SDL_RENDER_DRIVER", "opengles2"}, {"LIBGL_DRIVERS_PATH", "/nonexistent"}});
    w = TrouveFenetre(*p);
    ASSERT_NE(w, 0u) << p->Erreurs();
    ASSERT_TRUE(p->AttendsImages(10, DELAI_ATTENTE)) << p->Sortie().substr(0, 300) << p->Erreurs();
    // Frames, and a clean close. On SDL 2 proper the X error's own text comes first
    // ("X error while making the renderer: BadValue …"); SDL 3 makes the renderer otherwise.
    const std::string sortie = p->Sortie();
    if (sortie.rfind(TraceImage().substr(0, 22), 0) != 0)
    {
        EXPECT_EQ(sortie.rfind("X error while making the renderer: ", 0), 0u) << sortie.substr(0, 300);
    }
    Ferme();
}

INSTANTIATE_TEST_SUITE_P(Programs, ErreurXTest, ::testing::Values(TAMSEL_EXE, FENETRE_STATIQUE_EXE),
                         [](const ::testing::TestParamInfo<const char *> &cas) {
                             return cas.index == 0 ? std::string("Program") : std::string("WindowFromAStaticObject");
                         });

// On a server without GLX the program draws as everywhere else.
class SansGlxTest : public E2eTest
{
protected:
    SansGlxTest() : E2eTest(OptionsX{1280, 1024, {"-extension", "GLX"}}) {}
};

TEST_F(SansGlxTest, WindowIsWhiteAndColoursShowPixelExact)
{
    ASSERT_NO_FATAL_FAILURE(Demarre());
    EXPECT_TRUE(CentreeEtBlanche(x, w));
    EXPECT_TRUE(QueDesImages(p->Sortie().substr(0, TraceImage().size() * 10))) << p->Sortie().substr(0, 300);
    Ferme();
    ASSERT_NO_FATAL_FAILURE(Demarre(GRILLE_COULEURS_EXE));
    EXPECT_TRUE(AttendsImage(x, w, ImageDe(GrilleCouleurs())));
    Ferme();
}

// Under a window manager, on screens of several sizes: centred where the window and its
// frame fit, else with the title bar at the top of the screen, still centred across.
struct CasEcran
{
    int largeur, hauteur;
    bool tient;
    const char *renderer; // SDL_RENDER_DRIVER, nullptr for the default path
    // The server says it offers DRI3 and the client's GL cannot load its driver: the
    // accelerated path is tried, SDL makes the window anew for GL, then again for software.
    bool gl_en_echec = false;
    // The manager's frame has no side border (a theme with a border width of 0): a window
    // made anew moves down only.
    bool sans_bord = false;
};

// Openbox with its own theme but a border width of 0, from files in `dossier`.
Processus OpenboxSansBord(const std::string &nom_affichage, const std::string &dossier)
{
    std::filesystem::create_directories(dossier + "/.themes/Plat/openbox-3");
    std::ifstream theme("/usr/share/themes/Clearlooks/openbox-3/themerc");
    std::ofstream plat(dossier + "/.themes/Plat/openbox-3/themerc");
    for (std::string ligne; std::getline(theme, ligne);)
        plat << (ligne.rfind("border.width:", 0) == 0 ? "border.width: 0" : ligne) << '\n';
    std::ifstream rc("/etc/xdg/openbox/rc.xml");
    std::string config((std::istreambuf_iterator<char>(rc)), std::istreambuf_iterator<char>());
    const std::string nom = "<name>Clearlooks</name>";
    if (config.find(nom) != std::string::npos)
        config.replace(config.find(nom), nom.size(), "<name>Plat</name>");
    std::ofstream(dossier + "/rc.xml") << config;
    return Processus({"openbox", "--config-file", dossier + "/rc.xml"},
                     {{"DISPLAY", nom_affichage}, {"HOME", dossier}});
}

class EcranTest : public E2eTest, public ::testing::WithParamInterface<CasEcran>
{
protected:
    EcranTest() : E2eTest(OptionsX{GetParam().largeur, GetParam().hauteur, {}})
    {
        if (GetParam().renderer != nullptr)
            m_env["SDL_RENDER_DRIVER"] = GetParam().renderer;
        if (GetParam().gl_en_echec)
        {
            m_env["LD_PRELOAD"] = PrechargeDri3();
            m_env["LIBGL_DRIVERS_PATH"] = "/nonexistent";
        }
    }
};

TEST_P(EcranTest, TitleBarStaysOnTheScreen)
{
    SDL_version version;
    SDL_GetVersion(&version);
    if ((GetParam().renderer != nullptr || GetParam().gl_en_echec) &&
        (version.minor > 32 || (version.minor == 32 && version.patch >= 50)))
        GTEST_SKIP() << "SDL 3's SDL 2 layer places a window on GL its own way (a pixel left, a title bar higher under "
                        "openbox); the program corrects SDL 2's placement only";
    char modele[] = "/tmp/tamsel-openbox-XXXXXX";
    ASSERT_NE(mkdtemp(modele), nullptr);
    const std::string dossier = modele;
    Processus openbox =
        GetParam().sans_bord ? OpenboxSansBord(x.Nom(), dossier) : Processus({"openbox"}, {{"DISPLAY", x.Nom()}});
    // A window manager that could not be started (not installed: exec fails) ends at once.
    ASSERT_FALSE(openbox.AttendsFin(200ms))
        << "openbox, the window manager this test needs, could not be started (is it installed?), status "
        << openbox.Statut() << ": " << openbox.Erreurs();
    ASSERT_TRUE(x.AttendsGestionnaire(30s)) << "openbox started but took no requests: " << openbox.Erreurs();
    ASSERT_NO_FATAL_FAILURE(Demarre());
    long gauche = 0, droite = 0, haut = 0, bas = 0;
    ASSERT_TRUE(x.Cadre(w, gauche, droite, haut, bas)) << "no frame from the window manager";
    ASSERT_GT(haut, 0);
    int fx = 0, fy = 0, l = 0, h = 0;
    x.Geometrie(w, fx, fy, l, h);
    // Centred as SDL centres it: the window, or its frame where the manager puts that at the
    // place asked for.
    const int cx = (x.LargeurEcran() - 510) / 2, cy = (x.HauteurEcran() - 510) / 2;
    EXPECT_TRUE(fx == cx || fx - gauche == cx) << fx << ", expected " << cx << " across";
    if (GetParam().tient)
        EXPECT_TRUE(fy == cy || fy - haut == cy) << fy << ", expected " << cy << " down";
    else
        EXPECT_EQ(fy - haut, 0) << "the title bar at the top of the screen";
    if (GetParam().sans_bord)
    {
        EXPECT_EQ(gauche, 0) << "the theme has no side border";
    }
    Ferme();
    std::filesystem::remove_all(dossier);
}

INSTANTIATE_TEST_SUITE_P(Screens, EcranTest,
                         ::testing::Values(CasEcran{1280, 1024, true, nullptr}, CasEcran{800, 480, false, nullptr},
                                           CasEcran{400, 300, false, nullptr}, CasEcran{1280, 1024, true, "opengles2"},
                                           CasEcran{800, 480, false, "opengles2"},
                                           CasEcran{400, 300, false, "opengles2"},
                                           CasEcran{1280, 1024, true, nullptr, true},
                                           CasEcran{800, 480, false, nullptr, true},
                                           CasEcran{1280, 1024, true, "opengles2", false, true}),
                         [](const ::testing::TestParamInfo<CasEcran> &cas) {
                             return std::to_string(cas.param.largeur) + "x" + std::to_string(cas.param.hauteur) + "_" +
                                    (cas.param.gl_en_echec ? "failed_gl" : NomDuChemin(cas.param.renderer)) +
                                    (cas.param.sans_bord ? "_no_side_border" : "");
                         });

// Started at the moment a window manager starts (a session's autostart, a kiosk's launcher),
// when the manager may drop the first map request: the window is shown and drawn every time.
TEST(GestionnaireQuiDemarreTest, WindowShowsWhenStartedAsTheManagerStarts)
{
    for (int depart = 0; depart < 8; ++depart)
    {
        ServeurX x;
        Processus openbox({"openbox"}, {{"DISPLAY", x.Nom()}});
        ASSERT_TRUE(x.AttendsDebutGestionnaire(30s)) << "openbox set no check window: " << openbox.Erreurs();
        Processus p({"stdbuf", "-o0", TAMSEL_EXE}, {{"DISPLAY", x.Nom()}});
        ASSERT_TRUE(p.AttendsImages(10, DELAI_ATTENTE)) << "start " << depart << ": nothing drawn; " << p.Erreurs();
        const Window w = x.AttendsFenetre(TITRE, DELAI_ATTENTE);
        ASSERT_NE(w, 0u) << "start " << depart;
        x.DemandeFermeture(w);
        ASSERT_TRUE(p.AttendsFin(DELAI_ATTENTE)) << "start " << depart;
        EXPECT_EQ(p.Statut(), 0) << "start " << depart;
    }
}

// Under a manager that never maps it, the program says so and goes on (Ctrl-C or SIGTERM
// ends it as ever).
TEST_F(E2eTest, WindowNeverMappedIsSaidAndTheProgramGoesOn)
{
    x.GestionnaireFige();
    p = Lance();
    ASSERT_TRUE(p->AttendsImages(10, DELAI_ATTENTE)) << p->Erreurs();
    EXPECT_NE(p->Erreurs().find("the window manager has not shown the window in 10 s"), std::string::npos)
        << p->Erreurs();
    ASSERT_NO_FATAL_FAILURE(Termine(*p));
}

// A session bus the user has, named in DBUS_SESSION_BUS_ADDRESS or at its usual place
// ($XDG_RUNTIME_DIR/bus), is kept: the screensaver inhibition SDL asks for reaches it.
class SessionBusTest : public E2eTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(SessionBusTest, ScreensaverInhibitionReachesTheBus)
{
    const bool nomme = GetParam();
    char modele[] = "/tmp/tamsel-session-XXXXXX";
    ASSERT_NE(mkdtemp(modele), nullptr);
    const std::string dossier = modele, adresse = "unix:path=" + dossier + "/bus";
    {
        Processus bus({"dbus-daemon", "--session", "--nofork", "--address=" + adresse}, {});
        for (int i = 0; i < 500 && !std::filesystem::exists(dossier + "/bus"); ++i)
            std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(std::filesystem::exists(dossier + "/bus")) << "dbus-daemon made no bus: " << bus.Erreurs();
        // Line-buffered, so that each message it sees reaches the test as it comes; it watches
        // once the bus has taken its name back (it became a monitor).
        Processus moniteur(
            {"stdbuf", "-oL", "dbus-monitor", "--address", adresse, "interface='org.freedesktop.ScreenSaver'"}, {});
        ASSERT_TRUE(
            AttendsQue([&] { return moniteur.Sortie().find("member=NameLost") != std::string::npos; }, DELAI_ATTENTE))
            << "dbus-monitor did not become a monitor: " << moniteur.Sortie() << moniteur.Erreurs();
        p = nomme ? Lance(TAMSEL_EXE, true, {{"DBUS_SESSION_BUS_ADDRESS", adresse}})
                  : std::make_unique<Processus>(
                        std::vector<std::string>{"env", "-u", "DBUS_SESSION_BUS_ADDRESS", "stdbuf", "-o0", TAMSEL_EXE},
                        std::map<std::string, std::string>{{"DISPLAY", x.Nom()}, {"XDG_RUNTIME_DIR", dossier}});
        w = TrouveFenetre(*p);
        ASSERT_NE(w, 0u) << p->Erreurs();
        ASSERT_TRUE(p->AttendsImages(10, DELAI_ATTENTE));
        Ferme();
        EXPECT_TRUE(
            AttendsQue([&] { return moniteur.Sortie().find("member=Inhibit") != std::string::npos; }, DELAI_ATTENTE))
            << moniteur.Sortie();
    }
    std::filesystem::remove_all(dossier);
}

INSTANTIATE_TEST_SUITE_P(Buses, SessionBusTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &cas) {
                             return std::string(cas.param ? "Named" : "AtItsPlace");
                         });

// A panel reserving the top 40 rows: the window fits the screen (560 rows) but not what the
// panel leaves (520, less the title bar), so its title bar goes just below the panel.
class PanneauTest : public E2eTest
{
protected:
    PanneauTest() : E2eTest(OptionsX{1280, 560, {}}) {}
};

TEST_F(PanneauTest, TitleBarGoesJustBelowAPanel)
{
    Processus openbox({"openbox"}, {{"DISPLAY", x.Nom()}});
    ASSERT_FALSE(openbox.AttendsFin(200ms)) << "openbox could not be started (is it installed?): " << openbox.Erreurs();
    ASSERT_TRUE(x.AttendsGestionnaire(30s)) << openbox.Erreurs();
    ASSERT_TRUE(x.Panneau(40, DELAI_ATTENTE)) << "the window manager's work area does not leave the panel out";
    ASSERT_NO_FATAL_FAILURE(Demarre());
    long gauche = 0, droite = 0, haut = 0, bas = 0;
    ASSERT_TRUE(x.Cadre(w, gauche, droite, haut, bas)) << "no frame from the window manager";
    int fx = 0, fy = 0, l = 0, h = 0;
    x.Geometrie(w, fx, fy, l, h);
    EXPECT_EQ(fy - haut, 40) << "the title bar just below the panel";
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

// On the window system and on the headless driver alike, there with the program's own
// renderer and with a GL one the user names.
struct CasMemoire
{
    const char *nom;
    const char *pilote;   // SDL_VIDEODRIVER; the test's X server where null
    const char *renderer; // SDL_RENDER_DRIVER, if set
};

class MemoryTest : public E2eTest, public ::testing::WithParamInterface<CasMemoire>
{
};

TEST_P(MemoryTest, StaysFlatOverThousandsOfFrames)
{
#if defined(__SANITIZE_ADDRESS__) || defined(TAMSEL_ASAN)
    GTEST_SKIP() << "AddressSanitizer's allocator stands in for the C library's here";
#endif
    const CasMemoire c = GetParam();
    const bool x11 = c.pilote == nullptr;
    std::map<std::string, std::string> env;
    if (c.renderer != nullptr)
        env["SDL_RENDER_DRIVER"] = c.renderer;
    if (x11)
    {
        ASSERT_NO_FATAL_FAILURE(Demarre());
        for (int i = 0; i < 9; ++i) // at the highest rate, 150: the frames come sooner
            x.Touche(w, "F3");
    }
    else
    {
        env["SDL_VIDEODRIVER"] = c.pilote;
        p = Lance(TAMSEL_EXE, true, env);
    }
    ASSERT_TRUE(p->AttendsImages(300, DELAI_ATTENTE)); // past start-up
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
    if (x11)
        Ferme();
    else
        Termine(*p);
}

INSTANTIATE_TEST_SUITE_P(Drivers, MemoryTest,
                         ::testing::Values(CasMemoire{"x11", nullptr, nullptr},
                                           CasMemoire{"offscreen", "offscreen", nullptr},
                                           CasMemoire{"offscreen_opengles2", "offscreen", "opengles2"}),
                         [](const ::testing::TestParamInfo<CasMemoire> &cas) { return std::string(cas.param.nom); });

} // namespace
