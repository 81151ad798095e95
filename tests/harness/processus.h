#pragma once

// A child process of the end-to-end tests, its standard output and error read as they arrive.

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// How a child is started, beyond its arguments and environment.
struct Lancement
{
    std::vector<int> fermes;        // descriptors the child starts with closed, as some launchers do
    rlim_t limite_descripteurs = 0; // the child's RLIMIT_NOFILE; 0 leaves the tests' own
    std::string dossier;            // the child's working directory; empty leaves the tests' own
};

// How long a test waits for something that has to happen (a program ending once asked to, its
// frames, its window, a line) before it calls it a hang: long, since the wait ends as soon as it
// happens, and a loaded 2-core machine (the sanitizers' build above all) may take seconds.
constexpr std::chrono::milliseconds DELAI_ATTENTE{30000};

// Polls until voulu() holds (every 10 ms); false if it still did not after delai.
bool AttendsQue(const std::function<bool()> &voulu, std::chrono::milliseconds delai);

class Processus
{
public:
    // Starts argv[0] (looked up on PATH) with the tests' environment, less the display
    // variables (DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER), plus the given variables;
    // SIGINT and SIGTERM at their defaults.
    Processus(const std::vector<std::string> &argv, const std::map<std::string, std::string> &env,
              Lancement lancement = {});
    // Kills the process if it still runs, and reaps it.
    ~Processus();

    Processus(const Processus &) = delete;
    Processus &operator=(const Processus &) = delete;

    pid_t Pid() const { return m_pid; }
    std::string Sortie() const;
    std::string Erreurs() const;
    // How many frames the trace shows as finished so far (their last marker written).
    std::size_t Images() const;
    // When each finished frame's last marker came in, as read (for intervals between frames).
    std::vector<std::chrono::steady_clock::time_point> FinsDImages() const;
    // Waits until at least n frames are finished; false if the time ran out first.
    bool AttendsImages(std::size_t n, std::chrono::milliseconds delai) const;
    // Waits until the standard output holds this whole line; false if the time ran out first.
    bool AttendsLigne(const std::string &ligne, std::chrono::milliseconds delai) const;
    // Waits for the end of the process and of its output; false if it still runs after delai.
    bool AttendsFin(std::chrono::milliseconds delai);
    // The wait status, once AttendsFin returned true.
    int Statut() const { return m_statut; }
    void Signale(int signal) const;
    // Field n (counted from 1, as proc(5) does) of /proc/PID/stat, as a number.
    unsigned long ChampStat(int n) const;

private:
    void Lis(int fd, std::string &cible);

    pid_t m_pid = -1;
    bool m_fini = false;
    int m_statut = 0;
    std::thread m_lecteur_sortie, m_lecteur_erreurs;
    mutable std::mutex m_verrou;
    std::string m_sortie, m_erreurs;
    std::vector<std::chrono::steady_clock::time_point> m_fins; // FinsDImages
    std::size_t m_lu = 0;                                      // where in m_sortie markers were last looked for
};
