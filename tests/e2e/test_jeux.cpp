// Games on a real window: the example games answer real keys and clicks (XTEST) and close
// with status 0 after a whole trace; and for a game whose pictures follow its input
// alone, the same input played on the window and in the kit gives the same pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e.h"
#include "essai.h"
#include "fichier.h"
#include "fichiers/images.h"
#include "jeu_temoin.h"
#include "motif.h"
#include "plateforme/processus.h"
#include "son.h"
#include "ton_essai.h"

using namespace tamsel;

namespace
{

using namespace std::chrono_literals;

Image ImageDe(const Ecran &ecran)
{
    Image image(510, 510);
    image.rgb = ecran.Octets();
    return image;
}

// The box around every pixel of a colour in a picture; empty (largeur 0) if none.
struct Boite
{
    int x0 = 510, y0 = 510, x1 = -1, y1 = -1;
    bool Vide() const { return x1 < 0; }
    int Cx() const { return (x0 + x1) / 2; }
    int Cy() const { return (y0 + y1) / 2; }
};

Boite Cherche(const Image &image, Pixel couleur)
{
    Boite b;
    for (int y = 0; y < image.hauteur; ++y)
        for (int x = 0; x < image.largeur; ++x)
        {
            const std::uint8_t *p = image.Point(x, y);
            if (p[0] == couleur.Rouge && p[1] == couleur.Vert && p[2] == couleur.Bleu)
            {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
        }
    return b;
}

class JeuxTest : public E2eTest
{
protected:
    // The pictures compared here are the grid's own: scale 1, whatever the screen holds.
    JeuxTest() { m_env["TAMSEL_ECHELLE"] = "1"; }

    void FermeAvecTrace()
    {
        Ferme();
        EXPECT_TRUE(QueDesImages(p->Sortie())) << p->Sortie().substr(0, 300) << p->Erreurs();
    }

    // The settings game, with these arguments, on this test's X server; waits for its window.
    void DemarreReglages(std::vector<std::string> arguments, const std::string &titre = TITRE)
    {
        arguments.insert(arguments.begin(), REGLAGES_EXE);
        DemarreJeu(arguments, titre);
    }

    // A game with its arguments; waits for its window of that title.
    void DemarreJeu(const std::vector<std::string> &arguments, const std::string &titre)
    {
        std::map<std::string, std::string> env = m_env;
        env["DISPLAY"] = x.Nom();
        p = std::make_unique<Processus>(arguments, env);
        w = x.AttendsFenetre(titre, DELAI_ATTENTE);
        ASSERT_NE(w, 0u) << "no window titled \"" << titre << "\": " << p->Sortie().substr(0, 300) << p->Erreurs();
    }

    // Waits until the game has printed this line; false at the time limit.
    bool AttendsLigne(const std::string &ligne) { return p->AttendsLigne(ligne, DELAI_ATTENTE); }

    // Escape: the game ends itself with status 0.
    void TermineParEchap()
    {
        x.Touche(w, "Escape");
        ASSERT_TRUE(p->AttendsFin(DELAI_ATTENTE)) << "still running after Escape";
        ASSERT_TRUE(WIFEXITED(p->Statut()));
        EXPECT_EQ(WEXITSTATUS(p->Statut()), 0) << p->Erreurs();
    }
};

// Any title shows as itself in the C locale, where SDL alone leaves its placeholder for one it
// cannot convert: read back from the window system, as set and as a step renames it; bytes that
// are not UTF-8 show as U+FFFD.
struct CasTitre
{
    const char *nom;
    std::string titre, montre;
};

class TitreTest : public JeuxTest, public ::testing::WithParamInterface<CasTitre>
{
};

TEST_P(TitreTest, ShowsAsItselfInTheCLocaleAndWhenAStepRenamesIt)
{
    m_env["LANG"] = "C";
    m_env["LC_ALL"] = "C";
    const CasTitre &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(
        DemarreReglages({"--titre", c.titre, "--sans-trace", "--change-titre", c.titre + " 2"}, c.montre));
    EXPECT_EQ(x.Titre(w), c.montre);
    ASSERT_TRUE(AttendsLigne("titre")) << p->Sortie();
    const auto fin = std::chrono::steady_clock::now() + DELAI_ATTENTE;
    while (x.Titre(w) != c.montre + " 2" && std::chrono::steady_clock::now() < fin)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(x.Titre(w), c.montre + " 2");
    Ferme();
}

INSTANTIATE_TEST_SUITE_P(Titles, TitreTest,
                         ::testing::Values(CasTitre{"EmDash", "Serpent \xe2\x80\x94 niveau 1",
                                                    "Serpent \xe2\x80\x94 niveau 1"},
                                           CasTitre{"Cjk", "Pong \xc3\xa0 \xe6\x9d\xb1\xe4\xba\xac",
                                                    "Pong \xc3\xa0 \xe6\x9d\xb1\xe4\xba\xac"},
                                           CasTitre{"Latin1Bytes", "T\xe9l\xe9", "T\xef\xbf\xbdl\xef\xbf\xbd"},
                                           CasTitre{"ControlCharacters",
                                                    "a\tb\x7f"
                                                    "c",
                                                    "abc"}),
                         [](const auto &cas) { return std::string(cas.param.nom); });

// F12 writes what the player sees into their pictures folder, a PNG named after the game's
// title, said on standard error; the game sees the key too. A game can turn it off.
TEST_F(JeuxTest, F12WritesTheScreenshotIntoThePicturesFolder)
{
    const std::string home = FichierDuProcessus("maison");
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home + "/Pictures");
    m_env["HOME"] = home;
    m_env["XDG_CONFIG_HOME"] = home + "/config";
    ASSERT_NO_FATAL_FAILURE(DemarreReglages({"--sans-trace", "--titre", "Capture: 1"}, "Capture: 1"));
    ASSERT_TRUE(AttendsLigne("bonjour"));
    x.Touche(w, "F12");
    ASSERT_TRUE(AttendsLigne("F12")) << p->Sortie();
    const auto fin = std::chrono::steady_clock::now() + DELAI_ATTENTE;
    while (p->Erreurs().find("screenshot: ") == std::string::npos && std::chrono::steady_clock::now() < fin)
        std::this_thread::sleep_for(10ms);
    const std::string erreurs = p->Erreurs(); // SDL may have said something of its own before
    const std::string dit = erreurs.substr(std::min(erreurs.find("screenshot: "), erreurs.size()));
    ASSERT_EQ(dit.rfind("screenshot: " + home + "/Pictures/Capture_ 1 ", 0), 0u) << erreurs;
    const std::string chemin = dit.substr(12, dit.find('\n') - 12);
    std::vector<unsigned char> rgb;
    unsigned l = 0, h = 0;
    std::string erreur;
    ASSERT_TRUE(interne::LitPng(chemin, rgb, l, h, erreur)) << erreur;
    EXPECT_EQ(l, 510u);
    EXPECT_EQ(h, 510u);
    const Pixel p0 = Motif(300, 200);
    EXPECT_EQ((Pixel{rgb[(200 * 510 + 300) * 3], rgb[(200 * 510 + 300) * 3 + 1], rgb[(200 * 510 + 300) * 3 + 2]}), p0);
    Ferme();

    std::filesystem::remove_all(home + "/Pictures");
    std::filesystem::create_directories(home + "/Pictures");
    ASSERT_NO_FATAL_FAILURE(DemarreReglages({"--sans-trace", "--sans-capture"}));
    ASSERT_TRUE(AttendsLigne("bonjour"));
    x.Touche(w, "F12");
    ASSERT_TRUE(AttendsLigne("F12")) << p->Sortie();
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(p->Erreurs().find("screenshot"), std::string::npos) << p->Erreurs();
    EXPECT_TRUE(std::filesystem::is_empty(home + "/Pictures"));
    Ferme();
    std::filesystem::remove_all(home);
}

// Text a game turns on mid-game (a name for a high-score table) takes dead keys as text from
// the start does, where the game said it may type: an acute accent then e types "é". Without
// the setting the Compose table is never loaded, and the same keys type no "é".
class TexteTardifTest : public JeuxTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(TexteTardifTest, DeadKeysWorkInTextTurnedOnLater)
{
    const bool possible = GetParam();
    m_env["LANG"] = "C.UTF-8";
    std::vector<std::string> arguments{"--sans-trace", "--saisie-a", "30"};
    if (possible)
        arguments.push_back("--texte-possible");
    ASSERT_NO_FATAL_FAILURE(DemarreReglages(arguments));
    ASSERT_TRUE(AttendsLigne("saisie")) << p->Sortie();
    x.Touche(w, "dead_acute");
    x.Touche(w, "e");
    x.Touche(w, "x");
    ASSERT_TRUE(AttendsQue([&] { return p->Sortie().find("x\n") != std::string::npos; }, DELAI_ATTENTE)) << p->Sortie();
    const bool accent = p->Sortie().find("\xc3\xa9") != std::string::npos;
    EXPECT_EQ(accent, possible) << p->Sortie();
    Ferme();
}

INSTANTIATE_TEST_SUITE_P(Settings, TexteTardifTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &cas) {
                             return std::string(cas.param ? "TextPossible" : "TextNotSaid");
                         });

