#pragma once

// Test-only access to the protected state of the window object and the event handler.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "event_handler.h"
#include "fenetre.h"

using namespace tamsel;

class FenetreSonde : public Fenetre
{
public:
    using Fenetre::m_ecran;
    using Fenetre::m_ecran_brut;
    using Fenetre::m_finished;
    using Fenetre::m_FPS_voulus;
    using Fenetre::m_renderer;
    using Fenetre::m_ticksOfLastRender;

    void PoseHorloge(Horloge &horloge) { m_horloge = &horloge; }
};

// A game's window, its handles readable.
class FenetreJeuSonde : public Fenetre
{
public:
    explicit FenetreJeuSonde(const Reglages &reglages) : Fenetre(reglages) {}
    using Fenetre::m_ecran;
    using Fenetre::m_ecran_brut;
    using Fenetre::m_renderer;
};

// A clock that moves only when told to; every delay asked for is recorded and
// moves the clock on by that much (plus an optional oversleep).
struct HorlogeFactice : Horloge
{
    static inline Uint32 maintenant = 0;
    static inline Uint32 retard = 0;
    static inline std::vector<Uint32> delais;

    Uint32 Ticks() override { return maintenant; }
    void Attend(Uint32 ms) override
    {
        delais.push_back(ms);
        maintenant += ms + retard;
    }
    static Horloge &Reinitialise(Uint32 depart)
    {
        static HorlogeFactice horloge;
        maintenant = depart;
        retard = 0;
        delais.clear();
        return horloge;
    }
};

// Puts events on SDL's queue as the window system would.
inline void PousseTouche(SDL_Scancode scancode, Uint32 type = SDL_KEYDOWN, Uint8 repetition = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.repeat = repetition;
    e.key.keysym.scancode = scancode;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

// The presses that bring the requested rate to a multiple of 10 within 10..150:
// F5 for 60, then F3 or F4 once for every 10 away from it.
inline void PousseVersRate(int rate)
{
    PousseTouche(SDL_SCANCODE_F5);
    for (int r = 60; r < rate; r += 10)
        PousseTouche(SDL_SCANCODE_F3);
    for (int r = 60; r > rate; r -= 10)
        PousseTouche(SDL_SCANCODE_F4);
}

inline void PousseEvenementFenetre(Uint8 evenement)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = evenement;
    SDL_PushEvent(&e);
}

inline void PousseQuit()
{
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

// Starts SDL's video subsystem on the headless offscreen driver for each test and
// shuts it down after, so every test begins with an empty queue.
class SdlHorsEcran : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_Quit(); }
};
