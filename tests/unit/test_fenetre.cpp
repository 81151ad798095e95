#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "grille_couleurs.h"
#include "image.h"
#include "motif.h"
#include "sonde.h"
#include "trace.h"

using namespace tamsel;

namespace
{

using FenetreTest = SdlHorsEcran;

// Built over memory full of other bytes, so that the zeroed raw screen is the constructor's doing.
struct FenetreSurMemoireSale
{
    std::unique_ptr<unsigned char[]> memoire{new unsigned char[sizeof(FenetreSonde)]};
    FenetreSonde *fen;

    FenetreSurMemoireSale()
    {
        std::memset(memoire.get(), 0xA5, sizeof(FenetreSonde));
        fen = new (memoire.get()) FenetreSonde; // default-initialised: () would zero the object first
    }
    ~FenetreSurMemoireSale() { fen->~FenetreSonde(); }
    FenetreSonde *operator->() const { return fen; }
};

TEST_F(FenetreTest, ConstructionGivesATitledCentredWindowAndAZeroedScreen)
{
    testing::internal::CaptureStdout();
    FenetreSurMemoireSale fen;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    ASSERT_NE(fen->m_ecran, nullptr);
    EXPECT_NE(fen->m_renderer, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(fen->m_ecran), "Tamsel Alpha :3");
    int w = 0, h = 0;
    SDL_GetWindowSize(fen->m_ecran, &w, &h);
    EXPECT_EQ(w, 510);
    EXPECT_EQ(h, 510);
    EXPECT_TRUE(
        std::all_of(std::begin(fen->m_ecran_brut), std::end(fen->m_ecran_brut), [](Uint8 b) { return b == 0; }));
    EXPECT_EQ(fen->m_FPS_voulus, 60);
    EXPECT_EQ(fen->m_ticksOfLastRender, 0u);
    EXPECT_FALSE(fen->m_finished);
}

// A renderer the user names is made with the three flags: vsync and render targets asked for.
TEST_F(FenetreTest, RendererIsAskedForVsyncAndRenderTargets)
{
    SDL_setenv("SDL_RENDER_DRIVER", "opengles2", 1);
    auto fen = std::make_unique<FenetreSonde>();
    SDL_setenv("SDL_RENDER_DRIVER", "", 1);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(fen->m_renderer, &info), 0) << SDL_GetError();
    EXPECT_STREQ(info.name, "opengles2");
    EXPECT_EQ(info.flags & (SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE),
              Uint32{SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE});
}

TEST_F(FenetreTest, ScreenUpdateWritesExactlyTheFiveMarkersEachCall)
{
    auto fen = std::make_unique<FenetreSonde>();
    testing::internal::CaptureStdout();
    fen->ActualiserEcran();
    fen->ActualiserEcran();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), TraceImage() + TraceImage());
}

TEST_F(FenetreTest, WithoutAWindowTheRendererErrorIsFollowedByHein)
{
    SDL_Quit();
    SDL_setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    SDL_CreateRenderer(nullptr, -1, SDL_RENDERER_ACCELERATED);
    const std::string erreur_renderer = SDL_GetError();

    testing::internal::CaptureStdout();
    auto fen = std::make_unique<FenetreSonde>();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), erreur_renderer + "hein ?!");
    EXPECT_EQ(fen->m_ecran, nullptr);
    EXPECT_EQ(fen->m_renderer, nullptr);

    // Every screen update then reports the failed copy between its third and fourth markers.
    SDL_RenderCopy(nullptr, nullptr, nullptr, nullptr);
    const std::string erreur_copie = SDL_GetError();
    testing::internal::CaptureStdout();
    fen->ActualiserEcran();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), TraceImage(erreur_copie));
}

// A game's window: its own title in UTF-8, and with the trace off nothing on standard
// output, SDL's errors on standard error a line each.
TEST_F(FenetreTest, GameWindowHasItsTitleAndItsErrorsOnStandardErrorWithoutTrace)
{
    Reglages reglages;
    reglages.titre = "Échecs 象棋";
    reglages.trace = false;
    testing::internal::CaptureStdout();
    {
        auto fen = std::make_unique<FenetreJeuSonde>(reglages);
        EXPECT_STREQ(SDL_GetWindowTitle(fen->m_ecran), "Échecs 象棋");
        fen->ActualiserEcran();
    }
    SDL_Quit();
    SDL_setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    SDL_CreateRenderer(nullptr, -1, SDL_RENDERER_ACCELERATED);
    const std::string erreur_renderer = SDL_GetError();
    testing::internal::CaptureStderr();
    auto fen = std::make_unique<FenetreJeuSonde>(reglages);
    SDL_RenderCopy(nullptr, nullptr, nullptr, nullptr);
    const std::string erreur_copie = SDL_GetError();
    fen->ActualiserEcran();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), erreur_renderer + "\nhein ?!\n" + erreur_copie + "\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// The packed frame as the renderer draws it, read back from its target texture.
