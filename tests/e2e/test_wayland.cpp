// The real program on a real Wayland compositor: weston, nested in the test's own X
// server, where the program's window is drawn, decorated and closed as on a desktop.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "e2e.h"
#include "motif.h"
#include "weston.h"

using namespace tamsel;

namespace
{

using namespace std::chrono_literals;

class WaylandTest : public E2eTest
{
protected:
    // The program as a Wayland client; WAYLAND_DEBUG logs its requests to standard error.
    void DemarreSurWayland(const char *renderer = nullptr)
    {
        std::map<std::string, std::string> env = weston.Environnement();
        if (renderer != nullptr)
            env["SDL_RENDER_DRIVER"] = renderer;
        env["SDL_VIDEODRIVER"] = "wayland";
        env["WAYLAND_DEBUG"] = "client";
#if defined(TAMSEL_ASAN)
        env["LSAN_OPTIONS"] = "suppressions=" TAMSEL_LSAN_WAYLAND ":print_suppressions=0";
#endif
        p = Lance(TAMSEL_EXE, true, env);
        ASSERT_TRUE(p->AttendsImages(10, DELAI_ATTENTE)) << p->Sortie().substr(0, 300) << "\n"
                                                         << p->Erreurs().substr(0, 2000);
    }

    Weston weston{x};
};

// Standard error less WAYLAND_DEBUG's log of requests and events (lines "[time] …").
std::string SansJournalWayland(const std::string &erreurs)
{
    std::string reste;
    std::size_t debut = 0;
    while (debut < erreurs.size())
    {
        std::size_t fin = erreurs.find('\n', debut);
        fin = fin == std::string::npos ? erreurs.size() : fin + 1;
        if (erreurs[debut] != '[')
            reste.append(erreurs, debut, fin - debut);
        debut = fin;
    }
    return reste;
}

// weston's panel along the top of its desktop, which takes the pointer's clicks there and
// shows over what lies under it; the title bar libdecor draws above the picture.
constexpr int HAUTEUR_PANNEAU = 32;
constexpr int HAUTEUR_BARRE = 24;

// The top-left corner of the program's white 510 x 510 picture on weston's desktop.
bool TrouveImageBlanche(const Image &bureau, int &gauche, int &haut)
{
    const auto blanc = [&](int px, int py) {
        const std::uint8_t *c = bureau.Point(px, py);
        return c[0] == 255 && c[1] == 255 && c[2] == 255;
    };
    for (int y = 0; y + 510 <= bureau.hauteur; ++y)
        for (int x0 = 0, suite = 0; x0 < bureau.largeur; ++x0)
        {
            suite = blanc(x0, y) ? suite + 1 : 0;
            if (suite == 500 && blanc(x0 - 499, y + 509))
            {
                gauche = x0 - 499;
                haut = y;
                return true;
            }
        }
    return false;
}

// The title bar above the picture: uniform across its left part, where no text or button
// sits, and of a colour neither of the white picture nor of the desktop beside the window.
::testing::AssertionResult BarreDeTitre(const Image &bureau, int gauche, int haut)
{
    const auto egal = [](const std::uint8_t *a, const std::uint8_t *b) {
        return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
    };
    const std::uint8_t blanc[3] = {255, 255, 255};
    const std::uint8_t *barre = bureau.Point(gauche + 10, haut - 12);
    if (egal(barre, blanc))
        return ::testing::AssertionFailure() << "white above the picture: no title bar";
    for (int y = haut - HAUTEUR_BARRE + 4; y <= haut - 4; ++y)
        for (int px = gauche + 10; px < gauche + 120; ++px)
            if (!egal(bureau.Point(px, y), barre))
                return ::testing::AssertionFailure() << "the title bar is not uniform at (" << px << ", " << y << ")";
    // The desktop beside the window, on whichever side has room for it.
    const int cote = gauche >= 40 ? gauche - 40 : gauche + 510 + 10;
    for (int y = haut - HAUTEUR_BARRE + 4; y <= haut - 4; ++y)
        for (int px = cote; px < cote + 30 && px < bureau.largeur; ++px)
            if (egal(bureau.Point(px, y), barre))
                return ::testing::AssertionFailure()
                       << "the desktop at (" << px << ", " << y << ") has the title bar's colour";
    return ::testing::AssertionSuccess();
}

// Polls the desktop until the white picture shows; false if it did not within DELAI_ATTENTE.
bool AttendsImageBlanche(ServeurX &x, const Weston &weston, int &gauche, int &haut)
{
    const auto fin = std::chrono::steady_clock::now() + DELAI_ATTENTE;
    while (!TrouveImageBlanche(x.Capture(weston.FenetreX()), gauche, haut))
    {
        if (std::chrono::steady_clock::now() > fin)
            return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

TEST_F(WaylandTest, TitledWindowReachesFramesAndClosesFromItsDecoration)
{
    ASSERT_NO_FATAL_FAILURE(DemarreSurWayland());

    const std::string requetes = p->Erreurs();
    const std::string titre = "set_title(\"" + TITRE + "\")";
    EXPECT_NE(requetes.find(titre), std::string::npos) << "the window is never titled \"" << TITRE << "\"";
    EXPECT_GT(requetes.rfind(titre), requetes.rfind("set_title(\" If you see this")) << "titled last by the program";

    // weston places the window at random below its panel, the title bar above the picture
    // maybe partly under the panel: then the window is first moved down as a user would,
    // dragged with the Super key held.
    int gauche = 0, haut = 0;
    ASSERT_TRUE(AttendsImageBlanche(x, weston, gauche, haut)) << "no white window on the desktop";
    if (haut - HAUTEUR_BARRE < HAUTEUR_PANNEAU)
    {
        x.Glisse(weston.FenetreX(), gauche + 255, haut + 255, gauche + 255, haut + 255 + 100, "Super_L");
        std::this_thread::sleep_for(500ms); // drawn where it was dropped
        ASSERT_TRUE(AttendsImageBlanche(x, weston, gauche, haut)) << "no white window after the move";
    }

    // The title bar above the picture, with the close button at its right end.
    const Image bureau = x.Capture(weston.FenetreX());
    const bool barre = haut - HAUTEUR_BARRE >= HAUTEUR_PANNEAU && BarreDeTitre(bureau, gauche, haut);
    if (!barre)
        bureau.EcritPpm("wayland-desktop.ppm"); // for a person to look at, in the tests' build folder
    ASSERT_GE(haut - HAUTEUR_BARRE, HAUTEUR_PANNEAU) << "the title bar is under the panel";
    EXPECT_TRUE(BarreDeTitre(bureau, gauche, haut));

    x.Clique(weston.FenetreX(), gauche + 510 - 16, haut - 12);
    ASSERT_TRUE(p->AttendsFin(DELAI_ATTENTE)) << "still running after a click on the close button";
    ASSERT_TRUE(WIFEXITED(p->Statut()));
    EXPECT_EQ(WEXITSTATUS(p->Statut()), 0) << SansJournalWayland(p->Erreurs()).substr(0, 3000);
    EXPECT_TRUE(QueDesImages(p->Sortie())) << p->Sortie().substr(0, 300);
}

// A renderer the user names on Wayland draws there as the program's own choice does.
TEST_F(WaylandTest, NamedRendererDrawsWhiteFrames)
{
    ASSERT_NO_FATAL_FAILURE(DemarreSurWayland("opengles2"));
    int gauche = 0, haut = 0;
    EXPECT_TRUE(AttendsImageBlanche(x, weston, gauche, haut)) << "no white window on the desktop";
    EXPECT_TRUE(QueDesImages(p->Sortie().substr(0, TraceImage().size() * 10))) << p->Sortie().substr(0, 300);
    p->Signale(SIGTERM);
    EXPECT_TRUE(p->AttendsFin(DELAI_ATTENTE));
}

TEST_F(WaylandTest, LostCompositorEndsTheProgramWithAMessage)
{
    ASSERT_NO_FATAL_FAILURE(DemarreSurWayland());
    weston.Tue();
    ASSERT_TRUE(p->AttendsFin(DELAI_ATTENTE))
        << "still running " << DELAI_ATTENTE.count() << " ms after the compositor went away";
    ASSERT_TRUE(WIFEXITED(p->Statut()));
    EXPECT_EQ(WEXITSTATUS(p->Statut()), 1);
    EXPECT_NE(p->Erreurs().find("Wayland display connection lost"), std::string::npos)
        << p->Erreurs().substr(p->Erreurs().size() > 500 ? p->Erreurs().size() - 500 : 0);
    const std::string sortie = p->Sortie();
    EXPECT_TRUE(QueDesImages(sortie)) << "the trace ends on a whole frame";
}

} // namespace

namespace
{

// An output at scale 2: a game's window keeps its size in the compositor's units and its
// picture is drawn at the output's own pixels, each grid pixel an exact 2 x 2 block of them.
class WaylandEchelleTest : public ::testing::Test
{
protected:
    ServeurX x{OptionsX{1800, 1700, {}}};
    Weston weston{x, 2};
};

bool Egal(const Image &image, int x, int y, Pixel p)
{
    const std::uint8_t *c = image.Point(x, y);
    return c[0] == p.Rouge && c[1] == p.Vert && c[2] == p.Bleu;
}

TEST_F(WaylandEchelleTest, GamePictureAtTheOutputsOwnPixels)
{
    std::map<std::string, std::string> env = weston.Environnement();
    env["SDL_VIDEODRIVER"] = "wayland";
#if defined(TAMSEL_ASAN)
    env["LSAN_OPTIONS"] = "suppressions=" TAMSEL_LSAN_WAYLAND ":print_suppressions=0";
#endif
    Processus p({REGLAGES_EXE, "--sans-trace"}, env);
    // weston's pointer, and its shadow, in a corner of its desktop away from the window.
    x.Pointe(weston.FenetreX(), 2 * Weston::LARGEUR - 4, 2 * Weston::HAUTEUR - 4);
    // The picture's top-left corner on weston's desktop: the pattern's first pixel as a 2 x 2
    // block, the next ones beside and below it; then the whole picture, until it shows.
    Image attendue(1020, 1020), obtenue(1020, 1020);
    for (int y = 0; y < 1020; ++y)
        for (int c = 0; c < 1020; ++c)
        {
            const Pixel m = Motif(c / 2, y / 2);
            std::uint8_t *q = attendue.Point(c, y);
            q[0] = m.Rouge;
            q[1] = m.Vert;
            q[2] = m.Bleu;
        }
    bool trouvee = false;
    const auto fin = std::chrono::steady_clock::now() + DELAI_ATTENTE;
    while (!(trouvee && obtenue.rgb == attendue.rgb) && std::chrono::steady_clock::now() < fin)
    {
        std::this_thread::sleep_for(200ms);
        const Image bureau = x.Capture(weston.FenetreX());
        trouvee = false;
        int gauche = 0, haut = 0;
        for (int y = 0; y + 1020 <= bureau.hauteur && !trouvee; ++y)
            for (int x0 = 0; x0 + 1020 <= bureau.largeur && !trouvee; ++x0)
                if (Egal(bureau, x0, y, Motif(0, 0)) && Egal(bureau, x0 + 1, y + 1, Motif(0, 0)) &&
                    Egal(bureau, x0 + 2, y, Motif(1, 0)) && Egal(bureau, x0 + 1, y + 2, Motif(0, 1)))
                {
                    trouvee = true;
                    gauche = x0;
                    haut = y;
                }
        if (trouvee)
            for (int y = 0; y < 1020; ++y)
                std::copy_n(bureau.Point(gauche, haut + y), 1020 * 3, obtenue.Point(0, y));
    }
    ASSERT_TRUE(trouvee) << "no picture at scale 2 on the desktop; " << p.Sortie().substr(0, 300) << p.Erreurs();
    EXPECT_TRUE(MemesPixels(obtenue, attendue));
}

} // namespace
