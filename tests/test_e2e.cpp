// The real program in a real window: started, looked at, keyed, closed and signalled
// as a person would, on a private X server.

#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "grille_couleurs.h"
#include "processus.h"
#include "serveur_x.h"
#include "trace.h"

namespace
{

using namespace std::chrono_literals;

const std::string TITRE = "Tamsel Alpha :3";
const std::string MARQUEURS = TraceImage();

// Output made only of whole frames' markers.
bool QueDesImages(const std::string &sortie)
{
    if (sortie.empty() || sortie.size() % MARQUEURS.size() != 0)
        return false;
    for (std::size_t p = 0; p < sortie.size(); p += MARQUEURS.size())
        if (sortie.compare(p, MARQUEURS.size(), MARQUEURS) != 0)
            return false;
    return true;
}

class E2eTest : public ::testing::Test
{
protected:
    // The program with unbuffered output, so the trace can be watched frame by frame.
    std::unique_ptr<Processus> Lance(const char *programme = TAMSEL_EXE, bool sans_tampon = true,
                                     std::map<std::string, std::string> env = {})
    {
        env["DISPLAY"] = x.Nom();
        std::vector<std::string> argv{programme};
        if (sans_tampon)
            argv.insert(argv.begin(), {"stdbuf", "-o0"});
        return std::make_unique<Processus>(argv, env);
    }

    Window Fenetre(const Processus &programme)
    {
        const Window trouvee = x.AttendsFenetre(TITRE, 10s);
        EXPECT_NE(trouvee, 0u) << "no window titled \"" << TITRE << "\"; output: " << programme.Sortie().substr(0, 300);
        return trouvee;
    }

    // Starts the program with unbuffered output and waits for its window and first frames.
    void Demarre(const char *programme = TAMSEL_EXE)
    {
        p = Lance(programme);
        w = Fenetre(*p);
        ASSERT_NE(w, 0u);
        ASSERT_TRUE(p->AttendsImages(10, 10s));
    }

    // Frames per second shown over the given time, from the trace.
    static double Rate(const Processus &p, std::chrono::milliseconds duree)
    {
        const std::size_t avant = p.Images();
        std::this_thread::sleep_for(duree);
        return static_cast<double>(p.Images() - avant) * 1000.0 / static_cast<double>(duree.count());
    }

    void Ferme()
    {
        x.DemandeFermeture(w);
        ASSERT_TRUE(p->AttendsFin(1s)) << "still running a second after the close request";
        ASSERT_TRUE(WIFEXITED(p->Statut()));
        EXPECT_EQ(WEXITSTATUS(p->Statut()), 0);
    }

