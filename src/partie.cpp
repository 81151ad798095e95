/*
 * Holds what a game run needs around its window: start-up, messages, the fullscreen keys and the
 * request to end. That request is one flag for the whole process, raised by Termine and cleared by
 * PrendTermine as it is read, so each request is seen once.
 */
#include "partie.h"

#include <cstdio>

namespace
{
bool s_termine = false;
}

void Partie::Termine()
{
    s_termine = true;
}

bool Partie::PrendTermine()
{
    const bool termine = s_termine;
    s_termine = false;
    return termine;
}

bool Partie::AltEntree(const Entrees &entrees)
{
    // Held, or pressed within the step: a quick Alt+Enter can be over by the step.
    const auto alt_gauche = SDL_SCANCODE_LALT, alt_droite = SDL_SCANCODE_RALT;
    const bool alt = entrees.Tenue(alt_gauche) || entrees.Appuyee(alt_gauche) || entrees.Tenue(alt_droite) ||
                     entrees.Appuyee(alt_droite);
    // Enter must go down in this step while Alt may simply be held, so keeping both down does not
    // toggle again.
    return alt && (entrees.Appuyee(SDL_SCANCODE_RETURN) || entrees.Appuyee(SDL_SCANCODE_KP_ENTER));
}

void Partie::GrilleRefusee(bool acceptee, const Grille &image, bool &dit)
{
    if (acceptee || dit)
        return;
    std::fprintf(stderr, "the game's grid has %zu rows, fewer than %u: the window keeps its previous picture\n",
                 image.size(), static_cast<unsigned>(Fenetre::HAUTEUR));
    dit = true;
}

void Partie::DitErreur(const Reglages &reglages, const char *texte)
{
    if (reglages.trace)
        std::fputs(texte, stdout);
    else
        std::fprintf(stderr, "%s\n", texte);
}

void Partie::Demarre(const Reglages &reglages)
{
    Plateforme::PrepareProcessus();
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        DitErreur(reglages, SDL_GetError());
}
