// The frame step measured against its floors, side by side in one run, on SDL's
// headless offscreen driver. Medians of repeated runs; the ratios close the report.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fenetre.h"
#include "plateforme/image_ecran.h"
#include "plateforme/processus.h"
#include "plateforme/rendu.h"

using namespace tamsel;

namespace
{

const Grille &EcranBlanc()
{
    static const Grille g(Fenetre::HAUTEUR, std::vector<Pixel>(Fenetre::LARGEUR, Pixel{255, 255, 255}));
    return g;
}

// The one window all benchmarks draw in, as the program has one.
class FenetreBanc : public Fenetre
{
public:
    SDL_Renderer *Renderer() const { return m_renderer; }
    Uint8 *EcranBrut() { return m_ecran_brut; }
};

FenetreBanc &Fen()
{
    static FenetreBanc *fen = new FenetreBanc();
    return *fen;
}

// The program draws with SDL's software renderer under offscreen, which has finished
// when the call returns. A GL renderer named in SDL_RENDER_DRIVER has not: nothing there
// makes GL finish drawing before the next frame, so the screen-update benchmarks wait
// for it, to time the whole of the work.
void FinisLeRendu()
{
    using GlFinish = void (*)();
    static const auto gl_finish = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"));
    if (gl_finish != nullptr)
        gl_finish();
}

// Sends the trace markers to /dev/null while a benchmark runs, not into the report.
class SortieMuette
{
public:
    SortieMuette()
    {
        std::fflush(stdout);
        m_console = dup(STDOUT_FILENO);
        const int nul = open("/dev/null", O_WRONLY);
        dup2(nul, STDOUT_FILENO);
        close(nul);
    }
    ~SortieMuette()
    {
        std::fflush(stdout);
        dup2(m_console, STDOUT_FILENO);
        close(m_console);
    }

private:
    int m_console;
};

// Conversion, as the program calls it: the grid copied for the by-value call, then packed.
void BM_SetBufferBitmap(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Fen().SetBufferBitmap(EcranBlanc()));
    benchmark::ClobberMemory();
}

// Its floor: the same by-value copy, and one memcpy a row into the raw screen.
bool CopieParLigne(Grille bitmap, Uint8 *ecran)
{
    for (std::size_t r = 0; r < Fenetre::HAUTEUR; ++r)
        std::memcpy(ecran + r * Fenetre::OCTETS_PAR_LIGNE, bitmap[r].data(), Fenetre::OCTETS_PAR_LIGNE);
    return true;
}

void BM_ConversionFloor(benchmark::State &state)
{
    std::vector<Uint8> ecran(Fenetre::TAILLE_ECRAN_BRUT);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(CopieParLigne(EcranBlanc(), ecran.data()));
        benchmark::ClobberMemory();
    }
}

void BM_Memcpy780300(benchmark::State &state)
{
    std::vector<Uint8> source(Fenetre::TAILLE_ECRAN_BRUT, 255), cible(Fenetre::TAILLE_ECRAN_BRUT);
    for (auto _ : state)
    {
        std::memcpy(cible.data(), source.data(), cible.size());
        benchmark::ClobberMemory();
    }
}

void BM_ActualiserEcran(benchmark::State &state)
{
    Fen().SetBufferBitmap(EcranBlanc());
    SortieMuette muette;
    for (auto _ : state)
    {
        Fen().ActualiserEcran();
        FinisLeRendu();
    }
}

// The same SDL calls, written bare.
void BM_ScreenUpdateBare(benchmark::State &state)
{
    SDL_Renderer *renderer = Fen().Renderer();
    const SDL_Rect tout{0, 0, 510, 510};
    for (auto _ : state)
    {
        SDL_Surface *s =
            SDL_CreateRGBSurfaceWithFormatFrom(Fen().EcranBrut(), 510, 510, 24, 1530, SDL_PIXELFORMAT_RGB24);
        SDL_Texture *t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_RenderCopy(renderer, t, nullptr, &tout);
        SDL_RenderPresent(renderer);
        SDL_DestroyTexture(t);
        SDL_FreeSurface(s);
        FinisLeRendu();
    }
}

