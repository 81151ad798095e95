// The test kit: scripted input reaching the game a step later by SDL's queue, the
// picture of every step, the close request, the trace kept off the test's output, and
// memory over many steps.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "essai.h"
#include "trace.h"

namespace
{

// What the game saw at each step.
struct Vu
{
    bool a_tenue, a_appuyee, clic;
    int x, y;
};

// A game that records its input and draws the step's number into the top-left pixel.
struct Sonde
{
    std::vector<Vu> *vus;
    Uint8 etape = 0;
    void operator()(Grille &image, const Entrees &e)
    {
        vus->push_back(
            Vu{e.Tenue(SDL_SCANCODE_A), e.Appuyee(SDL_SCANCODE_A), e.Clic(SDL_BUTTON_LEFT), e.SourisX(), e.SourisY()});
        image[0][0] = Pixel{etape++, 0, 0};
    }
};

TEST(EssaiTest, ScriptedInputReachesTheGameAtTheNextStep)
{
    std::vector<Vu> vus;
    Essai essai(Sonde{&vus});
    essai.Tape(2, SDL_SCANCODE_A);
    essai.Appuie(4, SDL_SCANCODE_A);
    essai.Relache(6, SDL_SCANCODE_A);
    essai.Clique(8, 123, 456);
    std::vector<Uint8> rouges;
    ASSERT_EQ(essai.Joue(10, [&](unsigned, const Ecran &ecran) { rouges.push_back(ecran.Point(0, 0).Rouge); }), 10u);

    ASSERT_EQ(vus.size(), 10u);
    // Step: 0  1  2  3  4  5  6  7  8  9
    const std::vector<bool> tenue{false, false, false, false, false, true, true, false, false, false};
    const std::vector<bool> appuyee{false, false, false, true, false, true, false, false, false, false};
    for (std::size_t i = 0; i < vus.size(); ++i)
    {
        EXPECT_EQ(vus[i].a_tenue, tenue[i]) << "step " << i;
        EXPECT_EQ(vus[i].a_appuyee, appuyee[i]) << "step " << i;
        EXPECT_EQ(vus[i].clic, i == 9) << "step " << i;
    }
    EXPECT_EQ(vus[9].x, 123);
    EXPECT_EQ(vus[9].y, 456);
    EXPECT_EQ(rouges, (std::vector<Uint8>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << "each step's own picture";
}

// The close request ends the run after the step that takes it in; the trace is the
// window's, whole, and none of it reaches the test's output.
TEST(EssaiTest, CloseRequestEndsTheRunAndTheTraceIsKeptApart)
{
    std::vector<Vu> vus;
    Essai essai(Sonde{&vus});
    essai.Ferme(4);
    testing::internal::CaptureStdout();
    const unsigned etapes = essai.Joue(100);
    const std::string sortie = testing::internal::GetCapturedStdout();
    EXPECT_EQ(etapes, 5u);
    EXPECT_EQ(vus.size(), 5u);
    EXPECT_EQ(sortie, "");
    std::string attendue;
    for (int i = 0; i < 5; ++i)
        attendue += TraceImage();
    EXPECT_EQ(essai.Trace(), attendue);

    // The same script plays again from a new window.
    vus.clear();
    EXPECT_EQ(essai.Joue(100), 5u);
    EXPECT_EQ(essai.Trace(), attendue);
}

TEST(KitPictureTest, PixelsFingerprintAndPictureFile)
{
    std::vector<Uint8> brut(Fenetre::TAILLE_ECRAN_BRUT, 0);
    brut[Fenetre::OCTETS_PAR_LIGNE * 2 + 3 * 5 + 1] = 200; // green at column 5 of row 2
    const Ecran ecran(brut.data());
    EXPECT_EQ(ecran.Point(5, 2).Vert, 200);
    EXPECT_EQ(ecran.Point(5, 2).Rouge, 0);
    for (const auto &[x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {510, 0}, {0, 510}})
        EXPECT_EQ(ecran.Point(x, y).Vert, 0) << x << ", " << y;

    // 64-bit FNV-1a of 780,300 zero bytes, computed apart from the kit.
    EXPECT_EQ(Ecran().Empreinte(), "e3e83049c8d08495");
    EXPECT_NE(ecran.Empreinte(), Ecran().Empreinte());

    const std::string fichier = "KitPictureTest-actual.ppm";
    std::remove(fichier.c_str());
    EXPECT_TRUE(ecran.Verifie(ecran.Empreinte(), fichier));
    EXPECT_FALSE(std::ifstream(fichier).good()) << "nothing written for a matching picture";
    EXPECT_FALSE(ecran.Verifie(Ecran().Empreinte(), fichier));
    std::ifstream ppm(fichier, std::ios::binary);
    std::string entete(15, '\0');
    ppm.read(entete.data(), 15);
    EXPECT_EQ(entete, "P6\n510 510\n255\n");
    ppm.seekg(0, std::ios::end);
    EXPECT_EQ(static_cast<std::size_t>(ppm.tellg()), 15 + Fenetre::TAILLE_ECRAN_BRUT);
    std::remove(fichier.c_str());
}

#ifdef __linux__
long PagesResidentes()
{
    long taille = 0, residentes = 0;
    std::ifstream("/proc/self/statm") >> taille >> residentes;
    return residentes;
}

// Ten thousand steps, the picture looked at in each: resident memory stays flat.
TEST(EssaiTest, MemoryIsFlatOverTenThousandSteps)
{
    Essai essai([](Grille &image, const Entrees &) { image[0][0].Rouge++; });
    long apres_mille = 0, a_la_fin = 0;
    essai.Joue(10000, [&](unsigned etape, const Ecran &) {
        if (etape == 1000)
            apres_mille = PagesResidentes();
        if (etape == 9999)
            a_la_fin = PagesResidentes();
    });
    EXPECT_LT((a_la_fin - apres_mille) * 4096, 1024 * 1024) << apres_mille << " pages, then " << a_la_fin;
}
#endif

} // namespace
