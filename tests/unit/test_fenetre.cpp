#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "grille_couleurs.h"
#include "image.h"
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

} // namespace

namespace
{

class TextureJeuTest : public SdlHorsEcran, public ::testing::WithParamInterface<const char *>
{
};

// A game's window draws each frame's picture from the one texture it keeps: every pixel of
// three successive pictures as the renderer draws them, read back from its target, on SDL's
// software renderer and on OpenGL ES 2; a picture of another size than the program's, each
// pixel's colour from its place and the frame, so that a stale frame, a swapped channel or a
// shifted row all show.
TEST_P(TextureJeuTest, EachFrameShowsItsPicturePixelExact)
{
    SDL_setenv("SDL_RENDER_DRIVER", GetParam(), 1);
    Reglages reglages;
    reglages.trace = false;
    reglages.largeur = 160;
    reglages.hauteur = 120;
    auto fen = std::make_unique<FenetreJeuSonde>(reglages);
    SDL_setenv("SDL_RENDER_DRIVER", "", 1);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(fen->m_renderer, &info), 0) << SDL_GetError();
    EXPECT_STREQ(info.name, GetParam());

    SDL_Texture *cible = SDL_CreateTexture(fen->m_renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_TARGET, 160, 120);
    ASSERT_NE(cible, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_SetRenderTarget(fen->m_renderer, cible), 0) << SDL_GetError();
    for (int image = 0; image < 3; ++image)
    {
        Grille grille(120, std::vector<Pixel>(160));
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x)
                grille[y][x] = Pixel{static_cast<Uint8>(x + image), static_cast<Uint8>(y * 2),
                                     static_cast<Uint8>(x * y + 85 * image)};
        ASSERT_TRUE(fen->SetBufferBitmap(grille));
        fen->ActualiserEcran();
        Image lu(160, 120);
        ASSERT_EQ(SDL_RenderReadPixels(fen->m_renderer, nullptr, SDL_PIXELFORMAT_RGB24, lu.rgb.data(), 160 * 3), 0)
            << SDL_GetError();
        EXPECT_TRUE(MemesPixels(lu, ImageDe(grille))) << "picture " << image;
    }
    SDL_SetRenderTarget(fen->m_renderer, nullptr);
    SDL_DestroyTexture(cible);
}

INSTANTIATE_TEST_SUITE_P(Renderers, TextureJeuTest, ::testing::Values("software", "opengles2"));

} // namespace