TEST_F(FenetreTest, RendererShowsTheRawScreenPixelExact)
{
    auto fen = std::make_unique<FenetreSonde>();
    const Grille grille = GrilleCouleurs();
    ASSERT_TRUE(fen->SetBufferBitmap(grille));

    SDL_Texture *cible = SDL_CreateTexture(fen->m_renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_TARGET, 510, 510);
    ASSERT_NE(cible, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_SetRenderTarget(fen->m_renderer, cible), 0) << SDL_GetError();
    testing::internal::CaptureStdout();
    fen->ActualiserEcran();
    testing::internal::GetCapturedStdout();

    Image lu(510, 510);
    ASSERT_EQ(SDL_RenderReadPixels(fen->m_renderer, nullptr, SDL_PIXELFORMAT_RGB24, lu.rgb.data(),
                                   static_cast<int>(Fenetre::OCTETS_PAR_LIGNE)),
              0)
        << SDL_GetError();
    SDL_SetRenderTarget(fen->m_renderer, nullptr);
    SDL_DestroyTexture(cible);
    EXPECT_TRUE(MemesPixels(lu, ImageDe(grille)));
}

struct CasTaille
{
    const char *nom;
    bool jeu; // a game's window, made from its settings; otherwise the program's
    unsigned largeur, hauteur;
};

class TailleImageTest : public SdlHorsEcran, public ::testing::WithParamInterface<CasTaille>
{
};

// Each window packs grids at its picture's size and places the picture there: the program's
// raw screen at scale 1 in the corner, a game's picture at its own size (a headless window is
// made at that size), into the raw screen where it is 510 x 510, never touching it otherwise.
TEST_P(TailleImageTest, PacksAndPlacesThePictureAtItsSize)
{
    const CasTaille &c = GetParam();
    Reglages reglages;
    reglages.trace = false;
    reglages.largeur = c.largeur;
    reglages.hauteur = c.hauteur;
    std::unique_ptr<Fenetre> fen;
    Uint8 *ecran_brut = nullptr;
    testing::internal::CaptureStdout();
    if (c.jeu)
    {
        auto jeu = std::make_unique<FenetreJeuSonde>(reglages);
        ecran_brut = jeu->m_ecran_brut;
        fen = std::move(jeu);
    }
    else
    {
        auto programme = std::make_unique<FenetreSonde>();
        ecran_brut = programme->m_ecran_brut;
        fen = std::move(programme);
    }

    const Pixel avant{0xA5, 0xA5, 0xA5};
    std::memset(ecran_brut, avant.Rouge, Fenetre::TAILLE_ECRAN_BRUT);
    EXPECT_FALSE(fen->SetBufferBitmap(Grille(c.hauteur - 1, std::vector<Pixel>(c.largeur, Pixel{1, 2, 3}))));
    Grille grille(c.hauteur, std::vector<Pixel>(c.largeur + 1));
    for (std::size_t y = 0; y < grille.size(); ++y)
        for (std::size_t x = 0; x < grille[y].size(); ++x)
            grille[y][x] = Motif(static_cast<int>(x), static_cast<int>(y));
    EXPECT_TRUE(fen->SetBufferBitmap(grille));
    fen->ActualiserEcran();
    testing::internal::GetCapturedStdout();

    const Cadrage &cadrage = fen->CadrageImage();
    EXPECT_EQ(cadrage.x, 0);
    EXPECT_EQ(cadrage.y, 0);
    EXPECT_EQ(cadrage.echelle, 1);
    EXPECT_EQ(cadrage.reduction, 1.f);
    EXPECT_EQ(cadrage.largeur, static_cast<int>(c.largeur));
    EXPECT_EQ(cadrage.hauteur, static_cast<int>(c.hauteur));
    const bool dans_l_ecran_brut = c.largeur == Fenetre::LARGEUR && c.hauteur == Fenetre::HAUTEUR;
    for (std::size_t i = 0; i < Fenetre::TAILLE_ECRAN_BRUT; i += 3)
    {
        const Pixel attendu = dans_l_ecran_brut ? Motif(static_cast<int>(i / 3 % Fenetre::LARGEUR),
                                                        static_cast<int>(i / Fenetre::OCTETS_PAR_LIGNE))
                                                : avant;
        ASSERT_EQ((Pixel{ecran_brut[i], ecran_brut[i + 1], ecran_brut[i + 2]}), attendu) << "byte " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, TailleImageTest,
                         ::testing::Values(CasTaille{"Program", false, 510, 510}, CasTaille{"Game510", true, 510, 510},
                                           CasTaille{"Game160x120", true, 160, 120},
                                           CasTaille{"Game600x40", true, 600, 40}),
                         [](const ::testing::TestParamInfo<CasTaille> &cas) { return std::string(cas.param.nom); });

} // namespace

