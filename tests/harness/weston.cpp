#include "weston.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace
{
const char *const SOCKET = "wayland-tamsel";
}

Weston::Weston(ServeurX &x, int echelle)
{
    char modele[] = "/tmp/tamsel-xdg-XXXXXX"; // mkdtemp makes it 0700, as a runtime directory must be
    if (mkdtemp(modele) == nullptr)
        throw std::runtime_error("mkdtemp");
    m_dossier = modele;
    m_weston = std::make_unique<Processus>(
        std::vector<std::string>{"weston", "--backend=x11-backend.so", std::string("--socket=") + SOCKET,
                                 "--width=" + std::to_string(LARGEUR), "--height=" + std::to_string(HAUTEUR),
                                 "--idle-time=0", "--scale=" + std::to_string(echelle)},
        std::map<std::string, std::string>{{"DISPLAY", x.Nom()}, {"XDG_RUNTIME_DIR", m_dossier}});

    const std::string socket = m_dossier + "/" + SOCKET;
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    struct stat st
    {
    };
    while (stat(socket.c_str(), &st) != 0 && std::chrono::steady_clock::now() < fin)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    m_fenetre = x.AttendsFenetre("Weston Compositor - screen0", std::chrono::seconds(20));
    if (stat(socket.c_str(), &st) != 0 || m_fenetre == 0)
    {
        const std::string journal = Journal();
        m_weston.reset();
        std::filesystem::remove_all(m_dossier);
        throw std::runtime_error("weston did not start: " +
                                 journal.substr(journal.size() > 2000 ? journal.size() - 2000 : 0));
    }
    // Its shell (panel, background) comes up as a client of its own, just after.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // weston follows the pointer only once it has seen it enter its window, which it may
    // miss when the window is mapped under the pointer.
    x.EntreDans(m_fenetre);
}

Weston::~Weston()
{
    if (m_weston != nullptr)
    {
        m_weston->Signale(SIGTERM);
        m_weston->AttendsFin(std::chrono::seconds(5));
        m_weston.reset();
    }
    std::filesystem::remove_all(m_dossier);
}

std::map<std::string, std::string> Weston::Environnement() const
{
    return {{"XDG_RUNTIME_DIR", m_dossier}, {"WAYLAND_DISPLAY", SOCKET}};
}

void Weston::Tue()
{
    m_weston->Signale(SIGKILL);
    m_weston->AttendsFin(std::chrono::seconds(5));
}
