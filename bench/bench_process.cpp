// A frame's whole cost as a user sees it in top: the real program on a private X server,
// CPU time over all its threads per frame shown, against a raw Xlib floor and the same
// SDL calls written bare, each run in turn and round after round in one run; then the
// start-up time, from exec to the first white frame on the screen, start by start in turn,
// and a start's phases as the program's own steps time them. Against the floor and against a
// plain SDL loop (what a user would otherwise write), at 60 and 150 frames a second and under
// CPU hogs: CPU a frame, the 99th percentile of the intervals between frames, resident and
// proportional memory. The X servers run on the first core this benchmark may use; the
// programs (and the hogs) on the second ("apart"), and for start-up also on the server's own
// core ("shared"), both placements reported.

#include <benchmark/benchmark.h>

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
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
    std::string nom;
    const char *programme;
    std::map<std::string, std::string> env;
    Serveur serveur = Serveur::AvecGlx;
    bool demarrage_seul = false; // a start-up lever measured, not a way of drawing
    std::vector<std::string> arguments = {};
    bool cpu_seul = false; // a way of drawing measured, not a start-up
    int cadence = 60;      // the rate asked for (the program's through F3, the others' as an argument)
    int charges = 0;       // CPU hogs on the program's core while it runs
};

// The program as it is (SDL's software renderer here, where GL would draw on the CPU), the
// floor and what a user would otherwise write, a plain SDL loop on SDL's software renderer, at
// 60 and at 150 frames a second and under 2, 3 and 4 CPU hogs;
// for start-up only, the levers measured: the Compose table of UTF-8 locales loaded, as it
// started before; D-Bus's autolaunch of a session bus, which the program turns off where no
// bus can be found (as here), asked for as before; SDL's XRandR queries turned off;
// the same program on GL as it drew before (OpenGL ES 2, llvmpipe on the calling thread);
// on GL with Mesa's and SDL's own defaults (llvmpipe with a thread a core, up to 16, and
// SDL's OpenGL renderer); the plain SDL loop as SDL chooses (GL here); then the program and
// the floor on the server without GLX.
std::vector<Variante> Variantes()
{
    const std::string coeurs = std::to_string(std::min(16u, std::max(1u, std::thread::hardware_concurrency())));
    const std::map<std::string, std::string> logiciel{{"SDL_RENDER_DRIVER", "software"}};
    std::vector<Variante> v{
        {"tamsel", TAMSEL_EXE, {}},
        {"bare_sdl", SDL_NU_EXE, logiciel},
        {"xlib_shm_floor", PLANCHER_EXE, {}},
        {"tamsel_150", TAMSEL_EXE, {}, Serveur::AvecGlx, false, {}, true, 150},
        {"bare_sdl_150", SDL_NU_EXE, logiciel, Serveur::AvecGlx, false, {"150"}, true, 150},
        {"xlib_shm_floor_150", PLANCHER_EXE, {}, Serveur::AvecGlx, false, {"1", "150"}, true, 150},
        {"tamsel_gl", TAMSEL_EXE, {{"SDL_RENDER_DRIVER", "opengles2"}}},
        {"tamsel_mesa_sdl_defaults", TAMSEL_EXE, {{"LP_NUM_THREADS", coeurs}, {"SDL_RENDER_DRIVER", "opengl"}}},
        {"bare_sdl_gl", SDL_NU_EXE, {}, Serveur::AvecGlx, false, {}, true},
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
        {"floor_scale4", PLANCHER_EXE, {}, Serveur::Grand, false, {"4"}, true},
        {"game", JEU_BLANC_EXE, {{"TAMSEL_ECHELLE", "1"}}},
        {"game_150", JEU_BLANC_EXE, {{"TAMSEL_ECHELLE", "1"}}, Serveur::AvecGlx, false, {"150"}, true, 150},
        {"game_320x180_scale6",
         JEU_BLANC_EXE,
         {{"TAMSEL_ECHELLE", "6"}},
         Serveur::Grand,
         false,
         {"60", "320", "180"},
         true},
        {"floor_320x180_scale6", PLANCHER_EXE, {}, Serveur::Grand, false, {"6", "60", "320", "180"}, true}};
    for (const int charges : {2, 3, 4})
    {
        const std::string n = "_hogs" + std::to_string(charges);
        v.push_back({"tamsel" + n, TAMSEL_EXE, {}, Serveur::AvecGlx, false, {}, true, 60, charges});
        v.push_back({"bare_sdl" + n, SDL_NU_EXE, logiciel, Serveur::AvecGlx, false, {}, true, 60, charges});
        v.push_back({"xlib_shm_floor" + n, PLANCHER_EXE, {}, Serveur::AvecGlx, false, {}, true, 60, charges});
    }
    return v;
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

// A field of a /proc file of a process, in kB, as MiB: resident (VmRSS of status) or
// proportional (Pss of smaps_rollup: shared pages counted by the share of each process).
double ChampMio(pid_t pid, const char *fichier, const std::string &champ)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/" + fichier);
    std::string ligne;
    while (std::getline(f, ligne))
        if (ligne.rfind(champ, 0) == 0)
            return std::stod(ligne.substr(champ.size())) / 1024.0;
    return 0;
}

