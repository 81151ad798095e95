#include "processus.h"

#include <cstring>
#include <initializer_list>
#include <string>

namespace tamsel::interne
{

namespace
{

// Where no display can be reached, SDL 2 falls back on its own to a headless driver and
// the program would run with a window nobody sees. Unless SDL_VIDEODRIVER asks for one,
// the headless drivers are left out, so that start-up fails as it should.
void ExclutPilotesSansAffichage()
{
    const char *demande = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (demande != nullptr && *demande != '\0')
        return;
    std::string pilotes;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
    {
        const char *nom = SDL_GetVideoDriver(i);
        if (!SansAffichage(nom))
            pilotes += (pilotes.empty() ? "" : ",") + std::string(nom);
    }
    // Over an empty SDL_VIDEODRIVER too, which asks for nothing.
    if (!pilotes.empty())
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, pilotes.c_str(), SDL_HINT_OVERRIDE);
}

} // namespace

bool RepliAutomatiqueSansAffichage(const SDL_version &version)
{
    return version.major == 2 && (version.minor < 32 || (version.minor == 32 && version.patch < 50));
}

bool SansAffichage(const char *pilote)
{
    for (const char *sans : {"offscreen", "dummy", "evdev"})
        if (pilote != nullptr && std::strcmp(pilote, sans) == 0)
            return true;
    return false;
}

void PrepareProcessus(bool texte)
{
    PrepareSysteme(texte);
    SDL_version version;
    SDL_GetVersion(&version);
    if (RepliAutomatiqueSansAffichage(version))
        ExclutPilotesSansAffichage();
    // The event handler ignores SDL_QUIT, so SDL must not turn SIGINT and SIGTERM into one.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

} // namespace tamsel::interne
