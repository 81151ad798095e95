#pragma once

// Test code run in a child process, with what it says on standard error.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

// What a child process did: its exit status (-1 if a signal ended it) and its standard error.
struct Issue
{
    int statut;
    std::string dit;
};

// Runs `faire` in a child process whose files may grow to `limite` bytes at most (0: as
// this process's): a write past it fails with EFBIG, as on a full disk, and SIGXFSZ is
// ignored so that it does not end the child. Nothing of the limit reaches this process.
inline Issue DansUnEnfant(const std::function<int()> &faire, rlim_t limite = 0)
{
    int tube[2];
    if (pipe(tube) != 0)
        return Issue{-1, "pipe failed"};
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        close(tube[0]);
        dup2(tube[1], STDERR_FILENO);
        close(tube[1]);
        if (limite != 0)
        {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit r{limite, limite};
            setrlimit(RLIMIT_FSIZE, &r);
        }
        const int statut = faire();
        std::fflush(stderr);
        _exit(statut);
    }
    close(tube[1]);
    std::string dit;
    char tampon[4096];
    for (ssize_t n; (n = read(tube[0], tampon, sizeof tampon)) > 0;)
        dit.append(tampon, static_cast<std::size_t>(n));
    close(tube[0]);
    int etat = 0;
    waitpid(pid, &etat, 0);
    return Issue{WIFEXITED(etat) ? WEXITSTATUS(etat) : -1, dit};
}
