#pragma once

// A private X server (Xvfb) for the end-to-end tests, and what a person does with
// a window on it: find it, look at it, type at it, close it.

// Before Xlib, whose macros (None, Bool…) would clash with gtest's names.
#include "image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class ServeurX;

// Success once the window is 510 x 510, centred on the screen, and white edge to edge,
// within the time given; at its end, what was wrong with the last look.
::testing::AssertionResult CentreeEtBlanche(ServeurX &x, Window fenetre,
                                            std::chrono::milliseconds delai = std::chrono::seconds(10));

// Looks at the window's picture until `voulue` holds for it; false if the time ran out
// first. A slow frame is waited for, never read as a wrong one.
bool AttendsImageQui(ServeurX &x, Window fenetre, const std::function<bool(const Image &)> &voulue,
                     std::chrono::milliseconds delai = std::chrono::seconds(10));

// Success once the window shows exactly this picture; at the time limit, the comparison
// of the last picture seen (MemesPixels: the first wrong pixel, both pictures written).
::testing::AssertionResult AttendsImage(ServeurX &x, Window fenetre, const Image &attendue,
                                        std::chrono::milliseconds delai = std::chrono::seconds(10));

// How an X server is started: its screen's size and Xvfb's further arguments
// ("-extension", "GLX" for a server without GL).
struct OptionsX
{
    int largeur = 1280;
    int hauteur = 1024;
    std::vector<std::string> arguments;
};

class ServeurX
{
public:
    // Starts Xvfb on a free display (-displayfd: never one in use) and connects to it;
    // throws, leaving nothing running, if it cannot.
    explicit ServeurX(OptionsX options = {});
    ~ServeurX();

    ServeurX(const ServeurX &) = delete;
    ServeurX &operator=(const ServeurX &) = delete;

    int LargeurEcran() const { return m_options.largeur; }
    pid_t Pid() const { return m_pid; }
    int HauteurEcran() const { return m_options.hauteur; }
    // The DISPLAY value of this server, ":N".
    const std::string &Nom() const { return m_nom; }
    // The top-level window with this title once it is mapped; 0 if none came in time.
    Window AttendsFenetre(const std::string &titre, std::chrono::milliseconds delai);
    std::string Titre(Window fenetre);
    // The size of the first picture in the window's icon (_NET_WM_ICON); false if it has none.
    bool Icone(Window fenetre, long &largeur, long &hauteur);
    // Waits until a window manager runs on the server and takes requests (its check window
    // and work area on the root window); false if none came in time.
    bool AttendsGestionnaire(std::chrono::milliseconds delai);
    // Waits only for the check window: the moment a manager is starting, before it takes
    // requests; false if none came in time.
    bool AttendsDebutGestionnaire(std::chrono::milliseconds delai);
    // Takes a window manager's place on the server and never maps a window (a manager that hangs).
    void GestionnaireFige();
    // A panel along the top of the screen, of that height, that reserves its space as docks
    // do (_NET_WM_STRUT_PARTIAL); true once the window manager's work area leaves it out.
    bool Panneau(int hauteur, std::chrono::milliseconds delai);
    // The frame a window manager put around the window (_NET_FRAME_EXTENTS); false if none.
    bool Cadre(Window fenetre, long &gauche, long &droite, long &haut, long &bas);
    // Position on the screen and size of the window.
    void Geometrie(Window fenetre, int &x, int &y, int &largeur, int &hauteur);
    // What the screen shows where the window is (the whole screen for the root window).
    Image Capture(Window fenetre);
    // Whether the screen shows white over the whole rectangle: one request, the pixels
    // read through shared memory (MIT-SHM) and checked as the server lays them out, for
    // polling as often as every half millisecond.
    bool ZoneBlanche(int x, int y, int largeur, int hauteur);
    Window Racine() const { return DefaultRootWindow(m_display); }
    // Presses and releases a key through XTEST, with the keyboard focus on the window,
    // and with a modifier key held if one is named (Alt_L for Alt+F4).
    void Touche(Window fenetre, const char *nom_keysym, const char *modificateur = nullptr);
    // Sends the close request a window manager's close button sends (WM_DELETE_WINDOW).
    void DemandeFermeture(Window fenetre);
    // Brings the pointer into the window from outside it (from the screen's far corner), so
    // that the window sees it enter, as when a hand moves it there.
    void EntreDans(Window fenetre);
    // Moves the pointer to (x, y) in the window and clicks its first button, through XTEST.
    void Clique(Window fenetre, int x, int y);
    // Frames shown per second in the window over the given time, as the X server sees
    // them: each update of the window's contents counts once (XDAMAGE).
    double ImagesParSeconde(Window fenetre, std::chrono::milliseconds duree);
    // Waits until the window has shown n frames (counted as ImagesParSeconde counts them);
    // false if the time ran out first.
    bool AttendsImagesMontrees(Window fenetre, long n, std::chrono::milliseconds delai);
    // Drags with the first button from (x0, y0) to (x1, y1) in the window, through XTEST,
    // with the key of that keysym held down all along.
    void Glisse(Window fenetre, int x0, int y0, int x1, int y1, const char *touche_tenue);
    // Moves the pointer to (x, y) relative to the window's top-left corner, outside it too.
    void Pointe(Window fenetre, int x, int y);
    // Asks for the window at that size, as a window manager's resize does.
    void Redimensionne(Window fenetre, int largeur, int hauteur);
    // Presses or releases the first button where the pointer is.
    void Bouton(bool enfonce);

private:
    // The keycode of a keysym, put on a free keycode where the keyboard has it on none.
    KeyCode Code(const char *nom_keysym);
    // Updates of the window's contents seen over at most duree, stopping at assez.
    long ImagesMontrees(Window fenetre, std::chrono::milliseconds duree, long assez);
    void Arrete();
    void LibereImageShm();
    Window Cherche(Window depuis, const std::string &titre, int profondeur);
    // Up to `combien` 32-bit items of a window's property of that type; none if it has none.
    std::vector<long> Valeurs32(Window fenetre, const char *propriete, Atom type_attendu, long combien);

    OptionsX m_options;
    XShmSegmentInfo m_shm{}; // ZoneBlanche's shared image, made at its first call
    XImage *m_image_shm = nullptr;
    pid_t m_pid = -1;
    std::string m_nom;
    Display *m_display = nullptr;
};
