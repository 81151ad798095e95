// The Windows build, run under wine on a private X server and checked as on Linux:
// window, picture, trace, function keys and the user's way out (Alt+F4); and a game
// cross-built against the .zip. TAMSEL_WINDOWS_EXE names the tamsel.exe to run,
// TAMSEL_WINDOWS_JEU the game's .exe; without them there is nothing to check.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "processus.h"
#include "serveur_x.h"
#include "trace.h"

namespace
{

using namespace std::chrono_literals;

class WindowsTest : public ::testing::Test
{
protected:
    void SetUp() override { Demarre("TAMSEL_WINDOWS_EXE"); }

    // Starts the .exe that the variable names, and waits for its window of that title.
    void Demarre(const char *variable, const char *titre = "Tamsel Alpha :3")
    {
        const char *exe = std::getenv(variable);
        if (exe == nullptr)
            GTEST_SKIP() << variable << " names no Windows build";
        // Buffered output, as the Windows C runtime keeps it when writing to a pipe.
        p = std::make_unique<Processus>(
            std::vector<std::string>{"wine", exe},
            std::map<std::string, std::string>{{"DISPLAY", x.Nom()}, {"WINEDEBUG", "-all"}});
        w = x.AttendsFenetre(titre, DELAI_ATTENTE);
        ASSERT_NE(w, 0u) << "no window; output: " << p->Sortie().substr(0, 300) << p->Erreurs().substr(0, 2000);
        std::this_thread::sleep_for(1s); // past the first frames
    }

    // Alt+F4, as a Windows user closes a window; wine takes a few seconds to exit. The
    // program's trace is whole; a game with its trace off has written nothing.
    void Ferme(bool trace = true)
    {
        x.Touche(w, "F4", "Alt_L");
        ASSERT_TRUE(p->AttendsFin(DELAI_ATTENTE)) << "still running after Alt+F4";
        ASSERT_TRUE(WIFEXITED(p->Statut()));
        EXPECT_EQ(WEXITSTATUS(p->Statut()), 0);
        if (trace)
            EXPECT_TRUE(QueDesImages(p->Sortie())) << p->Sortie().size() << " bytes: " << p->Sortie().substr(0, 300);
        else
            EXPECT_EQ(p->Sortie(), "");
    }

    ServeurX x;
    std::unique_ptr<Processus> p;
    Window w = 0;
};

TEST_F(WindowsTest, WindowIsCentredTitledWhiteAndClosesWithAltF4)
{
    EXPECT_TRUE(CentreeEtBlanche(x, w));
    Ferme();
}

// The rate as the screen shows it: the Windows C runtime holds the trace back in its
// buffer, so it cannot be read live from the output.
TEST_F(WindowsTest, FunctionKeysMoveTheFrameRate)
{
    // Under wine the program, wine's own processes and the X server share the machine: on a
    // loaded 2-core one the start is held only to running well above the 10 the keys bring,
    // and measured once wine's services, which start beside the program, have had a second
    // (seen at 22.5 frames a second, two CPU hogs on the two cores, measured at once).
    std::this_thread::sleep_for(1s);
    const double depart = x.ImagesParSeconde(w, 3s);
    EXPECT_GT(depart, 20.0);
    EXPECT_LT(depart, 66.0);
    for (int i = 0; i < 5; ++i)
    {
        x.Touche(w, "F4");
        std::this_thread::sleep_for(30ms);
    }
    std::this_thread::sleep_for(500ms);
    EXPECT_NEAR(x.ImagesParSeconde(w, 3s), 10.0, 1.5) << "five F4 presses from 60";
    Ferme();
}

// The program's manifest declares per-monitor DPI awareness; at 144 dpi (150 %) its window
// is 510 of the screen's own pixels, not stretched.
TEST(WindowsManifestTest, ProgramDeclaresPerMonitorDpiAwareness)
{
    const char *exe = std::getenv("TAMSEL_WINDOWS_EXE");
    if (exe == nullptr)
        GTEST_SKIP() << "TAMSEL_WINDOWS_EXE names no Windows build";
    std::ifstream f(exe, std::ios::binary);
    const std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_NE(octets.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2"),
              std::string::npos);
}

class WindowsDpiTest : public WindowsTest
{
protected:
    // wine's screen at 144 dots an inch for this test only.
    void SetUp() override
    {
        Reg({"add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d", "144", "/f"});
        WindowsTest::SetUp();
    }
    void TearDown() override { Reg({"delete", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/f"}); }

    void Reg(std::vector<std::string> arguments)
    {
        if (std::getenv("TAMSEL_WINDOWS_EXE") == nullptr)
            return;
        arguments.insert(arguments.begin(), {"wine", "reg"});
        Processus reg(arguments, {{"WINEDEBUG", "-all"}});
        ASSERT_TRUE(reg.AttendsFin(DELAI_ATTENTE));
    }
};

TEST_F(WindowsDpiTest, WindowIsItsOwnPixelsAt144Dpi)
{
    int fx = 0, fy = 0, l = 0, h = 0;
    x.Geometrie(w, fx, fy, l, h);
    EXPECT_EQ(l, 510);
    EXPECT_EQ(h, 510);
    EXPECT_TRUE(CentreeEtBlanche(x, w));
    Ferme();
}

class WindowsJeuTest : public WindowsTest
{
protected:
    void SetUp() override { Demarre("TAMSEL_WINDOWS_JEU", "Balle"); }
};

// The ball example, built against the unpacked .zip: its window titled, its ball drawn,
// nothing on its standard output.
TEST_F(WindowsJeuTest, GameBuiltAgainstTheZipShowsItsBallAndClosesWithAltF4)
{
    int rouges = 0;
    EXPECT_TRUE(AttendsImageQui(x, w,
                                [&](const Image &image) {
                                    rouges = 0;
                                    for (int y = 0; y < image.hauteur; ++y)
                                        for (int i = 0; i < image.largeur; ++i)
                                            rouges += image.Point(i, y)[0] == 230 && image.Point(i, y)[1] == 40 ? 1 : 0;
                                    return rouges > 600;
                                }))
        << "the red ball, about 700 pixels at scale 1: " << rouges;
    Ferme(false);
}

} // namespace
