// The drawing calls against their floors, side by side in one run: the whole 510 x 510 grid
// filled by RectanglePlein against std::fill over the same rows; an opaque 64 x 64 image
// drawn against memcpy of its rows into the grid; a half-transparent one against the blend
// formula in a plain loop over the same pixels; a line of 40 characters of text against
// setting the same pixels from a list made beforehand.
//
//     build/bench/tamsel_bench_dessin --benchmark_enable_random_interleaving=true

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "dessin.h"

using namespace tamsel;

namespace
{

Grille NouvelleGrille()
{
    return Grille(510, std::vector<Pixel>(510, Pixel{0, 0, 0}));
}

void BM_RectanglePleinGrille(benchmark::State &state)
{
    Grille g = NouvelleGrille();
    Uint8 v = 0;
    for (auto _ : state)
    {
        RectanglePlein(g, 0, 0, 510, 510, Pixel{++v, 2, 3});
        benchmark::ClobberMemory();
    }
}

void BM_PlancherFill(benchmark::State &state)
{
    Grille g = NouvelleGrille();
    Uint8 v = 0;
    for (auto _ : state)
    {
        const Pixel p{++v, 2, 3};
        for (auto &ligne : g)
            std::fill(ligne.begin(), ligne.end(), p);
        benchmark::ClobberMemory();
    }
}

// A 64 x 64 image of the given opacity, its pixels all different.
Image Sprite(Uint8 alpha)
{
    Image image(64, 64, Pixel{0, 0, 0});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.Pose(x, y, Pixel{static_cast<Uint8>(x * 4), static_cast<Uint8>(y * 4), 77}, alpha);
    return image;
}

// The 64 x 64 image drawn at the opacity given: 255 opaque, 128 blended.
void BM_Dessine(benchmark::State &state)
{
    Grille g = NouvelleGrille();
    const Image sprite = Sprite(static_cast<Uint8>(state.range(0)));
    for (auto _ : state)
    {
        Dessine(g, sprite, 200, 100);
        benchmark::ClobberMemory();
    }
}

// The same pixels as rows of a grid, copied row by row.
void BM_PlancherMemcpy(benchmark::State &state)
{
    Grille g = NouvelleGrille();
    const Image sprite = Sprite(255);
    std::vector<std::vector<Pixel>> lignes(64, std::vector<Pixel>(64));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            lignes[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = sprite.Point(x, y);
    // The rows' length as the image gives it, at run time as the drawing call has it (a
    // length known when compiling turns memcpy into a few moves, which no call taking any
    // image can be).
    const auto octets = static_cast<std::size_t>(sprite.Largeur()) * sizeof(Pixel);
    for (auto _ : state)
    {
        for (std::size_t y = 0; y < lignes.size(); ++y)
            std::memcpy(g[100 + y].data() + 200, lignes[y].data(), octets);
        benchmark::ClobberMemory();
    }
}

// The blend formula over the same pixels, the image's channels and opacity in arrays.
void BM_PlancherMelange(benchmark::State &state)
{
    Grille g = NouvelleGrille();
    const Image sprite = Sprite(128);
    std::vector<Pixel> pixels(64 * 64);
    std::vector<Uint8> alpha(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            pixels[static_cast<std::size_t>(y * 64 + x)] = sprite.Point(x, y);
            alpha[static_cast<std::size_t>(y * 64 + x)] = sprite.Alpha(x, y);
        }
    const auto melange = [](unsigned s, unsigned d, unsigned a) {
        return static_cast<Uint8>((a * s + (255 - a) * d + 127) / 255);
    };
    for (auto _ : state)
    {
        for (std::size_t y = 0; y < 64; ++y)
        {
            Pixel *d = g[100 + y].data() + 200;
            for (std::size_t x = 0; x < 64; ++x)
            {
                const Pixel s = pixels[y * 64 + x];
                const unsigned a = alpha[y * 64 + x];
                d[x] = Pixel{melange(s.Rouge, d[x].Rouge, a), melange(s.Vert, d[x].Vert, a),
                             melange(s.Bleu, d[x].Bleu, a)};
            }
        }
        benchmark::ClobberMemory();
    }
}

const std::string QUARANTE = "Score: 001234  Vies: 3  Niveau: été 42!"; // 40 characters

void BM_EcritQuarante(benchmark::State &state)
{
    Grille g = NouvelleGrille();
    for (auto _ : state)
    {
        Ecrit(g, 10, 200, QUARANTE, Pixel{255, 255, 255});
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 40);
}

// The same text's pixels, found once, then set from their list.
void BM_PlancherTexte(benchmark::State &state)
{
    Grille g = NouvelleGrille();
    Ecrit(g, 10, 200, QUARANTE, Pixel{255, 255, 255});
    std::vector<std::pair<std::size_t, std::size_t>> points;
    for (std::size_t y = 0; y < 510; ++y)
        for (std::size_t x = 0; x < 510; ++x)
            if (g[y][x].Rouge == 255)
                points.emplace_back(x, y);
    for (auto _ : state)
    {
        for (const auto &[x, y] : points)
            g[y][x] = Pixel{255, 255, 255};
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 40);
}

} // namespace

BENCHMARK(BM_RectanglePleinGrille);
BENCHMARK(BM_PlancherFill);
BENCHMARK(BM_Dessine)->Arg(255)->Arg(128);
BENCHMARK(BM_PlancherMemcpy);
BENCHMARK(BM_PlancherMelange);
BENCHMARK(BM_EcritQuarante);
BENCHMARK(BM_PlancherTexte);
BENCHMARK_MAIN();