// SDL's usual way, for information: one streaming texture for the run, updated each frame.
void BM_ScreenUpdateStreaming(benchmark::State &state)
{
    SDL_Renderer *renderer = Fen().Renderer();
    SDL_Texture *t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, 510, 510);
    const SDL_Rect tout{0, 0, 510, 510};
    for (auto _ : state)
    {
        SDL_UpdateTexture(t, nullptr, Fen().EcranBrut(), 1530);
        SDL_RenderCopy(renderer, t, nullptr, &tout);
        SDL_RenderPresent(renderer);
        FinisLeRendu();
    }
    SDL_DestroyTexture(t);
}

// A game's frame on its window: `largeur` x `hauteur` pixels shown at scale `echelle`, the
// window made that many times the picture's size (a headless window is not scaled to a screen).
class FenetreJeuBanc : public Fenetre
{
public:
    FenetreJeuBanc(unsigned largeur, unsigned hauteur, int echelle) : Fenetre(Taille(largeur, hauteur))
    {
        SDL_SetWindowSize(m_ecran, static_cast<int>(largeur) * echelle, static_cast<int>(hauteur) * echelle);
        Emballe(Grille(hauteur, std::vector<Pixel>(largeur, Pixel{255, 255, 255})));
    }

private:
    static Reglages Taille(unsigned largeur, unsigned hauteur)
    {
        Reglages r;
        r.trace = false;
        r.largeur = largeur;
        r.hauteur = hauteur;
        return r;
    }
};

// The game's frame as its window shows it: on the software renderer, which draws here, the
// picture packed straight into the window's surface at its scale, and the surface put.
void BM_GameFrame(benchmark::State &state)
{
    const auto l = static_cast<unsigned>(state.range(0)), h = static_cast<unsigned>(state.range(1));
    FenetreJeuBanc fen(l, h, static_cast<int>(state.range(2)));
    for (auto _ : state)
    {
        fen.ActualiserEcran();
        FinisLeRendu();
    }
}

// Against it, the other way a frame could go on the software renderer: the picture packed into
// a streaming texture kept for the run (as on the other renderers), which the renderer copies
// to the window at its scale, then presents.
void BM_GameFrameTexture(benchmark::State &state)
{
    const int l = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const int k = static_cast<int>(state.range(2));
    SDL_Window *w = SDL_CreateWindow("", 0, 0, l * k, h * k, 0);
    SDL_Renderer *r = interne::CreeRenderer(w, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_Texture *t = interne::TextureImage(r, w, l, h);
    const std::vector<Uint8> brut(static_cast<std::size_t>(l) * static_cast<std::size_t>(h) * 3, 255);
    const SDL_Rect place{0, 0, l * k, h * k};
    for (auto _ : state)
    {
        interne::ChargeImage(t, brut.data());
        SDL_RenderCopy(r, t, nullptr, &place);
        SDL_RenderPresent(r);
        FinisLeRendu();
    }
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
}

double SecondesCpuDuFil()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The real frame loop at a requested rate, reached by pushing F3/F4 key events.
void BM_Pacing(benchmark::State &state)
{
    const int rate = static_cast<int>(state.range(0));
    const int images = rate * 2; // two seconds of frames
    SortieMuette muette;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_F5;
    SDL_PushEvent(&e);
    for (int r = 60; r != rate; r += rate > 60 ? 10 : -10)
    {
        e.key.keysym.scancode = rate > 60 ? SDL_SCANCODE_F3 : SDL_SCANCODE_F4;
        SDL_PushEvent(&e);
    }
    // Each frame's drawing is finished within its step, as a display's presentation has it
    // done: with a GL renderer under offscreen nothing else would, and GL on the CPU would
    // pile frames up and draw them in lumps, or on its own threads after the step had ended.
    const auto etape = [] {
        Fen().SetBufferBitmap(EcranBlanc());
        Fen().ActualiserEcran();
        FinisLeRendu();
        Fen().GetGameEvents();
        Fen().GameCarelessChecks();
    };
    for (int i = 0; i < 5; ++i)
        etape(); // the new rate taken in, the loop in step

    double fps = 0, cpu_ms = 0;
    for (auto _ : state)
    {
        const double cpu0 = SecondesCpuDuFil();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < images; ++i)
            etape();
        const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        fps = images / secondes;
        cpu_ms = (SecondesCpuDuFil() - cpu0) * 1000.0 / images;
        state.SetIterationTime(secondes / images);
    }
    const double cible = 1000.0 / (1000 / rate);
    state.counters["fps"] = fps;
    state.counters["target_fps"] = cible;
    state.counters["fps_ratio"] = fps / cible;
    state.counters["cpu_ms_per_frame"] = cpu_ms;
    state.counters["budget_ms"] = 1000 / rate;
}

