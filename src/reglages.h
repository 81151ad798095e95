#pragma once

#include <string>

namespace tamsel
{

// What a game sets of its window and of the shell's output. The defaults are the
// program's own window, title and trace, at the largest whole scale that fits the screen.
struct Reglages
{
    // The window's title, in UTF-8, from before its first frame is shown.
    std::string titre = "Tamsel Alpha :3";
    // The trace markers on standard output, as the program writes them. Without it the shell
    // writes nothing there: SDL's error texts go to standard error, a line each.
    bool trace = true;
    // Each grid pixel shown as an echelle x echelle block: the window is 510 * echelle
    // pixels a side. 0: the largest whole scale whose window, frame included, fits the usable
    // area of the screen. TAMSEL_ECHELLE in the environment, when usable, overrides it.
    unsigned echelle = 0;
    // Starts in desktop fullscreen: the picture at the largest whole scale, centred, black
    // around it. Alt+Enter toggles it while the game runs.
    bool plein_ecran = false;
    // The game's picture: the grid its step is handed has `hauteur` rows of `largeur` pixels,
    // from its first step, each from 1 to COTE_MAX; a game of another size does not start
    // (Joue says why on standard error and returns 2).
    static constexpr unsigned COTE_MAX = 8192;
    unsigned largeur = 510;
    unsigned hauteur = 510;
    // The player may resize the window (drag its frame, maximise it): the picture is then shown
    // at the largest whole scale the window holds, centred, black around it, the mouse mapped
    // through it (shrunk to fit where the window is smaller than the picture). The kit and
    // replays are unaffected: they never scale.
    bool redimensionnable = false;
    // F12 writes what the player sees of the picture (at the window's whole scale, without
    // the black around it) as a PNG into the user's pictures folder, and says where on standard
    // error; the game still sees F12. Never in a replay or the kit.
    bool capture = true;
    // The game reads the text the player types (Entrees::Texte()): text input is on from the
    // start, dead keys and compose sequences included; SaisieTexte() turns it on and off while
    // the game runs. Off, the shell reads keys only.
    bool texte = false;
    // The game may turn text input on later (SaisieTexte(true), as for a name in a high-score
    // table) with dead keys and compose sequences working then: they are readied at start, as
    // with `texte`, text input itself staying off until asked. On X11 and Wayland that loads the
    // locale's Compose table (a few milliseconds of start-up), which the system reads only as
    // SDL starts: without this setting or `texte`, text turned on later takes plain keys only.
    bool texte_possible = false;
    // The frame rate the game starts at, from 10 to 150 (F3, F4 and F5 move it from there as
    // from 60; F5 brings it back to 60); another ends the game before any window, as a bad size.
    unsigned cadence = 60;
};

} // namespace tamsel
