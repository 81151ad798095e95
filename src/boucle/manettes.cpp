#include "manettes.h"

#include <algorithm>

#include "plateforme/systeme.h"

namespace tamsel::interne
{

namespace
{

void Annonce(Uint32 type, SDL_JoystickID id)
{
    SDL_Event e{};
    e.type = type;
    e.user.code = id;
    SDL_PushEvent(&e);
}

SDL_JoystickID Id(SDL_GameController *manette)
{
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(manette));
}

} // namespace

Manettes::Manettes()
{
    // Under node (the kit's tests for the web) there is no browser to ask for pads.
    if (!ManettesPossibles())
        return;
    m_actives = true;
    // Set at the default priority, which a value in the environment takes over.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    EvenementManette();
}

Manettes::~Manettes()
{
    for (SDL_GameController *manette : m_ouvertes)
        SDL_GameControllerClose(manette);
    if (m_actives)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Manettes::Regarde()
{
    if (!m_actives || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0)
        return; // shut down with SDL by the window's close request
    SDL_GameControllerUpdate();
    for (auto it = m_ouvertes.begin(); it != m_ouvertes.end();)
        if (SDL_GameControllerGetAttached(*it) == SDL_FALSE)
        {
            Annonce(EvenementManette() + 1, Id(*it));
            SDL_GameControllerClose(*it);
            it = m_ouvertes.erase(it);
        }
        else
            ++it;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
    {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        const bool ouverte =
            std::any_of(m_ouvertes.begin(), m_ouvertes.end(), [id](SDL_GameController *m) { return Id(m) == id; });
        if (ouverte || SDL_IsGameController(i) == SDL_FALSE)
            continue;
        if (SDL_GameController *manette = SDL_GameControllerOpen(i))
        {
            m_ouvertes.push_back(manette);
            Annonce(EvenementManette(), id);
        }
    }
}

} // namespace tamsel::interne
