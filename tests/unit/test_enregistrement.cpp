// Recorded sessions: a game played through Joue with TAMSEL_ENREGISTRE writes one, the kit
// replays it exactly, a changed game fails at its step with its picture, and files that are
// not whole recordings are refused with a reason.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "boucle/evenements.h"
#include "enfant.h"
#include "essai.h"
#include "fichier.h"
#include "fichiers/empreinte.h"
#include "fichiers/enregistrement.h"
#include "fichiers/enregistreur.h"
#include "fichiers/images.h"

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

std::string Contenu(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// A game whose picture follows its step, its seed and the time; it ends itself at step
// `fin`. `ecart` changes one pixel from that step on.
struct Compteur
{
    unsigned ecart = 1000;
    unsigned fin = 6;
    void operator()(Grille &image, const Entrees &e)
    {
        image[e.Numero() % 510][0] = Pixel{static_cast<Uint8>(e.Temps()), static_cast<Uint8>(e.Graine()), 7};
        if (e.Numero() >= ecart)
            image[100][100] = Pixel{1, 2, 3};
        if (e.Numero() == fin)
            Termine();
    }
};

// The counter played through Joue on the headless driver, recorded to `fichier`; Joue's status.
int JoueEnregistre(const std::string &fichier, const Compteur &jeu = Compteur{})
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("TAMSEL_ENREGISTRE", fichier.c_str(), 1);
    Reglages reglages;
    reglages.trace = false;
    const int statut = Joue(jeu, reglages);
    unsetenv("TAMSEL_ENREGISTRE");
    unsetenv("SDL_VIDEODRIVER");
    return statut;
}

void Enregistre(const std::string &fichier, const Compteur &jeu = Compteur{})
{
    EXPECT_EQ(JoueEnregistre(fichier, jeu), 0);
}

// A session recorded with its pictures (TAMSEL_ENREGISTRE_IMAGES=1, a compressed file beside
// it), then replayed by a game that differs from step 3: the replay writes the picture
// obtained, the recorded one and their difference, into TAMSEL_ECHECS's folder when it is
// set, and names the three in its one line.
TEST(EnregistrementTest, FailingReplayShowsTheRecordedPictureAndTheDifference)
{
    const std::string fichier = Fichier("images.tamsel");
    setenv("TAMSEL_ENREGISTRE_IMAGES", "1", 1);
    Enregistre(fichier);
    unsetenv("TAMSEL_ENREGISTRE_IMAGES");
    const std::string dossier = Fichier("echecs");
    std::filesystem::create_directories(dossier);
    setenv("TAMSEL_ECHECS", dossier.c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Essai(Compteur{3}).Rejoue(fichier));
    const std::string dit = testing::internal::GetCapturedStderr();
    unsetenv("TAMSEL_ECHECS");
    const std::string nom = dossier + "/" + std::filesystem::path(fichier).filename().string() + ".etape-3-";
    EXPECT_NE(dit.find(": step 3 differs: fingerprint "), std::string::npos) << dit;
    EXPECT_NE(
        dit.find("1 pixels differ; written: " + nom + "obtenue.png, " + nom + "attendue.png, " + nom + "ecart.png\n"),
        std::string::npos)
        << dit;
    std::vector<unsigned char> obtenue, attendue, ecart;
    unsigned l = 0, h = 0;
    std::string erreur;
    ASSERT_TRUE(interne::LitPng(nom + "obtenue.png", obtenue, l, h, erreur)) << erreur;
    ASSERT_TRUE(interne::LitPng(nom + "attendue.png", attendue, l, h, erreur)) << erreur;
    ASSERT_TRUE(interne::LitPng(nom + "ecart.png", ecart, l, h, erreur)) << erreur;
    const std::size_t i = (100 * 510 + 100) * 3;
    EXPECT_EQ((std::vector<unsigned char>(obtenue.begin() + i, obtenue.begin() + i + 3)),
              (std::vector<unsigned char>{1, 2, 3}));
    EXPECT_EQ((std::vector<unsigned char>(attendue.begin() + i, attendue.begin() + i + 3)),
              (std::vector<unsigned char>{0, 0, 0}));
    EXPECT_EQ((std::vector<unsigned char>(ecart.begin() + i, ecart.begin() + i + 3)),
              (std::vector<unsigned char>{255, 0, 0}));
    // Some 3.5 kB a step for such a picture (780,300 bytes of it, mostly black).
    EXPECT_LT(std::filesystem::file_size(fichier + ".images"), 7u * 5000);
    std::filesystem::remove_all(dossier);
    std::remove((fichier + ".images").c_str());
    std::remove(fichier.c_str());
}

