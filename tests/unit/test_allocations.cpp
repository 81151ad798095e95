// A steady frame step of a game played on a window allocates nothing of the library's own: every
// operator new of the process is counted (SDL's and the drivers' allocations, made with malloc,
// are counted apart and only reported).

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "jeu.h"

namespace
{

std::atomic<bool> s_compte{false};
std::atomic<unsigned long> s_news{0};
std::atomic<unsigned long> s_sdl{0};

void *Alloue(std::size_t taille)
{
    if (s_compte.load(std::memory_order_relaxed))
        s_news.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(taille == 0 ? 1 : taille))
        return p;
    throw std::bad_alloc();
}

SDL_malloc_func s_malloc;
SDL_calloc_func s_calloc;
SDL_realloc_func s_realloc;
SDL_free_func s_free;

void CompteSdl()
{
    if (s_compte.load(std::memory_order_relaxed))
        s_sdl.fetch_add(1, std::memory_order_relaxed);
}

// SDL's allocations go through these from before SDL starts.
void CompteLesAllocationsDeSdl()
{
    SDL_GetMemoryFunctions(&s_malloc, &s_calloc, &s_realloc, &s_free);
    SDL_SetMemoryFunctions([](size_t t) { return CompteSdl(), s_malloc(t); },
                           [](size_t n, size_t t) { return CompteSdl(), s_calloc(n, t); },
                           [](void *p, size_t t) { return CompteSdl(), s_realloc(p, t); }, s_free);
}

struct Cas
{
    const char *nom;
    const char *renderer; // SDL_RENDER_DRIVER
    unsigned largeur, hauteur;
};

class AllocationTest : public ::testing::TestWithParam<Cas>
{
};

// A game that redraws its whole picture each step from its input, on SDL's offscreen driver,
// drawn by the renderer named: after a hundred steps to settle, three hundred more with a key
// pressed and released every few steps make no allocation of the library's.
TEST_P(AllocationTest, SteadyStepsAllocateNothing)
{
    const Cas &c = GetParam();
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_RENDER_DRIVER", c.renderer, 1);
    tamsel::Reglages reglages;
    reglages.trace = false;
    reglages.largeur = c.largeur;
    reglages.hauteur = c.hauteur;
    reglages.cadence = 150;
    unsigned etapes = 0;
    tamsel::Jeu jeu(
        [&](tamsel::Grille &image, const tamsel::Entrees &entrees) {
            const auto v = static_cast<Uint8>(etapes * 7 + (entrees.Tenue(SDL_SCANCODE_SPACE) ? 128 : 0));
            for (auto &rangee : image)
                for (auto &p : rangee)
                    p = tamsel::Pixel{v, static_cast<Uint8>(255 - v), 40};
        },
        reglages);
    const auto pas = [&] {
        if (etapes % 5 == 0)
        {
            SDL_Event e{};
            e.type = etapes % 10 == 0 ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = e.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = SDL_SCANCODE_SPACE;
            e.key.keysym.sym = SDLK_SPACE;
            e.key.windowID = SDL_GetWindowID(SDL_GetKeyboardFocus());
            SDL_PushEvent(&e);
        }
        ++etapes;
        return jeu.Etape();
    };
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(pas());
    s_news = 0;
    s_sdl = 0;
    s_compte = true;
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(pas());
    s_compte = false;
    std::printf("%s: %lu allocations of the library's, %lu of SDL's and its drivers' in 300 steps\n", c.nom,
                s_news.load(), s_sdl.load());
    EXPECT_EQ(s_news.load(), 0u);
    SDL_setenv("SDL_RENDER_DRIVER", "", 1);
}

INSTANTIATE_TEST_SUITE_P(Renderers, AllocationTest,
                         ::testing::Values(Cas{"software510", "software", 510, 510},
                                           Cas{"software160x120", "software", 160, 120},
                                           Cas{"opengles2_510", "opengles2", 510, 510},
                                           Cas{"opengles2_320x180", "opengles2", 320, 180}),
                         [](const ::testing::TestParamInfo<Cas> &i) { return std::string(i.param.nom); });

} // namespace

void *operator new(std::size_t taille)
{
    return Alloue(taille);
}
void *operator new[](std::size_t taille)
{
    return Alloue(taille);
}
void *operator new(std::size_t taille, const std::nothrow_t &) noexcept
{
    try
    {
        return Alloue(taille);
    }
    catch (const std::bad_alloc &)
    {
        return nullptr;
    }
}
void *operator new[](std::size_t taille, const std::nothrow_t &t) noexcept
{
    return operator new(taille, t);
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete[](void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}

int main(int argc, char **argv)
{
    CompteLesAllocationsDeSdl();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
