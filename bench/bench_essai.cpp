// The test kit's step against its floor, side by side in one run: what a kit must do per
// step at the least, with no SDL at all: the game's step, the packing of its grid into the
// raw screen (780,300 bytes for 510 x 510) and that screen's fingerprint; at 510 x 510 and at
// other picture sizes. Beside them, the
// same frame step run by hand on a headless window that SDL draws (as a window on a screen
// is drawn), on the same clock, with no script and the trace sent to /dev/null: what the
// kit's window, drawn by nobody, saves. Also the fingerprint alone, and the resident memory
// over 100,000 kit steps.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "essai.h"
#include "fichiers/empreinte.h"
#include "plateforme/processus.h"

using namespace tamsel;

namespace
{

constexpr unsigned ETAPES = 1000;

// What a game does at the least each step: its whole picture drawn anew.
void Jeu(Grille &image, const Entrees &)
{
    for (auto &ligne : image)
        std::fill(ligne.begin(), ligne.end(), Pixel{255, 255, 255});
}

Reglages Taille(const benchmark::State &state)
{
    Reglages reglages;
    if (state.range(1) > 0)
    {
        reglages.largeur = static_cast<unsigned>(state.range(1));
        reglages.hauteur = static_cast<unsigned>(state.range(2));
    }
    return reglages;
}

// The kit's steps: with the argument 0 no picture is handed to the test, with 1 each is,
// with 2 each is fingerprinted too; then the picture's width and height (0: 510 x 510).
void BM_EssaiEtape(benchmark::State &state)
{
    using Regard = std::function<void(unsigned, const Ecran &)>;
    Essai essai{Jeu, Taille(state)};
    essai.Tape(ETAPES / 2, SDL_SCANCODE_SPACE);
    std::size_t vus = 0;
    const Regard regard = state.range(0) == 0 ? Regard{}
                          : state.range(0) == 1
                              ? Regard{[&](unsigned, const Ecran &ecran) { vus += ecran.Octets()[0]; }}
                              : Regard{[&](unsigned, const Ecran &ecran) { vus += ecran.Empreinte().size(); }};
    for (auto _ : state)
        essai.Joue(ETAPES, regard);
    benchmark::DoNotOptimize(vus);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * ETAPES);
}

// A step's fingerprint alone: XXH3 over the 780,300 bytes of a raw screen.
void BM_Empreinte(benchmark::State &state)
{
    const std::vector<Uint8> brut(Fenetre::TAILLE_ECRAN_BRUT, 200);
    for (auto _ : state)
        benchmark::DoNotOptimize(interne::Empreinte(brut.data(), brut.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// Packs the grid into the raw screen as the window does, a row at a time.
void Emballe(const Grille &grille, std::vector<Uint8> &brut)
{
    const std::size_t octets = grille[0].size() * 3;
    for (std::size_t r = 0; r < grille.size(); ++r)
        std::memcpy(brut.data() + r * octets, grille[r].data(), octets);
}

// What a kit must do per step at the least, with no SDL: the game's step, the grid's packing,
// the fingerprint; for a picture of the width and height given.
void BM_PlancherSansSdl(benchmark::State &state)
{
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_Init(SDL_INIT_VIDEO); // for the Entrees the game is handed, which only watches events
    const auto l = static_cast<std::size_t>(state.range(0)), h = static_cast<std::size_t>(state.range(1));
    Grille image(h, std::vector<Pixel>(l, Pixel{0, 0, 0}));
    std::vector<Uint8> brut(l * h * 3);
    {
        const Entrees entrees;
        std::size_t vus = 0;
        for (auto _ : state)
            for (unsigned etape = 0; etape < ETAPES; ++etape)
            {
                Jeu(image, entrees);
                Emballe(image, brut);
                vus += interne::Empreinte(brut.data(), brut.size()).size();
            }
        benchmark::DoNotOptimize(vus);
    }
    SDL_Quit();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * ETAPES);
}

// A clock that never waits: a delay moves it on by as much.
class HorlogeSansAttente : public Horloge
{
public:
    Uint32 Ticks() override { return m_maintenant; }
    void Attend(Uint32 ms) override { m_maintenant += ms; }

private:
    Uint32 m_maintenant = 0;
};

class FenetreSansAttente : public Fenetre
{
public:
    FenetreSansAttente() { m_horloge = &m_sans_attente; }

private:
    HorlogeSansAttente m_sans_attente;
};

// The frame loop by hand on the same driver and clock, each frame drawn by SDL's software
// renderer.
void BM_EtapeALaMain(benchmark::State &state)
{
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::fflush(stdout);
    const int console = dup(1);
    const int nul = open("/dev/null", O_WRONLY);
    for (auto _ : state)
    {
        dup2(nul, 1);
        interne::PrepareProcessus();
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

// Resident memory after 1,000 steps, 50,000 and 100,000, each picture fingerprinted (the
// window's trace, kept to its first and last half mebibyte, is full from step 27,000 on).
void BM_EssaiMemoire(benchmark::State &state)
{
    long apres_mille = 0, a_mi_course = 0, a_la_fin = 0;
    for (auto _ : state)
    {
        Essai essai{Jeu};
        essai.Joue(100000, [&](unsigned etape, const Ecran &ecran) {
            benchmark::DoNotOptimize(ecran.Empreinte());
            if (etape == 1000)
                apres_mille = KioResidents();
            if (etape == 50000)
                a_mi_course = KioResidents();
            if (etape == 99999)
                a_la_fin = KioResidents();
        });
    }
    state.counters["KiB_step_1000"] = static_cast<double>(apres_mille);
    state.counters["KiB_step_50000"] = static_cast<double>(a_mi_course);
    state.counters["KiB_step_100000"] = static_cast<double>(a_la_fin);
}

} // namespace

BENCHMARK(BM_EssaiEtape)
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({2, 0, 0})
    ->Args({2, 160, 120})
    ->Args({2, 320, 180})
    ->Args({2, 1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EtapeALaMain)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlancherSansSdl)
    ->Args({510, 510})
    ->Args({160, 120})
    ->Args({320, 180})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Empreinte)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EssaiMemoire)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