// The game's own title in UTF-8, no trace: its standard output holds only its own lines;
// Escape ends it, with status 0, and the time it was given is the real time on the clock.
TEST_F(JeuxTest, GameHasItsOwnTitleAndOutputAndEndsItself)
{
    const std::string titre = "Pong à 東京 :3";
    ASSERT_NO_FATAL_FAILURE(DemarreReglages({"--titre", titre, "--sans-trace"}, titre));
    EXPECT_EQ(x.Titre(w), titre);
    ASSERT_TRUE(AttendsLigne("bonjour")) << p->Sortie();
    const auto debut = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(1500ms);
    const auto avant_echap = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(TermineParEchap());

    // Only the game's own lines: "bonjour", the mouse's, and "fin" last.
    const std::string sortie = p->Sortie();
    std::istringstream lignes(sortie);
    std::string ligne, derniere;
    std::getline(lignes, ligne);
    EXPECT_EQ(ligne, "bonjour") << sortie.substr(0, 300);
    while (std::getline(lignes, ligne))
    {
        if (!derniere.empty())
        {
            EXPECT_EQ(derniere.rfind("souris ", 0), 0u) << sortie.substr(0, 300);
        }
        derniere = ligne;
    }
    unsigned numero = 0, temps = 0, cadence = 0;
    ASSERT_EQ(std::sscanf(derniere.c_str(), "fin %u %u %u", &numero, &temps, &cadence), 3) << sortie.substr(0, 300);
    EXPECT_EQ(sortie.back(), '\n');
    EXPECT_EQ(cadence, 60u);
    const auto ecoule = [&](auto t) {
        return static_cast<unsigned>(std::chrono::duration_cast<std::chrono::milliseconds>(t - debut).count());
    };
    // Temps() follows the clock: at least the time the test waited, at most until it saw the end.
    EXPECT_GE(temps, ecoule(avant_echap) - 100) << numero << " steps";
    EXPECT_LE(temps, ecoule(std::chrono::steady_clock::now()) + 100) << numero << " steps";
    // Paced at 60: each step its 16 ms budget, give or take the clock's millisecond.
    EXPECT_GE(temps, 15 * numero) << numero << " steps";
}

