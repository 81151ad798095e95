#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "fenetre.h"

namespace tamsel::interne
{

// Writes the session a game plays to a recording (the format of enregistrement.h) as it
// goes: each step's line, and the input events that step took in, as the game's input
// (Entrees) took them, mouse positions in the grid pixels it handed the game.
class Enregistreur
{
public:
    // Opens the file and writes the header; if it cannot, says so on standard error and
    // records nothing. The pictures' file beside it (FILE.images) is made anew where
    // `garde_images` asks for one (TAMSEL_ENREGISTRE_IMAGES=1), and an earlier session's taken
    // away otherwise.
    // A write that fails later (a full disk) is said once on standard error and the recording
    // stops there, the game playing on: with no "fin" line ever after it, the file reads as
    // incomplete.
    Enregistreur(const std::string &chemin, bool garde_images, Uint64 graine, unsigned largeur, unsigned hauteur);
    // Closes the file, with "fin" if Fin() was called.
    ~Enregistreur();

    Enregistreur(const Enregistreur &) = delete;
    Enregistreur &operator=(const Enregistreur &) = delete;

    // The input events step n took in, in the order they came, positions in grid pixels.
    void Note(unsigned n, const std::vector<SDL_Event> &evenements);
    // Step n's picture, kept in the recording's picture file (FILE.images) where
    // TAMSEL_ENREGISTRE_IMAGES=1 asks for one: compressed with zlib, a step after the other.
    // A write that fails is said once on standard error, naming the last step whose picture is
    // kept whole (the one before n), and no picture is written after it.
    void EcritImage(unsigned n, const Uint8 *brut, std::size_t taille);
    // Step n's picture has been shown: its line.
    void EcritEtape(unsigned n, Uint32 temps, unsigned cadence, const std::string &empreinte);
    // Step n's sound (`trames` frames of two samples), after its "etape" line: its fingerprint's
    // line where it is not silent, and its frames kept beside the pictures (compressed, after
    // the step's picture) where they are kept. A write of them that fails is said as a picture's.
    void EcritSon(unsigned n, const Sint16 *echantillons, std::size_t trames);
    // The game has ended itself at step n.
    void Termine(unsigned n);
    // The session is over after n steps.
    void Fin(unsigned n);

private:
    void Note(unsigned n, const SDL_Event &evenement);
    // Writes a line (its own end of line included); `vide`: flushed to the file at once.
    void Ecrit(const char *ligne, bool vide = false);
    // The recording can be written no more: said, and the file closed, as it stands.
    void Echoue(int raison);
    // Keeps `taille` bytes of step n in the pictures' file, compressed, under `mot` ("etape"
    // for its picture, "son" for its sound); `perdu` says what is then lost if it cannot be.
    void Garde(const char *mot, unsigned n, const void *octets, std::size_t taille, const std::string &perdu);

    std::string m_chemin;
    std::FILE *m_fichier;
    std::FILE *m_images = nullptr;  // the pictures' file, where one is kept
    std::vector<Uint8> m_compresse; // a step's picture compressed, its storage kept
    bool m_termine = false;         // the close request the game's own end queues is not input
};

} // namespace tamsel::interne
