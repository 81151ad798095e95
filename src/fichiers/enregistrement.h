#pragma once

#include <SDL.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "reglages.h"

namespace tamsel::interne
{

// A session a game played, as written to a recording: the seed it was handed, and for each
// step (numbered from 0) its time on the pacing clock, its rate and its picture's
// fingerprint, with the input events that step took in.
//
// The file is text, a line each: a header ("tamsel-enregistrement 2", or 1 for recordings of
// 0.3 and 0.4, which keep no sound; then "tamsel VERSION",
// "empreinte xxh3-64" and "graine SEED", each once, before the first step, and "taille W H",
// the picture's size, which recordings of 0.3 do not have: 510 x 510), comments from
// "#" and blank lines anywhere, then for each step
//   etape N TEMPS CADENCE EMPREINTE
//   son N EMPREINTE              (its sound's fingerprint, where it is not silent; format 2)
// followed by the events step N took in, in the order they came:
//   touche N bas|haut SCANCODE [repetition]
//   souris N X Y                 (grid pixels)
//   bouton N bas|haut BOUTON X Y
//   fermeture N                  (the window's close request)
//   sortie N                     (the pointer left the window)
//   texte N HEX                  (text typed, its UTF-8 bytes in hexadecimal, 31 at most)
//   manette N branchee|debranchee ID   (a gamepad came or went; ID its instance id)
//   bouton-manette N ID bas|haut BOUTON
//   axe N ID AXE VALEUR
//   termine N                    (the game ended itself; no step after it)
// and last "fin N", N the number of steps (one at least). A step's events follow its own
// "etape" line, before the next one's, and a pad plugged in ("branchee") comes again only once
// it went ("debranchee"). Fields are separated by blanks;
// numbers are whole and decimal, with no sign but for the mouse's positions; a fingerprint
// is hexadecimal, 16 digits at most.
struct Enregistrement
{
    // The format written; the oldest read.
    static constexpr int FORMAT = 2;
    static constexpr int FORMAT_MIN = 1;
    // A recording's lines are short (the longest the recorder writes is under 60 bytes): a
    // longer one is no recording's, and it is never read whole.
    static constexpr std::size_t LONGUEUR_LIGNE_MAX = 256;
    // Lines of any kind a recording may have: what the reader holds stays bounded (a step or
    // an event a line, about 100 bytes each; over 4 hours of steps at 60 a second).
    static constexpr unsigned long LIGNES_MAX = 1000000;

    struct EtapeNotee
    {
        Uint32 temps;
        unsigned cadence;
        std::string empreinte;
        std::string son; // its sound's fingerprint; "" for silence (or a recording of format 1)
    };

    int format = FORMAT;
    Uint64 graine = 0;
    unsigned largeur = 510; // the picture's size; 510 x 510 where the header says none (0.3's)
    unsigned hauteur = 510;
    std::vector<EtapeNotee> etapes;
    std::multimap<unsigned, SDL_Event> evenements; // by the step that took them in
    long termine = -1;                             // the step in which the game ended itself, if it did

    // Reads the recording at `chemin`; false with a one-line reason in `erreur` when it is
    // missing, unreadable, not a regular file, truncated (no "fin", or its last line cut), of
    // another format version, too long, or not a recording; the reason names the line at fault.
    // Anything but a regular file (a directory, a FIFO, a device) is refused without reading it.
    static bool Lit(const std::string &chemin, Enregistrement &enregistrement, std::string &erreur);
    // Step n's picture (`taille` bytes) from the recording's picture file `images`, which must
    // have `empreinte`, the fingerprint the recording has for that step; false with a one-line
    // reason in `erreur` where the file, or that step in it, is missing or damaged, where the
    // file is not a regular one (never read or waited on), or where the picture there has
    // another fingerprint: a picture of another session (a file left from an earlier
    // recording, or the fingerprints written anew since) is never taken for the recorded one.
    // Memory stays within the picture's size.
    static bool LitImage(const std::string &images, unsigned n, const std::string &empreinte, std::size_t taille,
                         std::vector<unsigned char> &rgb, std::string &erreur);
    // Step n's sound from the same file, kept there after the step's picture, which must have
    // `empreinte`, the recorded sound's fingerprint: as LitImage, its frames (two samples each)
    // in `echantillons`, at most `trames_max` of them.
    static bool LitSon(const std::string &images, unsigned n, const std::string &empreinte, std::size_t trames_max,
                       std::vector<Sint16> &echantillons, std::string &erreur);
    // Writes the recording at `chemin` again with these fingerprints for its first steps, its
    // pictures' and, for a recording of format 2, its sounds' ("" for a silent step: no "son"
    // line), all else as it stands: into a new file beside it, which then takes its place.
    // False with the reason in `erreur` if it cannot, the recording then as it was.
    static bool RecritEmpreintes(const std::string &chemin, const std::vector<std::string> &empreintes,
                                 const std::vector<std::string> &sons, std::string &erreur);
};

} // namespace tamsel::interne
