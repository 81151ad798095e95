#pragma once

// A Wayland compositor for the end-to-end tests: weston on its x11 backend, nested in a
// private X server as one window there, with a runtime directory of its own.

#include <map>
#include <memory>
#include <string>

#include "processus.h"
#include "serveur_x.h"

class Weston
{
public:
    static constexpr int LARGEUR = 800;
    static constexpr int HAUTEUR = 760;

    // Starts weston on the X server and waits until clients can connect and its window is up;
    // its output at that scale (its window on the X server then that many times larger).
    explicit Weston(ServeurX &x, int echelle = 1);
    // Stops it if it still runs, and removes its runtime directory.
    ~Weston();

    Weston(const Weston &) = delete;
    Weston &operator=(const Weston &) = delete;

    // The variables that bring a client to this compositor.
    std::map<std::string, std::string> Environnement() const;
    // weston's window on the X server: what it shows is the Wayland desktop.
    Window FenetreX() const { return m_fenetre; }
    // Kills the compositor at once, as a crash would.
    void Tue();
    std::string Journal() const { return m_weston->Erreurs(); }

private:
    std::string m_dossier;
    std::unique_ptr<Processus> m_weston;
    Window m_fenetre = 0;
};
