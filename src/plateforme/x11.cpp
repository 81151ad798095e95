/*
 * Talks to the X server about a window SDL made, where SDL itself gives no answer: the kind of
 * connection, the window manager, mapping, title properties and errors raised while a renderer is
 * made. De turns the SDL window into its display and X window, and an empty result makes the
 * callers give a neutral answer. Xlib is called through the pointer table behind X(), never linked
 * directly. Without SDL's X11 driver, stubs at the end take the place of these functions.
 */
#include "x11.h"

#include <SDL_syswm.h>

#include <cstring>
#include <string>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <dlfcn.h>
#include <sys/socket.h>

#include <initializer_list>

#include "symboles.h"
#include "texte/utf8.h"
#endif

namespace tamsel::interne::x11
{

bool AffichageDistant(const char *display)
{
    if (display == nullptr || *display == '/')
        return false; // unset, or a local socket's path (as XQuartz's launchd gives)
    // The last colon separates host from display number: ":0" has nothing before it and is local,
    // "unix:0" is local by name, "localhost:10.0" gives the host "localhost" and counts as remote.
    const char *deux_points = std::strrchr(display, ':');
    if (deux_points == nullptr || deux_points == display)
        return false;
    const std::string hote(display, static_cast<std::size_t>(deux_points - display));
    return hote != "unix";
}

#if defined(SDL_VIDEO_DRIVER_X11)
namespace
{

// SDL's own Xlib, already loaded by SDL; it stays for the run. Looked up at first use, not
// as static initialisers: a window made from a game's own static object may come before
// those have run.
// A type cannot be parenthesised: the table's macros take theirs as they stand.
// NOLINTBEGIN(bugprone-macro-parentheses)
struct Xlib
{
// The table is included twice, here to declare one null pointer per function and in the
// constructor to fill them.
#define TAMSEL_X11(nom, resultat, arguments, global) resultat(*nom) arguments = nullptr;
#include "x11_symboles.h"
#undef TAMSEL_X11
    bool complete = true;

