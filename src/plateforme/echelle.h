#pragma once

#include <SDL.h>

#include <string>

// The whole scale a game's picture is shown at.
//
// Decides: the largest whole scale whose window, with its frame, fits a screen's usable area,
// and which scale is used: the player's (TAMSEL_ECHELLE), else the game's, never past that largest.
// Systems: all; a choice on the numbers it is handed, which placement reads from SDL.
// Never: reads the environment or the screen itself, writes anything (what it did not follow
// is handed back as a message), or chooses a scale that does not fit.
namespace tamsel::interne
{

// The whole scale a game's picture is shown at, from what the game asks for, what the
// player sets in TAMSEL_ECHELLE and what the screen holds.
class Echelle
{
public:
    // The largest scale k >= 1 whose window of largeur * k by hauteur * k pixels, with a frame
    // of these sizes around it, fits the area: 1 where 2 does not fit, a picture exactly the
    // size the frame leaves included; 0 where not even 1 fits (the picture is to be shown
    // shrunk).
    static unsigned QuiTient(unsigned largeur, unsigned hauteur, const SDL_Rect &utile, int haut, int gauche, int bas,
                             int droite);

    // The scale to use: TAMSEL_ECHELLE's value (nullptr when unset) if it is a usable
    // one (a whole number, 0 for the largest that fits, none larger than `maximum`), else the
    // game's; 0 means `maximum`, and a game's scale larger than it gives way to it. Whatever
    // was not followed is said in `message`, one line, empty when all was.
    static unsigned Choisit(unsigned du_jeu, const char *environnement, unsigned maximum, std::string &message);
};

} // namespace tamsel::interne
