// A frame's whole cost as a user sees it in top: the real program on a private X server,
// CPU time over all its threads per frame shown, against a raw Xlib floor and the same
// SDL calls written bare, each run in turn and round after round in one run; then the
// start-up time, from exec to the first white frame on the screen, start by start in turn.
// The X servers run on the first core this benchmark may use; the programs on the second
// ("apart"), and for start-up also on the server's own core ("shared"), both placements
// reported.

#include <benchmark/benchmark.h>

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "processus.h"
#include "serveur_x.h"

namespace
{

using namespace std::chrono_literals;

// The X servers of the run, stopped at its end: one with GLX, where GL draws on the CPU
// (Mesa's llvmpipe, no GPU here), one without, and a 3840 x 2160 one for a game's scales.
enum class Serveur
{
    AvecGlx,
    SansGlx,
    Grand,
};

// The cores: the X servers on the first this process may use, the programs apart on the
// second (the same where there is only one).
struct Coeurs
{
    int serveur = 0;
    int programme = 0;
};

Coeurs LesCoeurs()
{
    static const Coeurs coeurs = [] {
        cpu_set_t permis;
        CPU_ZERO(&permis);
        std::vector<int> liste;
        if (sched_getaffinity(0, sizeof permis, &permis) == 0)
            for (int c = 0; c < CPU_SETSIZE; ++c)
                if (CPU_ISSET(c, &permis))
                    liste.push_back(c);
        if (liste.empty())
            liste.push_back(0);
        return Coeurs{liste[0], liste.size() > 1 ? liste[1] : liste[0]};
    }();
    return coeurs;
}

void Epingle(pid_t pid, int coeur)
{
    cpu_set_t un;
    CPU_ZERO(&un);
    CPU_SET(coeur, &un);
    sched_setaffinity(pid, sizeof un, &un);
}

ServeurX &X(Serveur serveur)
{
    static ServeurX avec;
    static ServeurX sans(OptionsX{1280, 1024, {"-extension", "GLX"}});
    static ServeurX grand(OptionsX{3840, 2160, {}});
    static const bool epingles = [] {
        for (const ServeurX *x : {&avec, &sans, &grand})
            Epingle(x->Pid(), LesCoeurs().serveur);
        return true;
    }();
    (void)epingles;
    return serveur == Serveur::SansGlx ? sans : serveur == Serveur::Grand ? grand : avec;
}

struct Variante
{
    const char *nom;
    const char *programme;
    std::map<std::string, std::string> env;
    Serveur serveur = Serveur::AvecGlx;
    bool demarrage_seul = false; // a start-up lever measured, not a way of drawing
    std::vector<std::string> arguments = {};
    bool cpu_seul = false; // a way of drawing measured, not a start-up
};

// The program as it is (SDL's software renderer here, where GL would draw on the CPU);
// for start-up only, the levers measured: the Compose table of UTF-8 locales loaded, as it
// started before; D-Bus's autolaunch of a session bus, which the program turns off where no
// bus can be found (as here), asked for as before; SDL's XRandR queries turned off;
// the same program on GL as it drew before (OpenGL ES 2, llvmpipe on the calling thread);
// on GL with Mesa's and SDL's own defaults (llvmpipe with a thread a core, up to 16, and
// SDL's OpenGL renderer); the bare SDL calls; the floor; then the program and the floor on
// the server without GLX.
std::vector<Variante> Variantes()
{
    const std::string coeurs = std::to_string(std::min(16u, std::max(1u, std::thread::hardware_concurrency())));
    return {
        {"tamsel", TAMSEL_EXE, {}},
        {"tamsel_gl", TAMSEL_EXE, {{"SDL_RENDER_DRIVER", "opengles2"}}},
        {"tamsel_mesa_sdl_defaults", TAMSEL_EXE, {{"LP_NUM_THREADS", coeurs}, {"SDL_RENDER_DRIVER", "opengl"}}},
        {"bare_sdl", SDL_NU_EXE, {}},
        {"xlib_shm_floor", PLANCHER_EXE, {}},
        {"tamsel_compose_table",
         TAMSEL_EXE,
         {{"XCOMPOSEFILE", "/usr/share/X11/locale/en_US.UTF-8/Compose"}},
         Serveur::AvecGlx,
         true},
        {"tamsel_dbus_autolaunch", TAMSEL_EXE, {{"DBUS_SESSION_BUS_ADDRESS", "autolaunch:"}}, Serveur::AvecGlx, true},
        {"tamsel_no_xrandr", TAMSEL_EXE, {{"SDL_VIDEO_X11_XRANDR", "0"}}, Serveur::AvecGlx, true},
        {"tamsel_no_glx", TAMSEL_EXE, {}, Serveur::SansGlx},
        {"xlib_shm_floor_no_glx", PLANCHER_EXE, {}, Serveur::SansGlx},
        {"game_scale1", JEU_BLANC_EXE, {{"TAMSEL_ECHELLE", "1"}}, Serveur::Grand, false, {}, true},
        {"floor_scale1", PLANCHER_EXE, {}, Serveur::Grand, false, {"1"}, true},
        {"game_scale2", JEU_BLANC_EXE, {{"TAMSEL_ECHELLE", "2"}}, Serveur::Grand, false, {}, true},
        {"floor_scale2", PLANCHER_EXE, {}, Serveur::Grand, false, {"2"}, true},
        {"game_scale4", JEU_BLANC_EXE, {{"TAMSEL_ECHELLE", "4"}}, Serveur::Grand, false, {}, true},
        {"floor_scale4", PLANCHER_EXE, {}, Serveur::Grand, false, {"4"}, true}};
}

// The variant on that core.
std::unique_ptr<Processus> Lance(const Variante &v, int coeur = LesCoeurs().programme)
{
    std::map<std::string, std::string> env = v.env;
    env["DISPLAY"] = X(v.serveur).Nom();
    std::vector<std::string> argv{"taskset", "-c", std::to_string(coeur), "stdbuf", "-o0", v.programme};
    argv.insert(argv.end(), v.arguments.begin(), v.arguments.end());
    return std::make_unique<Processus>(argv, env);
}

// Nanoseconds on the CPU of one thread, or of all the process's threads.
double NsFil(pid_t pid, const std::string &fil)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/task/" + fil + "/schedstat");
    double ns = 0;
    f >> ns;
    return ns;
}

