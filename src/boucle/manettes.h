#pragma once

#include <SDL.h>

#include <vector>

#include "boucle/evenements.h"

namespace tamsel::interne
{

// The gamepads of a game played on a window: SDL's game controller subsystem started, each
// pad opened once connected (so that SDL sends its buttons and axes), and its coming and going
// announced to the game's input by an event of the shell's own (EvenementManette), which is
// what a recording notes and a replay or the kit queues. The pads already connected at the
// start, and those the game itself connects in its step, are found by looking, once a step:
// SDL's own announcements come before any watch or carry a device index that is valid only
// then. SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS is on unless the environment says otherwise:
// a pad is read whether or not the window has the keyboard's focus.
class Manettes
{
public:
    Manettes();
    ~Manettes();
    Manettes(const Manettes &) = delete;
    Manettes &operator=(const Manettes &) = delete;

    // Opens what was connected since the last look and closes what was taken away, each
    // announced as it is.
    void Regarde();

private:
    std::vector<SDL_GameController *> m_ouvertes;
    bool m_actives = false; // the subsystem started (not under node, which has no browser)
};

} // namespace tamsel::interne