// A recording's pictures file beside a recording it does not belong to: a failing replay
// shows no picture of it as the recorded one, and says why. The session recorded first keeps
// its pictures; then each row makes the recording another session's: the counter changed from
// step 1 on, recorded again without its pictures (which takes the old file away), the old file
// then put back beside it, or the fingerprints written anew from the changed counter.
struct CasImages
{
    const char *nom;
    void (*apres)(const std::string &fichier);
    const char *raison; // what the replay says of FILE.images
};

class ImagesTest : public ::testing::TestWithParam<CasImages>
{
};

TEST_P(ImagesTest, OfAnotherSessionAreNotShownAsTheRecordedOnes)
{
    const std::string dossier = Fichier(std::string("images-") + GetParam().nom);
    std::filesystem::create_directories(dossier);
    const std::string fichier = dossier + "/session.tamsel";
    setenv("TAMSEL_ENREGISTRE_IMAGES", "1", 1);
    Enregistre(fichier);
    unsetenv("TAMSEL_ENREGISTRE_IMAGES");
    GetParam().apres(fichier);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Essai(Compteur{}).Rejoue(fichier));
    const std::string dit = testing::internal::GetCapturedStderr();
    EXPECT_NE(dit.find(fichier + ": step 1 differs: "), std::string::npos) << dit;
    EXPECT_EQ(dit.find("pixels differ"), std::string::npos) << dit;
    EXPECT_NE(dit.find("(the recorded one is not kept: " + fichier + ".images: " + GetParam().raison),
              std::string::npos)
        << dit;
    EXPECT_FALSE(std::filesystem::exists(fichier + ".etape-1-attendue.png")) << dit;
    EXPECT_EQ(std::count(dit.begin(), dit.end(), '\n'), 1) << dit;
    std::filesystem::remove_all(dossier);
}

void EnregistreeSansSesImages(const std::string &fichier)
{
    Enregistre(fichier, Compteur{1});
}

void AnciennesImagesRemises(const std::string &fichier)
{
    const std::string images = fichier + ".images";
    std::filesystem::rename(images, images + ".ancien");
    Enregistre(fichier, Compteur{1});
    std::filesystem::rename(images + ".ancien", images);
}

void EmpreintesRecrites(const std::string &fichier)
{
    setenv("TAMSEL_MAJ", "1", 1);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Essai(Compteur{1}).Rejoue(fichier));
    testing::internal::GetCapturedStderr();
    unsetenv("TAMSEL_MAJ");
}

INSTANTIATE_TEST_SUITE_P(Sessions, ImagesTest,
                         ::testing::Values(CasImages{"RecordedAgainWithoutThem", EnregistreeSansSesImages,
                                                     "No such file or directory"},
                                           CasImages{"OldFilePutBack", AnciennesImagesRemises,
                                                     "its picture of step 1 is not the recorded one"},
                                           CasImages{"FingerprintsWrittenAnew", EmpreintesRecrites,
                                                     "its picture of step 1 is not the recorded one"}),
                         [](const ::testing::TestParamInfo<CasImages> &cas) { return std::string(cas.param.nom); });

// A recording's pictures file that is not a regular file is refused unread, as the recording
// itself would be: a FIFO's bytes stay in it, and a replay is never held by one.
TEST(EnregistrementTest, PicturesThatAreNotARegularFileAreNotRead)
{
    const std::string fifo = Fichier("images-fifo.tamsel.images");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int ecrivain = open(fifo.c_str(), O_RDWR | O_NONBLOCK); // so that no reader would wait
    ASSERT_GE(ecrivain, 0);
    const std::string attente = "tamsel-images 1\netape 0 3\nabc"; // read whole, it would not wait
    ASSERT_EQ(write(ecrivain, attente.data(), attente.size()), static_cast<ssize_t>(attente.size()));
    std::vector<unsigned char> rgb;
    std::string erreur;
    EXPECT_FALSE(Enregistrement::LitImage(fifo, 0, "0", 3, rgb, erreur));
    EXPECT_EQ(erreur, fifo + ": a FIFO (a named pipe), not a recording's pictures");
    std::string lus(2 * attente.size(), '\0');
    EXPECT_EQ(read(ecrivain, lus.data(), lus.size()), static_cast<ssize_t>(attente.size())) << "the FIFO was read";
    close(ecrivain);
    std::remove(fifo.c_str());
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
    EXPECT_TRUE(std::ifstream(fichier + ".etape-3-obtenue.png").good()) << dit;
    EXPECT_EQ(std::count(dit.begin(), dit.end(), '\n'), 1) << dit;
    std::remove((fichier + ".etape-3-obtenue.png").c_str());
    std::remove(fichier.c_str());
}

