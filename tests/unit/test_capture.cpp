// The player's screenshots: where they go, their names, their pictures.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "enfant.h"
#include "fichier.h"
#include "fichiers/capture.h"
#include "fichiers/images.h"
#include "plateforme/dossiers.h"

using namespace tamsel;

namespace
{

namespace fs = std::filesystem;

// HOME and XDG_CONFIG_HOME pointed at a folder of the test's own, given back after.
class CaptureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dossier = FichierDuProcessus("capture");
        fs::remove_all(m_dossier);
        fs::create_directories(m_dossier + "/config");
        for (const char *nom : {"HOME", "XDG_CONFIG_HOME"})
        {
            const char *v = std::getenv(nom);
            m_avant.emplace_back(nom, v != nullptr ? std::optional<std::string>(v) : std::nullopt);
        }
        setenv("HOME", m_dossier.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_dossier + "/config").c_str(), 1);
    }
    void TearDown() override
    {
        for (const auto &[nom, valeur] : m_avant)
            if (valeur)
                setenv(nom, valeur->c_str(), 1);
            else
                unsetenv(nom);
        fs::remove_all(m_dossier);
    }
    void UserDirs(const std::string &ligne) { std::ofstream(m_dossier + "/config/user-dirs.dirs") << ligne << "\n"; }
    // What a screenshot of a 1 x 1 picture of that colour, at time 0, says on standard error.
    static std::string Dit(const std::string &titre, Uint8 couleur = 1)
    {
        const Uint8 brut[3] = {couleur, couleur, couleur};
        testing::internal::CaptureStderr();
        interne::Capture(brut, 1, 1, 1, titre, 0);
        return testing::internal::GetCapturedStderr();
    }
    // The first pixel's red of the PNG file there, -1 where it cannot be read.
    static int Rouge(const std::string &chemin)
    {
        std::vector<unsigned char> rgb;
        unsigned l = 0, h = 0;
        std::string erreur;
        return interne::LitPng(chemin, rgb, l, h, erreur) ? rgb[0] : -1;
    }

    std::string m_dossier;
    std::vector<std::pair<const char *, std::optional<std::string>>> m_avant;
};

// Where screenshots go, and the line said when that is not where the user's settings name:
// the XDG pictures folder (made where it is missing), else ~/Pictures where there are no
// settings, else the home folder, never the current one; nowhere without a home folder.
struct CasDossier
{
    const char *nom;
    const char *maison;    // HOME below the test's folder, which holds nue/ (with a file, fichier)
                           // and photos/Pictures/; nullptr for none
    const char *user_dirs; // XDG_PICTURES_DIR's value in user-dirs.dirs, '@' for the test's folder; nullptr for no file
    const char *attendu;   // the folder, '@' for the test's folder; "" for none
    const char *avis;      // the line said, '@' for the test's folder
};

class DossierImagesTest : public CaptureTest, public ::testing::WithParamInterface<CasDossier>
{
protected:
    std::string Ici(const char *texte) const
    {
        std::string dit = texte;
        for (std::size_t i = dit.find('@'); i != std::string::npos; i = dit.find('@', i + m_dossier.size()))
            dit.replace(i, 1, m_dossier);
        return dit;
    }
};

TEST_P(DossierImagesTest, PicturesFolderFromTheUsersSettingsElseHome)
{
    const CasDossier &cas = GetParam();
    fs::create_directories(m_dossier + "/nue");
    fs::create_directories(m_dossier + "/photos/Pictures");
    std::ofstream(m_dossier + "/nue/fichier") << "un fichier";
    if (cas.maison != nullptr)
        setenv("HOME", (m_dossier + "/" + cas.maison).c_str(), 1);
    else
        unsetenv("HOME");
    if (cas.user_dirs != nullptr)
        UserDirs("# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"" + Ici(cas.user_dirs) + "\"");
    std::string avis;
    EXPECT_EQ(interne::DossierImages(avis), Ici(cas.attendu));
    EXPECT_EQ(avis, Ici(cas.avis));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DossierImagesTest,
    ::testing::Values(
        CasDossier{"NoneAndNoPicturesFolder", "nue", nullptr, "@/nue", ""},
        CasDossier{"NonePicturesFolder", "photos", nullptr, "@/photos/Pictures", ""},
        CasDossier{"XdgFolder", "nue", "@/photos/Pictures", "@/photos/Pictures", ""},
        CasDossier{"XdgFolderMade", "photos", "$HOME/Images", "@/photos/Images", ""},
        CasDossier{"XdgFolderUnderAFile", "photos", "$HOME/../nue/fichier/Images", "@/photos",
                   "screenshot: the pictures folder @/photos/../nue/fichier/Images cannot be made (Not a "
                   "directory): into the home folder instead"},
        CasDossier{"XdgFolderAFile", "nue", "$HOME/fichier", "@/nue",
                   "screenshot: the pictures folder @/nue/fichier cannot be made (File exists): into the home "
                   "folder instead"},
        CasDossier{"XdgFolderRelative", "nue", "Images", "@/nue",
                   "screenshot: the pictures folder Images is not an absolute path: into the home folder instead"},
        CasDossier{"NoHome", nullptr, nullptr, "", "screenshot: HOME is not set: nothing written"},
        CasDossier{"NoHomeForXdg", nullptr, "$HOME/Images", "", "screenshot: HOME is not set: nothing written"},
        CasDossier{"HomeAFile", "nue/fichier", "$HOME/Images", "",
                   "screenshot: the pictures folder @/nue/fichier/Images cannot be made (Not a directory), and "
                   "HOME (@/nue/fichier) is not a folder: nothing written"}),
    [](const auto &cas) { return std::string(cas.param.nom); });

