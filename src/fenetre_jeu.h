#pragma once

#include "fenetre.h"

// A game's window as the game loops use it: its raw screen readable (for its fingerprint or
// a test's picture), scripted or recorded input queued to it, and the clock it is paced on.
class FenetreJeu : public Fenetre
{
public:
    explicit FenetreJeu(const Reglages &reglages) : Fenetre(reglages) {}
    const Uint8 *Brut() const { return m_ecran_brut; }
    // Queues an input event (key, mouse, button, window) as if it came to this window.
    void Pousse(SDL_Event evenement) const;
    // Paces the window on that clock alone: its presentation waits for no display refresh
    // either (SDL 3 waits one out on a headless window, 16 ms a step), so that with a clock
    // that never waits, a step never waits.
    void PoseHorloge(Horloge horloge);
};
