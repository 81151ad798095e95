#pragma once

// What one screen update writes to standard output: its five markers, with SDL's error
// text of a failed copy, if any, between the third and the fourth.

#include <string>

inline std::string TraceImage(const std::string &erreur_copie = "")
{
    return "Deb. ActualiserEcran()Bp 2Bp 2.5 Bp3" + erreur_copie + "Bp4";
}

// Output made only of whole frames' markers, with no error text.
inline bool QueDesImages(const std::string &sortie)
{
    const std::string marqueurs = TraceImage();
    if (sortie.empty() || sortie.size() % marqueurs.size() != 0)
        return false;
    for (std::size_t p = 0; p < sortie.size(); p += marqueurs.size())
        if (sortie.compare(p, marqueurs.size(), marqueurs) != 0)
            return false;
    return true;
}
