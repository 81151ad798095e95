#include "wayland.h"

#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "symboles.h"

namespace tamsel::interne::wayland
{

namespace
{

// SDL's own copy of libwayland-client, already loaded on a Wayland window; it stays for the
// whole run. Looked up at first use, on a window on that driver only.
// A type cannot be parenthesised: the table's macros take theirs as they stand.
// NOLINTBEGIN(bugprone-macro-parentheses)
struct Libwayland
{
#define TAMSEL_WAYLAND(nom, resultat, arguments) resultat(*nom) arguments = nullptr;
#include "wayland_symboles.h"
#undef TAMSEL_WAYLAND
    bool complete = true;

    Libwayland()
    {
        void *bibliotheque = SDL_LoadObject("libwayland-client.so.0");
#define TAMSEL_WAYLAND(nom, resultat, arguments) nom = Cherche<resultat(*) arguments>(bibliotheque, #nom, complete);
#include "wayland_symboles.h"
#undef TAMSEL_WAYLAND
    }
};
// NOLINTEND(bugprone-macro-parentheses)

const Libwayland &W()
{
    static const Libwayland libwayland;
    return libwayland;
}

} // namespace

wl_display *Connexion(SDL_Window *fenetre)
{
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    const char *pilote = SDL_GetCurrentVideoDriver();
    if (pilote == nullptr || std::strcmp(pilote, "wayland") != 0 || SDL_GetWindowWMInfo(fenetre, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_WAYLAND)
        return nullptr;
    return W().complete ? info.info.wl.display : nullptr;
#else
    (void)fenetre;
    return nullptr;
#endif
}

void Verifie(wl_display *connexion)
{
    if (connexion == nullptr || !W().complete)
        return;
    const int erreur = W().wl_display_get_error(connexion);
    if (erreur != 0)
    {
        std::fprintf(stderr, "Wayland display connection lost: %s\n", std::strerror(erreur));
        std::exit(1);
    }
}

} // namespace tamsel::interne::wayland