// Files that are not whole recordings, each refused with its reason, which names the line
// at fault. A row with `fabrique` makes its file itself (what a literal cannot hold: a huge
// file, a directory, a FIFO) and answers the path to read; an empty path: not to be made here.
struct CasFichier
{
    const char *nom;
    const char *texte; // nullptr: no file
    const char *raison;
    std::string (*fabrique)(const std::string &fichier) = nullptr;
};

class FichierTest : public ::testing::TestWithParam<CasFichier>
{
};

TEST_P(FichierTest, RefusedWithItsReason)
{
    const std::string fichier = Fichier(std::string(GetParam().nom) + ".tamsel");
    std::error_code code;
    std::filesystem::remove(fichier, code);
    if (GetParam().texte != nullptr)
        Ecrit(fichier, GetParam().texte);
    const std::string lu = GetParam().fabrique != nullptr ? GetParam().fabrique(fichier) : fichier;
    if (lu.empty())
    {
        std::filesystem::remove(fichier, code);
        GTEST_SKIP() << "this case cannot be made here (as root, permissions do not keep a file from being read)";
    }
    Enregistrement e;
    std::string erreur;
    EXPECT_FALSE(Enregistrement::Lit(lu, e, erreur));
    EXPECT_NE(erreur.find(GetParam().raison), std::string::npos) << erreur;
    EXPECT_EQ(erreur.find('\n'), std::string::npos);
    EXPECT_LT(erreur.size(), 400u) << "one short line, whatever the file";
    testing::internal::CaptureStderr();
    EXPECT_EQ(Rejoue([](Grille &, const Entrees &) {}, Reglages{}, lu), 2);
    const std::string dit = testing::internal::GetCapturedStderr();
    EXPECT_NE(dit.find(GetParam().raison), std::string::npos) << dit;
    EXPECT_EQ(std::count(dit.begin(), dit.end(), '\n'), 1) << dit;
    std::filesystem::remove(fichier, code);
}

// A whole header, as a literal the rows' texts can begin with.
#define ENTETE_ "tamsel-enregistrement 1\ntamsel 0.3.0\nempreinte xxh3-64\ngraine 5\n"
const char *const ENTETE = ENTETE_;

// The header, then a line of 10 MB.
std::string LigneDeDixMega(const std::string &fichier)
{
    std::ofstream(fichier) << ENTETE << std::string(10'000'000, 'x') << "\nfin 0\n";
    return fichier;
}

// The header, then 64 GiB of nothing, a hole the file system keeps no blocks for: one line
// with no end, were it read whole.
std::string FichierCreux(const std::string &fichier)
{
    Ecrit(fichier, ENTETE);
    if (truncate(fichier.c_str(), off_t{64} << 30) != 0)
        ADD_FAILURE() << "truncate: " << std::strerror(errno);
    return fichier;
}

// A step a line, one line more than a recording may have.
std::string TropDEtapes(const std::string &fichier)
{
    std::FILE *f = std::fopen(fichier.c_str(), "w");
    std::fputs(ENTETE, f);
    for (unsigned long n = 4; n < Enregistrement::LIGNES_MAX; ++n)
        std::fprintf(f, "etape %lu 0 60 0\n", n - 4);
    std::fputs("etape 999996 0 60 0\netape 999997 0 60 0\nfin 999998\n", f);
    std::fclose(f);
    return fichier;
}

std::string Dossier(const std::string &fichier)
{
    std::filesystem::create_directory(fichier);
    return fichier;
}

std::string Fifo(const std::string &fichier)
{
    if (mkfifo(fichier.c_str(), 0600) != 0)
        ADD_FAILURE() << "mkfifo: " << std::strerror(errno);
    return fichier;
}

std::string ZeroSansFin(const std::string &)
{
    return "/dev/zero";
}

// A recording its reader may not read; as root every file can be read: not to be made.
std::string Illisible(const std::string &fichier)
{
    chmod(fichier.c_str(), 0);
    const int fd = open(fichier.c_str(), O_RDONLY);
    if (fd >= 0)
        close(fd);
    return fd >= 0 ? std::string() : fichier;
}

// A link to itself, which no one can open, root included.
std::string BoucleDeLiens(const std::string &fichier)
{
    std::filesystem::create_symlink(fichier, fichier);
    return fichier;
}