namespace
{

struct CasImageJeu
{
    const char *renderer;
    int echelle; // the window that many times the picture's size
};

class ImageJeuTest : public SdlHorsEcran, public ::testing::WithParamInterface<CasImageJeu>
{
};

// What a game's window shows of each of three successive pictures, every pixel: on SDL's software
// renderer the window's surface, into which the picture is packed at its scale (1 and 3), on
// OpenGL ES 2 the renderer's target, into which the texture kept for it is copied. A picture of
// another size than the program's, each pixel's colour from its place and the frame, so that a
// stale frame, a swapped channel, a shifted row or a wrong block all show.
TEST_P(ImageJeuTest, EachFrameShowsItsPicturePixelExact)
{
    const CasImageJeu &c = GetParam();
    SDL_setenv("SDL_RENDER_DRIVER", c.renderer, 1);
    Reglages reglages;
    reglages.trace = false;
    reglages.largeur = 160;
    reglages.hauteur = 120;
    auto fen = std::make_unique<FenetreJeuSonde>(reglages);
    SDL_setenv("SDL_RENDER_DRIVER", "", 1);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(fen->m_renderer, &info), 0) << SDL_GetError();
    EXPECT_STREQ(info.name, c.renderer);
    const int l = 160 * c.echelle, h = 120 * c.echelle;
    SDL_SetWindowSize(fen->m_ecran, l, h);
    SDL_PumpEvents(); // the window's new size reaches its renderer (SDL 3's layer waits for this)
    const bool surface = std::string(c.renderer) == "software";
    SDL_Texture *cible =
        surface ? nullptr : SDL_CreateTexture(fen->m_renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_TARGET, l, h);
    if (!surface)
    {
        ASSERT_NE(cible, nullptr) << SDL_GetError();
        ASSERT_EQ(SDL_SetRenderTarget(fen->m_renderer, cible), 0) << SDL_GetError();
    }
    for (int image = 0; image < 3; ++image)
    {
        Grille grille(120, std::vector<Pixel>(160));
        for (std::size_t y = 0; y < 120; ++y)
            for (std::size_t x = 0; x < 160; ++x)
                grille[y][x] = Pixel{static_cast<Uint8>(x + static_cast<std::size_t>(image)), static_cast<Uint8>(y * 2),
                                     static_cast<Uint8>(x * y + 85 * static_cast<std::size_t>(image))};
        ASSERT_TRUE(fen->SetBufferBitmap(grille));
        fen->ActualiserEcran();
        EXPECT_EQ(fen->CadrageImage().echelle, c.echelle);
        Image lu(l, h), attendue(l, h);
        if (surface)
        {
            SDL_Surface *s = SDL_GetWindowSurface(fen->m_ecran);
            ASSERT_NE(s, nullptr) << SDL_GetError();
            ASSERT_EQ(SDL_ConvertPixels(l, h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGB24,
                                        lu.rgb.data(), l * 3),
                      0)
                << SDL_GetError();
        }
        else
            ASSERT_EQ(SDL_RenderReadPixels(fen->m_renderer, nullptr, SDL_PIXELFORMAT_RGB24, lu.rgb.data(), l * 3), 0)
                << SDL_GetError();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < l; ++x)
            {
                const Pixel &p =
                    grille[static_cast<std::size_t>(y / c.echelle)][static_cast<std::size_t>(x / c.echelle)];
                Uint8 *a = attendue.Point(x, y);
                a[0] = p.Rouge;
                a[1] = p.Vert;
                a[2] = p.Bleu;
            }
        EXPECT_TRUE(MemesPixels(lu, attendue)) << "picture " << image;
    }
    if (!surface)
    {
        SDL_SetRenderTarget(fen->m_renderer, nullptr);
        SDL_DestroyTexture(cible);
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, ImageJeuTest,
                         ::testing::Values(CasImageJeu{"software", 1}, CasImageJeu{"software", 3},
                                           CasImageJeu{"opengles2", 1}, CasImageJeu{"opengles2", 3}));

} // namespace
