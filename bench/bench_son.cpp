// A step's mix against its floor, side by side in one run: 32 voices of looping tones mixed
// for 768 frames (a step at 60 a second) by the mixer, against a plain loop adding the same
// frames of the same sounds into the same sums and holding them within 16 bits. And a game's
// whole step (a 320 x 180 game in the kit, 100 steps a run) with music playing, decoded from
// an OGG file as it plays, against the same game silent.
//
//     build/bench/tamsel_bench_son --benchmark_enable_random_interleaving=true

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "essai.h"
#include "son.h"
#include "son/mixeur.h"

using namespace tamsel;

namespace
{

constexpr std::size_t VOIX = 32;
constexpr std::size_t TRAMES = 768;

// 32 tones of a second each, of every wave and as many pitches.
std::vector<Son> Sons()
{
    std::vector<Son> sons;
    for (std::size_t i = 0; i < VOIX; ++i)
    {
        Ton ton;
        ton.onde = static_cast<Onde>(i % 4);
        ton.frequence = 110.0 * static_cast<double>(i + 1);
        ton.duree = 1;
        ton.volume = 0.25;
        sons.emplace_back(ton);
    }
    return sons;
}

void BM_Mixe32Voix(benchmark::State &state)
{
    const std::vector<Son> sons = Sons();
    interne::Mixeur mixeur;
    for (std::size_t i = 0; i < VOIX; ++i)
        mixeur.Joue(sons[i], 0.8, static_cast<double>(i) / VOIX * 2 - 1, true);
    std::vector<Sint16> sortie(2 * TRAMES);
    for (auto _ : state)
    {
        mixeur.Mixe(sortie.data(), TRAMES);
        benchmark::ClobberMemory();
    }
}

void BM_PlancherAddition(benchmark::State &state)
{
    const std::vector<Son> sons = Sons();
    std::vector<std::int32_t> sommes(2 * TRAMES);
    std::vector<Sint16> sortie(2 * TRAMES);
    std::size_t position = 0;
    for (auto _ : state)
    {
        std::fill(sommes.begin(), sommes.end(), 0);
        for (const Son &son : sons)
        {
            const Sint16 *e = son.Echantillons() + 2 * position;
            for (std::size_t i = 0; i < 2 * TRAMES; ++i)
                sommes[i] += e[i];
        }
        for (std::size_t i = 0; i < 2 * TRAMES; ++i)
            sortie[i] = static_cast<Sint16>(std::clamp<std::int32_t>(sommes[i], -32768, 32767));
        position = position + 2 * TRAMES > FREQUENCE_SON ? 0 : position + TRAMES;
        benchmark::ClobberMemory();
    }
}

// The kit's run of 100 steps of a game drawing a 320 x 180 picture, which plays music from its
// first step where `musique`.
void BM_EtapeDeJeu(benchmark::State &state, bool musique)
{
    Reglages reglages;
    reglages.largeur = 320;
    reglages.hauteur = 180;
    const Musique ogg = Musique::Ouvre(TAMSEL_SONS "/court.ogg");
    Essai essai(
        [musique, ogg](Grille &image, const Entrees &e) {
            if (musique && e.Numero() == 0)
                JoueMusique(ogg);
            for (auto &ligne : image)
                ligne.assign(ligne.size(), Pixel{static_cast<Uint8>(e.Numero()), 40, 90});
        },
        reglages);
    for (auto _ : state)
        benchmark::DoNotOptimize(essai.Joue(100));
    state.SetItemsProcessed(state.iterations() * 100);
}

} // namespace

BENCHMARK(BM_Mixe32Voix);
BENCHMARK(BM_PlancherAddition);
BENCHMARK_CAPTURE(BM_EtapeDeJeu, Silence, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EtapeDeJeu, Musique, true)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
