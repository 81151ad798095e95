// The player's screenshots: where they go, their names, their pictures.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "fichier.h"
#include "fichiers/capture.h"
#include "fichiers/images.h"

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

// The XDG pictures folder where it exists, else ~/Pictures where that does, else here.
TEST_F(CaptureTest, PicturesFolderFromTheUsersSettings)
{
    EXPECT_EQ(interne::DossierImages(), ".");
    fs::create_directories(m_dossier + "/Pictures");
    EXPECT_EQ(interne::DossierImages(), m_dossier + "/Pictures");
    UserDirs("# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Images\"");
    EXPECT_EQ(interne::DossierImages(), m_dossier + "/Pictures") << "Images does not exist";
    fs::create_directories(m_dossier + "/Images");
    EXPECT_EQ(interne::DossierImages(), m_dossier + "/Images");
    UserDirs("XDG_PICTURES_DIR=\"" + m_dossier + "/Images\"");
    EXPECT_EQ(interne::DossierImages(), m_dossier + "/Images");
}

TEST_F(CaptureTest, NameFromTheTitleAndTheTime)
{
    const std::time_t quand = 0;
    std::tm heure{};
    localtime_r(&quand, &heure);
    char date[32];
    std::strftime(date, sizeof date, " %Y-%m-%d %H-%M-%S.png", &heure);
    EXPECT_EQ(interne::NomCapture("Serpent \xe2\x80\x94 niveau 1", quand),
              std::string("Serpent \xe2\x80\x94 niveau 1") + date);
    EXPECT_EQ(interne::NomCapture("a/b\\c:d*e?f\"g<h>i|j\tk", quand), std::string("a_b_c_d_e_f_g_h_i_j_k") + date);
    EXPECT_EQ(interne::NomCapture("", quand), std::string("tamsel") + date);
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

    // A pictures folder that is a file's place: said, in one line.
    fs::remove_all(m_dossier + "/Pictures");
    UserDirs("XDG_PICTURES_DIR=\"/proc/version\"");
    fs::create_directories(m_dossier + "/ici");
    const fs::path avant = fs::current_path();
    fs::current_path("/proc");
    testing::internal::CaptureStderr();
    interne::Capture(brut.data(), 2, 2, 1, "Jeu", 0);
    const std::string refus = testing::internal::GetCapturedStderr();
    fs::current_path(avant);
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

} // namespace
