#include "plateforme.h"

#include "echelle.h"
#include "fenetre.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sys/prctl.h>
#endif
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif
#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#include <sys/socket.h>
#endif

static bool Est(const char *nom, const char *attendu)
{
    return nom != nullptr && std::strcmp(nom, attendu) == 0;
}

// SDL's headless drivers: evdev is its dummy driver with evdev input.
static bool SansEcran(const char *pilote)
{
    return Est(pilote, "offscreen") || Est(pilote, "dummy") || Est(pilote, "evdev");
}

Plateforme::Rendu Plateforme::ChoisitRendu(const Situation &situation)
{
    if (situation.renderer_nomme)
        return Rendu::Demande;
    if (SansEcran(situation.pilote_video))
        return Rendu::Logiciel;
    if (Est(situation.pilote_video, "x11") && (!situation.x11_direct || situation.x11_distant))
        return Rendu::Logiciel;
    return Rendu::Accelere;
}

bool Plateforme::AffichageDistant(const char *display)
{
    if (display == nullptr || *display == '/')
        return false; // unset, or a local socket's path (as XQuartz's launchd gives)
    const char *deux_points = std::strrchr(display, ':');
    if (deux_points == nullptr || deux_points == display)
        return false;
    const std::string hote(display, static_cast<std::size_t>(deux_points - display));
    return hote != "unix";
}

bool Plateforme::RepliSansEcran(const SDL_version &version)
{
    return version.major == 2 && (version.minor < 32 || (version.minor == 32 && version.patch < 50));
}

// A launcher may start the program with standard descriptors closed. The display
// connection would then open on one of them and the trace be written into it.
static void OuvreDescripteursStandard()
{
#ifndef _WIN32
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", O_RDWR); // the lowest free descriptor: this one
#endif
}

// Where no display can be reached, SDL 2 falls back on its own to a headless driver and
// the program would run with a window nobody sees. Unless SDL_VIDEODRIVER asks for one,
// the headless drivers are left out, so that start-up fails as it should.
static void ExclutPilotesSansEcran()
{
    const char *demande = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (demande != nullptr && *demande != '\0')
        return;
    std::string pilotes;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
    {
        const char *nom = SDL_GetVideoDriver(i);
        if (!SansEcran(nom))
            pilotes += (pilotes.empty() ? "" : ",") + std::string(nom);
    }
    // Over an empty SDL_VIDEODRIVER too, which asks for nothing.
    if (!pilotes.empty())
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, pilotes.c_str(), SDL_HINT_OVERRIDE);
}

void Plateforme::PrepareProcessus()
{
    OuvreDescripteursStandard();
    SDL_version version;
    SDL_GetVersion(&version);
    if (RepliSansEcran(version))
        ExclutPilotesSansEcran();
        // Where GL draws on Mesa's software rasteriser (llvmpipe), it would start a thread a
        // core and wake and wait for all of them in every frame: for the one 510 x 510 quad of a
        // frame that costs more than the drawing itself, done here on the calling thread
        // instead. Hardware drivers never read this; a value the user set stays.
        // Set in the C library's own environment, which Mesa reads (SDL 3 keeps a copy of its own).
#ifdef _WIN32
    SDL_setenv("LP_NUM_THREADS", "0", 0);
#else
    setenv("LP_NUM_THREADS", "0", 0);
#endif
#ifndef _WIN32
    // When SDL opens the X display it opens an input method, and Xlib's parses the locale's
    // whole Compose table for it (9-16 ms of start-up with UTF-8 locales), on Wayland
    // xkbcommon likewise; the shell reads no text, only keys by scancode. An empty table
    // where the user chose none; a game that reads text unsets it before SDL_Init.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
#ifdef _WIN32
    // The window at the screen's own pixels, sharp, where Windows would otherwise stretch a
    // program that does not declare itself aware of each monitor's scaling.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
#endif
#ifdef __linux__
    // Where no session bus can be found, libdbus would fork and run dbus-launch to start one
    // while SDL connects for the screensaver's inhibition, which takes some milliseconds of
    // start-up and leaves a bus behind that nothing else uses. A bus the user has, named or
    // at its usual place, stays.
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string bus = runtime != nullptr && *runtime != '\0' ? std::string(runtime) + "/bus" : std::string();
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr && (bus.empty() || access(bus.c_str(), F_OK) != 0))
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
#endif
    // The event handler ignores SDL_QUIT, so SDL must not turn SIGINT and SIGTERM into one.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#ifdef __GLIBC__
    // Every frame copies the whole grid and has the renderer make a texture, then frees
    // both. With glibc's defaults that memory goes back to the system each frame (the
    // heap top trimmed, large blocks unmapped) and is faulted in again on the next:
    // hundreds of page faults a frame. Fixed thresholds keep it in the heap for reuse.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
