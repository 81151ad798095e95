#pragma once

#include <SDL.h>

#include <bitset>
#include <functional>
#include <string>
#include <vector>

#include "fenetre.h"

namespace tamsel
{

// The input as a game sees it, taken once a frame step: the keys held and those pressed
// since the previous step (by scancode, the physical key), the mouse in grid pixels and its
// buttons, and the step's number, time and rate. It watches SDL's events as they are
// queued, so it sees every key and click, a tap shorter than a frame included, while the
// window's event handler drains the queue as before.
//
// F3, F4 and F5 are the shell's own (the frame rate): they are reported here too, but a
// game should give them no meaning of its own.
//
// In the frame loop the input is taken in after the frame is shown, so the picture a
// game draws at step n sees the input that came in up to step n - 1.
namespace interne
{
class Boucle;
}

class Entrees
{
public:
    // Starts watching SDL's events; SDL's video subsystem must be started. `graine` is the
    // seed the game is handed for its random numbers.
    explicit Entrees(Uint64 graine = 0);
    // Stops watching.
    ~Entrees();

    Entrees(const Entrees &) = delete;
    Entrees &operator=(const Entrees &) = delete;

    // Makes what came in since the previous call what the queries below answer, for a step
    // that starts at `horloge` (milliseconds on the pacing clock) and aims at `cadence`
    // frames a second, with mouse positions taken to grid pixels by `cadrage` (the window's
    // CadrageImage()).
    void Etape(Uint32 horloge, unsigned cadence, const Cadrage &cadrage = Cadrage{});

    // The step's number: 0 at the first step, one more at each.
    unsigned Numero() const { return m_numero; }
    // Milliseconds on the pacing clock from the first step to this one: real time on a
    // window, the never-waiting clock in the test kit.
    Uint32 Temps() const { return m_temps; }
    // The frames a second the shell aims at now (60 at the start; F3, F4 and F5 move it).
    unsigned Cadence() const { return m_cadence; }
    // A seed for the game's random numbers, the same for the whole run: a new one each time
    // a game is played, the recorded one when a recording is replayed, 0 in the test kit.
    Uint64 Graine() const { return m_graine; }

    // The key is held down.
    bool Tenue(SDL_Scancode touche) const;
    // The key went down since the previous step (a key repeat is not a new press), even
    // if it is up again.
    bool Appuyee(SDL_Scancode touche) const;
    // Where the mouse was last seen, in grid pixels from the top-left corner, always a pixel
    // of the grid (0 to 509 at 510 a side): a pointer outside the picture (dragged out of the window with
    // a button held, or beside the picture in fullscreen) gives the nearest pixel of its edge.
    // (0, 0) until the mouse has been seen.
    int SourisX() const { return m_souris.x; }
    int SourisY() const { return m_souris.y; }
    // The pointer was over the picture when last seen, and has not left the window since.
    bool SourisDedans() const { return m_dedans; }
    // The mouse button (SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT…) is held.
    bool BoutonTenu(Uint8 bouton) const;
    // The mouse button went down since the previous step.
    bool Clic(Uint8 bouton) const;
    // Gamepads, numbered from 0 as they are connected: a pad keeps its number while it stays
    // connected, and a new one takes the lowest number free (player 2 stays player 2 when
    // player 1's pad is taken away). How many are connected:
    int Manettes() const;
    // The pad's button is held; false for a pad that is not there.
    bool ManetteTenue(SDL_GameControllerButton bouton, int manette = 0) const;
    // The pad's button went down since the previous step, even if it is up again.
    bool ManetteAppuyee(SDL_GameControllerButton bouton, int manette = 0) const;
    // Where the pad's axis is, -32768 to 32767 (triggers 0 to 32767); 0 for a pad that is not there.
    Sint16 ManetteAxe(SDL_GameControllerAxis axe, int manette = 0) const;
    // The text the player typed since the previous step, in UTF-8, while text input is on
    // (Reglages::texte, SaisieTexte()): what the keyboard layout, dead keys and the input method
    // make of the keys, beside the keys themselves.
    const std::string &Texte() const { return m_vu.texte; }
    // How many times Enter went down with Alt held since the previous step, each press
    // counted with the Alt state that came with it, however short: the shell's fullscreen
    // key, which a game should give no meaning of its own.
    unsigned AltEntree() const { return m_vu.alt_entree; }
    // Where it went down last, in grid pixels as above; (0, 0) if it never has.
    int ClicX(Uint8 bouton = SDL_BUTTON_LEFT) const;
    int ClicY(Uint8 bouton = SDL_BUTTON_LEFT) const;

private:
    // The frame step records what the game was handed: the events each step took in, kept
    // from the one watch below and converted by the same layout as the answers above.
    friend class interne::Boucle;
    // From now on, the events taken in are kept for Evenements().
    void Garde() { m_garde = true; }
    // Text input is on or off, as the frame step has SDL: typed text is taken only while on.
    void Saisie(bool active)
    {
        SDL_LockMutex(m_verrou);
        m_saisie = active;
        SDL_UnlockMutex(m_verrou);
    }
    // The events the last Etape() took in, in the order they came, positions in grid pixels
    // (not held to the grid: as the layout gives them); where the layout moved a still pointer
    // to another grid pixel, a motion there (and the pointer's leaving, if it had left) stands
    // for it, so that what is replayed at scale 1 hands the game the same positions.
    const std::vector<SDL_Event> &Evenements() const { return m_evenements; }
    // The events queued since the last Etape(), taken as Etape() takes them, for a run's last step.
    const std::vector<SDL_Event> &Restants(const Cadrage &cadrage);