// The 99th percentile of the intervals between frames that ended in [debut, fin], in ms.
double P99Ms(const std::vector<std::chrono::steady_clock::time_point> &fins,
             std::chrono::steady_clock::time_point debut, std::chrono::steady_clock::time_point fin)
{
    std::vector<double> ecarts;
    for (std::size_t i = 1; i < fins.size(); ++i)
        if (fins[i - 1] >= debut && fins[i] <= fin)
            ecarts.push_back(std::chrono::duration<double, std::milli>(fins[i] - fins[i - 1]).count());
    if (ecarts.empty())
        return 0;
    std::sort(ecarts.begin(), ecarts.end());
    return ecarts[std::min(ecarts.size() - 1, ecarts.size() * 99 / 100)];
}

// CPU hogs on a core, for as long as they live.
std::vector<std::unique_ptr<Processus>> Charges(int n, int coeur)
{
    std::vector<std::unique_ptr<Processus>> charges;
    for (int i = 0; i < n; ++i)
        charges.push_back(std::make_unique<Processus>(
            std::vector<std::string>{"taskset", "-c", std::to_string(coeur), "sh", "-c", "while :; do :; done"},
            std::map<std::string, std::string>{}));
    return charges;
}

// Steady frames over four seconds, past start-up: CPU per frame (the benchmark's time),
// frames per second, the main thread's share, the 99th percentile of the intervals between
// frames and memory; the program's rate raised to 150 with nine F3 presses where asked.
void BM_CpuParImage(benchmark::State &state, const Variante &v)
{
    for (auto _ : state)
    {
        const auto charges = Charges(v.charges, LesCoeurs().programme);
        auto p = Lance(v);
        if (!p->AttendsImages(60, 30s))
        {
            state.SkipWithError("no frames");
            return;
        }
        if (v.cadence == 150 && std::string(v.programme) == TAMSEL_EXE)
        {
            const Window w = X(v.serveur).AttendsFenetre("Tamsel Alpha :3", 5s);
            for (int i = 0; i < 9; ++i)
                X(v.serveur).Touche(w, "F3");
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
        const auto t1 = std::chrono::steady_clock::now();
        const double secondes = std::chrono::duration<double>(t1 - t0).count();
        const double images = static_cast<double>(i1 - i0);
        state.SetIterationTime((tout1 - tout0) * 1e-9 / images);
        state.counters["p99_ms"] = P99Ms(p->FinsDImages(), t0, t1);
        state.counters["pss_mib"] = ChampMio(pid, "smaps_rollup", "Pss:");
        state.counters["fps"] = images / secondes;
        state.counters["main_thread_share"] = (fil1 - fil0) / (tout1 - tout0);
        state.counters["rss_mib"] = ChampMio(pid, "status", "VmRSS:");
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

// The start phase by phase, timed by the program itself (bench/phases_demarrage.cpp) on the
// clock read here just before it is started: milliseconds of each phase, by name, in order.
const std::vector<std::string> PHASES{"main", "process_setup", "sdl_init", "window_and_renderer", "first_white_frame"};
std::map<std::string, std::vector<double>> s_phases;

// One round: ten starts, the program apart from the X server's core.
void BM_Phases(benchmark::State &state)
{
    for (auto _ : state)
        for (int i = 0; i < 10; ++i)
        {
            timespec t{};
            clock_gettime(CLOCK_MONOTONIC, &t);
            double avant = static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
            // Through taskset only (the phases come on standard error, unbuffered): "main" is
            // taskset's exec and the program's own, up to its first line.
            auto p = std::make_unique<Processus>(
                std::vector<std::string>{"taskset", "-c", std::to_string(LesCoeurs().programme), PHASES_EXE},
                std::map<std::string, std::string>{{"DISPLAY", X(Serveur::AvecGlx).Nom()}});
            const auto fin = std::chrono::steady_clock::now() + 30s;
            while (p->Erreurs().find("phase first_white_frame") == std::string::npos &&
                   std::chrono::steady_clock::now() < fin)
                std::this_thread::sleep_for(1ms);
            std::istringstream lignes(p->Erreurs());
            std::string mot, nom;
            double ns = 0;
            while (lignes >> mot >> nom >> ns)
            {
                s_phases[nom].push_back((ns - avant) / 1e6);
                avant = ns;
            }
            p->Signale(SIGTERM);
            p->AttendsFin(5s);
        }
}

// Medians over the rounds, then the ratios against the floor and the plain SDL loop.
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
        const auto mediane = [](std::vector<double> v) {
            if (v.empty())
                return 0.0;
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        const auto m = [&](const std::string &variante, const char *mesure) {
            return mediane(m_valeurs["cpu_per_frame/" + variante + "/" + mesure]);
        };
        const Coeurs c = LesCoeurs();
        std::printf("\nMedians over the rounds; X servers on core %d, programs on core %d, hogs on the programs' "
                    "core:\n",
                    c.serveur, c.programme);
        for (const Variante &v : Variantes())
            if (!v.demarrage_seul)
                std::printf("  %-26s %6.3f ms a frame at %5.1f fps, p99 interval %5.2f ms, %2.0f threads, main "
                            "thread %3.0f %%, resident %5.1f MiB, proportional %5.1f MiB\n",
                            v.nom.c_str(), m(v.nom, "time"), m(v.nom, "fps"), m(v.nom, "p99_ms"), m(v.nom, "threads"),
                            100 * m(v.nom, "main_thread_share"), m(v.nom, "rss_mib"), m(v.nom, "pss_mib"));
        // The program against the floor and against the plain SDL loop, for one measure.
        const auto rapports = [&](const char *titre, const std::string &suffixe, const char *mesure) {
            const double t = m("tamsel" + suffixe, mesure), f = m("xlib_shm_floor" + suffixe, mesure),
                         b = m("bare_sdl" + suffixe, mesure);
            std::printf("  %-34s tamsel %7.3f, floor %7.3f, plain SDL %7.3f: %.2fx the floor, %.2fx the plain loop\n",
                        titre, t, f, b, t / f, t / b);
        };
        std::printf("The program, the floor and a plain SDL loop (software renderer):\n");
        rapports("CPU a frame at 60 (ms)", "", "time");
        rapports("CPU a frame at 150 (ms)", "_150", "time");
        rapports("frames a second asked 150", "_150", "fps");
        rapports("resident memory (MiB)", "", "rss_mib");
        rapports("proportional memory (MiB)", "", "pss_mib");
        rapports("p99 frame interval, no hog (ms)", "", "p99_ms");
        rapports("p99 frame interval, 150 (ms)", "_150", "p99_ms");
        for (const char *h : {"2", "3", "4"})
            rapports((std::string("p99 frame interval, ") + h + " hogs (ms)").c_str(), std::string("_hogs") + h,
                     "p99_ms");
        const double t = m("tamsel", "time");
        const double plancher = m("xlib_shm_floor", "time");
        std::printf("  tamsel / floor                           %.2fx  (target <= 3: %s)\n", t / plancher,
                    t / plancher <= 3 ? "met" : "MISSED");
        const double sans_glx = m("tamsel_no_glx", "time") / m("xlib_shm_floor_no_glx", "time");
        std::printf("  tamsel without GLX / floor there         %.2fx  (target <= 3: %s)\n", sans_glx,
                    sans_glx <= 3 ? "met" : "MISSED");
        std::printf("  tamsel on GL (llvmpipe) / floor          %.2fx\n", m("tamsel_gl", "time") / plancher);
        std::printf("  tamsel / with Mesa's and SDL's defaults  %.2fx\n", t / m("tamsel_mesa_sdl_defaults", "time"));
        std::printf("  tamsel / plain SDL loop as SDL chooses   %.2fx\n", t / m("bare_sdl_gl", "time"));
        std::printf("A game's window at whole scales on a 3840 x 2160 screen, against the floor putting the same "
                    "k-times image:\n");
        const auto jeu_et_sol = [&](const std::string &titre, const std::string &jeu, const std::string &sol,
                                    double cible) {
            const double j = m(jeu, "time"), f = m(sol, "time");
            std::printf("  %-34s game %6.3f ms, floor %6.3f ms a frame: %.2fx%s, game at %5.1f fps\n", titre.c_str(), j,
                        f, j / f,
                        cible <= 0       ? ""
                        : j / f <= cible ? " (target <= 1.3: met)"
                                         : " (target <= 1.3: MISSED)",
                        m(jeu, "fps"));
        };
        for (const std::string k : {"1", "2", "4"})
            jeu_et_sol("scale " + k, "game_scale" + k, "floor_scale" + k, 0);
        jeu_et_sol("320 x 180 at scale 6 (1920 x 1080)", "game_320x180_scale6", "floor_320x180_scale6", 0);
        std::printf("A game's window at scale 1 on the 1280 x 1024 screen, through Joue:\n");
        jeu_et_sol("at 60", "game", "xlib_shm_floor", 1.3);
        jeu_et_sol("at 150", "game_150", "xlib_shm_floor_150", 1.3);
        std::printf("  resident memory: game %.1f MiB, floor %.1f MiB\n", m("game", "rss_mib"),
                    m("xlib_shm_floor", "rss_mib"));
        for (const bool apart : {true, false})
        {
            const std::string placement = apart ? "apart" : "shared";
            std::printf("Start-up, exec to the first whole white frame on screen, the X servers on core %d, the "
                        "programs on core %d (%s); medians of every start, the poll's period in brackets:\n",
                        c.serveur, apart ? c.programme : c.serveur, placement.c_str());
            const auto d = [&](const std::string &nom) { return mediane(s_demarrages[placement + "/" + nom]); };
            for (const Variante &v : Variantes())
                if (!v.cpu_seul)
                    std::printf("  %-26s %6.1f ms  (%.2f ms)\n", v.nom.c_str(), d(v.nom), d(v.nom + "/poll"));
            const double demarrage = d("tamsel");
            std::printf("  tamsel / floor                           %.2fx  (target <= 2.2: %s)\n",
                        demarrage / d("xlib_shm_floor"), demarrage / d("xlib_shm_floor") <= 2.2 ? "met" : "MISSED");
            std::printf("  tamsel / plain SDL loop                  %.2fx\n", demarrage / d("bare_sdl"));
            std::printf("  game / floor                             %.2fx  (target <= 2: %s)\n",
                        d("game") / d("xlib_shm_floor"), d("game") / d("xlib_shm_floor") <= 2 ? "met" : "MISSED");
            for (const Variante &v : Variantes())
                if (v.demarrage_seul)
                    std::printf("  %-26s / tamsel %.2fx\n", v.nom.c_str(), d(v.nom) / demarrage);
        }
        std::printf("A start phase by phase (the program's own steps timed by it, apart; medians of every start):\n");
        double total = 0;
        for (const std::string &phase : PHASES)
        {
            const double ms = mediane(s_phases[phase]);
            total += ms;
            std::printf("  %-26s %6.1f ms%s\n", phase.c_str(), ms, phase == "main" ? " (exec to main)" : "");
        }
        std::printf("  %-26s %6.1f ms (sum of the medians; the screen shows the frame once the X server has put it)\n",
                    "in all", total);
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
        benchmark::RegisterBenchmark((std::string("startup_phases/round") + std::to_string(tour)).c_str(), BM_Phases)
            ->Iterations(1)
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