INSTANTIATE_TEST_SUITE_P(
    Files, FichierTest,
    ::testing::Values(
        CasFichier{"Missing", nullptr, "no recording there"}, CasFichier{"Empty", "", "not a recording"},
        CasFichier{"Picture", "P6\n510 510\n255\n", "not a recording"},
        CasFichier{"OtherFormat", "tamsel-enregistrement 3\n",
                   ":1: a recording of format 3, this shell reads formats 1 to 2"},
        CasFichier{"SoundInAFormatThatHasNone", ENTETE_ "etape 0 0 60 0\nson 0 ab\nfin 1\n",
                   ":6: not a line of a recording"},
        CasFichier{"SoundAwayFromItsStep",
                   "tamsel-enregistrement 2\nempreinte xxh3-64\ngraine 5\netape 0 0 60 0\netape 1 16 60 0\nson 0 ab\n"
                   "fin 2\n",
                   ":6: the sound of step 0 away from its \"etape\" line"},
        CasFichier{"SecondSoundOfAStep",
                   "tamsel-enregistrement 2\nempreinte xxh3-64\ngraine 5\netape 0 0 60 0\nson 0 ab\nson 0 cd\nfin 1\n",
                   ":6: a second sound for step 0"},
        CasFichier{"FormatWithJunk",
                   "tamsel-enregistrement 1garbage\nempreinte xxh3-64\ngraine 5\netape 0 0 60 0\nfin 1\n",
                   ":1: the format version \"1garbage\" is not a whole number"},
        CasFichier{"Truncated", ENTETE_ "etape 0 0 60 3c839a2a4876c619\n", "truncated (no \"fin\" line"},
        CasFichier{"CutMidLine", ENTETE_ "etape 0 0 60 3c839a2a4876c619\netape 1 16 6",
                   ":6: truncated: its last line is cut short: etape 1 16 6"},
        CasFichier{"StepsOutOfOrder", ENTETE_ "etape 1 0 60 0\nfin 1\n", ":5: step 1 where step 0 was due"},
        CasFichier{"EventPastTheSteps", ENTETE_ "etape 0 0 60 0\nsouris 1 3 4\nfin 1\n",
                   ":6: step 1 is not recorded yet"},
        CasFichier{"EventAfterALaterStep", ENTETE_ "etape 0 0 60 0\netape 1 16 60 0\nsouris 0 3 4\nfin 2\n",
                   ":7: a line of step 0 after step 1's line (a step's lines follow its own \"etape\" line)"},
        CasFichier{"PadPluggedInTwice",
                   ENTETE_ "etape 0 0 60 0\nmanette 0 branchee 3\netape 1 16 60 0\nmanette 1 branchee 3\nfin 2\n",
                   ":8: pad 3 plugged in again, where it is already (since step 0)"},
        CasFichier{"BadKey", ENTETE_ "etape 0 0 60 0\ntouche 0 bas 99999\nfin 1\n",
                   ":6: the scancode \"99999\" is not a whole number from 0 to 511"},
        CasFichier{"TextNotHexadecimal", ENTETE_ "etape 0 0 60 0\ntexte 0 zz\nfin 1\n",
                   ":6: the text \"zz\" is not 1 to 31 bytes in hexadecimal"},
        CasFichier{"TextOddDigits", ENTETE_ "etape 0 0 60 0\ntexte 0 c3a\nfin 1\n",
                   ":6: the text \"c3a\" is not 1 to 31 bytes in hexadecimal"},
        CasFichier{"TextNul", ENTETE_ "etape 0 0 60 0\ntexte 0 4100\nfin 1\n",
                   ":6: the text \"4100\" is not 1 to 31 bytes in hexadecimal"},
        CasFichier{
            "TextTooLong",
            ENTETE_ "etape 0 0 60 0\ntexte 0 4444444444444444444444444444444444444444444444444444444444444444\nfin 1\n",
            ":6: the text \"4444444444444444444444444444444444444444444444444444444444444444\" is not 1 to 31 bytes"},
        CasFichier{"SizeOutOfBounds", ENTETE_ "taille 0 120\netape 0 0 60 0\nfin 1\n",
                   ":5: the width \"0\" is not a whole number from 1 to 8192"},
        CasFichier{"NoRate", ENTETE_ "etape 0 0 0 0\nfin 1\n", ":5: the rate \"0\" is not a whole number from 1 to"},
        CasFichier{"NegativeRate", ENTETE_ "etape 0 0 -60 0\nfin 1\n",
                   ":5: the rate \"-60\" is not a whole number from 1 to 1000"},
        CasFichier{"NotAFingerprint", ENTETE_ "etape 0 0 60 3c839a2a4876c619ff\nfin 1\n",
                   ":5: the fingerprint \"3c839a2a4876c619ff\" is not an xxh3-64 one"},
        CasFichier{"OtherFingerprintKind",
                   "tamsel-enregistrement 1\ntamsel 0.3.0\nempreinte md5\ngraine 5\netape 0 0 60 0\nfin 1\n",
                   ":3: fingerprints of kind \"md5\", where this shell knows xxh3-64 only"},
        CasFichier{"SecondSeed", ENTETE_ "etape 0 0 60 0\ngraine 9\nfin 1\n",
                   ":6: a second \"graine\" line (the header gives it once)"},
        CasFichier{"NoSeed", "tamsel-enregistrement 1\nempreinte xxh3-64\netape 0 0 60 0\nfin 1\n",
                   ":3: a step before the header's \"graine\" line"},
        CasFichier{"JunkAfterAStep", ENTETE_ "etape 0 0 60 0 1\nfin 1\n", ":5: \"1\" after the line's last field"},
        CasFichier{"JunkAfterAnEvent", ENTETE_ "etape 0 0 60 0\nfermeture 0 0\nfin 1\n",
                   ":6: \"0\" after the line's last field"},
        CasFichier{"JunkAfterAKey", ENTETE_ "etape 0 0 60 0\ntouche 0 bas 4 x\nfin 1\n",
                   ":6: \"x\" where only \"repetition\" may follow"},
        CasFichier{"NoSteps", ENTETE_ "fin 0\n", ":5: a recording of no steps: fin 0"},
        CasFichier{"StepAfterTheGamesEnd", ENTETE_ "etape 0 0 60 0\ntermine 0\netape 1 16 60 0\nfin 2\n",
                   ":7: a step after the game's end (\"termine 0\")"},
        CasFichier{"LineAfterTheEnd", ENTETE_ "etape 0 0 60 0\nfin 1\nfin 1\n", ":7: a line after \"fin\""},
        CasFichier{"Garbage", "tamsel-enregistrement 1\n\x01\x02\xff\xfe\nfin 0\n",
                   ":2: not a line of a recording: \\x01\\x02\\xff\\xfe"},
        CasFichier{"LongLine", nullptr, ":5: a line longer than 256 bytes", LigneDeDixMega},
        CasFichier{"SparseHugeFile", nullptr, ":5: a line longer than 256 bytes", FichierCreux},
        CasFichier{"MoreLinesThanARecordingHolds", nullptr, ":1000001: more than 1000000 lines", TropDEtapes},
        CasFichier{"Directory", nullptr, "a directory, not a recording", Dossier},
        CasFichier{"Fifo", nullptr, "a FIFO (a named pipe), not a recording", Fifo},
        CasFichier{"DevZero", nullptr, "/dev/zero: a character device, not a recording", ZeroSansFin},
        CasFichier{"Unreadable", "", "cannot be read: Permission denied", Illisible},
        CasFichier{"LinkToItself", nullptr, "cannot be read: Too many levels of symbolic links", BoucleDeLiens}),
    [](const ::testing::TestParamInfo<CasFichier> &cas) { return std::string(cas.param.nom); });

