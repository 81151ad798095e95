#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>

#include "boucle/affichage_jeu.h"
#include "fenetre.h"

namespace tamsel::interne
{

// A game's window as the frame step uses it: its picture readable (for its fingerprint or a
// test's picture), scripted or recorded input queued to it, and the clock it is paced on.
class FenetreJeu : public Fenetre
{
public:
    // `echelle_joueur`: the scale the player asked for (TAMSEL_ECHELLE's text), "" for none.
    FenetreJeu(const Reglages &reglages, const std::string &echelle_joueur) : Fenetre(reglages, true, echelle_joueur) {}
    // Packs the game's grid, which stays the game's: nothing is copied but its pixels.
    using Fenetre::Emballe;
    // The picture as packed: its rows top first, three bytes a pixel.
    const Uint8 *Brut() const { return m_jeu->Brut(); }
    std::size_t TailleBrut() const { return m_jeu->TailleBrut(); }
    // Queues an input event (key, mouse, button, window) as if it came to this window.
    void Pousse(SDL_Event evenement) const;
    // Runs the window as nobody sees it (the kit's and a replay's headless window): paced on
    // that clock alone, and its frames drawn and presented by no renderer, which was most of
    // a step's time; with nothing presented, no step waits for a display refresh either
    // (SDL 3 waits one out on a headless window that presents, 16 ms a step), so that with a
    // clock that never waits a step never waits. The raw screen, the trace markers, the
    // picture's place and the input are as on a screen.
    void Invisible(Horloge &horloge);
    // Whether the window's close request has been taken in (by the last GetGameEvents).
    bool Fermee() const { return m_finished; }
    // The rate the next step is paced to, in steps a second, as the last events left it.
    unsigned Cadence() const { return m_FPS_voulus; }
    // Titles the window anew (cleaned, as its first title is).
    void Titre(const std::string &titre);
    const std::string &Titre() const { return m_titre; }
};

} // namespace tamsel::interne
