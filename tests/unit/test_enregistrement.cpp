// Recorded sessions: a game played through Joue with TAMSEL_ENREGISTRE writes one, the kit
// replays it exactly, a changed game fails at its step with its picture, and files that are
// not whole recordings are refused with a reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "essai.h"
#include "fichier.h"
#include "fichiers/enregistrement.h"

using namespace tamsel;
using interne::Enregistrement;

namespace
{

std::string Fichier(const std::string &nom)
{
    return FichierDuProcessus(nom);
}

void Ecrit(const std::string &chemin, const std::string &texte)
{
    std::ofstream(chemin) << texte;
}

// A game whose picture follows its step, its seed and the time; it ends itself at step 6.
// `ecart` changes one pixel from that step on.
struct Compteur
{
    unsigned ecart = 1000;
    void operator()(Grille &image, const Entrees &e)
    {
        image[e.Numero() % 510][0] = Pixel{static_cast<Uint8>(e.Temps()), static_cast<Uint8>(e.Graine()), 7};
        if (e.Numero() >= ecart)
            image[100][100] = Pixel{1, 2, 3};
        if (e.Numero() == 6)
            Termine();
    }
};

// The counter played through Joue on the headless driver, recorded to `fichier`.
void Enregistre(const std::string &fichier)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("TAMSEL_ENREGISTRE", fichier.c_str(), 1);
    Reglages reglages;
    reglages.trace = false;
    EXPECT_EQ(Joue(Compteur{}, reglages), 0);
    unsetenv("TAMSEL_ENREGISTRE");
    unsetenv("SDL_VIDEODRIVER");
}

TEST(EnregistrementTest, PlayedThenReplayedExactlyAndAChangeFailsAtItsStep)
{
    const std::string fichier = Fichier("compteur.tamsel");
    Enregistre(fichier);

    Enregistrement e;
    std::string erreur;
    ASSERT_TRUE(Enregistrement::Lit(fichier, e, erreur)) << erreur;
    EXPECT_EQ(e.etapes.size(), 7u);
    EXPECT_EQ(e.termine, 6);
    EXPECT_EQ(e.etapes[0].temps, 0u);
    // Real time, paced at 60: each step starts 16 ms at least after the previous one ended,
    // from the second on (the first step's end is held back only to 16 ms after SDL's start,
    // which a loaded machine may be past already: 88 ms at step 6 seen on CI).
    EXPECT_GE(e.etapes[6].temps - e.etapes[1].temps, 5u * 16) << "real time, paced at 60";

    EXPECT_TRUE(Essai(Compteur{}).Rejoue(fichier)) << "the same game, the same pictures";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Essai(Compteur{3}).Rejoue(fichier));
    const std::string dit = testing::internal::GetCapturedStderr();
    EXPECT_NE(dit.find(fichier + ": step 3 differs"), std::string::npos) << dit;
    EXPECT_TRUE(std::ifstream(fichier + ".etape-3.png").good()) << dit;
    EXPECT_EQ(std::count(dit.begin(), dit.end(), '\n'), 1) << dit;
    std::remove((fichier + ".etape-3.png").c_str());
    std::remove(fichier.c_str());
}

// Files that are not whole recordings, each refused with its reason.
struct CasFichier
{
    const char *nom;
    const char *texte; // nullptr: no file
    const char *raison;
};

class FichierTest : public ::testing::TestWithParam<CasFichier>
{
};

TEST_P(FichierTest, RefusedWithItsReason)
{
    const std::string fichier = Fichier(std::string(GetParam().nom) + ".tamsel");
    std::remove(fichier.c_str());
    if (GetParam().texte != nullptr)
        Ecrit(fichier, GetParam().texte);
    Enregistrement e;
    std::string erreur;
    EXPECT_FALSE(Enregistrement::Lit(fichier, e, erreur));
    EXPECT_NE(erreur.find(GetParam().raison), std::string::npos) << erreur;
    EXPECT_EQ(erreur.find('\n'), std::string::npos);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Rejoue([](Grille &, const Entrees &) {}, Reglages{}, fichier), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(GetParam().raison), std::string::npos);
    std::remove(fichier.c_str());
}