// A recording as a person edits it: comments, blank lines, events of every kind.
TEST(EnregistrementTest, ReadsEveryKindOfLine)
{
    const std::string fichier = Fichier("a-la-main.tamsel");
    Ecrit(fichier, std::string(ENTETE) +
                       "# edited by hand\n\netape 0 0 60 aa\ntouche 0 bas 4\ntouche 0 haut 4 repetition\n"
                       "etape 1 16 60 bb\nsouris 1 -3 600\nbouton 1 bas 1 10 20\nbouton 1 haut 3 10 20\n"
                       "sortie 1\ntexte 1 c3a9\nfermeture 1\nmanette 1 branchee 3\nbouton-manette 1 3 bas 0\n"
                       "axe 1 3 1 -32768\nmanette 1 debranchee 3\nmanette 1 branchee 3\ntermine 1\nfin 2\n");
    Enregistrement e;
    std::string erreur;
    ASSERT_TRUE(Enregistrement::Lit(fichier, e, erreur)) << erreur;
    EXPECT_EQ(e.graine, 5u);
    ASSERT_EQ(e.etapes.size(), 2u);
    EXPECT_EQ(e.etapes[1].temps, 16u);
    EXPECT_EQ(e.etapes[1].empreinte, "bb");
    EXPECT_EQ(e.termine, 1);
    EXPECT_EQ(e.evenements.count(0), 2u);
    EXPECT_EQ(e.evenements.count(1), 11u); // a pad that went may come again
    const auto texte = std::next(e.evenements.find(1), 4)->second;
    EXPECT_EQ(texte.type, interne::EvenementTexte());
    EXPECT_EQ(interne::Texte(texte), "\xc3\xa9");
    const auto premier = e.evenements.find(0)->second;
    EXPECT_EQ(premier.type, SDL_KEYDOWN);
    EXPECT_EQ(premier.key.keysym.scancode, SDL_SCANCODE_A);
    // The scancode's own keycode, as the kit scripts it: the same event whether SDL has run in
    // this process or not (a replay reads its recording before SDL starts).
    EXPECT_EQ(premier.key.keysym.sym, SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_A));
    const auto sortie = std::next(e.evenements.find(1), 3)->second; // the pointer left the window
    EXPECT_EQ(sortie.type, SDL_WINDOWEVENT);
    EXPECT_EQ(sortie.window.event, SDL_WINDOWEVENT_LEAVE);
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
    std::remove((fichier + ".etape-2-obtenue.png").c_str());
    std::remove(fichier.c_str());
}

} // namespace

