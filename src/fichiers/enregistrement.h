#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

namespace tamsel::interne
{

// A session a game played, as written to a recording: the seed it was handed, and for each
// step (numbered from 0) its time on the pacing clock, its rate and its picture's
// fingerprint, with the input events that step took in.
//
// The file is text, a line each: a header ("tamsel-enregistrement 1", the shell's version,
// the fingerprint's kind, the seed), comments from "#", then for each step
//   etape N TEMPS CADENCE EMPREINTE
// followed by the events step N took in, in the order they came:
//   touche N bas|haut SCANCODE [repetition]
//   souris N X Y                 (grid pixels)
//   bouton N bas|haut BOUTON X Y
//   fermeture N                  (the window's close request)
//   termine N                    (the game ended itself)
// and last "fin N", N the number of steps.
struct Enregistrement
{
    static constexpr int FORMAT = 1;

    struct EtapeNotee
    {
        Uint32 temps;
        unsigned cadence;
        std::string empreinte;
    };

    Uint64 graine = 0;
    std::vector<EtapeNotee> etapes;
    std::multimap<unsigned, SDL_Event> evenements; // by the step that took them in
    long termine = -1;                             // the step in which the game ended itself, if it did

    // Reads the recording at `chemin`; false with a one-line reason in `erreur` when it is
    // missing, truncated (no "fin"), of another format version, or not a recording.
    static bool Lit(const std::string &chemin, Enregistrement &enregistrement, std::string &erreur);
    // Writes the recording at `chemin` again with these fingerprints for its first steps, all
    // else as it stands; false with the reason in `erreur` if it cannot.
    static bool RecritEmpreintes(const std::string &chemin, const std::vector<std::string> &empreintes,
                                 std::string &erreur);
};

} // namespace tamsel::interne
