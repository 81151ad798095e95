/*
 * Connexion finds the window's Wayland display and keeps in s_erreur the libwayland function with
 * which Verifie later reads that display's error, so Verifie does nothing before a successful
 * Connexion.
 */
#include "wayland.h"

#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tamsel::interne::wayland
{

namespace
{

// SDL's own copy of libwayland-client, already loaded; it stays for the whole run.
using LitErreur = int (*)(wl_display *);
LitErreur s_erreur = nullptr;

} // namespace

wl_display *Connexion(SDL_Window *fenetre)
{
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads this version and fails unless it is filled in beforehand.
    SDL_VERSION(&info.version);
    const char *pilote = SDL_GetCurrentVideoDriver();
    if (pilote == nullptr || std::strcmp(pilote, "wayland") != 0 || SDL_GetWindowWMInfo(fenetre, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_WAYLAND)
        return nullptr;
    void *libwayland = SDL_LoadObject("libwayland-client.so.0");
    if (libwayland == nullptr)
        return nullptr;
    s_erreur = reinterpret_cast<LitErreur>(SDL_LoadFunction(libwayland, "wl_display_get_error"));
    // A non-null result thus means s_erreur is set too.
    return s_erreur != nullptr ? info.info.wl.display : nullptr;
#else
    (void)fenetre;
    return nullptr;
#endif
}

void Verifie(wl_display *connexion)
{
    if (connexion == nullptr || s_erreur == nullptr)
        return;
    // Zero while the connection holds, otherwise an errno value, which strerror can word;
    // libwayland never clears it.
    const int erreur = s_erreur(connexion);
    if (erreur != 0)
    {
        std::fprintf(stderr, "Wayland display connection lost: %s\n", std::strerror(erreur));
        std::exit(1);
    }
}

} // namespace tamsel::interne::wayland