namespace
{

// A replay whose game ends at another step than the recorded one, or otherwise, fails and
// says both steps: the recording's end ("termine N", or "fin N" after the window's close
// request) and the step the replayed game ended at.
struct CasFin
{
    const char *nom;
    bool fermee;     // the recording ended by the window's close request, not the game itself
    unsigned fin;    // the step the replayed game ends itself at
    const char *dit; // what the replay says, after the recording's name
};

class FinTest : public ::testing::TestWithParam<CasFin>
{
};

TEST_P(FinTest, SaysBothSteps)
{
    const std::string fichier = Fichier(std::string("fin-") + GetParam().nom + ".tamsel");
    Enregistre(fichier);
    if (GetParam().fermee)
    {
        std::string texte = Contenu(fichier);
        const std::size_t termine = texte.find("termine 6\n");
        ASSERT_NE(termine, std::string::npos) << texte;
        texte.replace(termine, 9, "fermeture 6");
        Ecrit(fichier, texte);
    }
    Compteur jeu;
    jeu.fin = GetParam().fin;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Essai(jeu).Rejoue(fichier));
    const std::string dit = testing::internal::GetCapturedStderr();
    EXPECT_EQ(dit, fichier + ": " + GetParam().dit + "\n");
    std::remove(fichier.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, FinTest,
    ::testing::Values(
        CasFin{"Earlier", false, 3, "the replayed game ended at step 3, the recorded one at step 6 (\"termine 6\")"},
        CasFin{"Later", false, 9,
               "the recorded game ended at step 6 (\"termine 6\"), the replayed one had not ended by then"},
        CasFin{"EarlierThanTheClose", true, 3,
               "the replayed game ended at step 3, the recorded one at step 6 (\"fin 7\")"},
        CasFin{"ItselfWhereItWasClosed", true, 6,
               "step 6: the game ended itself, where the recorded one ended with the window's close request "
               "(\"fin 7\")"}),
    [](const ::testing::TestParamInfo<CasFin> &cas) { return std::string(cas.param.nom); });

// TAMSEL_MAJ=1 that cannot write the fingerprints anew: status 2, said in one line, and the
// recording as it was, with nothing left beside it.
struct CasMaj
{
    const char *nom;
    rlim_t limite;      // the replay's files may grow to so many bytes (0: no limit)
    bool lecture_seule; // the recording's folder read-only
    const char *raison;
};

class MajTest : public ::testing::TestWithParam<CasMaj>
{
};

TEST_P(MajTest, FailsAndLeavesTheRecordingAsItWas)
{
    const std::string dossier = Fichier(std::string("maj-") + GetParam().nom);
    std::filesystem::create_directory(dossier);
    const std::string fichier = dossier + "/session.tamsel";
    Enregistre(fichier);
    const std::string avant = Contenu(fichier);
    ASSERT_NE(avant, "");
    if (GetParam().lecture_seule)
    {
        chmod(dossier.c_str(), 0555);
        const std::string essai = dossier + "/essai";
        const int fd = open(essai.c_str(), O_WRONLY | O_CREAT, 0600);
        if (fd >= 0)
        {
            // Root writes into any folder: nothing to fail here.
            close(fd);
            std::remove(essai.c_str());
            chmod(dossier.c_str(), 0755);
            std::filesystem::remove_all(dossier);
            GTEST_SKIP() << "a read-only folder does not stop this user's writes";
        }
    }
    const Issue issue = DansUnEnfant(
        [&] {
            setenv("TAMSEL_MAJ", "1", 1);
            return Rejoue(Compteur{2}, Reglages{}, fichier);
        },
        GetParam().limite);
    chmod(dossier.c_str(), 0755);
    EXPECT_EQ(issue.statut, 2) << issue.dit;
    EXPECT_EQ(issue.dit.rfind("TAMSEL_MAJ: " + fichier + ": its fingerprints could not be written anew: ", 0), 0u)
        << issue.dit;
    EXPECT_NE(issue.dit.find(GetParam().raison), std::string::npos) << issue.dit;
    EXPECT_NE(issue.dit.find("; it is as it was"), std::string::npos) << issue.dit;
    EXPECT_EQ(std::count(issue.dit.begin(), issue.dit.end(), '\n'), 1) << issue.dit;
    EXPECT_EQ(Contenu(fichier), avant);
    std::vector<std::string> restes;
    for (const auto &entree : std::filesystem::directory_iterator(dossier))
        restes.push_back(entree.path().filename().string());
    EXPECT_EQ(restes, std::vector<std::string>{"session.tamsel"}) << "nothing left beside the recording";
    // And Essai::Rejoue answers false for it.
    if (GetParam().limite != 0)
    {
        const Issue essai = DansUnEnfant(
            [&] {
                setenv("TAMSEL_MAJ", "1", 1);
                return Essai(Compteur{2}).Rejoue(fichier) ? 0 : 1;
            },
            GetParam().limite);
        EXPECT_EQ(essai.statut, 1) << essai.dit;
    }
    std::filesystem::remove_all(dossier);
}

INSTANTIATE_TEST_SUITE_P(Failures, MajTest,
                         ::testing::Values(CasMaj{"FullDisk", 64, false, "File too large"},
                                           CasMaj{"ReadOnlyFolder", 0, true, "Permission denied"}),
                         [](const ::testing::TestParamInfo<CasMaj> &cas) { return std::string(cas.param.nom); });

// The recorder on a full disk: the failed write said once, the game playing on to its end
// (status 0), and the recording left incomplete, with no "fin".
class DisquePleinTest : public ::testing::TestWithParam<rlim_t>
{
};

TEST_P(DisquePleinTest, SaidOnceTheGamePlaysOnTheRecordingIncomplete)
{
    const std::string fichier = Fichier("plein-" + std::to_string(GetParam()) + ".tamsel");
    const Issue issue = DansUnEnfant([&] { return JoueEnregistre(fichier); }, GetParam());
    EXPECT_EQ(issue.statut, 0) << issue.dit;
    EXPECT_EQ(issue.dit, "TAMSEL_ENREGISTRE=" + fichier +
                             ": the recording could not be written on (File too large): it stops here, incomplete\n");
    const std::string texte = Contenu(fichier);
    EXPECT_LE(texte.size(), GetParam());
    EXPECT_EQ(texte.find("\nfin"), std::string::npos) << texte;
    Enregistrement e;
    std::string erreur;
    EXPECT_FALSE(Enregistrement::Lit(fichier, e, erreur));
    EXPECT_NE(erreur.find("truncated"), std::string::npos) << erreur;
    std::remove(fichier.c_str());
}

// Cut within the header, and after a few steps.
INSTANTIATE_TEST_SUITE_P(Limits, DisquePleinTest, ::testing::Values(rlim_t{100}, rlim_t{600}));

// Each step's picture of 30,000 bytes that do not compress (a generator's bytes, the same at
// each run).
std::vector<Uint8> Bruit(unsigned n)
{
    std::vector<Uint8> image(std::size_t{100} * 100 * 3);
    Uint32 x = 2463534242u + n;
    for (Uint8 &octet : image)
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        octet = static_cast<Uint8>(x);
    }
    return image;
}

