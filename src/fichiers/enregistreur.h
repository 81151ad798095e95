#pragma once

#include <SDL.h>

#include <cstdio>
#include <string>

#include "fenetre.h"

namespace tamsel::interne
{

// Writes the session a game plays to a recording (the format of enregistrement.h) as it
// goes: it watches SDL's events as they are queued, each noted with the step in progress.
// Mouse positions are noted in grid pixels.
class Enregistreur
{
public:
    // Opens the file and writes the header; if it cannot, says so on standard error and
    // records nothing. A write that fails later (a full disk) is said once on standard error
    // and the recording stops there, the game playing on: with no "fin" line ever after it,
    // the file reads as incomplete.
    Enregistreur(const std::string &chemin, Uint64 graine);
    // Stops watching and closes the file, with "fin" if Fin() was called.
    ~Enregistreur();

    Enregistreur(const Enregistreur &) = delete;
    Enregistreur &operator=(const Enregistreur &) = delete;

    // Step n begins: the events queued from now are step n's, their positions taken to grid
    // pixels by `cadrage`.
    void Commence(unsigned n, const Cadrage &cadrage);
    // Step n's picture has been shown: its line.
    void EcritEtape(unsigned n, Uint32 temps, unsigned cadence, const std::string &empreinte);
    // The game has ended itself at step n.
    void Termine(unsigned n);
    // The session is over after n steps.
    void Fin(unsigned n);

private:
    static int SDLCALL Regarde(void *enregistreur, SDL_Event *evenement);
    void Note(const SDL_Event &evenement);
    // Writes a line (its own end of line included); `vide`: flushed to the file at once.
    void Ecrit(const char *ligne, bool vide = false);
    // The recording can be written no more: said, and the file closed, as it stands.
    void Echoue(int raison);

    std::string m_chemin;
    std::FILE *m_fichier;
    unsigned m_etape = 0;
    Cadrage m_cadrage;
    bool m_termine = false; // the close request the game's own end queues is not input
    SDL_mutex *m_verrou;    // SDL may queue events from another thread
};

} // namespace tamsel::interne
