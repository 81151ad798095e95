#pragma once
// The game's own names.

#include <cstddef>
#include <string>

// Counts the steps; its Termine() is inline, and only counts.
struct Partie
{
    static inline int fois = 0;
    static void Termine() { ++fois; }
};

// Its scale, with a method defined in the other file.
class Echelle
{
public:
    static unsigned Choisit(unsigned du_jeu, const char *environnement, unsigned maximum, std::string &message);
};

// Its own fingerprint.
std::string Empreinte(const unsigned char *octets, std::size_t taille);