// The pictures' file on a full disk: room for three steps' pictures, not a fourth. The failed
// write is said once, naming the last step whose picture is kept; those before are read back
// as they were, and the recording itself is whole.
TEST(EnregistrementTest, PicturesOnAFullDiskSayTheLastStepKept)
{
    const std::string fichier = Fichier("images-plein.tamsel");
    const Issue issue = DansUnEnfant(
        [&] {
            interne::Enregistreur enregistreur(fichier, true, 5, 100, 100);
            for (unsigned n = 0; n < 6; ++n)
            {
                const std::vector<Uint8> image = Bruit(n);
                enregistreur.EcritImage(n, image.data(), image.size());
                enregistreur.EcritEtape(n, n * 16, 60, interne::Empreinte(image.data(), image.size()));
            }
            enregistreur.Fin(6);
            return 0;
        },
        rlim_t{100000});
    EXPECT_EQ(issue.statut, 0) << issue.dit;
    EXPECT_EQ(issue.dit, "TAMSEL_ENREGISTRE_IMAGES: " + fichier +
                             ".images could not be written on (File too large): no picture kept after step 2\n");
    Enregistrement e;
    std::string erreur;
    EXPECT_TRUE(Enregistrement::Lit(fichier, e, erreur)) << erreur;
    for (unsigned n = 0; n < 4; ++n)
    {
        std::vector<unsigned char> lue;
        const std::vector<Uint8> image = Bruit(n);
        const bool gardee = Enregistrement::LitImage(
            fichier + ".images", n, interne::Empreinte(image.data(), image.size()), image.size(), lue, erreur);
        EXPECT_EQ(gardee, n <= 2) << "step " << n << ": " << erreur;
        EXPECT_TRUE(!gardee || lue == image) << "step " << n;
    }
    std::remove((fichier + ".images").c_str());
    std::remove(fichier.c_str());
}