const char *const ENTETE = "tamsel-enregistrement 1\ntamsel 0.3.0\nempreinte xxh3-64\ngraine 5\n";

INSTANTIATE_TEST_SUITE_P(
    Files, FichierTest,
    ::testing::Values(
        CasFichier{"Missing", nullptr, "no recording there"}, CasFichier{"Empty", "", "not a recording"},
        CasFichier{"Picture", "P6\n510 510\n255\n", "not a recording"},
        CasFichier{"OtherFormat", "tamsel-enregistrement 2\n", "format 2, this shell reads format 1"},
        CasFichier{"Truncated", "tamsel-enregistrement 1\ngraine 5\netape 0 0 60 3c839a2a4876c619\n", "truncated"},
        CasFichier{"StepsOutOfOrder", "tamsel-enregistrement 1\netape 1 0 60 0\nfin 1\n", "not a line"},
        CasFichier{"EventPastTheSteps", "tamsel-enregistrement 1\netape 0 0 60 0\nsouris 1 3 4\nfin 1\n", "not a line"},
        CasFichier{"BadKey", "tamsel-enregistrement 1\netape 0 0 60 0\ntouche 0 bas 99999\nfin 1\n", "not a line"},
        CasFichier{"NoRate", "tamsel-enregistrement 1\netape 0 0 0 0\nfin 1\n", "not a line"},
        CasFichier{"LineAfterTheEnd", "tamsel-enregistrement 1\netape 0 0 60 0\nfin 1\nfin 1\n", "after \"fin\""},
        CasFichier{"Garbage", "tamsel-enregistrement 1\n\x01\x02\xff\xfe\nfin 0\n", "not a line"}),
    [](const ::testing::TestParamInfo<CasFichier> &cas) { return std::string(cas.param.nom); });

// A recording as a person edits it: comments, blank lines, events of every kind.
TEST(EnregistrementTest, ReadsEveryKindOfLine)
{
    const std::string fichier = Fichier("a-la-main.tamsel");
    Ecrit(fichier, std::string(ENTETE) +
                       "# edited by hand\n\netape 0 0 60 aa\ntouche 0 bas 4\ntouche 0 haut 4 repetition\n"
                       "etape 1 16 60 bb\nsouris 1 -3 600\nbouton 1 bas 1 10 20\nbouton 1 haut 3 10 20\n"
                       "fermeture 1\ntermine 1\nfin 2\n");
    Enregistrement e;
    std::string erreur;
    ASSERT_TRUE(Enregistrement::Lit(fichier, e, erreur)) << erreur;
    EXPECT_EQ(e.graine, 5u);
    ASSERT_EQ(e.etapes.size(), 2u);
    EXPECT_EQ(e.etapes[1].temps, 16u);
    EXPECT_EQ(e.etapes[1].empreinte, "bb");
    EXPECT_EQ(e.termine, 1);
    EXPECT_EQ(e.evenements.count(0), 2u);
    EXPECT_EQ(e.evenements.count(1), 4u);
    const auto premier = e.evenements.find(0)->second;
    EXPECT_EQ(premier.type, SDL_KEYDOWN);
    EXPECT_EQ(premier.key.keysym.scancode, SDL_SCANCODE_A);
    std::remove(fichier.c_str());
}

} // namespace

namespace
{

// TAMSEL_MAJ=1 writes a recording's fingerprints anew from a replay of the changed game,
// which then replays as recorded.
TEST(EnregistrementTest, FingerprintsWrittenAnewWithTamselMaj)
{
    const std::string fichier = Fichier("maj.tamsel");
    Enregistre(fichier);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(Essai(Compteur{2}).Rejoue(fichier));
    setenv("TAMSEL_MAJ", "1", 1);
    EXPECT_TRUE(Essai(Compteur{2}).Rejoue(fichier));
    unsetenv("TAMSEL_MAJ");
    EXPECT_TRUE(Essai(Compteur{2}).Rejoue(fichier));
    const std::string dit = testing::internal::GetCapturedStderr();
    EXPECT_NE(dit.find("TAMSEL_MAJ: " + fichier + ": the fingerprints of its 7 steps written anew"), std::string::npos)
        << dit;
    std::remove((fichier + ".etape-2.png").c_str());
    std::remove(fichier.c_str());
}

} // namespace