#ifdef __linux__
    // The pacing sleeps to the millisecond; the default timer slack of 50 us would add
    // to every frame's oversleep and slow the loop below the requested rate.
    prctl(PR_SET_TIMERSLACK, 1UL);
#endif
}

#if defined(SDL_VIDEO_DRIVER_X11)
// The window's X display, and SDL's own Xlib (already loaded by SDL; it stays for the run).
static Display *AffichageX(SDL_Window *fenetre)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (fenetre == nullptr || SDL_GetWindowWMInfo(fenetre, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return info.info.x11.display;
}

template <typename Fonction> static Fonction Xlib(const char *nom)
{
    static void *xlib = SDL_LoadObject("libX11.so.6");
    return xlib == nullptr ? nullptr : reinterpret_cast<Fonction>(SDL_LoadFunction(xlib, nom));
}

// Whether the window's X server offers direct rendering (DRI3 or DRI2 for Mesa's GPU
// drivers, NV-GLX for NVIDIA's), asked before any GL is loaded. Every X server with a GPU
// driver offers one of them; without, GL would draw on the CPU.
static bool X11Direct(Display *affichage)
{
    using QueryExtension = int (*)(Display *, const char *, int *, int *, int *);
    // Looked up in the process's global scope first, where SDL's Xlib is: whatever answers
    // for Xlib there answers here (the tests preload an Xlib that says DRI3 is offered).
    auto query = reinterpret_cast<QueryExtension>(dlsym(RTLD_DEFAULT, "XQueryExtension"));
    if (query == nullptr)
        query = Xlib<QueryExtension>("XQueryExtension");
    if (affichage == nullptr || query == nullptr)
        return false;
    for (const char *extension : {"DRI3", "DRI2", "NV-GLX"})
    {
        int code = 0, evenement = 0, erreur = 0;
        if (query(affichage, extension, &code, &evenement, &erreur) != 0)
            return true;
    }
    return false;
}

// Whether the X server is reached over the network: a host in DISPLAY, or a connection
// that is not a local socket (a TCP one to this very machine included).
static bool X11Distant(Display *affichage)
{
    if (affichage == nullptr)
        return false;
    if (Plateforme::AffichageDistant(SDL_getenv("DISPLAY")))
        return true;
    sockaddr_storage adresse{};
    socklen_t taille = sizeof adresse;
    if (getsockname(ConnectionNumber(affichage), reinterpret_cast<sockaddr *>(&adresse), &taille) != 0)
        return false;
    return adresse.ss_family != AF_UNIX;
}

// X errors raised while a renderer is made, collected instead of handed to Xlib's default
// handler, which ends the program (GLX refuses a context where the client's GL cannot load
// its driver: a container without the GPU's Mesa driver, GL over ssh forwarding).
class PiegeX
{
public:
    explicit PiegeX(Display *affichage) : m_affichage(affichage)
    {
        if (m_affichage == nullptr || Sync() == nullptr || Pose() == nullptr)
            return;
        Sync()(m_affichage, 0); // errors from before are not this attempt's
        s_code = 0;
        m_avant = Pose()(Note);
    }
    ~PiegeX()
    {
        if (m_avant != nullptr)
            Pose()(m_avant);
    }
    PiegeX(const PiegeX &) = delete;
    PiegeX &operator=(const PiegeX &) = delete;

    // Whether an X error came during the attempt, its text then made SDL's error.
    bool Erreur() const
    {
        if (m_avant == nullptr)
            return false;
        Sync()(m_affichage, 0);
        if (s_code == 0)
            return false;
        char texte[128] = "";
        if (Texte() != nullptr)
            Texte()(m_affichage, s_code, texte, sizeof texte);
        SDL_SetError("X error while making the renderer: %s", texte);
        return true;
    }

private:
    using Gestionnaire = int (*)(Display *, XErrorEvent *);
    static int Note(Display *, XErrorEvent *erreur)
    {
        if (s_code == 0)
            s_code = erreur->error_code;
        return 0;
    }
    static inline int s_code = 0;
    // Looked up at first use, not as static initialisers: a window made from a game's own
    // static object may come before those have run.
    using Synchronise = int (*)(Display *, int);
    using PoseGestionnaire = Gestionnaire (*)(Gestionnaire);
    using TexteErreur = int (*)(Display *, int, char *, int);
    static Synchronise Sync()
    {
        static const auto f = Xlib<Synchronise>("XSync");
        return f;
    }
    static PoseGestionnaire Pose()
    {
        static const auto f = Xlib<PoseGestionnaire>("XSetErrorHandler");
        return f;
    }
    static TexteErreur Texte()
    {
        static const auto f = Xlib<TexteErreur>("XGetErrorText");
        return f;
    }

    Display *m_affichage;
    Gestionnaire m_avant = nullptr;
};
#endif

// One attempt at a renderer; on X11 an X error it raises makes it fail.
static SDL_Renderer *Tente(SDL_Window *fenetre, Uint32 drapeaux)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    const PiegeX piege(AffichageX(fenetre));
    SDL_Renderer *renderer = SDL_CreateRenderer(fenetre, -1, drapeaux);
    if (piege.Erreur())
    {
        if (renderer != nullptr)
            SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    return renderer;
#else
    return SDL_CreateRenderer(fenetre, -1, drapeaux);
#endif
}

// The renderer that SDL makes with this render-driver hint, the hint then given back to
// what the user had (SDL 3 does not fall back from a named renderer that fails). Only
// called where the user named none: over an empty SDL_RENDER_DRIVER too.
static SDL_Renderer *AvecPilote(SDL_Window *fenetre, Uint32 drapeaux, const char *pilote)
{
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, pilote, SDL_HINT_OVERRIDE);
    SDL_Renderer *renderer = Tente(fenetre, drapeaux);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    return renderer;
}

