// Games on big screens, under openbox: the largest whole scale that fits, each grid pixel
// an exact block, clicks in grid pixels, the window and its frame on the screen; the
// player's TAMSEL_ECHELLE; desktop fullscreen on and off with Alt+Enter. The program
// itself stays 510 x 510.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e.h"
#include "fichier.h"
#include "image.h"
#include "motif.h"

using namespace tamsel;

namespace
{

using namespace std::chrono_literals;

// What the settings game shows at scale k: each pixel of its pattern as a k x k block.
Image MotifA(int k, int largeur = 510, int hauteur = 510)
{
    Image image(largeur * k, hauteur * k);
    for (int y = 0; y < image.hauteur; ++y)
        for (int x = 0; x < image.largeur; ++x)
        {
            const Pixel p = Motif(x / k, y / k);
            std::uint8_t *q = image.Point(x, y);
            q[0] = p.Rouge;
            q[1] = p.Vert;
            q[2] = p.Bleu;
        }
    return image;
}

class GrandEcranTest : public E2eTest
{
protected:
    GrandEcranTest(int largeur, int hauteur) : E2eTest(OptionsX{largeur, hauteur, {}}) {}

    void Openbox()
    {
        m_openbox = std::make_unique<Processus>(std::vector<std::string>{"openbox"},
                                                std::map<std::string, std::string>{{"DISPLAY", x.Nom()}});
        ASSERT_FALSE(m_openbox->AttendsFin(200ms)) << "openbox could not be started (is it installed?)";
        ASSERT_TRUE(x.AttendsGestionnaire(30s)) << m_openbox->Erreurs();
    }

    // The settings game, trace off, with these arguments and TAMSEL_ECHELLE if given.
    void DemarreJeu(std::vector<std::string> arguments, const char *echelle = nullptr)
    {
        arguments.insert(arguments.begin(), {REGLAGES_EXE, "--sans-trace"});
        std::map<std::string, std::string> env{{"DISPLAY", x.Nom()}};
        if (echelle != nullptr)
            env["TAMSEL_ECHELLE"] = echelle;
        p = std::make_unique<Processus>(arguments, env);
        w = TrouveFenetre(*p);
        ASSERT_NE(w, 0u);
        ASSERT_TRUE(p->AttendsLigne("bonjour", DELAI_ATTENTE)) << p->Erreurs();
    }

    bool AttendsLigne(const std::string &ligne) { return p->AttendsLigne(ligne, DELAI_ATTENTE); }

    // Waits until the window has this size; its size at the time limit.
    void AttendsTaille(int largeur, int hauteur, int &l, int &h)
    {
        int fx = 0, fy = 0;
        AttendsGeometrie([&] { return l == largeur && h == hauteur; }, fx, fy, l, h);
    }

    // Up to DELAI_ATTENTE for the window's geometry to be as wanted; the last one read is left in the
    // arguments.
    template <typename Voulue> void AttendsGeometrie(Voulue voulue, int &fx, int &fy, int &l, int &h)
    {
        const auto fin = std::chrono::steady_clock::now() + DELAI_ATTENTE;
        do
        {
            std::this_thread::sleep_for(20ms);
            x.Geometrie(w, fx, fy, l, h);
        } while (!voulue() && std::chrono::steady_clock::now() < fin);
    }

    // The window's size once it has settled (a window manager may take a moment).
    int Cote()
    {
        int fx = 0, fy = 0, l = 0, h = 0;
        for (int i = 0; i < 50; ++i)
        {
            x.Geometrie(w, fx, fy, l, h);
            std::this_thread::sleep_for(20ms);
        }
        EXPECT_EQ(l, h);
        return l;
    }