// With the trace on, the game's end leaves a whole trace: only whole frames' markers beside
// the game's own lines.
TEST_F(JeuxTest, GameThatEndsItselfLeavesAWholeTrace)
{
    ASSERT_NO_FATAL_FAILURE(DemarreReglages({}));
    ASSERT_TRUE(AttendsLigne("bonjour")) << p->Sortie().substr(0, 300);
    ASSERT_TRUE(p->AttendsImages(10, DELAI_ATTENTE));
    ASSERT_NO_FATAL_FAILURE(TermineParEchap());
    // The game's own lines taken out, wherever they fell in the trace.
    std::string trace = p->Sortie();
    for (const char *mot : {"bonjour", "souris ", "clic ", "fin "})
        for (std::size_t i = trace.find(mot); i != std::string::npos; i = trace.find(mot, i))
            trace.erase(i, trace.find('\n', i) - i + 1);
    EXPECT_TRUE(QueDesImages(trace)) << trace.substr(0, 300);
}

// A button pressed in the window and the pointer dragged out of it, up-left then down-right:
// the game sees the nearest pixel of the grid's edge, the pointer outside, and goes on.
TEST_F(JeuxTest, MouseDraggedOutOfTheWindowStaysOnTheGrid)
{
    ASSERT_NO_FATAL_FAILURE(DemarreReglages({"--sans-trace"}));
    ASSERT_TRUE(AttendsLigne("bonjour"));
    x.Pointe(w, 100, 120);
    x.Bouton(true);
    EXPECT_TRUE(AttendsLigne("clic 100 120")) << p->Sortie();
    x.Pointe(w, -286, -177);
    EXPECT_TRUE(AttendsLigne("souris 0 0 0")) << p->Sortie();
    x.Pointe(w, 814, 723);
    EXPECT_TRUE(AttendsLigne("souris 509 509 0")) << p->Sortie();
    x.Pointe(w, 300, 200);
    SDL_version version;
    SDL_GetVersion(&version);
    // SDL 3's SDL 2 layer reports no motion back inside the window while the button is still held.
    if (interne::RepliAutomatiqueSansAffichage(version))
    {
        EXPECT_TRUE(AttendsLigne("souris 300 200 1")) << p->Sortie();
    }
    x.Bouton(false);
    ASSERT_NO_FATAL_FAILURE(TermineParEchap());
}