static SDL_Renderer *Accelere(SDL_Window *fenetre, Uint32 drapeaux)
{
#if defined(__linux__)
    // Of SDL's two OpenGL renderers, the OpenGL ES 2 one draws the frame for about a tenth
    // less CPU on the software rasteriser. Elsewhere SDL's first choice (Direct3D on
    // Windows, Metal on macOS) stays.
    if (SDL_Renderer *renderer = AvecPilote(fenetre, drapeaux, "opengles2"))
        return renderer;
#endif
    return Tente(fenetre, drapeaux);
}

// SDL's software renderer, with the window surface put directly (MIT-SHM on X11) rather
// than through GL as a texture.
static SDL_Renderer *Logiciel(SDL_Window *fenetre, Uint32 drapeaux)
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer *renderer = AvecPilote(fenetre, drapeaux, "software");
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    return renderer;
}

#if defined(SDL_VIDEO_DRIVER_X11)
// Whether a window manager runs on the X server (its check window on the root window).
static bool GestionnaireFenetres(Display *affichage)
{
    using InternAtom = Atom (*)(Display *, const char *, int);
    using GetWindowProperty = int (*)(Display *, Window, Atom, long, long, int, Atom, Atom *, int *, unsigned long *,
                                      unsigned long *, unsigned char **);
    const auto atome = Xlib<InternAtom>("XInternAtom");
    const auto propriete = Xlib<GetWindowProperty>("XGetWindowProperty");
    const auto libere = Xlib<int (*)(void *)>("XFree");
    if (affichage == nullptr || atome == nullptr || propriete == nullptr || libere == nullptr)
        return false;
    const Atom verification = atome(affichage, "_NET_SUPPORTING_WM_CHECK", 1);
    if (verification == 0)
        return false;
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char *valeur = nullptr;
    const bool present = propriete(affichage, DefaultRootWindow(affichage), verification, 0, 1, 0, XA_WINDOW, &type,
                                   &format, &n, &reste, &valeur) == Success &&
                         n == 1;
    if (valeur != nullptr)
        libere(valeur);
    return present;
}

// Where the window is once the window manager has framed it and its position has settled
// (a quarter of a second at most); false if it never framed it in that time.
static bool PlaceStable(SDL_Window *fenetre, int &x, int &y)
{
    int haut = 0, gauche = 0, bas = 0, droite = 0;
    int px = 0, py = 0;
    for (int essai = 0; essai < 50; ++essai)
    {
        SDL_PumpEvents();
        SDL_GetWindowBordersSize(fenetre, &haut, &gauche, &bas, &droite);
        SDL_GetWindowPosition(fenetre, &x, &y);
        if ((haut > 0 || gauche > 0) && essai > 0 && x == px && y == py)
            return true;
        px = x;
        py = y;
        SDL_Delay(5);
    }
    return false;
}
#endif

