#pragma once

// A child process of the end-to-end tests, its standard output read as it arrives.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class Processus
{
public:
    // Starts argv[0] (looked up on PATH) with the tests' environment, less
    // SDL_VIDEODRIVER, plus the given variables; SIGINT and SIGTERM at their defaults.
    Processus(const std::vector<std::string> &argv, const std::map<std::string, std::string> &env);
    // Kills the process if it still runs, and reaps it.
    ~Processus();

    Processus(const Processus &) = delete;
    Processus &operator=(const Processus &) = delete;

    pid_t Pid() const { return m_pid; }
    std::string Sortie() const;
    // How many frames the trace shows as finished so far (their last marker written).
    std::size_t Images() const;
    // Waits until at least n frames are finished; false if the time ran out first.
    bool AttendsImages(std::size_t n, std::chrono::milliseconds delai) const;
    // Waits for the end of the process and of its output; false if it still runs after delai.
    bool AttendsFin(std::chrono::milliseconds delai);
    // The wait status, once AttendsFin returned true.
    int Statut() const { return m_statut; }
    void Signale(int signal) const;

private:
    void Lis(int fd);

    pid_t m_pid = -1;
    bool m_fini = false;
    int m_statut = 0;
    std::thread m_lecteur;
    mutable std::mutex m_verrou;
    std::string m_sortie;
};
