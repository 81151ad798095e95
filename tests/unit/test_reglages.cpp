// A game's own settings: its picture size (the grid it is handed, the kit's pictures and
// goldens, its recordings, the sizes that cannot be played), its rate and its typed text.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "essai.h"
#include "fichier.h"
#include "jeu.h"
#include "plateforme/processus.h"

using namespace tamsel;

namespace
{

Reglages Taille(unsigned largeur, unsigned hauteur)
{
    Reglages reglages;
    reglages.trace = false;
    reglages.largeur = largeur;
    reglages.hauteur = hauteur;
    return reglages;
}

struct CasTaille
{
    const char *nom;
    unsigned largeur, hauteur;
    bool jouable;
};

class TailleTest : public ::testing::TestWithParam<CasTaille>
{
};

// Any size from 1 x 1 to 8192 a side is handed to the game as a grid of that size; 0 or past
// 8192 is refused before any window, in one line: Joue returns 2, the kit runs no step, Jeu
// throws.
TEST_P(TailleTest, PlayedAtItsSizeOrRefusedBeforeAnyWindow)
{
    const CasTaille &c = GetParam();
    const Reglages reglages = Taille(c.largeur, c.hauteur);
    std::vector<std::size_t> lignes, pixels;
    Essai essai(
        [&](Grille &image, const Entrees &) {
            lignes.push_back(image.size());
            pixels.push_back(image.empty() ? 0 : image.back().size());
            image.back().back() = Pixel{1, 2, 3};
        },
        reglages);
    testing::internal::CaptureStderr();
    const unsigned etapes = essai.Joue(2, [&](unsigned, const Ecran &ecran) {
        EXPECT_EQ(ecran.Largeur(), c.largeur);
        EXPECT_EQ(ecran.Hauteur(), c.hauteur);
        EXPECT_EQ(ecran.Point(static_cast<int>(c.largeur) - 1, static_cast<int>(c.hauteur) - 1), (Pixel{1, 2, 3}));
        EXPECT_EQ(ecran.Point(static_cast<int>(c.largeur), 0), (Pixel{0, 0, 0}));
        EXPECT_EQ(ecran.Octets().size(), std::size_t{c.largeur} * c.hauteur * 3);
    });
    const std::string dit_essai = testing::internal::GetCapturedStderr();
    if (c.jouable)
    {
        EXPECT_EQ(etapes, 2u);
        EXPECT_EQ(lignes, (std::vector<std::size_t>{c.hauteur, c.hauteur}));
        EXPECT_EQ(pixels, (std::vector<std::size_t>{c.largeur, c.largeur}));
        EXPECT_EQ(dit_essai, "");
        return;
    }
    const std::string attendu = "the game's picture of " + std::to_string(c.largeur) + " x " +
                                std::to_string(c.hauteur) + " pixels cannot be shown: each side is from 1 to 8192";
    EXPECT_EQ(etapes, 0u);
    EXPECT_EQ(dit_essai, "Essai::Joue: " + attendu + ": no step run\n");

    testing::internal::CaptureStderr();
    EXPECT_EQ(Joue([](Grille &, const Entrees &) { FAIL() << "no step may run"; }, reglages), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), attendu + "\n");
    EXPECT_EQ(SDL_WasInit(0), 0u) << "refused before SDL started";
    try
    {
        Jeu jeu([](Grille &, const Entrees &) {}, reglages);
        ADD_FAILURE() << "a Jeu of that size was made";
    }
    catch (const std::invalid_argument &e)
    {
        EXPECT_EQ(std::string(e.what()), attendu);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TailleTest,
                         ::testing::Values(CasTaille{"OnePixel", 1, 1, true}, CasTaille{"PixelArt", 160, 120, true},
                                           CasTaille{"WidestRow", 8192, 1, true},
                                           CasTaille{"TallestColumn", 1, 8192, true},
                                           CasTaille{"NoWidth", 0, 10, false}, CasTaille{"NoHeight", 10, 0, false},
                                           CasTaille{"Nothing", 0, 0, false}, CasTaille{"TooWide", 8193, 10, false},
                                           CasTaille{"TooTall", 10, 8193, false},
                                           CasTaille{"Huge", 4294967295u, 4294967295u, false}),
                         [](const auto &cas) { return std::string(cas.param.nom); });

// The mouse and clicks in the picture's own pixels, held to its edges.
TEST(TailleKitTest, MouseOnASmallGridIsHeldToItsEdges)
{
    std::vector<std::vector<int>> vues;
    Essai essai(
        [&](Grille &, const Entrees &e) {
            vues.push_back({e.SourisX(), e.SourisY(), e.SourisDedans() ? 1 : 0, e.ClicX(), e.ClicY()});
        },
        Taille(160, 120));
    essai.Clique(0, 159, 119);
    essai.Clique(1, 160, 120);
    essai.Deplace(2, 1000, -1000);
    ASSERT_EQ(essai.Joue(4), 4u);
    const std::vector<std::vector<int>> attendues{
        {0, 0, 0, 0, 0}, {159, 119, 1, 159, 119}, {159, 119, 0, 159, 119}, {159, 0, 0, 159, 119}};
    EXPECT_EQ(vues, attendues);
}

// A golden at the picture's size compares; one of the default size is refused, with both sizes.
TEST(TailleKitTest, GoldenAtThePicturesSize)
{
    const std::string golden = FichierDuProcessus("taille-160x120.png");
    Essai essai([](Grille &image, const Entrees &) { image[60][80] = Pixel{255, 0, 0}; }, Taille(160, 120));
    setenv("TAMSEL_MAJ", "1", 1);
    testing::internal::CaptureStderr();
    essai.Joue(1, [&](unsigned, const Ecran &ecran) { EXPECT_EQ(ecran.Ecart(golden), ""); });
    testing::internal::GetCapturedStderr();
    unsetenv("TAMSEL_MAJ");
    essai.Joue(1, [&](unsigned, const Ecran &ecran) { EXPECT_EQ(ecran.Ecart(golden), ""); });
    Essai autre([](Grille &, const Entrees &) {}, Taille(510, 510));
    autre.Joue(1, [&](unsigned, const Ecran &ecran) {
        const std::string dit = ecran.Ecart(golden);
        EXPECT_NE(dit.find(golden + " is 160 x 120, not 510 x 510"), std::string::npos) << dit;
    });
    std::remove(golden.c_str());
}

// A session recorded at 160 x 120 says its size and replays at it; a game of another size is
// told so, status 2.
TEST(TailleKitTest, RecordingCarriesThePicturesSize)
{
    const std::string fichier = FichierDuProcessus("taille.tamsel");
    const auto jeu = [](Grille &image, const Entrees &e) {
        image[e.Numero() % 120][e.Numero() % 160] = Pixel{200, 100, 50};
        if (e.Numero() == 5)
            Termine();
    };
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("TAMSEL_ENREGISTRE", fichier.c_str(), 1);
    EXPECT_EQ(Joue(jeu, Taille(160, 120)), 0);
    unsetenv("TAMSEL_ENREGISTRE");
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_TRUE(Essai(jeu, Taille(160, 120)).Rejoue(fichier));
    testing::internal::CaptureStderr();
    EXPECT_EQ(Rejoue(jeu, Taille(510, 510), fichier), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              fichier + ": recorded with a picture of 160 x 120 pixels, the game's is 510 x 510\n");
    std::remove(fichier.c_str());
}

} // namespace

