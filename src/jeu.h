#pragma once

#include <functional>
#include <memory>
#include <string>

#include "entrees.h"
#include "fenetre.h"
#include "reglages.h"

namespace tamsel
{

namespace interne
{
class Boucle;
}

// Runs the program's own frame loop around a game: the process set-up, SDL's video
// subsystem, the game's window (kept off the stack), then each step the game's picture
// packed, shown, the events taken in and the step paced, with the trace on standard output
// if the settings keep it. Alt+Enter toggles fullscreen. Returns 0 once the window has been
// closed or the game has called Termine(); 2, before any window, for settings that cannot be
// played (a picture's side of 0 or over Reglages::COTE_MAX), said on standard error.
// With TAMSEL_ENREGISTRE=FILE in the environment the session is also recorded to FILE
// (docs/recordings.md); with TAMSEL_REJOUE=FILE it is not played but replayed: Rejoue.
// In a browser (emscripten) the steps run from the page's main loop and Joue does not
// return: the game ends with its own Termine(), its last picture kept on the canvas
// (docs/web.md); a replay runs and returns as elsewhere.
int Joue(const EtapeDeJeu &etape, const Reglages &reglages);
// The same with the default settings.
int Joue(const EtapeDeJeu &etape);

// Joue's loop for a host that owns the loop itself (a browser's animation frame, a program
// embedding the shell): the game in its window, run one frame step at a time. Making it
// starts SDL and opens the window (recording to TAMSEL_ENREGISTRE as Joue does; replays are
// Rejoue's); destroying it closes the window and shuts SDL down. Settings that cannot be played
// throw std::invalid_argument, with Joue's line as its text, before any window.
class Jeu
{
public:
    explicit Jeu(EtapeDeJeu etape, const Reglages &reglages = {});
    ~Jeu();
    Jeu(const Jeu &) = delete;
    Jeu &operator=(const Jeu &) = delete;

    // Runs one frame step, paced as Joue paces it; false once that step was the last (the
    // window closed, or the game called Termine()), after which Etape must not be called.
    // In a browser it waits for nothing: the host calls it every 1000 / Cadence() ms.
    bool Etape();
    // The rate the next step is paced to, in steps a second (60 at first, moved by F3, F4
    // and F5 within 10 to 150).
    unsigned Cadence() const;

private:
    std::unique_ptr<interne::Boucle> m_boucle;
};

// Replays a recorded session headless (SDL's offscreen driver, the trace off, scale 1), as
// fast as the machine goes: each step at its recorded time, with the recorded seed and input,
// its picture's fingerprint checked against the recorded one. Returns 0 when every step
// matches and the game ends at the recorded session's last step; 1 at the first step that
// does not match (its picture written beside the recording, or in TAMSEL_ECHECS's folder, as
// FILE.etape-N-obtenue.png, and where the recording kept its pictures (FILE.images, recorded
// with TAMSEL_ENREGISTRE_IMAGES=1) the recorded one and their difference too) or when the
// game ends at another step; 2 when the file is missing, unreadable, truncated, of another
// format or not a recording (the line at fault named), recorded with a picture of another
// size than the settings', or when TAMSEL_MAJ=1 could not write
// its fingerprints anew (the recording then left as it was). Says which on standard error, in
// one line. SDL must not be started.
int Rejoue(const EtapeDeJeu &etape, const Reglages &reglages, const std::string &fichier);

// Called from a game's step: text input on or off from the next step (Entrees::Texte()), as
// for a name in a high-score table; Reglages::texte says whether it is on at the start. Dead
// keys and compose sequences work only where Reglages::texte or Reglages::texte_possible was
// set: a game that turns text on later sets texte_possible.
void SaisieTexte(bool active);

// Called from a game's step: the window is titled so from this step's picture on (cleaned as
// the settings' title is: bad UTF-8 bytes shown as U+FFFD, control characters left out, cut to
// 255 bytes). The last call of a step counts.
void ChangeTitre(const std::string &titre);

// Called from a game's step: the step is the last, and the loop ends after it exactly as
// after the window's close request (SDL shut down, the step paced, the whole trace written).
void Termine();

} // namespace tamsel
