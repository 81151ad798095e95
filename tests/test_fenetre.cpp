/*
 * Checks the window class against SDL itself: its state after construction, the exact text it
 * prints, and the pixels it draws. Each test builds a FenetreSonde, whose fields it reads
 * directly, and captures standard output around the calls that print. Expected error texts come
 * from making the same failing SDL calls in the test, so they follow the SDL library in use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "grille_couleurs.h"
#include "sonde.h"
#include "trace.h"

namespace
{

using FenetreTest = SdlHorsEcran;

TEST_F(FenetreTest, ConstructionGivesATitledCentredWindowAndAZeroedScreen)
{
    testing::internal::CaptureStdout();
    auto fen = std::make_unique<FenetreSonde>();
    // Start-up errors go to standard output, so an empty capture means none was reported.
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

TEST_F(FenetreTest, ScreenUpdateWritesExactlyTheFiveMarkersEachCall)
{
    auto fen = std::make_unique<FenetreSonde>();
    testing::internal::CaptureStdout();
    fen->ActualiserEcran();
    fen->ActualiserEcran();
    // Exact equality also rules out a separator between frames and any copy error text.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), TraceImage() + TraceImage());
}

TEST_F(FenetreTest, WithoutAWindowTheRendererErrorIsFollowedByHein)
{
    // SDL is shut down first so that the next video start-up has to choose a driver again, and
    // finds the unknown name.
    SDL_Quit();
    SDL_setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    SDL_CreateRenderer(nullptr, -1, SDL_RENDERER_ACCELERATED);
    // The text is saved at once, since SDL keeps a single message per thread that the
    // constructor's own failures would replace.
    const std::string erreur_renderer = SDL_GetError();

    testing::internal::CaptureStdout();
    auto fen = std::make_unique<FenetreSonde>();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), erreur_renderer + "hein ?!");
    EXPECT_EQ(fen->m_ecran, nullptr);
    EXPECT_EQ(fen->m_renderer, nullptr);

    // Every screen update then reports the failed copy between its third and fourth markers.
    SDL_RenderCopy(nullptr, nullptr, nullptr, nullptr);
    // A null renderer makes the copy fail here just as it does in the window, whose m_renderer is
    // null.
    const std::string erreur_copie = SDL_GetError();
    testing::internal::CaptureStdout();
    fen->ActualiserEcran();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), TraceImage(erreur_copie));
}

// The packed frame as the renderer draws it, read back from its target texture.
TEST_F(FenetreTest, RendererShowsTheRawScreenPixelExact)
{
    auto fen = std::make_unique<FenetreSonde>();
    const Grille grille = GrilleCouleurs();
    ASSERT_TRUE(fen->SetBufferBitmap(grille));

    SDL_Texture *cible = SDL_CreateTexture(fen->m_renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_TARGET, 510, 510);
    ASSERT_NE(cible, nullptr) << SDL_GetError();
    // With the texture as target, ActualiserEcran draws into it instead of the window, and the
    // read below takes its pixels from there; it must therefore come before the target is reset.
    ASSERT_EQ(SDL_SetRenderTarget(fen->m_renderer, cible), 0) << SDL_GetError();
    // This capture only keeps the markers out of the test's own output.
    testing::internal::CaptureStdout();
    fen->ActualiserEcran();
    testing::internal::GetCapturedStdout();

    std::vector<Uint8> lu(Fenetre::TAILLE_ECRAN_BRUT);
    // The pitch given is the length of a packed row, so rows follow one another without padding.
    ASSERT_EQ(SDL_RenderReadPixels(fen->m_renderer, nullptr, SDL_PIXELFORMAT_RGB24, lu.data(),
                                   static_cast<int>(Fenetre::OCTETS_PAR_LIGNE)),
              0)
        << SDL_GetError();
    SDL_SetRenderTarget(fen->m_renderer, nullptr);
    SDL_DestroyTexture(cible);

    for (int r = 0; r < 510; ++r)
        for (int c = 0; c < 510; ++c)
        {
            // A row takes 510 * 3 = 1530 bytes: row 2, column 5 starts at 2 * 1530 + 15 = 3075.
            const Uint8 *p = &lu[static_cast<std::size_t>(r) * 1530 + 3 * static_cast<std::size_t>(c)];
            const Pixel &a = grille[r][c];
            // ASSERT stops at the first wrong pixel, where EXPECT could report up to 260100 of
            // them.
            ASSERT_TRUE(p[0] == a.Rouge && p[1] == a.Vert && p[2] == a.Bleu)
                << "pixel (" << c << ", " << r << ") reads " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
        }
}

} // namespace
