/*
 * Runs a program as a child and collects what it writes, so that tests can wait on its frames,
 * lines and end. The constructor forks and execs with both outputs on pipes, then starts one
 * reader thread a pipe; each runs Lis until its pipe closes. The readers append to m_sortie and
 * m_erreurs under m_verrou, and the accessors copy under the same lock, so the waits poll on
 * copies. AttendsFin reaps the child and joins the readers, after which m_statut is set and the
 * outputs no longer grow.
 */
#include "processus.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char **environ;

namespace
{

// Both ends of a pipe, closed on exec, and closed here unless handed over.
struct Tube
{
    int fd[2] = {-1, -1};
    Tube()
    {
        if (pipe2(fd, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe");
    }
    ~Tube()
    {
        for (int f : fd)
            if (f >= 0)
                close(f);
    }
    // Hands end i over to the caller, who must close it; the -1 left behind keeps the destructor
    // from closing it a second time.
    int Prends(int i)
    {
        const int f = fd[i];
        fd[i] = -1;
        return f;
    }
};

} // namespace

Processus::Processus(const std::vector<std::string> &argv, const std::map<std::string, std::string> &env,
                     Lancement lancement)
{
    // Everything the child needs is built before fork: only exec-safe calls after it.
    std::vector<std::string> variables;
    for (char **e = environ; *e != nullptr; ++e)
    {
        const std::string v = *e;
        const std::string nom = v.substr(0, v.find('='));
        // A variable given in env is dropped from the inherited ones, so the child sees one value
        // for it; the display variables come through only if env names them.
        if (nom != "SDL_VIDEODRIVER" && nom != "DISPLAY" && nom != "WAYLAND_DISPLAY" && env.count(nom) == 0)
            variables.push_back(v);
    }
    for (const auto &kv : env)
        variables.push_back(kv.first + "=" + kv.second);
    // These pointers lead into the strings of variables and copie, so neither vector may change
    // from here to the exec.
    std::vector<char *> envp, args;
    for (auto &v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> copie = argv;
    for (auto &a : copie)
        args.push_back(a.data());
    args.push_back(nullptr);
    const rlimit limite{lancement.limite_descripteurs, lancement.limite_descripteurs};

    Tube sortie, erreurs;
    m_pid = fork();
    if (m_pid < 0)
        throw std::runtime_error("fork");
    if (m_pid == 0)
    {
        dup2(sortie.fd[1], STDOUT_FILENO);
        dup2(erreurs.fd[1], STDERR_FILENO);
        close_range(3, ~0U, 0); // nothing of the tests' own (ctest's pipes…) reaches the child
        // After the dup2 calls, so that 1 or 2 may be listed too and the child then starts without
        // that output.
        for (int fd : lancement.fermes)
            close(fd);
        if (lancement.limite_descripteurs != 0)
            setrlimit(RLIMIT_NOFILE, &limite);
        if (!lancement.dossier.empty() && chdir(lancement.dossier.c_str()) != 0)
            _exit(126);
        // An ignored signal and the blocked mask both survive exec, so they are reset here.
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        sigset_t tous;
        sigemptyset(&tous);
        sigprocmask(SIG_SETMASK, &tous, nullptr);
        execvpe(args[0], args.data(), envp.data());
        _exit(127);
    }
    // The parent's write ends must go, or the readers would never see the end of the pipes.
    close(sortie.Prends(1));
    close(erreurs.Prends(1));
    m_lecteur_sortie = std::thread(&Processus::Lis, this, sortie.Prends(0), std::ref(m_sortie));
    m_lecteur_erreurs = std::thread(&Processus::Lis, this, erreurs.Prends(0), std::ref(m_erreurs));
}

Processus::~Processus()
{
    // Once reaped, the pid may belong to another process, so it is signalled only before that.
    if (!m_fini)
    {
        kill(m_pid, SIGKILL);
        AttendsFin(std::chrono::seconds(10));
    }
    // Still joinable only if AttendsFin gave up; destroying a joinable thread would end the test
    // program.
    for (std::thread *t : {&m_lecteur_sortie, &m_lecteur_erreurs})
        if (t->joinable())
            t->join();
}

void Processus::Lis(int fd, std::string &cible)
{
    char tampon[4096];
    for (;;)
    {
        const ssize_t n = read(fd, tampon, sizeof tampon);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // Taken before the lock, so that waiting for it does not shift the time; markers that come
        // in one read share it.
        const auto arrivee = std::chrono::steady_clock::now();
        std::lock_guard<std::mutex> garde(m_verrou);
        cible.append(tampon, static_cast<std::size_t>(n));
        if (&cible != &m_sortie)
            continue;
        for (std::size_t p = m_sortie.find("Bp4", m_lu); p != std::string::npos; p = m_sortie.find("Bp4", p + 3))
        {
            m_fins.push_back(arrivee);
            m_lu = p + 3;
        }
        // With "xxB" read, m_lu becomes 1; once "p4" follows, the search from there finds the
        // marker at 2. It never moves back over a marker already counted.
        if (m_sortie.size() > m_lu + 2)
            m_lu = m_sortie.size() - 2; // a marker cut between two reads is found whole next time
    }
    close(fd);
}

std::vector<std::chrono::steady_clock::time_point> Processus::FinsDImages() const
{
    std::lock_guard<std::mutex> garde(m_verrou);
    return m_fins;
}

std::string Processus::Sortie() const
{
    std::lock_guard<std::mutex> garde(m_verrou);
    return m_sortie;
}

std::string Processus::Erreurs() const
{
    std::lock_guard<std::mutex> garde(m_verrou);
    return m_erreurs;
}

std::size_t Processus::Images() const
{
    const std::string s = Sortie();
    std::size_t n = 0;
    for (std::size_t p = s.find("Bp4"); p != std::string::npos; p = s.find("Bp4", p + 3))
        ++n;
    return n;
}

bool AttendsQue(const std::function<bool()> &voulu, std::chrono::milliseconds delai)
{
    const auto fin = std::chrono::steady_clock::now() + delai;
    // The condition is tried before the clock, so it is tested at least once even with a delay of
    // zero.
    while (!voulu())
    {
        if (std::chrono::steady_clock::now() > fin)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool Processus::AttendsImages(std::size_t n, std::chrono::milliseconds delai) const
{
    return AttendsQue([&] { return Images() >= n; }, delai);
}

bool Processus::AttendsLigne(const std::string &ligne, std::chrono::milliseconds delai) const
{
    // The newline put in front lets the first line match; the one behind refuses a line still
    // being written.
    return AttendsQue([&] { return ("\n" + Sortie()).find("\n" + ligne + "\n") != std::string::npos; }, delai);
}

bool Processus::AttendsFin(std::chrono::milliseconds delai)
{
    // A reaped child cannot be waited for again, so later calls answer from m_fini.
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
    m_fini = true;
    // The pipes close with the process (and whatever children it left): all its output is in.
    m_lecteur_sortie.join();
    m_lecteur_erreurs.join();
    return true;
}

void Processus::Signale(int signal) const
{
    kill(m_pid, signal);
}

unsigned long Processus::ChampStat(int n) const
{
    std::ifstream stat("/proc/" + std::to_string(m_pid) + "/stat");
    std::string ligne;
    std::getline(stat, ligne);
    // Fields 1 and 2 are the pid and the command in parentheses, which may hold blanks.
    std::istringstream champs(ligne.substr(ligne.rfind(')') + 2));
    std::string champ;
    // The text now starts at field 3, so n = 14 reads twelve words and keeps the last. Field 3 is
    // a letter, which stoul refuses with an exception: n starts at 4.
    for (int i = 3; i <= n; ++i)
        champs >> champ;
    return std::stoul(champ);
}