// A step of more events than SDL's queue holds (65,535) replays whole: every event reaches
// the game and the shell's own keys, the window's close request, at the end of it, included.
TEST(EnregistrementTest, AStepOfMoreEventsThanSdlsQueueHoldsReplaysWhole)
{
    const std::string fichier = Fichier("cent-mille.tamsel");
    const std::vector<unsigned char> noire(std::size_t{510} * 510 * 3);
    const std::string empreinte = interne::Empreinte(noire.data(), noire.size());
    std::FILE *f = std::fopen(fichier.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "%setape 0 0 60 %s\n", ENTETE, empreinte.c_str());
    for (unsigned i = 0; i < 100000; ++i)
        std::fprintf(f, "souris 0 %u %u\n", i % 500, i % 400);
    std::fprintf(f, "souris 0 123 45\ntouche 0 bas 60\ntouche 0 haut 60\netape 1 16 60 %s\n", empreinte.c_str());
    for (unsigned i = 0; i < 100000; ++i)
        std::fprintf(f, "souris 1 %u %u\n", i % 500, i % 400);
    std::fputs("fermeture 1\nfin 2\n", f);
    std::fclose(f);

    std::vector<std::vector<int>> vus; // the mouse and the rate the game sees at each step
    testing::internal::CaptureStderr();
    EXPECT_EQ(Rejoue(
                  [&vus](Grille &, const Entrees &e) {
                      vus.push_back({e.SourisX(), e.SourisY(), static_cast<int>(e.Cadence())});
                  },
                  Reglages{}, fichier),
              0);
    const std::string dit = testing::internal::GetCapturedStderr();
    EXPECT_EQ(dit, fichier + ": 2 steps replayed, every picture as recorded\n");
    EXPECT_EQ(vus, (std::vector<std::vector<int>>{{0, 0, 60}, {123, 45, 70}})) << "F3 after 100,000 moves";
    std::remove(fichier.c_str());
}

// The comment a recording opens with names each kind of line the recorder writes, and its fields.
TEST(EnregistrementTest, TheOpeningCommentNamesEveryLine)
{
    const std::string fichier = Fichier("commentaire.tamsel");
    {
        interne::Enregistreur enregistreur(fichier, false, 5, 510, 510);
    }
    std::string commentaire;
    std::istringstream lignes(Contenu(fichier));
    for (std::string ligne; std::getline(lignes, ligne);)
    {
        EXPECT_LE(ligne.size(), Enregistrement::LONGUEUR_LIGNE_MAX) << ligne;
        if (ligne.rfind("# ", 0) == 0)
            commentaire += ligne.substr(2) + " ";
    }
    for (const char *forme :
         {"etape N TEMPS CADENCE EMPREINTE", "touche N bas|haut SCANCODE [repetition]", "souris N X Y",
          "bouton N bas|haut BOUTON X Y", "fermeture N", "sortie N", "texte N HEX", "manette N branchee|debranchee ID",
          "bouton-manette N ID bas|haut BOUTON", "axe N ID AXE VALEUR", "termine N", "fin N"})
        EXPECT_NE(commentaire.find(forme), std::string::npos) << forme << " in: " << commentaire;
    std::remove(fichier.c_str());
}

} // namespace