BENCHMARK(BM_SetBufferBitmap)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConversionFloor)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy780300)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
// Pacing before the screen-update runs: with a GL renderer these leave GL with a backlog
// of textures to free, which would disturb the timing of the frames that follow.
BENCHMARK(BM_Pacing)
    ->Arg(10)
    ->Arg(60)
    ->Arg(100)
    ->Arg(150)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActualiserEcran)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreenUpdateBare)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreenUpdateStreaming)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrame)
    ->Args({510, 510, 1})
    ->Args({320, 180, 6})
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameTexture)
    ->Args({510, 510, 1})
    ->Args({320, 180, 6})
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The console report, then the ratios of the medians against their floors and targets.
class Rapport : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
            {
                const std::string nom =
                    r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
                m_temps[nom] = r.GetAdjustedRealTime();
                for (const auto &c : r.counters)
                    m_compteurs[nom][c.first] = c.second.value;
            }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto ratio = [&](const char *a, const char *b) { return m_temps[a] / m_temps[b]; };
        std::printf("\nMedians, ratios:\n");
        std::printf("  conversion / floor               %.2fx  (target <= 1.20: %s)\n",
                    ratio("BM_SetBufferBitmap", "BM_ConversionFloor"),
                    ratio("BM_SetBufferBitmap", "BM_ConversionFloor") <= 1.2 ? "met" : "MISSED");
        std::printf("  conversion / memcpy of 780,300 B %.2fx\n", ratio("BM_SetBufferBitmap", "BM_Memcpy780300"));
        std::printf("  screen update / bare SDL calls   %.2fx\n", ratio("BM_ActualiserEcran", "BM_ScreenUpdateBare"));
        std::printf("  screen update / streaming texture %.2fx (for information)\n",
                    ratio("BM_ActualiserEcran", "BM_ScreenUpdateStreaming"));
        for (const char *taille : {"510/510/1", "320/180/6"})
            std::printf("  a game's frame %s / through a streaming texture kept for the run %.2fx\n", taille,
                        m_temps[std::string("BM_GameFrame/") + taille] /
                            m_temps[std::string("BM_GameFrameTexture/") + taille]);
        for (const char *rate : {"10", "60", "100", "150"})
        {
            auto &c = m_compteurs[std::string("BM_Pacing/") + rate];
            std::printf("  pacing at %3s: %6.2f fps of %6.2f = %.3f (target >= 0.97: %s), CPU %.2f ms of a %2.0f ms "
                        "budget\n",
                        rate, c["fps"], c["target_fps"], c["fps_ratio"], c["fps_ratio"] >= 0.97 ? "met" : "MISSED",
                        c["cpu_ms_per_frame"], c["budget_ms"]);
        }
    }

private:
    std::map<std::string, double> m_temps;
    std::map<std::string, std::map<std::string, double>> m_compteurs;
};

} // namespace

int main(int argc, char **argv)
{
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    interne::PrepareProcessus(); // as the program starts
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
    {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(Fen().Renderer(), &info);
    std::printf("video driver %s, renderer %s\n", SDL_GetCurrentVideoDriver(), info.name);

    benchmark::Initialize(&argc, argv);
    Rapport rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();
    return 0;
}
