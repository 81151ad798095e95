// The test kit's step against its floor, side by side in one run: the same frame step
// run by hand on the same headless window and clock, with no script, no picture handed
// out and the trace sent to /dev/null. Also the resident memory over 10,000 kit steps.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "essai.h"

namespace
{

constexpr unsigned ETAPES = 1000;

// What a game does at the least each step: its whole picture drawn anew.
void Jeu(Grille &image, const Entrees &)
{
    for (auto &ligne : image)
        std::fill(ligne.begin(), ligne.end(), Pixel{255, 255, 255});
}

// The kit's steps: with the argument 1 each step's picture is handed to the test, with 0 not.
void BM_EssaiEtape(benchmark::State &state)
{
    using Regard = std::function<void(unsigned, const Ecran &)>;
    Essai essai{Jeu};
    essai.Tape(ETAPES / 2, SDL_SCANCODE_SPACE);
    for (auto _ : state)
    {
        unsigned regardees = 0;
        essai.Joue(
            ETAPES,
            state.range(0) == 0 ? Regard{} : [&](unsigned, const Ecran &ecran) { regardees += ecran.Octets()[0]; });
        benchmark::DoNotOptimize(regardees);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * ETAPES);
}

Uint32 s_maintenant = 0;
Uint32 Maintenant()
{
    return s_maintenant;
}
void Avance(Uint32 ms)
{
    s_maintenant += ms;
}

class FenetreSansAttente : public Fenetre
{
public:
    FenetreSansAttente() { m_horloge = Horloge{Maintenant, Avance}; }
};

// The floor: the frame loop by hand, on the same driver, renderer and clock.
void BM_EtapeALaMain(benchmark::State &state)
{
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::fflush(stdout);
    const int console = dup(1);
    const int nul = open("/dev/null", O_WRONLY);
    for (auto _ : state)
    {
        dup2(nul, 1);
        Plateforme::PrepareProcessus();
        SDL_Init(SDL_INIT_VIDEO);
        {
            const auto fen = std::make_unique<FenetreSansAttente>();
            Grille image(Fenetre::HAUTEUR, std::vector<Pixel>(Fenetre::LARGEUR, Pixel{0, 0, 0}));
            const Entrees entrees;
            for (unsigned etape = 0; etape < ETAPES; ++etape)
            {
                Jeu(image, entrees);
                fen->SetBufferBitmap(image);
                fen->ActualiserEcran();
                fen->GetGameEvents();
                fen->GameCarelessChecks();
            }
        }
        SDL_Quit();
        std::fflush(stdout);
        dup2(console, 1);
    }
    close(nul);
    close(console);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * ETAPES);
}

long KioResidents()
{
    long pages = 0, residentes = 0;
    std::ifstream("/proc/self/statm") >> pages >> residentes;
    return residentes * (sysconf(_SC_PAGESIZE) / 1024);
}

// Resident memory after 1,000 steps and after 10,000, the picture looked at every step.
void BM_EssaiMemoire(benchmark::State &state)
{
    long apres_mille = 0, a_la_fin = 0;
    for (auto _ : state)
    {
        Essai essai{Jeu};
        essai.Joue(10000, [&](unsigned etape, const Ecran &) {
            if (etape == 1000)
                apres_mille = KioResidents();
            if (etape == 9999)
                a_la_fin = KioResidents();
        });
    }
    state.counters["KiB_step_1000"] = static_cast<double>(apres_mille);
    state.counters["KiB_step_10000"] = static_cast<double>(a_la_fin);
}

} // namespace

BENCHMARK(BM_EssaiEtape)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EtapeALaMain)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EssaiMemoire)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