    ServeurX x;
    std::unique_ptr<Processus> p;
    Window w = 0;
};

TEST_F(E2eTest, WindowIsCentredTitledAndWhiteEdgeToEdge)
{
    ASSERT_NO_FATAL_FAILURE(Demarre());

    int gx = 0, gy = 0, l = 0, h = 0;
    x.Geometrie(w, gx, gy, l, h);
    EXPECT_EQ(l, 510);
    EXPECT_EQ(h, 510);
    EXPECT_EQ(gx, (ServeurX::LARGEUR_ECRAN - 510) / 2);
    EXPECT_EQ(gy, (ServeurX::HAUTEUR_ECRAN - 510) / 2);
    EXPECT_EQ(x.Titre(w), TITRE);

    x.Capture(x.Racine()).EcrisPpm("tamsel-screen.ppm");
    const Image img = x.Capture(w);
    for (int j = 0; j < img.hauteur; ++j)
        for (int i = 0; i < img.largeur; ++i)
        {
            const std::uint8_t *px = img.Pixel(i, j);
            ASSERT_TRUE(px[0] == 255 && px[1] == 255 && px[2] == 255)
                << "pixel (" << i << ", " << j << ") is " << int(px[0]) << "," << int(px[1]) << "," << int(px[2]);
        }
    Ferme();
}

TEST_F(E2eTest, TraceHoldsOnlyMarkersAtThePacedRate)
{
    ASSERT_NO_FATAL_FAILURE(Demarre());
    const double rate = Rate(*p, 3s);
    EXPECT_GT(rate, 45.0);
    EXPECT_LT(rate, 66.0); // 1000 / 16 ms = 62.5 at most
    Ferme();
    EXPECT_TRUE(QueDesImages(p->Sortie())) << p->Sortie().substr(0, 500);
}

TEST_F(E2eTest, FunctionKeysMoveTheFrameRate)
{
    ASSERT_NO_FATAL_FAILURE(Demarre());
    const double depart = Rate(*p, 2s);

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
    EXPECT_NEAR(Rate(*p, 2s), depart, 0.1 * depart) << "F5 brings back the start rate";
    touches("F4", 12);
    EXPECT_NEAR(Rate(*p, 4s), 10.0, 1.0) << "twelve F4 presses stop at 10";
    Ferme();
}

TEST_F(E2eTest, CloseRequestEndsWithStatusZeroAndTheWholeTrace)
{
    p = Lance(TAMSEL_EXE, false); // buffered, as from a console redirected to a file
    w = Fenetre(*p);
    ASSERT_NE(w, 0u);
    std::this_thread::sleep_for(1s);
    Ferme();
    EXPECT_TRUE(QueDesImages(p->Sortie())) << p->Sortie().size() << " bytes, ending with "
                                           << p->Sortie().substr(p->Sortie().size() > 60 ? p->Sortie().size() - 60 : 0);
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
                         [](const ::testing::TestParamInfo<int> &info) {
                             return info.param == SIGINT ? std::string("SIGINT") : std::string("SIGTERM");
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
    SDL_Window *w = SDL_CreateWindow("", 0, 0, 510, 510, SDL_WINDOW_SHOWN);
    if (SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE) ==
        nullptr)
        e.renderer = SDL_GetError();
    SDL_RenderCopy(nullptr, nullptr, nullptr, nullptr);
    e.copie = SDL_GetError();
    SDL_DestroyWindow(w);
    SDL_Quit();
    SDL_setenv("SDL_VIDEODRIVER", "", 1);
    return e;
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
    p->Signale(SIGTERM);
    ASSERT_TRUE(p->AttendsFin(1s));
    EXPECT_TRUE(WIFSIGNALED(p->Statut()));

    const std::string debut = e.init + e.renderer + (c.fenetre ? "" : "hein ?!");
    const std::string sortie = p->Sortie();
    ASSERT_EQ(sortie.substr(0, debut.size()), debut);
    const std::string image = TraceImage(e.copie);
    std::size_t pos = debut.size(), images = 0;
    while (sortie.compare(pos, image.size(), image) == 0)
    {
        pos += image.size();
        ++images;
    }
    EXPECT_GE(images, 20u);
    EXPECT_EQ(sortie.substr(pos), image.substr(0, sortie.size() - pos)) << "only a cut last frame may follow";
}

INSTANTIATE_TEST_SUITE_P(Drivers, FailureTest,
                         ::testing::Values(CasPilote{"no-such-driver", false}, CasPilote{"dummy", true}),
                         [](const ::testing::TestParamInfo<CasPilote> &info) {
                             return info.param.fenetre ? std::string("DummyDriver") : std::string("MissingDriver");
                         });

TEST_F(E2eTest, ColoursShowPixelExact)
{
    ASSERT_NO_FATAL_FAILURE(Demarre(GRILLE_COULEURS_EXE));
    const Image img = x.Capture(w);
    img.EcrisPpm("colour-grid.ppm");
    const Grille attendu = GrilleCouleurs();
    ASSERT_EQ(img.largeur, 510);
    ASSERT_EQ(img.hauteur, 510);
    for (int j = 0; j < 510; ++j)
        for (int i = 0; i < 510; ++i)
        {
            const std::uint8_t *px = img.Pixel(i, j);
            const Pixel &a = attendu[j][i];
            ASSERT_TRUE(px[0] == a.Rouge && px[1] == a.Vert && px[2] == a.Bleu)
                << "pixel (" << i << ", " << j << ") is " << int(px[0]) << "," << int(px[1]) << "," << int(px[2])
                << ", expected " << int(a.Rouge) << "," << int(a.Vert) << "," << int(a.Bleu);
        }
    Ferme();
}

// Minor page faults and resident pages of a process, from /proc.
void Memoire(pid_t pid, unsigned long &defauts, unsigned long &residentes)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string ligne;
    std::getline(stat, ligne);
    std::istringstream champs(ligne.substr(ligne.rfind(')') + 2));
    std::string champ;
    for (int i = 3; i <= 10; ++i) // fields 3 to 10; the tenth is minflt
        champs >> champ;
    defauts = std::stoul(champ);
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    unsigned long taille = 0;
    statm >> taille >> residentes;
}

TEST_F(E2eTest, MemoryStaysFlatOverThousandsOfFrames)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator stands in for the C library's here";
#endif
    ASSERT_NO_FATAL_FAILURE(Demarre());
    ASSERT_TRUE(p->AttendsImages(300, 30s)); // past start-up
    unsigned long defauts0, pages0, defauts1, pages1;
    const std::size_t images0 = p->Images();
    Memoire(p->Pid(), defauts0, pages0);
    ASSERT_TRUE(p->AttendsImages(images0 + 2000, 90s));
    const std::size_t images1 = p->Images();
    Memoire(p->Pid(), defauts1, pages1);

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