double NsProcessus(pid_t pid)
{
    double ns = 0;
    for (const auto &t : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task"))
        ns += NsFil(pid, t.path().filename().string());
    return ns;
}

// Resident memory of a process, in MiB (VmRSS of /proc/PID/status).
double ResidentMio(pid_t pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string ligne;
    while (std::getline(f, ligne))
        if (ligne.rfind("VmRSS:", 0) == 0)
            return std::stod(ligne.substr(6)) / 1024.0;
    return 0;
}

// Steady frames over four seconds, past start-up: CPU per frame (the benchmark's time),
// frames per second and the main thread's share.
void BM_CpuParImage(benchmark::State &state, const Variante &v)
{
    for (auto _ : state)
    {
        auto p = Lance(v);
        if (!p->AttendsImages(60, 30s))
        {
            state.SkipWithError("no frames");
            return;
        }
        std::this_thread::sleep_for(1s);
        const pid_t pid = p->Pid();
        const std::string principal = std::to_string(pid);
        const std::size_t i0 = p->Images();
        const double tout0 = NsProcessus(pid), fil0 = NsFil(pid, principal);
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(4s);
        const std::size_t i1 = p->Images();
        const double tout1 = NsProcessus(pid), fil1 = NsFil(pid, principal);
        const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const double images = static_cast<double>(i1 - i0);
        state.SetIterationTime((tout1 - tout0) * 1e-9 / images);
        state.counters["fps"] = images / secondes;
        state.counters["main_thread_share"] = (fil1 - fil0) / (tout1 - tout0);
        state.counters["rss_mib"] = ResidentMio(pid);
        state.counters["threads"] =
            static_cast<double>(std::distance(std::filesystem::directory_iterator("/proc/" + principal + "/task"), {}));
    }
}

// From exec to the first whole white frame on the screen: the screen's centre, where the
// window opens on a server with no window manager, read in one request every half
// millisecond. Seconds, or a negative number if no white window came; the poll's period
// (the resolution) in `periode`.
double UnDemarrage(const Variante &v, int coeur, double &periode)
{
    ServeurX &x = X(v.serveur);
    const int gauche = (x.LargeurEcran() - 510) / 2, haut = (x.HauteurEcran() - 510) / 2;
    const auto t0 = std::chrono::steady_clock::now();
    auto p = Lance(v, coeur);
    int lectures = 0;
    bool blanc = false;
    while (!blanc && std::chrono::steady_clock::now() - t0 < 30s)
    {
        blanc = x.ZoneBlanche(gauche, haut, 510, 510);
        ++lectures;
        if (!blanc)
            std::this_thread::sleep_for(500us);
    }
    const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    periode = secondes / lectures;
    // The screen back to its background before the next start.
    p->Signale(SIGTERM);
    p->AttendsFin(5s);
    const auto fin = std::chrono::steady_clock::now() + 5s;
    while (x.ZoneBlanche(gauche, haut, 510, 510) && std::chrono::steady_clock::now() < fin)
        std::this_thread::sleep_for(1ms);
    return blanc ? secondes : -1;
}

// Start-up times in milliseconds, by placement and variant ("apart/tamsel"), and the polls' periods.
std::map<std::string, std::vector<double>> s_demarrages;

// One round: five starts of every start-up variant, one variant after the other, start by
// start, so that the machine's drift falls on all alike; the program apart from the X
// server's core, or on it.
void BM_Demarrages(benchmark::State &state, bool apart)
{
    const int coeur = apart ? LesCoeurs().programme : LesCoeurs().serveur;
    const std::string placement = apart ? "apart/" : "shared/";
    for (auto _ : state)
        for (int i = 0; i < 5; ++i)
            for (const Variante &v : Variantes())
            {
                if (v.cpu_seul)
                    continue;
                double periode = 0;
                const double secondes = UnDemarrage(v, coeur, periode);
                if (secondes < 0)
                {
                    state.SkipWithError((std::string(v.nom) + ": no white window").c_str());
                    return;
                }
                s_demarrages[placement + v.nom].push_back(secondes * 1000);
                s_demarrages[placement + v.nom + "/poll"].push_back(periode * 1000);
            }
}

// Medians over the rounds, then the ratios against the floors.
class Rapport : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
        {
            const std::string nom = r.run_name.function_name;
            const std::string sans_tour = nom.substr(0, nom.rfind('/'));
            m_valeurs[sans_tour + "/time"].push_back(r.GetAdjustedRealTime());
            for (const auto &c : r.counters)
                m_valeurs[sans_tour + "/" + c.first].push_back(c.second.value);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto m = [&](const std::string &cle) {
            std::vector<double> v = m_valeurs[cle];
            if (v.empty())
                return 0.0;
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        std::printf("\nMedians over the rounds (CPU of all threads per frame shown):\n");
        for (const Variante &v : Variantes())
        {
            if (v.demarrage_seul)
                continue;
            const std::string c = std::string("cpu_per_frame/") + v.nom;
            std::printf("  %-26s %6.3f ms a frame at %5.1f fps, %2.0f threads, main thread %3.0f %%\n", v.nom,
                        m(c + "/time"), m(c + "/fps"), m(c + "/threads"), 100 * m(c + "/main_thread_share"));
        }
        const double t = m("cpu_per_frame/tamsel/time");
        const double gl = m("cpu_per_frame/tamsel_gl/time");
        const double avant = m("cpu_per_frame/tamsel_mesa_sdl_defaults/time");
        const double plancher = m("cpu_per_frame/xlib_shm_floor/time");
        const double sans_glx = m("cpu_per_frame/tamsel_no_glx/time");
        const double plancher_sans_glx = m("cpu_per_frame/xlib_shm_floor_no_glx/time");
        std::printf("  tamsel / Xlib MIT-SHM floor              %.2fx  (target <= 3: %s)\n", t / plancher,
                    t / plancher <= 3 ? "met" : "MISSED");
        std::printf("  tamsel without GLX / floor there         %.2fx  (target <= 3: %s)\n",
                    sans_glx / plancher_sans_glx, sans_glx / plancher_sans_glx <= 3 ? "met" : "MISSED");
        std::printf("  tamsel on GL (llvmpipe) / floor          %.2fx\n", gl / plancher);
        std::printf("  tamsel / tamsel on GL                    %.2fx\n", t / gl);
        std::printf("  tamsel / with Mesa's and SDL's defaults  %.2fx\n", t / avant);
        std::printf("  tamsel / bare SDL calls                  %.2fx\n", t / m("cpu_per_frame/bare_sdl/time"));
        std::printf("A game's window at whole scales on a 3840 x 2160 screen, against the floor putting the same "
                    "k-times image:\n");
        for (const char *k : {"1", "2", "4"})
        {
            const double jeu = m(std::string("cpu_per_frame/game_scale") + k + "/time");
            const double sol = m(std::string("cpu_per_frame/floor_scale") + k + "/time");
            std::printf("  scale %s: game %6.3f ms, floor %6.3f ms a frame: %.2fx, game at %5.1f fps\n", k, jeu, sol,
                        jeu / sol, m(std::string("cpu_per_frame/game_scale") + k + "/fps"));
        }
        const auto mediane = [](std::vector<double> v) {
            if (v.empty())
                return 0.0;
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        const Coeurs c = LesCoeurs();
        for (const bool apart : {true, false})
        {
            const std::string placement = apart ? "apart" : "shared";
            std::printf("Start-up, exec to the first whole white frame on screen, the X servers on core %d, the "
                        "programs on core %d (%s); medians of every start, the poll's period in brackets:\n",
                        c.serveur, apart ? c.programme : c.serveur, placement.c_str());
            const auto d = [&](const std::string &nom) { return mediane(s_demarrages[placement + "/" + nom]); };
            for (const Variante &v : Variantes())
                if (!v.cpu_seul)
                    std::printf("  %-26s %6.1f ms  (%.2f ms)\n", v.nom, d(v.nom), d(std::string(v.nom) + "/poll"));
            const double demarrage = d("tamsel");
            std::printf("  tamsel / Xlib MIT-SHM floor              %.2fx  (target <= 2.2: %s)\n",
                        demarrage / d("xlib_shm_floor"), demarrage / d("xlib_shm_floor") <= 2.2 ? "met" : "MISSED");
            std::printf("  tamsel / bare SDL calls                  %.2fx\n", demarrage / d("bare_sdl"));
            for (const Variante &v : Variantes())
                if (v.demarrage_seul)
                    std::printf("  %-26s / tamsel %.2fx\n", v.nom, d(v.nom) / demarrage);
        }
        std::printf("Resident memory after the steady frames (medians):\n");
        for (const Variante &v : Variantes())
            if (!v.demarrage_seul)
                std::printf("  %-26s %6.1f MiB\n", v.nom, m(std::string("cpu_per_frame/") + v.nom + "/rss_mib"));
    }

private:
    std::map<std::string, std::vector<double>> m_valeurs;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Each round runs every variant once, so that the machine's drift falls on all alike.
    const int tours = 3;
    for (int tour = 1; tour <= tours; ++tour)
        for (const Variante &v : Variantes())
            if (!v.demarrage_seul)
                benchmark::RegisterBenchmark(
                    (std::string("cpu_per_frame/") + v.nom + "/round" + std::to_string(tour)).c_str(),
                    [v](benchmark::State &s) { BM_CpuParImage(s, v); })
                    ->Iterations(1)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
    for (int tour = 1; tour <= tours; ++tour)
        for (const bool apart : {true, false})
            benchmark::RegisterBenchmark(
                (std::string("startup/") + (apart ? "apart" : "shared") + "/round" + std::to_string(tour)).c_str(),
                [apart](benchmark::State &s) { BM_Demarrages(s, apart); })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    Rapport rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();
    return 0;
}