namespace
{

// The rate a game starts at: its steps paced to it from the first (the kit's clock moves by
// the pacing's delays: 10 ms at 100, 9 at 110, 16 at 60), F3 and F5 moving it as from 60; a
// rate outside 10..150 is refused.
TEST(CadenceTest, GameStartsAtItsOwnRate)
{
    Reglages reglages;
    reglages.trace = false;
    reglages.cadence = 100;
    std::vector<std::vector<unsigned>> vues;
    Essai essai(
        [&](Grille &, const Entrees &e) {
            vues.push_back({e.Cadence(), static_cast<unsigned>(e.Temps())});
        },
        reglages);
    essai.Tape(1, SDL_SCANCODE_F3);
    essai.Tape(2, SDL_SCANCODE_F5);
    ASSERT_EQ(essai.Joue(4), 4u);
    EXPECT_EQ(vues, (std::vector<std::vector<unsigned>>{{100, 0}, {100, 10}, {110, 19}, {60, 35}}));

    for (const unsigned cadence : {0u, 9u, 151u})
    {
        reglages.cadence = cadence;
        testing::internal::CaptureStderr();
        EXPECT_EQ(Joue([](Grille &, const Entrees &) { FAIL() << "no step may run"; }, reglages), 2);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "the game's rate of " + std::to_string(cadence) +
                      " frames a second cannot be paced: it is from 10 to 150\n");
    }
}

} // namespace