    Xlib()
    {
        void *bibliotheque = SDL_LoadObject("libX11.so.6");
// For entries marked global, a definition visible in the process's global scope replaces the one
// found in the library; where dlsym finds none, the first pointer stays.
#define TAMSEL_X11(nom, resultat, arguments, global)                                                                   \
    nom = Cherche<resultat(*) arguments>(bibliotheque, #nom, complete);                                                \
    if (void *remplacante = global ? dlsym(RTLD_DEFAULT, #nom) : nullptr)                                              \
        nom = reinterpret_cast<resultat(*) arguments>(remplacante);
#include "x11_symboles.h"
#undef TAMSEL_X11
    }
};
// NOLINTEND(bugprone-macro-parentheses)

const Xlib &X()
{
    static const Xlib xlib;
    return xlib;
}

struct Affichage
{
    Display *display = nullptr;
    Window fenetre = 0;
};

// The version must be filled in before SDL_GetWindowWMInfo, which checks it. X() is tested last,
// so Xlib is looked up only for a window that is on X11.
Affichage De(SDL_Window *fenetre)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (fenetre == nullptr || SDL_GetWindowWMInfo(fenetre, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        !X().complete)
        return Affichage{};
    return Affichage{info.info.x11.display, info.info.x11.window};
}

// X errors collected instead of handed to Xlib's default handler, which ends the program.
class Piege
{
public:
    // A null display leaves the trap unarmed: m_avant stays null, and both Erreur and the
    // destructor then do nothing.
    explicit Piege(Display *display) : m_display(display)
    {
        if (m_display == nullptr)
            return;
        X().XSync(m_display, 0); // errors from before are not this attempt's
        s_code = 0;
        m_avant = X().XSetErrorHandler(Note);
    }
    ~Piege()
    {
        if (m_avant != nullptr)
            X().XSetErrorHandler(m_avant);
    }
    Piege(const Piege &) = delete;
    Piege &operator=(const Piege &) = delete;

    // Whether an X error came since, its text then made SDL's error.
    bool Erreur() const
    {
        if (m_avant == nullptr)
            return false;
        // X errors arrive asynchronously; without this round trip, a failed request could still be
        // in flight when s_code is read.
        X().XSync(m_display, 0);
        if (s_code == 0)
            return false;
        char texte[128] = "";
        X().XGetErrorText(m_display, s_code, texte, sizeof texte);
        SDL_SetError("X error while making the renderer: %s", texte);
        return true;
    }

private:
    // Keeps the first error only, as later ones often follow from it. A handler must not send
    // requests, so the text is fetched later, in Erreur.
    static int Note(Display *, XErrorEvent *erreur)
    {
        if (s_code == 0)
            s_code = erreur->error_code;
        return 0;
    }
    // Static because Xlib passes the handler no user pointer; two traps alive at once would share
    // it.
    static inline int s_code = 0;

    Display *m_display;
    XErrorHandler m_avant = nullptr;
};

} // namespace

bool Est(SDL_Window *fenetre)
{
    return De(fenetre).display != nullptr;
}

bool Direct(SDL_Window *fenetre)
{
    Display *display = De(fenetre).display;
    if (display == nullptr)
        return false;
    // One of these extensions on the server is enough; the codes are required by the call but not
    // used.
    for (const char *extension : {"DRI3", "DRI2", "NV-GLX"})
    {
        int code = 0, evenement = 0, erreur = 0;
        if (X().XQueryExtension(display, extension, &code, &evenement, &erreur) != 0)
            return true;
    }
    return false;
}

bool Distant(SDL_Window *fenetre)
{
    Display *display = De(fenetre).display;
    if (display == nullptr)
        return false;
    if (AffichageDistant(SDL_getenv("DISPLAY")))
        return true;
    // The name did not settle it, so the socket's own family does: anything but a Unix socket is
    // remote.
    sockaddr_storage adresse{};
    socklen_t taille = sizeof adresse;
    if (getsockname(ConnectionNumber(display), reinterpret_cast<sockaddr *>(&adresse), &taille) != 0)
        return false;
    return adresse.ss_family != AF_UNIX;
}

bool Gere(SDL_Window *fenetre)
{
    Display *display = De(fenetre).display;
    if (display == nullptr)
        return false;
    // With only-if-exists set, an atom nobody has interned comes back as 0, so the property cannot
    // be there either.
    const Atom verification = X().XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", 1);
    if (verification == 0)
        return false;
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char *valeur = nullptr;
    // A property of another type returns no items, so n == 1 also confirms that it holds a window.
    const bool present = X().XGetWindowProperty(display, DefaultRootWindow(display), verification, 0, 1, 0, XA_WINDOW,
                                                &type, &format, &n, &reste, &valeur) == Success &&
                         n == 1;
    if (valeur != nullptr)
        X().XFree(valeur);
    return present;
}

SDL_Renderer *CreeRenderer(SDL_Window *fenetre, Uint32 drapeaux)
{
    // Armed before the creation and alive until the return, so errors received while a failed
    // renderer is destroyed also go to Note.
    const Piege piege(De(fenetre).display);
    SDL_Renderer *renderer = SDL_CreateRenderer(fenetre, -1, drapeaux);
    if (piege.Erreur())
    {
        if (renderer != nullptr)
            SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    return renderer;
}

// Waits up to about 250 ms (50 tries of 5 ms) for a top or left border and two equal readings in a
// row. On false, x and y hold the last reading.
bool PlaceStable(SDL_Window *fenetre, int &x, int &y)
{
    int haut = 0, gauche = 0, bas = 0, droite = 0;
    int px = 0, py = 0;
    for (int essai = 0; essai < 50; ++essai)
    {
        SDL_PumpEvents();
        SDL_GetWindowBordersSize(fenetre, &haut, &gauche, &bas, &droite);
        SDL_GetWindowPosition(fenetre, &x, &y);
        // The first pass cannot count: px and py start at 0, and a window at 0, 0 would seem
        // settled at once.
        if ((haut > 0 || gauche > 0) && essai > 0 && x == px && y == py)
            return true;
        px = x;
        py = y;
        SDL_Delay(5);
    }
    return false;
}

bool Montre(SDL_Window *fenetre)
{
    const Affichage a = De(fenetre);
    if (a.display == nullptr)
        return true; // SDL shows it as it does
    for (int essai = 0; essai < 2000; ++essai)
    {
        // Asks again every 50 passes, about 250 ms, within a limit of about 10 s. The attributes
        // query below waits for a reply, which also sends the buffered request.
        if (essai % 50 == 0)
            X().XMapRaised(a.display, a.fenetre);
        XWindowAttributes etat{};
        if (X().XGetWindowAttributes(a.display, a.fenetre, &etat) != 0 && etat.map_state != IsUnmapped)
            return true;
        SDL_Delay(5);
    }
    return false;
}

// Has to run after SDL_SetWindowTitle, as PoseTitre does, or SDL's own title would replace these
// properties.
void Titre(SDL_Window *fenetre, const std::string &utf8)
{
    const Affichage a = De(fenetre);
    if (a.display == nullptr)
        return;
    // Latin-1 for WM_NAME, which window managers of old read.
    const std::string latin1 = UnOctetParCaractere(utf8, 0xFF);
    const Atom utf8_string = X().XInternAtom(a.display, "UTF8_STRING", 0);
    const Atom net_wm_name = X().XInternAtom(a.display, "_NET_WM_NAME", 0);
    X().XChangeProperty(a.display, a.fenetre, net_wm_name, utf8_string, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(utf8.data()), static_cast<int>(utf8.size()));
    X().XChangeProperty(a.display, a.fenetre, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(latin1.data()), static_cast<int>(latin1.size()));
    // Property changes are only buffered; without the flush the title could wait for a later
    // request.
    X().XFlush(a.display);
}

#else

void Titre(SDL_Window *, const std::string &) {}

bool Est(SDL_Window *)
{
    return false;
}
bool Direct(SDL_Window *)
{
    return false;
}
bool Distant(SDL_Window *)
{
    return false;
}
bool Gere(SDL_Window *)
{
    return false;
}
SDL_Renderer *CreeRenderer(SDL_Window *fenetre, Uint32 drapeaux)
{
    return SDL_CreateRenderer(fenetre, -1, drapeaux);
}
// Leaves x and y untouched, unlike the X11 build.
bool PlaceStable(SDL_Window *, int &, int &)
{
    return false;
}
bool Montre(SDL_Window *)
{
    return true;
}

#endif

} // namespace tamsel::interne::x11
