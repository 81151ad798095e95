#pragma once

#include <functional>

#include "entrees.h"
#include "fenetre.h"

// One frame step of a game: it draws its picture into the grid (510 rows of 510 pixels,
// holding what it drew the step before; black at the first step) from the input as of
// this step.
using EtapeDeJeu = std::function<void(Grille &image, const Entrees &entrees)>;

// Runs the program's own frame loop around a game, as its main function does with its
// white grid: the process set-up, SDL's video subsystem, the window (kept off the stack),
// then each step the game's picture packed, shown, the events taken in and the step paced,
// with the same trace on standard output. Returns 0 once the window has been closed.
int Joue(const EtapeDeJeu &etape);
