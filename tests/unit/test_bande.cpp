// What a run's steps sound like, as the kit hears them: each step's frames, 48 for each
// millisecond of its time, every voice from the first frame of the step that started it; a
// volume asked in a step from the next one; and a step's sound compared with a golden WAV.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "essai.h"
#include "fichier.h"
#include "jeu.h"
#include "son.h"

using namespace tamsel;

namespace
{

// Every step's frames of a kit run of `n` steps, end to end, and each step's length.
struct Entendu
{
    Bande tout;
    std::vector<std::size_t> longueurs;
};

Entendu Ecoute(Essai &essai, unsigned n)
{
    Entendu e;
    essai.Joue(n, [&e](unsigned, const Ecran &, const Bande &son) {
        e.tout += son;
        e.longueurs.push_back(son.Trames());
    });
    return e;
}

// A tone played at step 2 is heard from that step's first frame, whole, then silence; each
// step has the frames of its time at the game's rate (768 at 60, 4,800 at 10).
struct CasCadence
{
    unsigned cadence;
    std::size_t trames;
};

class SonDuJeuTest : public ::testing::TestWithParam<CasCadence>
{
};

TEST_P(SonDuJeuTest, AToneIsHeardWholeFromTheFirstFrameOfItsStep)
{
    const Ton ton{Onde::Carree, 1000, 0.1, 0.01, 0.02, 0.5};
    const Son attendu(ton);
    Reglages reglages;
    reglages.cadence = GetParam().cadence;
    reglages.largeur = 8;
    reglages.hauteur = 8;
    Essai essai(
        [ton](Grille &, const Entrees &e) {
            if (e.Numero() == 2)
                JoueSon(Son(ton));
        },
        reglages);
    const unsigned n = 2 + static_cast<unsigned>(attendu.Trames() / GetParam().trames) + 2;
    const Entendu e = Ecoute(essai, n);
    EXPECT_EQ(e.longueurs, std::vector<std::size_t>(n, GetParam().trames));
    const std::size_t debut = 2 * GetParam().trames;
    for (std::size_t i = 0; i < e.tout.Trames(); ++i)
    {
        const bool dedans = i >= debut && i - debut < attendu.Trames();
        const Sint16 gauche = dedans ? attendu.Echantillons()[2 * (i - debut)] : Sint16{0};
        ASSERT_EQ(e.tout.Echantillon(i, 0), gauche) << "frame " << i;
        ASSERT_EQ(e.tout.Echantillon(i, 1), gauche) << "frame " << i;
    }
    // The same run again sounds the same, to the sample.
    EXPECT_EQ(Ecoute(essai, n).tout.Empreinte(), e.tout.Empreinte());
}

INSTANTIATE_TEST_SUITE_P(Rates, SonDuJeuTest, ::testing::Values(CasCadence{60, 768}, CasCadence{10, 4800}),
                         [](const ::testing::TestParamInfo<CasCadence> &cas) {
                             return "At" + std::to_string(cas.param.cadence);
                         });

// A fade is the game's steps calling VolumeSon: each volume holds from the step after the one
// that asked; a voice stopped is silent from its step on; outside the run nothing plays.
TEST(SonDuJeuTest, VolumeFromTheNextStepAndStopFromItsOwn)
{
    const Son son(std::vector<Sint16>(2 * 100, 1000));
    Voix voix = 0;
    std::vector<Sint16> premiers;
    Essai essai([&](Grille &, const Entrees &e) {
        if (e.Numero() == 0)
            voix = JoueSon(son, 1, 0, true);
        if (e.Numero() == 1)
            VolumeSon(voix, 0.5);
        if (e.Numero() == 3)
            ArreteSon(voix);
    });
    essai.Joue(5, [&premiers](unsigned, const Ecran &, const Bande &b) { premiers.push_back(b.Echantillon(0, 0)); });
    EXPECT_EQ(voix, 1u);
    EXPECT_EQ(premiers, (std::vector<Sint16>{1000, 1000, 500, 0, 0}));
    EXPECT_EQ(JoueSon(son), 0u) << "after the run";
}

// A step's sound against a golden WAV: written with TAMSEL_MAJ=1, then equal; a sound that
// differs says both lengths and the first differing frame, and is written for a person.
TEST(BandeTest, ComparedWithAGoldenWav)
{
    const std::string golden = FichierDuProcessus("BandeTest-golden.wav");
    const std::string obtenue = golden.substr(0, golden.size() - 4) + "-obtenue.wav"; // in the build folder
    std::filesystem::remove(golden);
    const std::vector<Sint16> frames{1, -1, 2, -2, 3, -3};
    const Bande bande(frames.data(), 3);
    EXPECT_NE(bande.Ecart(golden).find("the golden sound cannot be read"), std::string::npos);
    setenv("TAMSEL_MAJ", "1", 1);
    EXPECT_EQ(bande.Ecart(golden), "");
    unsetenv("TAMSEL_MAJ");
    EXPECT_EQ(bande.Ecart(golden), "");
    EXPECT_FALSE(std::filesystem::exists(obtenue));

    const std::vector<Sint16> autres{1, -1, 2, -7, 3, -3, 4, -4};
    EXPECT_EQ(Bande(autres.data(), 4).Ecart(golden),
              "the sound differs from " + golden +
                  ": 4 frames, the golden's 3; the first differing is frame 1: (2, -7) where the golden has (2, -2); "
                  "written: " +
                  obtenue);
    EXPECT_EQ(Son::Charge(obtenue).Trames(), 4u);
    EXPECT_NE(Bande(autres.data(), 3).Ecart(golden).find(": 3 frames, the golden's 3; the first differing is frame 1"),
              std::string::npos);
    EXPECT_EQ(Bande(frames.data(), 2).Ecart(golden),
              "the sound differs from " + golden +
                  ": 2 frames, the golden's 3; the same frames as far as the shorter goes; written: " + obtenue);
    std::filesystem::remove(golden);
    std::filesystem::remove(obtenue);
}

// A sound's fingerprint is its samples' little-endian bytes' XXH3; silence is every sample 0.
TEST(BandeTest, FingerprintSilenceAndLength)
{
    const std::vector<Sint16> frames{0, 0, 0, 0};
    Bande bande(frames.data(), 2);
    EXPECT_TRUE(bande.Silence());
    EXPECT_TRUE(Bande().Silence());
    EXPECT_EQ(bande.Empreinte().size(), 16u);
    EXPECT_NE(bande.Empreinte(), Bande().Empreinte());
    const std::vector<Sint16> un{0, 1};
    bande += Bande(un.data(), 1);
    EXPECT_EQ(bande.Trames(), 3u);
    EXPECT_FALSE(bande.Silence());
    EXPECT_EQ(bande.Echantillon(2, 1), 1);
    EXPECT_EQ(bande.Echantillon(3, 0), 0) << "past the end";
    EXPECT_EQ(bande.Echantillon(0, 2), 0) << "no third channel";
}

// A game that plays a tone at step 2, of this pitch, and ends itself at step 6.
EtapeDeJeu Siffle(double frequence)
{
    return [frequence](Grille &, const Entrees &e) {
        if (e.Numero() == 2)
            JoueSon(Son(Ton{Onde::Triangle, frequence, 0.05}));
        if (e.Numero() == 6)
            Termine();
    };
}

// Plays the game through Joue, headless, recorded to `fichier` (its pictures and sounds kept
// beside it where `images`).
void Enregistre(const EtapeDeJeu &jeu, const std::string &fichier, bool images)
{
    Reglages reglages;
    reglages.trace = false;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("TAMSEL_ENREGISTRE", fichier.c_str(), 1);
    if (images)
        setenv("TAMSEL_ENREGISTRE_IMAGES", "1", 1);
    EXPECT_EQ(Joue(jeu, reglages), 0);
    unsetenv("TAMSEL_ENREGISTRE_IMAGES");
    unsetenv("TAMSEL_ENREGISTRE");
    unsetenv("SDL_VIDEODRIVER");
}

std::string Lu(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// A recording keeps each step's sound that is not silent: the same game replays; one whose
// tone changed fails at the tone's first step, and with the sounds kept, both that step's
// sounds are written as WAVs; TAMSEL_MAJ=1 writes the sounds' fingerprints anew.
TEST(SonEnregistreTest, ARecordingHearsEachStepAndAChangedToneFailsAtItsStep)
{
    const std::string fichier = FichierDuProcessus("SonEnregistreTest.tamsel");
    Enregistre(Siffle(440), fichier, true);
    const std::string texte = Lu(fichier);
    EXPECT_EQ(texte.rfind("tamsel-enregistrement 2\n", 0), 0u);
    EXPECT_EQ(texte.find("\nson 1 "), std::string::npos) << "a silent step has no sound line";
    EXPECT_NE(texte.find("\nson 2 "), std::string::npos);
    EXPECT_NE(texte.find("\nson 3 "), std::string::npos) << "2,400 frames: steps of 16 ms at least from 2 on";
    EXPECT_EQ(texte.find("\nson 6 "), std::string::npos);
    EXPECT_TRUE(Essai(Siffle(440)).Rejoue(fichier));

    testing::internal::CaptureStderr();
    EXPECT_FALSE(Essai(Siffle(441)).Rejoue(fichier));
    const std::string dit = testing::internal::GetCapturedStderr();
    const std::string obtenue = fichier + ".etape-2-obtenue.wav", attendue = fichier + ".etape-2-attendue.wav";
    EXPECT_NE(dit.find(fichier + ": step 2's sound differs: fingerprint "), std::string::npos) << dit;
    EXPECT_NE(dit.find("written: " + obtenue + ", " + attendue), std::string::npos) << dit;
    // Played on a window, the step lasted what SDL's clock said (16 ms at least): its frames are
    // the tone's first ones.
    const Son joue(Ton{Onde::Triangle, 440, 0.05});
    const Son recu = Son::Charge(attendue);
    ASSERT_GE(recu.Trames(), 768u);
    for (std::size_t i = 0; i < 2 * recu.Trames(); ++i)
        ASSERT_EQ(recu.Echantillons()[i], i < 2 * joue.Trames() ? joue.Echantillons()[i] : Sint16{0}) << i;
    EXPECT_EQ(Son::Charge(obtenue).Trames(), recu.Trames()) << "the replay's step at its recorded time";

    setenv("TAMSEL_MAJ", "1", 1);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Essai(Siffle(441)).Rejoue(fichier));
    testing::internal::GetCapturedStderr();
    unsetenv("TAMSEL_MAJ");
    EXPECT_TRUE(Essai(Siffle(441)).Rejoue(fichier)) << "the sounds' fingerprints written anew";
    for (const std::string &f : {fichier, fichier + ".images", obtenue, attendue, fichier + ".etape-2-obtenue.png"})
        std::filesystem::remove(f);
}

} // namespace
