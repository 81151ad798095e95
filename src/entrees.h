#pragma once

#include <SDL.h>

#include <bitset>

// The input as a game sees it, taken once a frame step: the keys held and those pressed
// since the previous step (by scancode, the physical key), the mouse position in window
// pixels and its buttons. It watches SDL's events as they are queued, so it sees every
// key and click, a tap shorter than a frame included, while the window's event handler
// drains the queue as before.
//
// F3, F4 and F5 are the shell's own (the frame rate): they are reported here too, but a
// game should give them no meaning of its own.
//
// In the frame loop the input is taken in after the frame is shown, so the picture a
// game draws at step n sees the input that came in up to step n - 1.
class Entrees
{
public:
    // Starts watching SDL's events; SDL's video subsystem must be started.
    Entrees();
    // Stops watching.
    ~Entrees();

    Entrees(const Entrees &) = delete;
    Entrees &operator=(const Entrees &) = delete;

    // Makes what came in since the previous call what the queries below answer.
    void Etape();

    // The key is held down.
    bool Tenue(SDL_Scancode touche) const;
    // The key went down since the previous step (a key repeat is not a new press), even
    // if it is up again.
    bool Appuyee(SDL_Scancode touche) const;
    // Where the mouse was last seen in the window, in window pixels from its top-left
    // corner; (0, 0) until it has been seen there.
    int SourisX() const { return m_vu.x; }
    int SourisY() const { return m_vu.y; }
    // The mouse button (SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT…) is held.
    bool BoutonTenu(Uint8 bouton) const;
    // The mouse button went down since the previous step, at the position above.
    bool Clic(Uint8 bouton) const;

private:
    struct Etat
    {
        std::bitset<SDL_NUM_SCANCODES> tenues;
        std::bitset<SDL_NUM_SCANCODES> appuyees;
        int x = 0;
        int y = 0;
        Uint32 boutons = 0; // SDL_BUTTON(b) for each button held
        Uint32 clics = 0;   // SDL_BUTTON(b) for each button pressed since the previous step
    };

    static int SDLCALL Regarde(void *entrees, SDL_Event *evenement);
    void Recoit(const SDL_Event &evenement);

    Etat m_recu;         // filled as events are queued
    Etat m_vu;           // as of the last step
    SDL_mutex *m_verrou; // SDL may queue events from another thread
};
