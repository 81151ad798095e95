#pragma once

#include <SDL.h>

#include <cstdio>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "cadrage.h"
#include "event_handler.h"
#include "reglages.h"

struct wl_display;

namespace tamsel
{

namespace interne
{
class AffichageJeu;
}

// One pixel of the game's picture: three bytes, red, green, blue, nothing between them.
struct Pixel
{
    Uint8 Rouge;
    Uint8 Vert;
    Uint8 Bleu;
};

// Pixels compare by their three colours and print as (red, green, blue), so that a test's
// EXPECT_EQ on two of them shows both.
inline bool operator==(const Pixel &a, const Pixel &b)
{
    return a.Rouge == b.Rouge && a.Vert == b.Vert && a.Bleu == b.Bleu;
}
inline bool operator!=(const Pixel &a, const Pixel &b)
{
    return !(a == b);
}
std::ostream &operator<<(std::ostream &flux, const Pixel &p);

// The picture as the game hands it: rows top to bottom, pixels left to right.
using Grille = std::vector<std::vector<Pixel>>;

// A clock to pace a window's frames on in place of SDL's tick counter and delay, which it
// is paced on otherwise: a run nobody watches (the kit's, a replay's) and the tests use one
// that moves only when told to.
class Horloge
{
public:
    virtual ~Horloge() = default;
    // Milliseconds on this clock.
    virtual Uint32 Ticks() = 0;
    // Waits that many milliseconds on it.
    virtual void Attend(Uint32 ms) = 0;
};

// Sets the process up for the frame loop as the program and every game run set it (closed
// standard descriptors opened on /dev/null, headless video drivers only when asked for,
// Ctrl-C and SIGTERM keeping their effect, the allocator and the timer settled for a steady
// frame step; docs/process.md); a loop written by hand on a Fenetre calls it once, first,
// before SDL_Init. Settings the user made stay.
void PrepareProcessus();

// 0.3's name for it, kept for 0.4.
struct Plateforme
{
    [[deprecated("use tamsel::PrepareProcessus()")]] static void PrepareProcessus() { tamsel::PrepareProcessus(); }
};

// The display window: an SDL window and its renderer, the 510 x 510 raw screen the program's
// frames are packed into, the event handler and the frame pacing. The program's window is
// 510 x 510 and shows the raw screen as it is. A game's window (made from its settings) is made
// at a whole scale of the game's picture, of whatever size, and shows it at the largest whole
// scale the window holds, packed into the raw screen where it is 510 x 510, into a buffer of
// its own otherwise.
class Fenetre
{
public:
    static constexpr Uint32 LARGEUR = 510;
    static constexpr Uint32 HAUTEUR = 510;
    static constexpr Uint32 OCTETS_PAR_LIGNE = LARGEUR * 3;
    static constexpr Uint32 TAILLE_ECRAN_BRUT = OCTETS_PAR_LIGNE * HAUTEUR;

    // Opens the centred window (its title bar kept on a screen too small for it), titled
    // and cleared to black, with the renderer that suits the machine. Never fails outright:
    // SDL's error texts go to standard output and the object is always complete.
    Fenetre();
    // A game's window, as above but with the game's settings: its title, its trace or none
    // (SDL's error texts then on standard error), the picture at a whole scale (each grid
    // pixel a block, no filtering; at the display's own pixels where the system scales) and
    // in desktop fullscreen if asked. The scale follows TAMSEL_ECHELLE when usable, and is
    // never larger than the screen holds: what was not followed is said on standard error.
    explicit Fenetre(const Reglages &reglages);
    ~Fenetre();

    Fenetre(const Fenetre &) = delete;
    Fenetre &operator=(const Fenetre &) = delete;

    // Packs the grid into the raw screen, row r to screen row r, as red, green, blue
    // bytes. Refuses a grid of fewer than 510 rows (false, screen untouched); short
    // rows write only their own pixels; rows and pixels past the screen are cropped. (A
    // game's window: the same into its picture, at the picture's size.)
    bool SetBufferBitmap(Grille bitmap);

    // Takes in the pending events; returns the close flag and the rate the pacing aims at.
    // A lost Wayland display connection ends the program with a message and status 1,
    // as Xlib ends it when the X server goes away.
    StatesOfEvents GetGameEvents();

    // Shuts SDL down once the window has been closed, then holds the frame step back
    // until 1000 / rate milliseconds have passed since the previous one ended.
    void GameCarelessChecks();

    // Shows the raw screen over the whole window and writes the frame's trace markers. (A game's
    // window: at the picture's place and scale, converting the picture once and making nothing:
    // straight into the window's surface on SDL's software renderer, into one texture kept for
    // the window on the others.)
    void ActualiserEcran();

    // Queues the window's close request as the window system sends it: the frame step
    // that takes it in is the last.
    void DemandeFermeture() const;
    // Desktop fullscreen on or off; the window comes back where it was.
    void BasculePleinEcran();
    // Where the picture was put at the last screen update (a game's window: the largest whole
    // scale the window holds, centred, black around it; the program's: at scale 1 in the corner).
    const Cadrage &CadrageImage() const;

protected:
    // `echelle_joueur`: the scale the player asked for (TAMSEL_ECHELLE's text), for a game's
    // window; "" for none.
    Fenetre(const Reglages &reglages, bool jeu, const std::string &echelle_joueur);
    void Trace(const char *texte) const;
    void Erreur(const char *texte) const;
    // Packs the grid as SetBufferBitmap does, from the grid itself rather than a copy of it.
    bool Emballe(const Grille &bitmap);
    // A game's frame from its place on: the picture put there, the markers after the second.
    void MontreImage(const SDL_Rect &place);
    // Copies the texture to that place and presents the frame (GL flushed where nothing else
    // makes it draw); SDL's error said where the copy fails.
    void Colle(SDL_Texture *texture, const SDL_Rect &place);

    void FPS_Check();
    void SetUpScreen();
    void GetNewEvents();

    Uint32 m_hauteur_fenetre;
    Uint32 m_largeur_fenetre;
    Uint32 m_ticksOfLastRender; // SDL ticks when the previous frame step ended its pacing
    Uint8 m_FPS_voulus;
    Uint8 m_ecran_brut[TAILLE_ECRAN_BRUT]; // 510 rows of 1530 bytes, top row first
    Event_handler m_events;
    bool m_finished;
    SDL_Window *m_ecran;
    SDL_Renderer *m_renderer;
    Horloge *m_horloge;              // the clock the window is paced on; SDL's when null
    void (*m_apres_presentation)();  // GL flushed where nothing else makes it draw (a headless driver)
    wl_display *m_wayland = nullptr; // the Wayland connection watched, on that driver only
    std::string m_titre;
    // A game's window: its picture, where and how it is shown; null for the program's.
    std::unique_ptr<interne::AffichageJeu> m_jeu;
    SDL_Point m_place{0, 0}; // where the window was before fullscreen
    std::FILE *m_trace;      // where the trace markers go; none when null
    std::FILE *m_erreurs;    // where SDL's error texts go
};

} // namespace tamsel
