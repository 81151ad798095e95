#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <string>

#include "bande.h"
#include "ecran.h"
#include "jeu.h"

namespace tamsel
{

// Runs a game's frame steps for its tests, with no display and no waiting: the window on
// SDL's headless offscreen driver with its software renderer, the pacing on a clock that
// moves by the delays it is asked for instead of sleeping, and input from a script.
// Scripted input is queued as SDL events, so it reaches the game and the window by the
// path real input takes: an input scripted at step n is taken in at step n, as if it came
// while that step's picture showed, and the game sees it at step n + 1. The window's trace
// goes to a file of its own, not to the test's output. One run at a time in a process,
// which must not have SDL started: a run asked for while it is runs no step and says so
// on standard error. A game that throws leaves SDL shut down and the run's trace kept.
class Essai
{
public:
    // The game with the settings it is played with; in the kit the picture is the grid's
    // own, at scale 1 and never fullscreen, whatever they or TAMSEL_ECHELLE say.
    explicit Essai(EtapeDeJeu jeu, Reglages reglages = {});
    // The game made anew by `fabrique` for each run: for a game whose state lives outside the
    // function it is (a lambda capturing by reference), so that each run starts from its start.
    explicit Essai(std::function<EtapeDeJeu()> fabrique, Reglages reglages = {});

    // The script, kept for every run.
    void Appuie(unsigned etape, SDL_Scancode touche);  // the key goes down
    void Relache(unsigned etape, SDL_Scancode touche); // the key goes up
    void Tape(unsigned etape, SDL_Scancode touche);    // down and up within the step
    // The text typed at that step, in UTF-8, as text input gives it (Entrees::Texte(), where
    // the game has text input on).
    void Tape(unsigned etape, const std::string &texte);
    void Deplace(unsigned etape, int x, int y); // the mouse moves to (x, y), in grid pixels
    // The mouse moves to (x, y), and the button goes down and up there.
    void Clique(unsigned etape, int x, int y, Uint8 bouton = SDL_BUTTON_LEFT);
    // Gamepad `manette` (numbered as Entrees numbers them) presses, lets go of, or moves to
    // `valeur` (-32768 to 32767) its button or axis. The kit's pads are connected, in their
    // order, at the first step the script names each (the game sees them from the next step,
    // Manettes() included), and stay connected for the run.
    void AppuieManette(unsigned etape, SDL_GameControllerButton bouton, int manette = 0);
    void RelacheManette(unsigned etape, SDL_GameControllerButton bouton, int manette = 0);
    void AxeManette(unsigned etape, SDL_GameControllerAxis axe, int valeur, int manette = 0);
    // The window's close request; that step is the last.
    void Ferme(unsigned etape);

    // Runs the game, from a copy of it as it was given, in a new window for n steps (numbered from 0), or up to the
    // step that takes in the close request or in which the game calls Termine(), and hands each step's picture, once
    // shown, to `regarde`. Returns the number of steps run.
    unsigned Joue(unsigned n, const std::function<void(unsigned etape, const Ecran &ecran)> &regarde = {});
    // The same, `ecoute` handed each step's sound too: its frames as the run mixed them (768 a
    // step at 60 steps a second: 48 for each millisecond of the step's budget), silent where
    // nothing plays. The kit opens no audio device.
    unsigned Joue(unsigned n, const std::function<void(unsigned etape, const Ecran &ecran, const Bande &son)> &ecoute);

    // Replays a recorded session of this game (Rejoue in jeu.h): true when every step's
    // picture is the recorded one; otherwise the first step that differs is said on standard
    // error, its picture written beside the recording.
    bool Rejoue(const std::string &fichier) const;

    // What the window wrote to standard output during the last run: whole up to 1 MiB; for a
    // longer run, its first and last 512 KiB, with a line between them saying how many bytes
    // were left out (memory stays flat over any number of steps).
    const std::string &Trace() const { return m_trace; }

private:
    void Ajoute(unsigned etape, const SDL_Event &evenement);
    // The kit's pad `manette`, connected at `etape` or before; its instance id.
    SDL_JoystickID Branche(unsigned etape, int manette);

    std::function<EtapeDeJeu()> m_fabrique; // the game as it starts, for each run
    Reglages m_reglages;
    std::multimap<unsigned, SDL_Event> m_script; // by step, in the order given
    std::map<int, unsigned> m_manettes;          // each scripted pad, and the step it is connected at
    std::string m_trace;
};

} // namespace tamsel
