/*
 * Runs a program as a child and gathers its standard output through a pipe. The constructor forks
 * and starts a reader thread, which appends to m_sortie under m_verrou until end of file. Sortie
 * copies the text under the same lock, and the frame count and its wait work from such copies.
 * AttendsFin reaps the child, then joins the reader, so the output can be taken as complete once
 * it has returned true.
 */
#include "processus.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

extern char **environ;

Processus::Processus(const std::vector<std::string> &argv, const std::map<std::string, std::string> &env)
{
    // Everything the child needs is built before fork: only exec-safe calls after it.
    std::vector<std::string> variables;
    for (char **e = environ; *e != nullptr; ++e)
    {
        const std::string v = *e;
        const std::string nom = v.substr(0, v.find('='));
        // A name given in env drops the inherited entry, so the child never gets both: with
        // DISPLAY=:5 in env, an inherited DISPLAY=:0 is skipped here and :5 is added below.
        if (nom != "SDL_VIDEODRIVER" && env.count(nom) == 0)
            variables.push_back(v);
    }
    for (const auto &kv : env)
        variables.push_back(kv.first + "=" + kv.second);
    // These arrays point into the strings of variables and copie, which must stay unchanged until
    // exec; both end with the null pointer execvpe requires.
    std::vector<char *> envp, args;
    for (auto &v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> copie = argv;
    for (auto &a : copie)
        args.push_back(a.data());
    args.push_back(nullptr);

    int tube[2];
    // Close-on-exec drops the pipe's own two descriptors in the new program; the copy dup2 makes
    // on standard output does not inherit the flag and stays open.
    if (pipe2(tube, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    m_pid = fork();
    if (m_pid < 0)
        throw std::runtime_error("fork");
    if (m_pid == 0)
    {
        dup2(tube[1], STDOUT_FILENO);
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        // A blocked-signal mask survives exec, so it is emptied here.
        sigset_t tous;
        sigemptyset(&tous);
        sigprocmask(SIG_SETMASK, &tous, nullptr);
        execvpe(args[0], args.data(), envp.data());
        // Reached only if exec failed; _exit skips the exit handlers and stdio buffers inherited
        // from the parent.
        _exit(127);
    }
    // While the parent held this write end, the reader would never see end of file and joining it
    // would hang.
    close(tube[1]);
    m_lecteur = std::thread(&Processus::Lis, this, tube[0]);
}

Processus::~Processus()
{
    if (!m_fini)
    {
        kill(m_pid, SIGKILL);
        AttendsFin(std::chrono::seconds(10));
    }
    if (m_lecteur.joinable())
        m_lecteur.join();
}

void Processus::Lis(int fd)
{
    char tampon[4096];
    for (;;)
    {
        const ssize_t n = read(fd, tampon, sizeof tampon);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // Locked only after read returns, so a silent child does not block Sortie.
        std::lock_guard<std::mutex> garde(m_verrou);
        m_sortie.append(tampon, static_cast<std::size_t>(n));
    }
    close(fd);
}

std::string Processus::Sortie() const
{
    std::lock_guard<std::mutex> garde(m_verrou);
    return m_sortie;
}

std::size_t Processus::Images() const
{
    const std::string s = Sortie();
    std::size_t n = 0;
    // Searching the whole text each time also counts a marker that arrived split over two reads.
    for (std::size_t p = s.find("Bp4"); p != std::string::npos; p = s.find("Bp4", p + 3))
        ++n;
    return n;
}

bool Processus::AttendsImages(std::size_t n, std::chrono::milliseconds delai) const
{
    const auto fin = std::chrono::steady_clock::now() + delai;
    while (Images() < n)
    {
        if (std::chrono::steady_clock::now() > fin)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool Processus::AttendsFin(std::chrono::milliseconds delai)
{
    if (m_fini)
        return true;
    const auto fin = std::chrono::steady_clock::now() + delai;
    for (;;)
    {
        const pid_t r = waitpid(m_pid, &m_statut, WNOHANG);
        if (r == m_pid)
            break;
        if (std::chrono::steady_clock::now() > fin)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Once reaped, the pid no longer names this child: the flag keeps later calls from waiting on
    // it and the destructor from killing it.
    m_fini = true;
    m_lecteur.join(); // the pipe closes with the process: all of its output is in
    return true;
}

void Processus::Signale(int signal) const
{
    kill(m_pid, signal);
}
