#pragma once

#include <SDL.h>

struct wl_display;

// What the program decides about the machine it runs on: the process settings at
// start-up, the renderer a window gets, where the window goes on a screen too small for
// it, and the watch on a Wayland display connection.
class Plateforme
{
public:
    // How a window's frames are drawn.
    enum class Rendu
    {
        Demande,  // the renderer the user named in SDL_RENDER_DRIVER, as SDL makes it
        Accelere, // SDL's accelerated renderer (on Linux OpenGL ES 2 first), with vsync
        Logiciel, // SDL's software renderer, the window surface put on the screen directly
    };

    // What the choice of renderer looks at.
    struct Situation
    {
        bool renderer_nomme;      // SDL_RENDER_DRIVER names a renderer
        const char *pilote_video; // SDL's current video driver
        bool x11_direct;          // on X11: the server offers DRI3, DRI2 or NV-GLX, so a GPU driver may draw
        bool x11_distant;         // on X11: the server is reached over the network
    };

    // The renderer for a situation. GL draws on the CPU on an X server without direct
    // rendering, and a headless driver has nothing to show: both get the software renderer;
    // so does a remote X server, whose direct rendering a client elsewhere cannot use.
    static Rendu ChoisitRendu(const Situation &situation);

    // Whether a DISPLAY value names a server on another host ("host:0", "localhost:10.0" as
    // ssh forwards it), not one reached through a local socket (":0", "unix:0", a path).
    static bool AffichageDistant(const char *display);

    // True for SDL 2 proper, which falls back by itself to a headless video driver where no
    // display can be reached; false for SDL 3's SDL 2 layer (versions 2.32.50 and up), which never does.
    static bool RepliSansEcran(const SDL_version &version);

    // Sets the process up for the frame loop; call once at start-up, before SDL_Init.
    // Closed standard descriptors are opened on /dev/null; on SDL 2 proper the headless
    // video drivers are used only when SDL_VIDEODRIVER names them; Ctrl-C and SIGTERM keep
    // their usual effect (SDL_QUIT is not a way out here); Mesa's software rasteriser, if it
    // is what draws, does so on the calling thread; no Compose table is loaded (XCOMPOSEFILE
    // set to /dev/null: a game that reads text unsets it before SDL_Init); the allocator and
    // the timer keep the steady frame step free of page faults and oversleep. Settings the
    // user made stay.
    static void PrepareProcessus();

    // The window's renderer, made with these flags as ChoisitRendu decides; where no
    // accelerated renderer can be made, the software one. Null, with SDL's error, only
    // where no renderer of any kind can be made, or where the one the user named cannot.
    // On X11 an X error raised while a renderer is made (GLX refusing a context, say)
    // fails that attempt instead of ending the program.
    static SDL_Renderer *CreeRenderer(SDL_Window *fenetre, Uint32 drapeaux);

    // Makes a window shown, as SDL_CreateWindow does with these flags and SDL_WINDOW_SHOWN.
    // On X11 it is made hidden and its map asked for again every quarter of a second until
    // it is mapped: a window manager that is itself starting may drop the first request,
    // and SDL would wait for ever for the map. After ten seconds with no map, a line on
    // standard error, and the program goes on (the window shows whenever the manager maps it).
    static SDL_Window *CreeFenetre(const char *titre, int largeur, int hauteur, Uint32 drapeaux);

    // Gives a game's window its whole scale (Echelle::Choisit: the game's, TAMSEL_ECHELLE's,
    // never more than the usable area of its screen holds with the window manager's frame),
    // centred on that screen; says on standard error what was not followed. Returns the scale.
    static unsigned Agrandit(SDL_Window *fenetre, unsigned echelle);

    // Where the centred window and its frame do not fit the screen's usable area, moves
    // the window down or up so that its title bar is at the top of that area, still centred across.
    static void PlaceFenetre(SDL_Window *fenetre);

    // On a headless driver, where nothing makes GL draw the frames it is handed, a GL
    // renderer (one the user named) gets each presented frame flushed; others need nothing.
    void SuitRendu(SDL_Renderer *renderer);
    // Called after each presentation.
    void ApresPresentation() const
    {
        if (m_gl_flush != nullptr)
            m_gl_flush();
    }

    // Watches the window's display connection, on Wayland only.
    void Surveille(SDL_Window *fenetre);
    // Ends the program with a message and status 1 if the watched connection is lost,
    // as Xlib ends it when the X server goes away.
    void VerifieConnexion() const;
    // Stops watching, once SDL has closed the connection.
    void Oublie() { m_wl_display = nullptr; }

private:
    // The renderer of that kind, or the software one where it cannot be made.
    static SDL_Renderer *CreeSelon(Rendu rendu, SDL_Window *fenetre, Uint32 drapeaux);

    void (*m_gl_flush)() = nullptr;
    wl_display *m_wl_display = nullptr;
    int (*m_wl_display_get_error)(wl_display *) = nullptr;
};
