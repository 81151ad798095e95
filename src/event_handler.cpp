#include "event_handler.h"

namespace tamsel
{

// m_events is left as it is: only polling ever writes it, and it is read only after.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
Event_handler::Event_handler() : Event_handler(60) {}

// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
Event_handler::Event_handler(Uint16 FPS_demandes) : m_finished(false), m_FPS_demandes(FPS_demandes) {}

Event_handler::~Event_handler() {}

StatesOfEvents Event_handler::Send_events()
{
    UpdateEvents();
    return StatesOfEvents{m_finished, m_FPS_demandes};
}

void Event_handler::UpdateEvents()
{
    while (SDL_PollEvent(&m_events) != 0)
    {
        if (m_events.type == SDL_WINDOWEVENT)
        {
            if (m_events.window.event == SDL_WINDOWEVENT_CLOSE)
                m_finished = true;
        }
        else if (m_events.type == SDL_KEYDOWN)
        {
            // By scancode: the physical key, whatever the keyboard layout.
            switch (m_events.key.keysym.scancode)
            {
            case SDL_SCANCODE_F3:
                if (m_FPS_demandes <= 140)
                    m_FPS_demandes += 10;
                break;
            case SDL_SCANCODE_F4:
                if (m_FPS_demandes > 10)
                    m_FPS_demandes -= 10;
                break;
            case SDL_SCANCODE_F5:
                m_FPS_demandes = 60;
                break;
            default:
                break;
            }
        }
        // Everything else is dropped, SDL_QUIT included: only the window's own
        // close request ends the program.
    }
}

} // namespace tamsel