namespace
{

// Typed text reaches the game a step after it came, whole however long, only while the game
// has text input on.
TEST(SaisieTest, TypedTextOnlyWhileTheGameAsksForIt)
{
    const std::string long_texte = "Zoë a été à Łódź 😀, puis à Tōkyō ; 0123456789";
    for (const bool au_debut : {false, true})
    {
        Reglages reglages;
        reglages.trace = false;
        reglages.texte = au_debut;
        std::vector<std::string> vus;
        Essai essai(
            [&](Grille &, const Entrees &e) {
                vus.push_back(e.Texte());
                if (e.Numero() == 2)
                    SaisieTexte(true);
                if (e.Numero() == 5)
                    SaisieTexte(false);
            },
            reglages);
        essai.Tape(1, "é");
        essai.Tape(3, long_texte);
        essai.Tape(6, "x");
        ASSERT_EQ(essai.Joue(8), 8u);
        const std::vector<std::string> attendus{"", "", au_debut ? "é" : "", "", long_texte, "", "", ""};
        EXPECT_EQ(vus, attendus) << (au_debut ? "on from the start" : "off at the start");
    }
}

} // namespace

namespace
{

// Text typed while playing is recorded, and replays as it was typed: a few characters, and
// the longest text SDL sends in one event (31 bytes, here a character of two bytes across the
// 16 bytes the shell's own text event holds).
struct CasSaisie
{
    const char *nom;
    const char *texte;
    const char *ligne; // its line in the recording
};

class SaisieEnregistreeTest : public ::testing::TestWithParam<CasSaisie>
{
};

TEST_P(SaisieEnregistreeTest, TypedTextIsRecordedAndReplayed)
{
    SDL_version version;
    SDL_GetVersion(&version);
    if (!interne::RepliAutomatiqueSansAffichage(version))
        GTEST_SKIP() << "SDL 3's SDL 2 layer crashes on a text event queued by hand, as this test types";
    const std::string fichier = FichierDuProcessus(std::string("texte-") + GetParam().nom + ".tamsel");
    Reglages reglages;
    reglages.trace = false;
    reglages.texte = true;
    bool joue = true; // the player types while the game is played, not while it is replayed
    std::vector<std::string> vus;
    const auto jeu = [&](Grille &image, const Entrees &e) {
        if (joue && e.Numero() == 1)
        {
            SDL_Event frappe{}; // as the player types, while the step's picture shows
            frappe.type = SDL_TEXTINPUT;
            std::strcpy(frappe.text.text, GetParam().texte);
            SDL_PushEvent(&frappe);
        }
        vus.push_back(e.Texte());
        image[0][e.Texte().size()] = Pixel{255, 255, 255};
        if (e.Numero() == 4)
            Termine();
    };
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("TAMSEL_ENREGISTRE", fichier.c_str(), 1);
    EXPECT_EQ(Joue(jeu, reglages), 0);
    unsetenv("TAMSEL_ENREGISTRE");
    unsetenv("SDL_VIDEODRIVER");
    const std::vector<std::string> attendus{"", "", GetParam().texte, "", ""};
    EXPECT_EQ(vus, attendus);
    joue = false;
    vus.clear();
    std::ifstream lu(fichier);
    const std::string texte((std::istreambuf_iterator<char>(lu)), std::istreambuf_iterator<char>());
    EXPECT_NE(texte.find(std::string("\n") + GetParam().ligne + "\n"), std::string::npos) << texte;
    EXPECT_TRUE(Essai(jeu, reglages).Rejoue(fichier));
    EXPECT_EQ(vus, attendus);
    std::remove(fichier.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SaisieEnregistreeTest,
    ::testing::Values(CasSaisie{"AFewCharacters", "\xc3\xa9t\xc3\xa9", "texte 1 c3a974c3a9"},
                      CasSaisie{"TheLongestSdlSends",
                                "a\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
                                "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
                                "texte 1 61c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9"}),
    [](const ::testing::TestParamInfo<CasSaisie> &cas) { return std::string(cas.param.nom); });

} // namespace