TEST_F(JeuxTest, SquareExampleMovesWithRealArrowTaps)
{
    Demarre(CARRE_EXE);
    const Pixel jaune{255, 200, 0};
    Boite avant;
    ASSERT_TRUE(AttendsImageQui(
        x, w, [&](const Image &i) { return !(avant = Cherche(i, jaune)).Vide(); }, DELAI_ATTENTE));
    EXPECT_EQ(avant.x1 - avant.x0, 29);
    // A step apart each, even on a loaded machine: two taps within one step are one press.
    for (int i = 0; i < 10; ++i)
    {
        x.Touche(w, "Right");
        std::this_thread::sleep_for(100ms);
    }
    // Each tap moves it 3 pixels at least once, however short it was.
    Boite apres;
    EXPECT_TRUE(AttendsImageQui(
        x, w, [&](const Image &i) { return (apres = Cherche(i, jaune)).x0 >= avant.x0 + 30; }, DELAI_ATTENTE))
        << "from x " << avant.x0 << " to " << apres.x0;
    EXPECT_EQ(apres.y0, avant.y0);
    FermeAvecTrace();
}

// The ball example as a game of its own: titled "Balle", nothing on standard output; it
// jumps to a real click and moves on at its speed by the time, and Escape ends it.
TEST_F(JeuxTest, BallExampleJumpsToARealClickAndEndsOnEscape)
{
    ASSERT_NO_FATAL_FAILURE(DemarreJeu({BALLE_EXE}, "Balle"));
    const Pixel verte{40, 200, 60}; // its colour after one click
    const auto clic = std::chrono::steady_clock::now();
    x.Clique(w, 400, 100);
    Boite balle;
    ASSERT_TRUE(AttendsImageQui(
        x, w, [&](const Image &i) { return !(balle = Cherche(i, verte)).Vide(); }, DELAI_ATTENTE));
    // Since the click it has moved at most 250 and 187 pixels a second across and down.
    const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - clic).count() + 0.1;
    EXPECT_LE(std::abs(balle.Cx() - 400), 250 * secondes + 1) << secondes << " s";
    EXPECT_LE(std::abs(balle.Cy() - 100), 187 * secondes + 1) << secondes << " s";
    ASSERT_NO_FATAL_FAILURE(TermineParEchap());
    EXPECT_EQ(p->Sortie(), "");
}

