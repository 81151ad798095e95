#pragma once

#include <SDL.h>

namespace tamsel
{

// A game's random numbers from the seed it is handed (Entrees::Graine()), the same numbers
// for the same seed on every machine, compiler and standard library: SplitMix64, written
// out here, and bounded draws by rejection rather than the standard library's
// distributions, whose results differ from one library to the next. A replayed session
// hands the recorded seed, so a game that draws from it replays exactly.
//
//     Hasard hasard(entrees.Graine()); // once, at the game's first step
//     const int colonne = hasard.Entier(0, 509);
class Hasard
{
public:
    explicit Hasard(Uint64 graine) : m_etat(graine) {}

    // The next 64 bits of the sequence; Hasard(0)'s first is 0xe220a8397b1dcdaf.
    Uint64 Suivant();
    // A whole number from `min` to `max`, both included, each as likely as another (a draw
    // that would favour some is drawn again); `min` and `max` given the other way round are
    // taken in order; Entier(INT_MIN, INT_MAX) gives any int.
    int Entier(int min, int max);
    // A number from 0 included to 1 excluded, a multiple of 2^-53.
    double Reel();

private:
    Uint64 m_etat;
};

} // namespace tamsel
