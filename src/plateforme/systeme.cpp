#include "systeme.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#ifdef __EMSCRIPTEN__
#include "web.h"
#endif

namespace tamsel::interne
{

void JoueEtapes(std::function<unsigned()> etape)
{
#ifdef __EMSCRIPTEN__
    web::BouclePage(std::move(etape));
#else
    while (etape() != 0)
    {
    }
#endif
}

void Attend(unsigned ms)
{
#ifdef __EMSCRIPTEN__
    (void)ms;
#else
    SDL_Delay(ms);
#endif
}

void FinEtape()
{
#ifdef __EMSCRIPTEN__
    web::FinEtape();
#endif
}

bool ManettesPossibles()
{
#ifdef __EMSCRIPTEN__
    return web::Navigateur();
#else
    return true;
#endif
}

void RetireVariable(const char *nom)
{
#ifdef _WIN32
    SDL_setenv(nom, "", 1);
#else
    unsetenv(nom);
#endif
}

std::tm HeureLocale(std::time_t quand)
{
    std::tm heure{};
#ifdef _WIN32
    localtime_s(&heure, &quand);
#else
    localtime_r(&quand, &heure);
#endif
    return heure;
}

int CreeNeuf(const std::string &chemin)
{
    const int fichier = open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fichier < 0)
        return errno;
    close(fichier);
    return 0;
}

} // namespace tamsel::interne