// A game played for real on Xvfb (clicks and keys through XTEST, F3 among them) while
// recording, then replayed headless: every step as recorded. The same game changed by one
// pixel from its second click fails at the step that click reaches it, with its picture.
TEST_F(JeuxTest, RecordedSessionReplaysExactlyAndAChangeFailsAtItsStep)
{
    const std::string fichier = FichierDuProcessus("JeuxTest-session.tamsel");
    m_env["TAMSEL_ENREGISTRE"] = fichier;
    ASSERT_NO_FATAL_FAILURE(DemarreReglages({"--sans-trace", "--marque"}));
    m_env.erase("TAMSEL_ENREGISTRE");
    ASSERT_TRUE(AttendsLigne("bonjour"));
    x.Clique(w, 100, 120);
    ASSERT_TRUE(AttendsLigne("clic 100 120"));
    x.Touche(w, "F3");
    x.Touche(w, "Right");
    x.Touche(w, "Right");
    x.Clique(w, 300, 200);
    ASSERT_TRUE(AttendsLigne("clic 300 200"));
    x.Touche(w, "Left");
    std::this_thread::sleep_for(100ms);
    ASSERT_NO_FATAL_FAILURE(TermineParEchap());

    // The step that took the second click in: the game sees it, and changes, at the next.
    std::ifstream lu(fichier);
    std::string ligne;
    unsigned clics = 0, etape_du_clic = 0;
    while (std::getline(lu, ligne))
        if (ligne.rfind("bouton ", 0) == 0 && ligne.find(" bas 1 ") != std::string::npos && ++clics == 2)
            etape_du_clic = static_cast<unsigned>(std::stoul(ligne.substr(7)));
    ASSERT_EQ(clics, 2u);

    const auto rejoue = [&](std::vector<std::string> arguments, int statut_attendu) {
        arguments.insert(arguments.begin(), REGLAGES_EXE);
        Processus r(arguments, {{"TAMSEL_REJOUE", fichier}}); // no display at all
        EXPECT_TRUE(r.AttendsFin(DELAI_ATTENTE));
        EXPECT_TRUE(WIFEXITED(r.Statut()));
        EXPECT_EQ(WEXITSTATUS(r.Statut()), statut_attendu) << r.Erreurs();
        return r.Erreurs();
    };
    EXPECT_NE(rejoue({"--sans-trace", "--marque"}, 0).find("every picture as recorded"), std::string::npos);
    const std::string dit = rejoue({"--sans-trace", "--marque", "--ecart-apres-deux-clics"}, 1);
    const std::string etape = std::to_string(etape_du_clic + 1);
    EXPECT_NE(dit.find(fichier + ": step " + etape + " differs"), std::string::npos) << dit;
    EXPECT_TRUE(std::ifstream(fichier + ".etape-" + etape + "-obtenue.png").good()) << dit;
    std::remove((fichier + ".etape-" + etape + "-obtenue.png").c_str());
    std::remove(fichier.c_str());
}

// One input of the script: a key tapped (by keysym on the X server, by scancode in the
// kit) or a click.
struct Geste
{
    const char *keysym;
    SDL_Scancode touche;
    int x, y;
};

TEST_F(JeuxTest, KitShowsTheSamePicturesAsTheRealWindowForTheSameInput)
{
    const std::vector<Geste> script{
        {"Right", SDL_SCANCODE_RIGHT, 0, 0},
        {"Right", SDL_SCANCODE_RIGHT, 0, 0},
        {nullptr, {}, 100, 200},
        {"Up", SDL_SCANCODE_UP, 0, 0},
        {nullptr, {}, 300, 50},
        {"Left", SDL_SCANCODE_LEFT, 0, 0},
        {nullptr, {}, 505, 505},
        {"Down", SDL_SCANCODE_DOWN, 0, 0},
    };
    // In the kit: one input every three steps; the picture after each is the step after it.
    Essai essai{JeuTemoin{}};
    for (std::size_t i = 0; i < script.size(); ++i)
    {
        const auto etape = static_cast<unsigned>(3 * i + 1);
        if (script[i].keysym != nullptr)
            essai.Tape(etape, script[i].touche);
        else
            essai.Clique(etape, script[i].x, script[i].y);
    }
    std::vector<Image> attendues;
    essai.Joue(static_cast<unsigned>(3 * script.size()), [&](unsigned etape, const Ecran &ecran) {
        if (etape % 3 == 2 || etape == 0)
            attendues.push_back(ImageDe(ecran));
    });
    ASSERT_EQ(attendues.size(), script.size() + 1);

    Demarre(TEMOIN_EXE);
    EXPECT_TRUE(AttendsImage(x, w, attendues[0]));
    for (std::size_t i = 0; i < script.size(); ++i)
    {
        if (script[i].keysym != nullptr)
            x.Touche(w, script[i].keysym);
        else
            x.Clique(w, script[i].x, script[i].y);
        EXPECT_TRUE(AttendsImage(x, w, attendues[i + 1])) << "after input " << i;
    }
    FermeAvecTrace();
}

} // namespace