    std::unique_ptr<Processus> m_openbox;
};

struct CasGrandEcran
{
    int largeur, hauteur;
    int echelle; // the largest that fits with openbox's frame
};

class EchelleTest : public GrandEcranTest, public ::testing::WithParamInterface<CasGrandEcran>
{
protected:
    EchelleTest() : GrandEcranTest(GetParam().largeur, GetParam().hauteur) {}
};

TEST_P(EchelleTest, LargestWholeScaleThatFitsExactBlocksAndClicksInGridPixels)
{
    ASSERT_NO_FATAL_FAILURE(Openbox());
    ASSERT_NO_FATAL_FAILURE(DemarreJeu({}));
    const int k = GetParam().echelle;
    ASSERT_EQ(Cote(), 510 * k);
    int fx = 0, fy = 0, l = 0, h = 0;
    x.Geometrie(w, fx, fy, l, h);
    long gauche = 0, droite = 0, haut = 0, bas = 0;
    ASSERT_TRUE(x.Cadre(w, gauche, droite, haut, bas));
    EXPECT_GE(fx - gauche, 0);
    EXPECT_GE(fy - haut, 0) << "the title bar on the screen";
    EXPECT_LE(fx + l + droite, x.LargeurEcran());
    EXPECT_LE(fy + h + bas, x.HauteurEcran());
    EXPECT_TRUE(AttendsImage(x, w, MotifA(k)));

    // A click in the middle of the block of grid pixel (200, 300), then at its last screen pixel.
    x.Clique(w, 200 * k + k / 2, 300 * k + k / 2);
    EXPECT_TRUE(AttendsLigne("clic 200 300")) << p->Sortie();
    x.Clique(w, 201 * k - 1, 301 * k - 1);
    EXPECT_TRUE(AttendsLigne("clic 200 300")) << p->Sortie();
    Ferme();
}

INSTANTIATE_TEST_SUITE_P(Screens, EchelleTest,
                         ::testing::Values(CasGrandEcran{3840, 2160, 4}, CasGrandEcran{1920, 1080, 2}),
                         [](const ::testing::TestParamInfo<CasGrandEcran> &cas) {
                             return std::to_string(cas.param.largeur) + "x" + std::to_string(cas.param.hauteur);
                         });

class PetiteImageTest : public GrandEcranTest
{
protected:
    PetiteImageTest() : GrandEcranTest(1280, 1024) {}
};

// A pixel-art game's 160 x 120 picture on a 1280 x 1024 screen: the largest whole scale whose
// window and openbox's frame fit, each grid pixel an exact block, clicks in its pixels.
TEST_F(PetiteImageTest, PixelArtGameAtTheLargestWholeScaleWithItsFrame)
{
    ASSERT_NO_FATAL_FAILURE(Openbox());
    ASSERT_NO_FATAL_FAILURE(DemarreJeu({"--taille", "160", "120"}));
    std::this_thread::sleep_for(500ms);
    int fx = 0, fy = 0, l = 0, h = 0;
    x.Geometrie(w, fx, fy, l, h);
    long gauche = 0, droite = 0, haut = 0, bas = 0;
    ASSERT_TRUE(x.Cadre(w, gauche, droite, haut, bas));
    const long k = std::min((1280 - gauche - droite) / 160, (1024 - haut - bas) / 120);
    ASSERT_GE(k, 6);
    EXPECT_EQ(l, 160 * k);
    EXPECT_EQ(h, 120 * k);
    EXPECT_GT(160 * (k + 1) + gauche + droite, 1280) << "one more would still fit";
    EXPECT_TRUE(AttendsImage(x, w, MotifA(static_cast<int>(k), 160, 120)));
    x.Clique(w, static_cast<int>(159 * k + k / 2), static_cast<int>(119 * k + k / 2));
    EXPECT_TRUE(AttendsLigne("clic 159 119")) << p->Sortie();
    Ferme();
}

// A picture wider than the screen at scale 1: shown shrunk to fit, said, and the window
// within the screen.
TEST_F(PetiteImageTest, PictureWiderThanTheScreenIsShrunkAndSaid)
{
    ASSERT_NO_FATAL_FAILURE(Openbox());
    ASSERT_NO_FATAL_FAILURE(DemarreJeu({"--taille", "4000", "10"}));
    std::this_thread::sleep_for(500ms);
    int fx = 0, fy = 0, l = 0, h = 0;
    x.Geometrie(w, fx, fy, l, h);
    EXPECT_LE(l, 1280);
    EXPECT_GE(fx, 0);
    EXPECT_LE(fx + l, 1280);
    EXPECT_NE(p->Erreurs().find("the game's picture of 4000 x 10 pixels does not fit this screen: shown shrunk to "),
              std::string::npos)
        << p->Erreurs();
    Ferme();
}

class Ecran4kTest : public GrandEcranTest
{
protected:
    Ecran4kTest() : GrandEcranTest(3840, 2160) {}
};

TEST_F(Ecran4kTest, TheProgramStays510By510)
{
    ASSERT_NO_FATAL_FAILURE(Demarre());
    EXPECT_EQ(Cote(), 510);
    Ferme();
}

// The player's TAMSEL_ECHELLE over the game's own scale (the largest that fits, 4 here):
// a usable value is followed, an unusable one said in a line on standard error.
struct CasVariable
{
    const char *valeur;
    int echelle;
    bool message;
};

class VariableEchelleTest : public GrandEcranTest, public ::testing::WithParamInterface<CasVariable>
{
protected:
    VariableEchelleTest() : GrandEcranTest(3840, 2160) {}
};

TEST_P(VariableEchelleTest, ThePlayerDecidesLast)
{
    ASSERT_NO_FATAL_FAILURE(DemarreJeu({}, GetParam().valeur));
    EXPECT_EQ(Cote(), 510 * GetParam().echelle);
    // The lines said about the scale (SDL may say things of its own there too).
    std::istringstream erreurs(p->Erreurs());
    std::string ligne, dites;
    int lignes = 0;
    while (std::getline(erreurs, ligne))
        if (ligne.find("TAMSEL_ECHELLE") != std::string::npos || ligne.find("scale") != std::string::npos)
        {
            dites += ligne + "\n";
            ++lignes;
        }
    EXPECT_EQ(lignes, GetParam().message ? 1 : 0) << dites;
    if (GetParam().message)
    {
        EXPECT_NE(dites.find(std::string("TAMSEL_ECHELLE=") + GetParam().valeur), std::string::npos) << dites;
    }
    Ferme();
}

INSTANTIATE_TEST_SUITE_P(Values, VariableEchelleTest,
                         ::testing::Values(CasVariable{"1", 1, false}, CasVariable{"3", 3, false},
                                           CasVariable{"0", 4, false}, CasVariable{"abc", 4, true},
                                           CasVariable{"-1", 4, true}, CasVariable{"99", 4, true}),
                         [](const ::testing::TestParamInfo<CasVariable> &cas) {
                             return std::to_string(cas.index) + "_" + std::to_string(cas.param.echelle);
                         });

class PleinEcranTest : public GrandEcranTest
{
protected:
    PleinEcranTest() : GrandEcranTest(1920, 1080) {}
};

// Alt+Enter: the whole screen, the picture at scale 2 centred with black around it and
// clicks still in grid pixels; again: the window back where it was, at its size.
TEST_F(PleinEcranTest, AltEnterTogglesDesktopFullscreen)
{
    ASSERT_NO_FATAL_FAILURE(Openbox());
    ASSERT_NO_FATAL_FAILURE(DemarreJeu({}));
    ASSERT_EQ(Cote(), 1020);
    int x0 = 0, y0 = 0, l = 0, h = 0;
    x.Geometrie(w, x0, y0, l, h);

    x.Touche(w, "Return", "Alt_L");
    AttendsTaille(1920, 1080, l, h);
    ASSERT_EQ(l, 1920);
    ASSERT_EQ(h, 1080);
    Image attendue = ImageUnie(1920, 1080, Pixel{0, 0, 0});
    const Image motif = MotifA(2);
    for (int y = 0; y < 1020; ++y)
        std::copy_n(motif.Point(0, y), 1020 * 3, attendue.Point(450, 30 + y));
    EXPECT_TRUE(AttendsImage(x, w, attendue));
    x.Clique(w, 450 + 2 * 10, 30 + 2 * 20);
    EXPECT_TRUE(AttendsLigne("clic 10 20")) << p->Sortie();

    // Back at its size first, then where it was: the window manager places it anew and the
    // program puts it back over the next frames (under the sanitizers, one read too early).
    x.Touche(w, "Return", "Alt_L");
    AttendsTaille(1020, 1020, l, h);
    EXPECT_EQ(l, 1020);
    int fx = 0, fy = 0;
    AttendsGeometrie([&] { return fx == x0 && fy == y0; }, fx, fy, l, h);
    EXPECT_EQ(fx, x0);
    EXPECT_EQ(fy, y0);
    EXPECT_TRUE(AttendsImage(x, w, MotifA(2)));
    Ferme();
}

// Each Alt+Enter toggles once however quick: two pressed 5 ms apart, within one step as a
// rule, leave the window as it was, and a third makes it fullscreen. (Pressed with no time
// between them, X11 gives SDL the second as the first's key repeat.)
TEST_F(PleinEcranTest, EachAltEnterTogglesOnceHoweverQuick)
{
    ASSERT_NO_FATAL_FAILURE(Openbox());
    ASSERT_NO_FATAL_FAILURE(DemarreJeu({}));
    ASSERT_EQ(Cote(), 1020);
    x.Touche(w, "Return", "Alt_L");
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    x.Touche(w, "Return", "Alt_L");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    int fx = 0, fy = 0, l = 0, h = 0;
    AttendsGeometrie([&] { return l == 1020; }, fx, fy, l, h);
    EXPECT_EQ(l, 1020) << p->Erreurs();
    EXPECT_EQ(h, 1020);
    x.Touche(w, "Return", "Alt_L");
    AttendsTaille(1920, 1080, l, h);
    EXPECT_EQ(l, 1920);
    Ferme();
}

// A session played under openbox with the pointer moving, standing still while fullscreen
// moves the picture under it, leaving the window and coming back, replays headless with
// every picture as recorded: the game is handed the pointer's place and whether it is over
// the picture at every step, so each is recorded as it was handed.
TEST_F(PleinEcranTest, SessionWithTheLayoutChangingUnderAStillPointerReplaysExactly)
{
    const std::string fichier = FichierDuProcessus("PleinEcranTest-session.tamsel");
    ASSERT_NO_FATAL_FAILURE(Openbox());
    std::map<std::string, std::string> env{{"DISPLAY", x.Nom()}, {"TAMSEL_ENREGISTRE", fichier}};
    p = std::make_unique<Processus>(std::vector<std::string>{REGLAGES_EXE, "--sans-trace", "--marque"}, env);
    w = TrouveFenetre(*p);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(AttendsLigne("bonjour")) << p->Erreurs();
    int l = 0, h = 0;
    x.EntreDans(w);
    x.Pointe(w, 300, 200); // over the picture at scale 2: grid pixel (150, 100)
    ASSERT_TRUE(AttendsLigne("souris 150 100 1")) << p->Sortie();
    x.Touche(w, "Return", "Alt_L"); // fullscreen: the still pointer over another grid pixel
    AttendsTaille(1920, 1080, l, h);
    ASSERT_EQ(l, 1920);
    std::this_thread::sleep_for(300ms);
    x.Touche(w, "Return", "Alt_L"); // back
    AttendsTaille(1020, 1020, l, h);
    std::this_thread::sleep_for(300ms);
    x.Pointe(w, -40, -40); // out of the window: it left
    std::this_thread::sleep_for(300ms);
    x.Pointe(w, 100, 80);
    ASSERT_TRUE(AttendsLigne("souris 50 40 1")) << p->Sortie();
    x.Touche(w, "Escape");
    ASSERT_TRUE(p->AttendsFin(DELAI_ATTENTE));
    ASSERT_EQ(WEXITSTATUS(p->Statut()), 0) << p->Erreurs();

    std::ifstream lu(fichier);
    const std::string texte((std::istreambuf_iterator<char>(lu)), std::istreambuf_iterator<char>());
    EXPECT_NE(texte.find("\nsortie "), std::string::npos) << "the pointer's leaving is recorded";
    Processus r({REGLAGES_EXE, "--sans-trace", "--marque"}, {{"TAMSEL_REJOUE", fichier}}); // no display at all
    ASSERT_TRUE(r.AttendsFin(DELAI_ATTENTE));
    EXPECT_EQ(WEXITSTATUS(r.Statut()), 0) << r.Erreurs();
    EXPECT_NE(r.Erreurs().find("every picture as recorded"), std::string::npos) << r.Erreurs();
    std::remove(fichier.c_str());
}

// A resizable game's window resized as a window manager does: the picture at the largest
// whole scale the window holds, centred, black around it, clicks still in grid pixels.
TEST_F(PleinEcranTest, ResizedWindowShowsTheLargestWholeScaleCentred)
{
    ASSERT_NO_FATAL_FAILURE(Openbox());
    ASSERT_NO_FATAL_FAILURE(DemarreJeu({"--redimensionnable"}));
    ASSERT_EQ(Cote(), 1020);
    int l = 0, h = 0;
    x.Redimensionne(w, 1500, 800);
    AttendsTaille(1500, 800, l, h);
    ASSERT_EQ(l, 1500);
    ASSERT_EQ(h, 800);
    Image attendue = ImageUnie(1500, 800, Pixel{0, 0, 0});
    const Image motif = MotifA(1);
    for (int y = 0; y < 510; ++y)
        std::copy_n(motif.Point(0, y), 510 * 3, attendue.Point(495, 145 + y));
    EXPECT_TRUE(AttendsImage(x, w, attendue));
    x.Clique(w, 495 + 200, 145 + 300);
    EXPECT_TRUE(AttendsLigne("clic 200 300")) << p->Sortie();
    x.Redimensionne(w, 1100, 1050);
    AttendsTaille(1100, 1050, l, h);
    Image deux = ImageUnie(1100, 1050, Pixel{0, 0, 0});
    const Image motif2 = MotifA(2);
    for (int y = 0; y < 1020; ++y)
        std::copy_n(motif2.Point(0, y), 1020 * 3, deux.Point(40, 15 + y));
    EXPECT_TRUE(AttendsImage(x, w, deux));
    Ferme();
}

// Started fullscreen, as the game's settings ask.
TEST_F(PleinEcranTest, GameStartsFullscreenWhenItsSettingsSaySo)
{
    ASSERT_NO_FATAL_FAILURE(Openbox());
    ASSERT_NO_FATAL_FAILURE(DemarreJeu({"--plein-ecran"}));
    int l = 0, h = 0;
    AttendsTaille(1920, 1080, l, h);
    EXPECT_EQ(l, 1920);
    EXPECT_EQ(h, 1080);
    Ferme();
}

} // namespace
