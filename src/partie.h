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
};
