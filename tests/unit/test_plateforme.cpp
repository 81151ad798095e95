/*
 * Checks the decisions made for the machine the program runs on: the renderer, whether an X
 * display is remote, the process's environment, the window's scale and the text of its title. The
 * tests are driven by tables: a row holds the input and the expected answer, and a parameterised
 * test hands it to one function of the interne namespace. Most rows need no screen, since the
 * facts about the machine are passed in as plain values. The tests of the process settings and of
 * the real renderer do change environment variables, so the order of setting, calling, reading and
 * unsetting matters there.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "plateforme/echelle.h"
#include "plateforme/processus.h"
#include "plateforme/rendu.h"
#include "plateforme/titre.h"
#include "plateforme/x11.h"
#include "sonde.h"
#include "texte/utf8.h"

using namespace tamsel;

namespace
{

using interne::Rendu;

// One machine as the choice sees it. In the rows below, situation lists in order whether the user
// named a renderer, SDL's video driver, whether X11 offers direct rendering, and whether the
// display is remote.
struct CasRendu
{
    // Becomes the end of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char *nom;
    interne::Situation situation;
    Rendu attendu;
};

class RenduTest : public ::testing::TestWithParam<CasRendu>
{
};

TEST_P(RenduTest, ChoosesTheRendererForTheMachine)
{
    EXPECT_EQ(interne::ChoisitRendu(GetParam().situation), GetParam().attendu);
}

// A renderer named by the user wins in all the situations tried, even remote X11 or a browser.
// Otherwise x11 is accelerated only with direct rendering on a local display: {false, "x11", true,
// true} still gives Logiciel. Wayland, KMSDRM, Windows and macOS are accelerated though their
// direct rendering flag is false, so that flag must not be read as a general one. A null driver
// name is a valid input and gives Accelere.
INSTANTIATE_TEST_SUITE_P(
    Situations, RenduTest,
    ::testing::Values(CasRendu{"NamedByTheUserOnX11WithoutDri", {true, "x11", false, false}, Rendu::Demande},
                      CasRendu{"NamedByTheUserOnOffscreen", {true, "offscreen", false, false}, Rendu::Demande},
                      CasRendu{"X11WithDirectRendering", {false, "x11", true, false}, Rendu::Accelere},
                      CasRendu{"X11WithoutDirectRendering", {false, "x11", false, false}, Rendu::Logiciel},
                      CasRendu{"RemoteX11OfferingDirectRendering", {false, "x11", true, true}, Rendu::Logiciel},
                      CasRendu{"NamedByTheUserOnRemoteX11", {true, "x11", true, true}, Rendu::Demande},
                      CasRendu{"Wayland", {false, "wayland", false, false}, Rendu::Accelere},
                      CasRendu{"Kmsdrm", {false, "KMSDRM", false, false}, Rendu::Accelere},
                      CasRendu{"Windows", {false, "windows", false, false}, Rendu::Accelere},
                      CasRendu{"MacOs", {false, "cocoa", false, false}, Rendu::Accelere},
                      CasRendu{"Offscreen", {false, "offscreen", false, false}, Rendu::Logiciel},
                      CasRendu{"Dummy", {false, "dummy", false, false}, Rendu::Logiciel},
                      CasRendu{"Evdev", {false, "evdev", false, false}, Rendu::Logiciel},
                      CasRendu{"Browser", {false, "emscripten", false, false}, Rendu::Logiciel},
                      CasRendu{"NamedByTheUserInABrowser", {true, "emscripten", false, false}, Rendu::Demande},
                      CasRendu{"NoDriver", {false, nullptr, false, false}, Rendu::Accelere}),
    [](const ::testing::TestParamInfo<CasRendu> &cas) { return std::string(cas.param.nom); });

// DISPLAY values: a host part means a server elsewhere (or forwarded over the network).
class AffichageTest : public ::testing::TestWithParam<std::pair<const char *, bool>>
{
};

TEST_P(AffichageTest, TellsRemoteDisplaysFromLocalOnes)
{
    // A null pointer stands for DISPLAY being unset, and the failure message spells that out.
    EXPECT_EQ(interne::x11::AffichageDistant(GetParam().first), GetParam().second)
        << (GetParam().first == nullptr ? "(unset)" : GetParam().first);
}

// A colon alone does not make a display remote, nor does text before it: "unix:0" and a socket
// path such as "/tmp/launch-x/org.xquartz:0" are local. "localhost:10.0" counts as remote because
// ssh forwards X11 under such names, and so does the loopback address "[::1]:0". Null and the
// empty string are local. The rows have no name of their own, so GoogleTest numbers them.
INSTANTIATE_TEST_SUITE_P(Displays, AffichageTest,
                         ::testing::Values(std::make_pair(":0", false), std::make_pair(":1.0", false),
                                           std::make_pair("unix:0", false),
                                           std::make_pair("/tmp/launch-x/org.xquartz:0", false),
                                           std::make_pair(nullptr, false), std::make_pair("", false),
                                           std::make_pair("localhost:10.0", true), std::make_pair("host:0", true),
                                           std::make_pair("192.168.1.2:0", true), std::make_pair("[::1]:0", true)));

struct CasVersion
{
    const char *nom;
    SDL_version version;
    // True where SDL itself is expected to fall back to a headless driver when there is no
    // display.
    bool repli;
};

class VersionTest : public ::testing::TestWithParam<CasVersion>
{
};

TEST_P(VersionTest, OnlySdl2ProperFallsBackToAHeadlessDriver)
{
    EXPECT_EQ(interne::RepliAutomatiqueSansAffichage(GetParam().version), GetParam().repli);
}

// The rows differ by patch level within 2.32: 10 is still SDL 2 proper, while 50 and 74 are
// sdl2-compat, which runs on SDL 3. A test on major and minor alone would not tell them apart.
INSTANTIATE_TEST_SUITE_P(Versions, VersionTest,
                         ::testing::Values(CasVersion{"Sdl2_26_5", {2, 26, 5}, true},
                                           CasVersion{"Sdl2_32_4", {2, 32, 4}, true},
                                           CasVersion{"Sdl2_32_10", {2, 32, 10}, true},
                                           CasVersion{"Sdl2Compat2_32_50", {2, 32, 50}, false},
                                           CasVersion{"Sdl2Compat2_32_74", {2, 32, 74}, false}),
                         [](const ::testing::TestParamInfo<CasVersion> &cas) { return std::string(cas.param.nom); });

// The process settings leave alone what the user set, and fill in what they did not.
// The variables the set-up gives the process where the user set none, and leaves alone
// where they did: Mesa's rasteriser threads, and an empty Compose table.
struct Variable
{
    const char *nom;
    // What the variable must hold after PrepareProcessus when it was unset before.
    const char *valeur_du_programme;
};

class PrepareProcessusTest : public ::testing::TestWithParam<Variable>
{
};

// Runs PrepareProcessus twice in one process, first with a value of the user's and then with none.
// The second half passes only if the function looks at the environment at each call, rather than
// doing its work once.
TEST_P(PrepareProcessusTest, SetsTheVariableOnlyWhereTheUserSetNone)
{
    const Variable v = GetParam();
    setenv(v.nom, "choisi", 1);
    interne::PrepareProcessus();
    EXPECT_STREQ(std::getenv(v.nom), "choisi");
    unsetenv(v.nom);
    interne::PrepareProcessus();
    EXPECT_STREQ(std::getenv(v.nom), v.valeur_du_programme);
}

// The variables' names serve as test names too, which works because they hold only capitals and
// underscores.
INSTANTIATE_TEST_SUITE_P(Variables, PrepareProcessusTest,
                         ::testing::Values(Variable{"LP_NUM_THREADS", "0"}, Variable{"XCOMPOSEFILE", "/dev/null"}),
                         [](const auto &variable) { return std::string(variable.param.nom); });

#ifdef __linux__
// D-Bus's autolaunch is turned off only where no session bus can be found: none named, none
// at $XDG_RUNTIME_DIR/bus. A bus the user has stays theirs.
struct CasBus
{
    const char *nom;
    const char *adresse;  // DBUS_SESSION_BUS_ADDRESS before, nullptr for unset
    bool socket;          // a socket at $XDG_RUNTIME_DIR/bus
    const char *attendue; // after; nullptr for unset
};

class BusTest : public ::testing::TestWithParam<CasBus>
{
};

// Builds a session of its own: a new directory becomes XDG_RUNTIME_DIR, so that a bus of the
// machine running the test cannot be found there and change the answer. The address is then set or
// unset from the row, PrepareProcessus runs, and the address is read back.
TEST_P(BusTest, AutolaunchOffOnlyWhereNoBusCanBeFound)
{
    const CasBus &c = GetParam();
    // mkdtemp writes the directory's name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char modele[] = "/tmp/tamsel-bus-XXXXXX";
    ASSERT_NE(mkdtemp(modele), nullptr);
    const std::string dossier = modele, bus = dossier + "/bus";
    // An ordinary empty file takes the socket's place, so the row "BusAtItsPlace" passes only
    // while the function is content with something existing at that path. Checking for a real
    // socket would need a real one here.
    if (c.socket)
        std::fclose(std::fopen(bus.c_str(), "w"));
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    // The value is copied before setenv, which may invalidate the pointer getenv returned.
    // Afterwards that pointer serves only to tell whether the variable was set.
    const std::string runtime_avant = runtime != nullptr ? runtime : "";
    setenv("XDG_RUNTIME_DIR", dossier.c_str(), 1);
    if (c.adresse != nullptr)
        setenv("DBUS_SESSION_BUS_ADDRESS", c.adresse, 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    interne::PrepareProcessus();
    const char *apres = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Unset and empty are different results here: a null pointer is expected for the first, a
    // string of no characters for the second.
    if (c.attendue == nullptr)
        EXPECT_EQ(apres, nullptr) << apres;
    else
        EXPECT_STREQ(apres, c.attendue);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (runtime != nullptr)
        setenv("XDG_RUNTIME_DIR", runtime_avant.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
    // The file goes first, since rmdir removes only an empty directory. Where the row made no
    // file, this call fails and its result is ignored.
    std::remove(bus.c_str());
    rmdir(dossier.c_str());
}

// "disabled:" is expected only when the address is unset and nothing lies at the bus's path. An
// address set to the empty string counts as the user's choice and stays empty.
INSTANTIATE_TEST_SUITE_P(
    Sessions, BusTest,
    ::testing::Values(CasBus{"NoBus", nullptr, false, "disabled:"}, CasBus{"BusAtItsPlace", nullptr, true, nullptr},
                      CasBus{"BusNamed", "unix:path=/run/user/1000/bus", false, "unix:path=/run/user/1000/bus"},
                      CasBus{"BusNamedEmpty", "", false, ""}),
    [](const auto &cas) { return std::string(cas.param.nom); });
#endif

// The headless driver gets the software renderer whether SDL_RENDER_DRIVER is unset or
// empty (which names none), and the choice leaves no hint behind.
class RendererTest : public SdlHorsEcran, public ::testing::WithParamInterface<const char *>
{
};

// The fixture already derives from a test class, so it takes its parameter through
// WithParamInterface; TestWithParam would bring in a second test base.
TEST_P(RendererTest, HeadlessDriverDrawsInSoftwareLeavingNoHintBehind)
{
    const char *valeur = GetParam();
    if (valeur != nullptr)
        setenv("SDL_RENDER_DRIVER", valeur, 1);
    SDL_Window *fenetre = SDL_CreateWindow("", 0, 0, 510, 510, SDL_WINDOW_SHOWN);
    ASSERT_NE(fenetre, nullptr) << SDL_GetError();
    // Acceleration and vsync are asked for on purpose: the software renderer must come out
    // although the flags call for another.
    const Uint32 drapeaux = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
    SDL_Renderer *renderer = interne::CreeRenderer(fenetre, drapeaux);
    // Unset before the hints are read, because SDL_GetHint also answers from the environment
    // variable of the same name: in the empty case it would give "" instead of null. It also comes
    // before the assertion, which leaves the test when it fails.
    unsetenv("SDL_RENDER_DRIVER");
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    EXPECT_STREQ(info.name, "software");
    EXPECT_EQ(SDL_GetHint(SDL_HINT_RENDER_DRIVER), nullptr);
    EXPECT_EQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), nullptr);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(fenetre);
}

INSTANTIATE_TEST_SUITE_P(RenderDriver, RendererTest, ::testing::Values(nullptr, ""),
                         [](const ::testing::TestParamInfo<const char *> &cas) {
                             // Neither a null pointer nor an empty string can name a test, hence
                             // the two words.
                             return std::string(cas.param == nullptr ? "Unset" : "Empty");
                         });

} // namespace

namespace
{

// The largest whole scale whose window and frame fit the usable area; 0 where even 1 does
// not, the picture then shown shrunk.
struct CasTient
{
    unsigned largeur, hauteur; // the picture's
    SDL_Rect utile;
    // The frame's thickness on each side, in the order SDL_GetWindowBordersSize gives them: top,
    // left, bottom, right.
    int haut, gauche, bas, droite;
    unsigned echelle;
};

class TientTest : public ::testing::TestWithParam<CasTient>
{
};

// The frame is taken off once, not multiplied by the scale, and the tighter direction decides. For
// 510 by 510 on 3840 by 2160 with a frame of 22, 1, 1, 1, the width leaves 3838 / 510 = 7 and the
// height 2137 / 510 = 4, so the answer is 4.
TEST_P(TientTest, LargestWholeScaleWithItsFrame)
{
    const CasTient &c = GetParam();
    EXPECT_EQ(interne::Echelle::QuiTient(c.largeur, c.hauteur, c.utile, c.haut, c.gauche, c.bas, c.droite), c.echelle);
}

// In the row whose area starts at y = 40, the height of 1040 is already the usable one: 1040 - 20
// = 1020 gives 2, whereas taking off the 40 as well would give 1. An empty area gives 0 rather
// than failing.
INSTANTIATE_TEST_SUITE_P(
    Screens, TientTest,
    ::testing::Values(
        CasTient{510, 510, {0, 0, 3840, 2160}, 22, 1, 1, 1, 4}, CasTient{510, 510, {0, 0, 1920, 1080}, 0, 0, 0, 0, 2},
        CasTient{510, 510, {0, 0, 1920, 1080}, 61, 0, 0, 0, 1}, CasTient{510, 510, {0, 40, 1920, 1040}, 19, 1, 1, 1, 2},
        CasTient{510, 510, {0, 0, 800, 480}, 22, 1, 1, 1, 0}, CasTient{510, 510, {0, 0, 0, 0}, 0, 0, 0, 0, 0},
        // exactly what the frame leaves, and a pixel less each way
        CasTient{510, 510, {0, 0, 512, 533}, 22, 1, 1, 1, 1}, CasTient{510, 510, {0, 0, 511, 533}, 22, 1, 1, 1, 0},
        CasTient{510, 510, {0, 0, 512, 532}, 22, 1, 1, 1, 0}, CasTient{510, 510, {0, 0, 1022, 1043}, 22, 1, 1, 1, 2},
        CasTient{510, 510, {0, 0, 1021, 1043}, 22, 1, 1, 1, 1}, CasTient{510, 510, {0, 0, 1022, 1042}, 22, 1, 1, 1, 1},
        // 8 would need 1282 pixels of width with the frame's sides
        CasTient{160, 120, {0, 0, 1280, 1024}, 20, 1, 1, 1, 7}, CasTient{320, 180, {0, 0, 3840, 2160}, 22, 1, 1, 1, 11},
        CasTient{4000, 10, {0, 0, 1280, 1024}, 20, 1, 1, 1, 0}));

// The scale followed: TAMSEL_ECHELLE when usable, else the game's; never more than fits.
struct CasChoix
{
    // The scale the game asks for; 0 leaves it to the largest that fits.
    unsigned du_jeu;
    const char *variable;
    unsigned attendue;
    bool message;
};

class ChoixTest : public ::testing::TestWithParam<CasChoix>
{
};

TEST_P(ChoixTest, ThePlayerDecidesLastWithinWhatFits)
{
    const CasChoix &c = GetParam();
    // Filled beforehand, so that rows without a message prove that Choisit empties the string
    // instead of leaving it as it was.
    std::string message = "left over";
    // The 4 is the largest scale that fits, the same for the whole table.
    EXPECT_EQ(interne::Echelle::Choisit(c.du_jeu, c.variable, 4, message), c.attendue);
    EXPECT_EQ(!message.empty(), c.message) << message;
    // A message must stay on one line.
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

// "0" from the player means the largest that fits, so it turns the game's 2 into 4, while an empty
// variable counts as unset. An unusable value is reported and the game's scale kept: "99" with a
// game at 3 gives 3, not 4. "4 " is refused for its trailing space, and the number of twenty
// digits, too big for 64 bits, must not wrap round. The game's own 9 is brought down to 4, with a
// message.
INSTANTIATE_TEST_SUITE_P(Values, ChoixTest,
                         ::testing::Values(CasChoix{0, nullptr, 4, false}, CasChoix{2, nullptr, 2, false},
                                           CasChoix{0, "", 4, false}, CasChoix{0, "1", 1, false},
                                           CasChoix{2, "3", 3, false}, CasChoix{2, "0", 4, false},
                                           CasChoix{2, "abc", 2, true}, CasChoix{0, "-1", 4, true},
                                           CasChoix{3, "99", 3, true}, CasChoix{0, "4 ", 4, true},
                                           CasChoix{0, "99999999999999999999", 4, true},
                                           CasChoix{9, nullptr, 4, true}));

} // namespace

namespace
{

// What a title shows: valid UTF-8 as it stands, a U+FFFD for each byte that is not, no control
// characters, at most 255 bytes, cut where a character ends.
struct CasTitre
{
    const char *nom;
    std::string titre, nettoye;
};

class TitreNettoyeTest : public ::testing::TestWithParam<CasTitre>
{
};

TEST_P(TitreNettoyeTest, ValidUtf8WithoutControlsWithinItsLength)
{
    EXPECT_EQ(interne::TitreNettoye(GetParam().titre), GetParam().nettoye);
}

// The three bytes of U+FFFD in UTF-8, so each replacement lengthens the title by two bytes.
const std::string FFFD = "\xef\xbf\xbd";

// Replacement goes byte by byte, not by sequence: the surrogate ED A0 80 gives three U+FFFD. In
// "Latin1Bytes", E9 announces a longer sequence, yet the "l" after it is kept. Controls are
// dropped without a replacement, including DEL and the two bytes C2 85, which are U+0085. The
// literals are split there because a hexadecimal escape would otherwise swallow the "d" or "e"
// that follows.
INSTANTIATE_TEST_SUITE_P(Titles, TitreNettoyeTest,
                         ::testing::Values(CasTitre{"Empty", "", ""},
                                           CasTitre{"EmDash", "Serpent \xe2\x80\x94 niveau 1",
                                                    "Serpent \xe2\x80\x94 niveau 1"},
                                           CasTitre{"FourBytes", "\xf0\x9f\x90\x8d", "\xf0\x9f\x90\x8d"},
                                           CasTitre{"Latin1Bytes", "T\xe9l\xe9", "T" + FFFD + "l" + FFFD},
                                           CasTitre{"Overlong", "\xc0\xaf", FFFD + FFFD},
                                           CasTitre{"Surrogate", "\xed\xa0\x80", FFFD + FFFD + FFFD},
                                           CasTitre{"PastUnicode", "\xf4\x90\x80\x80", FFFD + FFFD + FFFD + FFFD},
                                           CasTitre{"CutAtTheEnd", "ab\xe2\x80", "ab" + FFFD + FFFD},
                                           CasTitre{"ReplacementCharacter", FFFD, FFFD},
                                           CasTitre{"Controls",
                                                    "a\tb\nc\x7f"
                                                    "d\xc2\x85"
                                                    "e",
                                                    "abcde"},
                                           CasTitre{"TooLong", std::string(300, 'x'), std::string(255, 'x')},
                                           CasTitre{"TooLongCutAtACharacter",
                                                    "x" +
                                                        [] {
                                                            // With the "x", 200 characters of two bytes make 401
                                                            // bytes, well past the limit.
                                                            std::string s;
                                                            for (int i = 0; i < 200; ++i)
                                                                s += "\xc3\xa9";
                                                            return s;
                                                        }(),
                                                    "x" +
                                                        [] {
                                                            // One byte for the "x" and 127 times two make
                                                            // exactly 255, so the last character kept is whole.
                                                            std::string s;
                                                            for (int i = 0; i < 127; ++i)
                                                                s += "\xc3\xa9";
                                                            return s;
                                                        }()}),
                         [](const auto &cas) { return std::string(cas.param.nom); });

} // namespace

namespace
{

// A clean title in the one-byte encodings X11 also reads (ASCII as SDL is handed it, Latin-1 in
// WM_NAME): each character that has a byte there as that byte, any other as one '?'.
struct CasOctets
{
    const char *nom;
    std::string utf8;
    // The last code point that keeps its own byte: 0x7F for ASCII, 0xFF for Latin-1.
    char32_t dernier;
    std::string octets;
};

class UnOctetTest : public ::testing::TestWithParam<CasOctets>
{
};

TEST_P(UnOctetTest, EachCharacterAsItsByteOrAQuestionMark)
{
    EXPECT_EQ(interne::UnOctetParCaractere(GetParam().utf8, GetParam().dernier), GetParam().octets);
}

INSTANTIATE_TEST_SUITE_P(Titles, UnOctetTest,
                         ::testing::Values(CasOctets{"Empty", "", 0xFF, ""},
                                           CasOctets{"AsciiAsItself", "Pong 2", 0x7F, "Pong 2"},
                                           CasOctets{"AccentInAscii", "T\xc3\xa9l\xc3\xa9", 0x7F, "T?l?"},
                                           CasOctets{"AccentInLatin1", "T\xc3\xa9l\xc3\xa9", 0xFF, "T\xe9l\xe9"},
                                           CasOctets{"PastLatin1",
                                                     "a\xc4\x80"
                                                     "b",
                                                     0xFF, "a?b"},
                                           CasOctets{"ThreeAndFourBytes", "\xe2\x80\x94\xf0\x9f\x90\x8d", 0xFF, "??"}),
                         [](const auto &cas) { return std::string(cas.param.nom); });

} // namespace