// A pictures folder that cannot be made: said, and the picture in the home folder, not in
// the current one.
TEST_F(CaptureTest, UnusablePicturesFolderFallsBackToHomeNeverHere)
{
    std::ofstream(m_dossier + "/fichier") << "un fichier";
    UserDirs("XDG_PICTURES_DIR=\"$HOME/fichier/Images\"");
    fs::create_directories(m_dossier + "/ici");
    const fs::path avant = fs::current_path();
    fs::current_path(m_dossier + "/ici");
    const std::string dit = Dit("Jeu");
    fs::current_path(avant);
    EXPECT_EQ(dit, "screenshot: the pictures folder " + m_dossier +
                       "/fichier/Images cannot be made (Not a directory): into the home folder instead\n"
                       "screenshot: " +
                       m_dossier + "/" + interne::NomCapture("Jeu", 0) + "\n");
    EXPECT_TRUE(fs::is_empty(m_dossier + "/ici"));
}

// A file's name from the title as the window shows it (valid UTF-8, no control characters),
// without what Windows refuses in a name, cut where a character ends well under what file
// systems take, then the time.
struct CasNom
{
    const char *nom;
    std::string titre, debut;
};

class NomCaptureTest : public ::testing::TestWithParam<CasNom>
{
};

TEST_P(NomCaptureTest, NameFromTheTitleAndTheTime)
{
    const std::time_t quand = 0;
    std::tm heure{};
    localtime_r(&quand, &heure);
    char date[32];
    std::strftime(date, sizeof date, " %Y-%m-%d %H-%M-%S.png", &heure);
    EXPECT_EQ(interne::NomCapture(GetParam().titre, quand), GetParam().debut + date);
}

std::string Fois(std::size_t n, const std::string &texte)
{
    std::string tout;
    while (n-- > 0)
        tout += texte;
    return tout;
}

INSTANTIATE_TEST_SUITE_P(
    Titles, NomCaptureTest,
    ::testing::Values(CasNom{"Utf8", "Serpent \xe2\x80\x94 niveau 1", "Serpent \xe2\x80\x94 niveau 1"},
                      CasNom{"RefusedByWindows", "a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
                      CasNom{"ControlCharacters", "j\tk\x7f", "jk"},
                      CasNom{"NotUtf8", "T\xe9l\xe9", "T\xef\xbf\xbdl\xef\xbf\xbd"},
                      CasNom{"DotsAndSpacesAtTheEnds", " .Jeu. 2 .. ", "Jeu. 2"}, CasNom{"Empty", "", "tamsel"},
                      CasNom{"OnlyDots", " ... ", "tamsel"},
                      CasNom{"Long", Fois(120, "\xc3\x89"), Fois(interne::CAPTURE_TITRE_OCTETS_MAX / 2, "\xc3\x89")},
                      CasNom{"CutWhereACharacterEnds", "a" + Fois(60, "\xc3\x89"),
                             "a" + Fois(interne::CAPTURE_TITRE_OCTETS_MAX / 2 - 1, "\xc3\x89")}),
    [](const auto &cas) { return std::string(cas.param.nom); });

// A title of 120 "É" (240 bytes) or of bytes that are not UTF-8 still gives a screenshot.
TEST_F(CaptureTest, AnyTitleGivesAScreenshot)
{
    for (const std::string &titre : {Fois(120, "\xc3\x89"), std::string("T\xe9l\xe9")})
    {
        const std::string dit = Dit(titre);
        const std::string chemin = m_dossier + "/" + interne::NomCapture(titre, 0);
        EXPECT_EQ(dit, "screenshot: " + chemin + "\n");
        EXPECT_EQ(Rouge(chemin), 1) << dit;
    }
}

// The picture at the window's scale, each pixel a block; where it cannot be written, a line
// says so and nothing else happens.
TEST_F(CaptureTest, PictureAtTheWindowsScaleOrALineWhyNot)
{
    fs::create_directories(m_dossier + "/Pictures");
    const std::vector<Uint8> brut{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}; // 2 x 2
    testing::internal::CaptureStderr();
    interne::Capture(brut.data(), 2, 2, 3, "Jeu", 0);
    const std::string dit = testing::internal::GetCapturedStderr();
    ASSERT_EQ(dit.rfind("screenshot: " + m_dossier + "/Pictures/Jeu ", 0), 0u) << dit;
    const std::string chemin = dit.substr(12, dit.size() - 13);
    std::vector<unsigned char> rgb;
    unsigned l = 0, h = 0;
    std::string erreur;
    ASSERT_TRUE(interne::LitPng(chemin, rgb, l, h, erreur)) << erreur;
    EXPECT_EQ(l, 6u);
    EXPECT_EQ(h, 6u);
    EXPECT_EQ((std::vector<unsigned char>(rgb.begin() + (4 * 6 + 5) * 3, rgb.begin() + (4 * 6 + 5) * 3 + 3)),
              (std::vector<unsigned char>{10, 11, 12}));

    // A folder where nothing can be created: said, in one line.
    fs::remove_all(m_dossier + "/Pictures");
    setenv("HOME", "/proc", 1);
    const std::string refus = Dit("Jeu");
    EXPECT_NE(refus.find("could not be written"), std::string::npos) << refus;
    EXPECT_EQ(std::count(refus.begin(), refus.end(), '\n'), 1) << refus;
}

// Two presses in one second keep both pictures, the second as "-2"; where every name it may
// take is taken, a line says so and nothing is written over.
TEST_F(CaptureTest, ScreenshotsOfOneSecondNeverWriteOverEachOther)
{
    const std::string dossier = m_dossier + "/Pictures/";
    fs::create_directories(dossier);
    const std::string nom = interne::NomCapture("Jeu", 0);
    const std::string radical = dossier + nom.substr(0, nom.size() - 4);
    EXPECT_EQ(Dit("Jeu", 10), "screenshot: " + dossier + nom + "\n");
    EXPECT_EQ(Dit("Jeu", 20), "screenshot: " + radical + "-2.png\n");
    EXPECT_EQ(Rouge(dossier + nom), 10);
    EXPECT_EQ(Rouge(radical + "-2.png"), 20);

    for (int k = 3; k <= interne::CAPTURE_NOMS_MAX; ++k)
        std::ofstream(radical + "-" + std::to_string(k) + ".png") << "pris";
    const std::string refus = Dit("Jeu", 30);
    EXPECT_NE(refus.find("nothing written"), std::string::npos) << refus;
    EXPECT_EQ(std::count(refus.begin(), refus.end(), '\n'), 1) << refus;
    EXPECT_EQ(Rouge(dossier + nom), 10);
    EXPECT_EQ(Rouge(radical + "-2.png"), 20);
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()), interne::CAPTURE_NOMS_MAX);
}

