#pragma once

// What one screen update writes to standard output: its five markers, with SDL's error
// text of a failed copy, if any, between the third and the fourth.

#include <string>

inline std::string TraceImage(const std::string &erreur_copie = "")
{
    return "Deb. ActualiserEcran()Bp 2Bp 2.5 Bp3" + erreur_copie + "Bp4";
}
