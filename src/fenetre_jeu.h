#pragma once

#include "fenetre.h"

// A game's window as the game loops use it: its raw screen readable (for its fingerprint or
// a test's picture), its id (for the events queued to it) and the clock it is paced on.
class FenetreJeu : public Fenetre
{
public:
    explicit FenetreJeu(const Reglages &reglages) : Fenetre(reglages) {}
    const Uint8 *Brut() const { return m_ecran_brut; }
    Uint32 Id() const { return SDL_GetWindowID(m_ecran); }
    void PoseHorloge(Horloge horloge) { m_horloge = horloge; }
};
