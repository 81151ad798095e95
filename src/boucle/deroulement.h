#pragma once

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "reglages.h"

// How a run is made, and what the environment asks of it: the one place the TAMSEL_* variables
// are read. A run is described once, before it starts, and handed down as a value.
namespace tamsel::interne
{

class SortieCapturee;

// What the environment asks of the runs of this process (each variable as of the call).
struct Environnement
{
    std::string enregistre;         // TAMSEL_ENREGISTRE: record the session played to this file
    bool enregistre_images = false; // TAMSEL_ENREGISTRE_IMAGES=1: its pictures kept beside it
    std::string rejoue;             // TAMSEL_REJOUE: replay this recorded session instead of playing
    bool maj = false;               // TAMSEL_MAJ=1: fingerprints and golden pictures written anew
    std::string echecs;             // TAMSEL_ECHECS: the folder for the pictures of a failure
    std::string echelle;            // TAMSEL_ECHELLE: the player's scale for a game's window

    // The folder for the pictures of a failure: TAMSEL_ECHECS's, else `sinon`.
    const std::string &DossierEchecs(const std::string &sinon) const { return echecs.empty() ? sinon : echecs; }
};

// The environment as it is now; an empty variable counts as unset.
Environnement LitEnvironnement();

// How a run is made.
struct Deroulement
{
    // Played on a window someone sees, paced on SDL's clock; otherwise headless (SDL's
    // offscreen driver, its software renderer, scale 1, never fullscreen, nothing drawn),
    // paced on a fictive clock.
    bool a_l_ecran = true;
    Uint64 graine = 0;              // handed to the game's input
    std::string enregistre;         // the session recorded to this file; none when empty
    bool enregistre_images = false; // and its pictures kept beside it
    std::string echelle;            // the player's scale (TAMSEL_ECHELLE) for a window someone sees
    // The window's standard output captured (the kit's trace): from the start of the run to its
    // end, all but what the game's step writes.
    SortieCapturee *sortie = nullptr;
};

// A run that cannot be made from these settings: why, in one line, as its text.
class ReglagesRefuses : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// Throws ReglagesRefuses where the settings cannot be played (the rate or the picture's size
// out of bounds); the one check of a game's settings, made as a run is.
void VerifieReglages(const Reglages &reglages);

} // namespace tamsel::interne