namespace
{

// The frames of a raw file of 16-bit samples, two a frame, as SDL's disk driver writes them.
std::vector<Sint16> Echantillons(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::vector<char> octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<Sint16> e(octets.size() / sizeof(Sint16));
    std::memcpy(e.data(), octets.data(), e.size() * sizeof(Sint16));
    return e;
}

// Where the sound's first frames begin in `entendu` (in frames), one after the other's whole
// length, and how many of its frames follow each time as they are in the sound (all of them where
// it was heard whole); empty where they are nowhere.
std::vector<std::pair<std::size_t, std::size_t>> Occurrences(const std::vector<Sint16> &entendu, const Son &son)
{
    const Sint16 *debut = son.Echantillons();
    const std::size_t n = 2 * son.Trames();
    std::vector<std::pair<std::size_t, std::size_t>> trouvees;
    for (auto i = entendu.begin(); (i = std::search(i, entendu.end(), debut, debut + 2 * 48)) != entendu.end();)
    {
        const auto position = static_cast<std::size_t>(i - entendu.begin());
        if (position % 2 == 1)
        {
            ++i;
            continue;
        }
        const auto reste = static_cast<std::size_t>(entendu.end() - i);
        const std::size_t egaux =
            static_cast<std::size_t>(std::mismatch(debut, debut + std::min(n, reste), i).first - debut);
        trouvees.emplace_back(position / 2, egaux / 2);
        i += static_cast<std::ptrdiff_t>(std::min(n, reste));
    }
    return trouvees;
}

} // namespace

// A game played on a window is heard: under SDL's disk driver, the file it writes holds the
// tone played at every 30th step, each time whole and in order, silence between.
TEST_F(JeuxTest, SoundOfItsStepsIsHeardWholeOnTheAudioDevice)
{
    const std::string fichier = (std::filesystem::current_path() / "son-disque.raw").string();
    std::filesystem::remove(fichier);
    m_env["SDL_AUDIODRIVER"] = "disk";
    m_env["SDL_DISKAUDIOFILE"] = fichier;
    ASSERT_NO_FATAL_FAILURE(DemarreReglages({"--sans-trace", "--tons", "30"}));
    ASSERT_TRUE(AttendsLigne("ton 120")) << p->Sortie() << p->Erreurs();
    const Son ton(TON_ESSAI);
    // The device plays on its own clock: the first three tones are in its file once it has
    // begun the fourth.
    std::vector<std::pair<std::size_t, std::size_t>> trouvees;
    for (const auto fin = std::chrono::steady_clock::now() + DELAI_ATTENTE;
         trouvees.size() < 4 && std::chrono::steady_clock::now() < fin; std::this_thread::sleep_for(50ms))
        trouvees = Occurrences(Echantillons(fichier), ton);
    ASSERT_NO_FATAL_FAILURE(TermineParEchap());
    ASSERT_GE(trouvees.size(), 4u) << p->Erreurs();
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(trouvees[i].second, ton.Trames()) << "tone " << i << " from frame " << trouvees[i].first;
        if (i > 0)
        {
            EXPECT_GE(trouvees[i].first, trouvees[i - 1].first + ton.Trames());
        }
    }
    std::filesystem::remove(fichier);
}

// Where no audio device opens (no such driver; ALSA with no sound card), a game that plays
// sound plays on silently, says so in one line, none of the driver's own, and ends with status 0.
class SansSonTest : public JeuxTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(SansSonTest, GamePlaysOnSilentlySayingItOnce)
{
    m_env["SDL_AUDIODRIVER"] = GetParam();
    ASSERT_NO_FATAL_FAILURE(DemarreReglages({"--sans-trace", "--tons", "5"}));
    ASSERT_TRUE(AttendsLigne("ton 20")) << p->Sortie() << p->Erreurs();
    ASSERT_NO_FATAL_FAILURE(TermineParEchap());
    const std::string erreurs = p->Erreurs();
    std::size_t dites = 0;
    for (std::size_t i = erreurs.find("no sound"); i != std::string::npos; i = erreurs.find("no sound", i + 1))
        ++dites;
    EXPECT_EQ(dites, 1u) << erreurs;
    EXPECT_EQ(erreurs.find("ALSA lib"), std::string::npos) << erreurs;
}

INSTANTIATE_TEST_SUITE_P(Pilotes, SansSonTest, ::testing::Values("nosuchdriver", "alsa"));
