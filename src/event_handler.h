#pragma once

#include <SDL.h>

namespace tamsel
{

// What the window needs to know of the input after a poll.
struct StatesOfEvents
{
    bool IsFinished;   // the window has been asked to close
    Uint16 FPS_voulus; // the frame rate the user asked for
};

// Drains SDL's event queue and keeps the close flag and the requested frame rate.
// F3 raises the rate by 10 (up to 150), F4 lowers it by 10 (down to 10), F5 sets it to 60.
class Event_handler
{
public:
    Event_handler();
    // A game's: the requested rate starts at FPS_demandes (10 to 150) instead of 60.
    explicit Event_handler(Uint16 FPS_demandes);
    ~Event_handler();

    // Handles every pending event without waiting, then returns the current states.
    StatesOfEvents Send_events();

protected:
    // The poll loop itself: stops as soon as the queue is empty.
    void UpdateEvents();

    SDL_Event m_events; // filled by every poll, never read before that
    bool m_finished;    // set by the window's close request, never cleared
    Uint16 m_FPS_demandes;
};

} // namespace tamsel
