/*
 * Queues input under the game window's own id, retitles that window, and turns it into an unseen
 * one paced on a given clock.
 */
#include "fenetre_jeu.h"

#include "plateforme/titre.h"

namespace tamsel::interne
{

void FenetreJeu::Pousse(SDL_Event evenement) const
{
    // Each kind of event carries its window's id at a place of its own.
    const Uint32 id = SDL_GetWindowID(m_ecran);
    switch (evenement.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        evenement.key.windowID = id;
        break;
    case SDL_MOUSEMOTION:
        evenement.motion.windowID = id;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        evenement.button.windowID = id;
        break;
    case SDL_WINDOWEVENT:
        evenement.window.windowID = id;
        break;
    // Other kinds, the shell's pad and text events among them, are queued unchanged.
    default:
        break;
    }
    SDL_PushEvent(&evenement);
}

void FenetreJeu::Titre(const std::string &titre)
{
    m_titre = titre;
    PoseTitre(m_ecran, titre);
}

void FenetreJeu::Invisible(Horloge &horloge)
{
    // Only the address is kept, so the clock must outlive the window: Boucle declares its own
    // before m_fenetre.
    m_horloge = &horloge;
    m_jeu->Invisible();
}

} // namespace tamsel::interne