    static constexpr int BOUTONS = 32;
    static constexpr int MANETTES = 8;
    struct Manette
    {
        bool branchee = false;
        SDL_JoystickID id = -1;
        std::bitset<SDL_CONTROLLER_BUTTON_MAX> tenus;
        std::bitset<SDL_CONTROLLER_BUTTON_MAX> appuyes; // since the previous step
        Sint16 axes[SDL_CONTROLLER_AXIS_MAX] = {};
    };
    struct Etat
    {
        Manette manettes[MANETTES];
        std::bitset<SDL_NUM_SCANCODES> tenues;
        std::bitset<SDL_NUM_SCANCODES> appuyees;
        int x = 0; // in the window's units, as the events give them
        int y = 0;
        bool vue = false;           // the mouse has been seen
        bool partie = false;        // it has left the window since
        Uint32 boutons = 0;         // SDL_BUTTON(b) for each button held
        Uint32 clics = 0;           // SDL_BUTTON(b) for each button pressed since the previous step
        unsigned alt_entree = 0;    // Alt+Enter presses since the previous step
        std::string texte;          // typed since the previous step
        SDL_Point ou[BOUTONS] = {}; // where each went down last, in the window's units
    };

    static int SDLCALL Regarde(void *entrees, SDL_Event *evenement);
    void Recoit(const SDL_Event &evenement);
    void Voit(int x, int y);
    Manette *Trouve(SDL_JoystickID id);
    void BoutonVu(SDL_JoystickID id, int bouton, bool bas);
    void AxeVu(SDL_JoystickID id, int axe, int valeur);
    const Manette *Lue(int manette) const;
    static SDL_Point SurLaGrille(SDL_Point grille, const Cadrage &cadrage);

    Etat m_recu;              // filled as events are queued
    Etat m_vu;                // as of the last step
    SDL_Point m_souris{0, 0}; // in grid pixels, as of the last step
    bool m_dedans = false;
    SDL_Point m_grille{0, 0}; // the last seen position in grid pixels, not held to the grid
    bool m_garde = false;
    bool m_saisie = false;
    std::vector<SDL_Event> m_recus;      // kept as they are queued, in the window's units
    std::vector<SDL_Event> m_evenements; // those of the last step, in grid pixels
    SDL_Point m_ou[BOUTONS] = {};
    SDL_mutex *m_verrou; // SDL may queue events from another thread
    unsigned m_numero = 0;
    bool m_premiere = true;
    Uint32 m_debut = 0; // the pacing clock at the first step
    Uint32 m_temps = 0;
    unsigned m_cadence = 60;
    Uint64 m_graine;
};

// One frame step of a game: it draws its picture into the grid (`hauteur` rows of `largeur`
// pixels as its settings say, 510 of 510 by default, holding what it drew the step before;
// black at the first step) from the input as of this step.
using EtapeDeJeu = std::function<void(Grille &image, const Entrees &entrees)>;

} // namespace tamsel