// Writes `texte` into the file there (a process's own settings in /proc); false where it cannot.
bool Ecrit(const char *chemin, const std::string &texte)
{
    const int f = open(chemin, O_WRONLY);
    const bool ecrit = f >= 0 && write(f, texte.data(), texte.size()) == static_cast<ssize_t>(texte.size());
    if (f >= 0)
        close(f);
    return ecrit;
}

// Mounts a file system of 64 KiB on `dossier` for this process alone: in a mount namespace of
// its own, in a user namespace too where it may not make one alone. False where the system
// allows neither.
bool DisqueDe64Ko(const std::string &dossier)
{
    const std::string uid = std::to_string(getuid()), gid = std::to_string(getgid());
    if (unshare(CLONE_NEWNS) != 0 &&
        (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !Ecrit("/proc/self/setgroups", "deny") ||
         !Ecrit("/proc/self/uid_map", "0 " + uid + " 1") || !Ecrit("/proc/self/gid_map", "0 " + gid + " 1")))
        return false;
    // Nothing mounted here reaches the other namespaces.
    return mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tamsel", dossier.c_str(), "tmpfs", 0, "size=64k") == 0;
}

// A screenshot onto a full disk says the disk is full, and leaves no file. A child process
// takes the picture (of noise, which does not compress: 780 KB) into a pictures folder of
// 64 KiB; the test is skipped where the system gives no process a file system of its own.
TEST_F(CaptureTest, FullDiskSaidAsSuch)
{
    const std::string dossier = m_dossier + "/Pictures";
    fs::create_directories(dossier);
    const Issue issue = DansUnEnfant([&] {
        if (!DisqueDe64Ko(dossier))
            return 77;
        std::vector<Uint8> bruit(510 * 510 * 3);
        std::mt19937 hasard(1);
        for (Uint8 &octet : bruit)
            octet = static_cast<Uint8>(hasard());
        interne::Capture(bruit.data(), 510, 510, 1, "Jeu", 0);
        return fs::is_empty(dossier) ? 0 : 1;
    });
    if (issue.statut == 77)
        GTEST_SKIP() << "no file system of a process's own here";
    std::string bas = issue.dit;
    for (char &c : bas)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(bas.find("no space left on device") != std::string::npos || bas.find("disk full") != std::string::npos)
        << issue.dit;
    EXPECT_EQ(issue.dit.rfind("screenshot: " + dossier + "/", 0), 0u) << issue.dit;
    EXPECT_EQ(std::count(issue.dit.begin(), issue.dit.end(), '\n'), 1) << issue.dit;
    EXPECT_EQ(issue.statut, 0) << "a file is left in the full folder";
}

} // namespace