#if defined(SDL_VIDEO_DRIVER_X11)
// Whether the X window is mapped, after asking for it every quarter of a second for ten
// seconds at most. Only the mapping is asked of the server here; SDL sees the window's
// events as ever.
static bool Carte(Display *affichage, Window fenetre)
{
    using MapRaised = int (*)(Display *, Window);
    using GetWindowAttributes = int (*)(Display *, Window, XWindowAttributes *);
    static const auto montre = Xlib<MapRaised>("XMapRaised");
    static const auto attributs = Xlib<GetWindowAttributes>("XGetWindowAttributes");
    if (montre == nullptr || attributs == nullptr)
        return true; // SDL shows it as it does
    for (int essai = 0; essai < 2000; ++essai)
    {
        if (essai % 50 == 0)
            montre(affichage, fenetre);
        XWindowAttributes etat{};
        if (attributs(affichage, fenetre, &etat) != 0 && etat.map_state != IsUnmapped)
            return true;
        SDL_Delay(5);
    }
    return false;
}
#endif

SDL_Window *Plateforme::CreeFenetre(const char *titre, int largeur, int hauteur, Uint32 drapeaux)
{
    // The map a manager may drop is X11's: elsewhere SDL shows the window as it makes it.
    if (!Est(SDL_GetCurrentVideoDriver(), "x11"))
        return SDL_CreateWindow(titre, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, largeur, hauteur,
                                drapeaux | SDL_WINDOW_SHOWN);
    SDL_Window *fenetre = SDL_CreateWindow(titre, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, largeur, hauteur,
                                           drapeaux | SDL_WINDOW_HIDDEN);
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (fenetre != nullptr && SDL_GetWindowWMInfo(fenetre, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
        !Carte(info.info.x11.display, info.info.x11.window))
    {
        std::fputs("the window manager has not shown the window in 10 s; going on, it shows once the manager maps it\n",
                   stderr);
        return fenetre; // SDL would wait for the map for ever
    }
#endif
    if (fenetre != nullptr)
        SDL_ShowWindow(fenetre); // the window is mapped already: SDL only takes note
    return fenetre;
}

SDL_Renderer *Plateforme::CreeRenderer(SDL_Window *fenetre, Uint32 drapeaux)
{
    if (fenetre == nullptr)
        return SDL_CreateRenderer(fenetre, -1, drapeaux); // SDL's own error for a missing window
    const char *nomme = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
#if defined(SDL_VIDEO_DRIVER_X11)
    Display *affichage = AffichageX(fenetre);
    const Situation situation{nomme != nullptr && *nomme != '\0', SDL_GetCurrentVideoDriver(), X11Direct(affichage),
                              X11Distant(affichage)};
    const Rendu rendu = ChoisitRendu(situation);
    // For a GL renderer (or any the user names) SDL 2 makes the X window anew, and the window
    // manager frames the new one where the old one's client area was: a frame's height
    // lower; where GL then fails and software takes over, SDL makes it anew once more. Under
    // a window manager the window goes back where it had been placed, whatever renderer it
    // ended with. (SDL 3's SDL 2 layer, which does not fall back to headless drivers either,
    // keeps its window.)
    int x0 = 0, y0 = 0;
    const bool gl_avant = (SDL_GetWindowFlags(fenetre) & SDL_WINDOW_OPENGL) != 0;
    SDL_version version;
    SDL_GetVersion(&version);
    const bool a_remettre = rendu != Rendu::Logiciel && !gl_avant && RepliSansEcran(version) &&
                            GestionnaireFenetres(affichage) && PlaceStable(fenetre, x0, y0);
    SDL_Renderer *renderer = CreeSelon(rendu, fenetre, drapeaux);
    int x = 0, y = 0;
    if (a_remettre && PlaceStable(fenetre, x, y) && (x != x0 || y != y0))
        SDL_SetWindowPosition(fenetre, x0, y0);
    return renderer;
#else
    const Situation situation{nomme != nullptr && *nomme != '\0', SDL_GetCurrentVideoDriver(), false, false};
    return CreeSelon(ChoisitRendu(situation), fenetre, drapeaux);
#endif
}

SDL_Renderer *Plateforme::CreeSelon(Rendu rendu, SDL_Window *fenetre, Uint32 drapeaux)
{
    switch (rendu)
    {
    case Rendu::Demande:
        return Tente(fenetre, drapeaux);
    case Rendu::Accelere:
        if (SDL_Renderer *renderer = Accelere(fenetre, drapeaux))
            return renderer;
        break;
    case Rendu::Logiciel:
        break;
    }
    return Logiciel(fenetre, drapeaux);
}

// The size of the window manager's frame around the window, once it has framed it (a tenth
// of a second at most under a manager on X11); zero without a frame.
static void Cadre(SDL_Window *fenetre, int &haut, int &gauche, int &bas, int &droite)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    const bool gere = GestionnaireFenetres(AffichageX(fenetre));
#else
    const bool gere = false;
#endif
    for (int essai = 0;; ++essai)
    {
        SDL_PumpEvents();
        haut = gauche = bas = droite = 0;
        SDL_GetWindowBordersSize(fenetre, &haut, &gauche, &bas, &droite);
        if (!gere || haut > 0 || gauche > 0 || essai == 20)
            return;
        SDL_Delay(5);
    }
}

