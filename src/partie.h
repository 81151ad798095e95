#pragma once

#include "entrees.h"
#include "fenetre.h"
#include "reglages.h"

// What the game loops (Joue and the test kit) share beside the window's own calls.
class Partie
{
public:
    // The game asks for its end.
    static void Termine();
    // Whether it has since the previous call.
    static bool PrendTermine();
    // Alt+Enter went down at this step: fullscreen toggles.
    static bool AltEntree(const Entrees &entrees);
    // Says once, on standard error, that the game's grid was refused (fewer than 510 rows):
    // the window keeps its previous picture. `dit` remembers it was said.
    static void GrilleRefusee(bool acceptee, const Grille &image, bool &dit);
    // SDL's error text where the settings send it: the trace's standard output, or a line
    // on standard error.
    static void DitErreur(const Reglages &reglages, const char *texte);
    // The start every game's run shares: the process set up as the program sets it, SDL's
    // video started, its error said as DitErreur says it (the run goes on, as the program's).
    static void Demarre(const Reglages &reglages);
};