unsigned Plateforme::Agrandit(SDL_Window *fenetre, unsigned echelle)
{
    const int affichage = SDL_GetWindowDisplayIndex(fenetre);
    SDL_Rect utile{};
    unsigned maximum = 1;
    if (affichage >= 0 && SDL_GetDisplayUsableBounds(affichage, &utile) == 0)
    {
        int haut = 0, gauche = 0, bas = 0, droite = 0;
        Cadre(fenetre, haut, gauche, bas, droite);
        maximum = Echelle::QuiTient(utile, haut, gauche, bas, droite);
    }
    std::string message;
    const unsigned k = Echelle::Choisit(echelle, SDL_getenv("TAMSEL_ECHELLE"), maximum, message);
    if (!message.empty())
        std::fprintf(stderr, "%s\n", message.c_str());
    if (k > 1)
    {
        const int cote = static_cast<int>(Fenetre::LARGEUR * k);
        SDL_SetWindowSize(fenetre, cote, cote);
        const auto centre = static_cast<int>(SDL_WINDOWPOS_CENTERED_MASK | static_cast<unsigned>(affichage));
        SDL_SetWindowPosition(fenetre, centre, centre);
    }
    return k;
}

void Plateforme::PlaceFenetre(SDL_Window *fenetre)
{
    const int affichage = SDL_GetWindowDisplayIndex(fenetre);
    SDL_Rect ecran, utile;
    if (affichage < 0 || SDL_GetDisplayBounds(affichage, &ecran) != 0 ||
        SDL_GetDisplayUsableBounds(affichage, &utile) != 0)
        return;
    // The window manager tells the frame's size a moment after the window is shown.
    SDL_PumpEvents();
    int haut = 0, gauche = 0, bas = 0, droite = 0;
    SDL_GetWindowBordersSize(fenetre, &haut, &gauche, &bas, &droite);
    int x = 0, y = 0, largeur = 0, hauteur = 0;
    SDL_GetWindowPosition(fenetre, &x, &y);
    SDL_GetWindowSize(fenetre, &largeur, &hauteur);
    const bool tient = x - gauche >= utile.x && x + largeur + droite <= utile.x + utile.w && y - haut >= utile.y &&
                       y + hauteur + bas <= utile.y + utile.h;
    if (!tient)
        SDL_SetWindowPosition(fenetre, ecran.x + (ecran.w - largeur) / 2, utile.y + haut);
}

void Plateforme::SuitRendu(SDL_Renderer *renderer)
{
    SDL_RendererInfo info{};
    if (renderer == nullptr || !SansEcran(SDL_GetCurrentVideoDriver()) || SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::strncmp(info.name, "opengl", 6) != 0)
        return;
    m_gl_flush = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
}

void Plateforme::Surveille(SDL_Window *fenetre)
{
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    // SDL reports a lost Wayland connection only as an SDL_QUIT, which does not end the
    // program here; the connection's own error state tells it apart from other quits.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!Est(SDL_GetCurrentVideoDriver(), "wayland") || SDL_GetWindowWMInfo(fenetre, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_WAYLAND)
        return;
    // SDL's own copy of libwayland-client, already loaded; it stays for the whole run.
    void *libwayland = SDL_LoadObject("libwayland-client.so.0");
    if (libwayland == nullptr)
        return;
    m_wl_display_get_error =
        reinterpret_cast<int (*)(wl_display *)>(SDL_LoadFunction(libwayland, "wl_display_get_error"));
    if (m_wl_display_get_error != nullptr)
        m_wl_display = info.info.wl.display;
#else
    (void)fenetre;
#endif
}

void Plateforme::VerifieConnexion() const
{
    if (m_wl_display == nullptr)
        return;
    const int erreur = m_wl_display_get_error(m_wl_display);
    if (erreur != 0)
    {
        std::fprintf(stderr, "Wayland display connection lost: %s\n", std::strerror(erreur));
        std::exit(1);
    }
}
