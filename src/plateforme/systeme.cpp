/*
 * Gives the rest of the library one set of functions over browser, Windows and POSIX calls, the
 * preprocessor picking the branch. They share no state. A stream from CreeACote can go to
 * SurLeDisque once written, while it is still open.
 */
#include "systeme.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <sys/stat.h>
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

// By value: in a browser it is moved into the page's main loop, its one holder from then on.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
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
    // The two systems take these arguments in opposite orders.
    localtime_s(&heure, &quand);
#else
    localtime_r(&quand, &heure);
#endif
    return heure;
}

int CreeNeuf(const std::string &chemin)
{
    // O_EXCL with O_CREAT makes the existence test and the creation one operation, so no other
    // process can slip in between.
    const int fichier = open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fichier < 0)
        return errno;
    close(fichier);
    return 0;
}

std::FILE *CreeACote(const std::string &cible, unsigned permissions, std::string &nom)
{
#ifdef _WIN32
    (void)permissions;
    nom = cible + ".maj-" + std::to_string(_getpid());
    return std::fopen(nom.c_str(), "wb");
#else
    // mkstemp replaces the six X's in place, so nom ends up holding the real name.
    nom = cible + ".XXXXXX";
    const int fd = mkstemp(nom.data());
    if (fd < 0)
        return nullptr;
    // The permissions asked for (mkstemp makes it private to its owner).
    fchmod(fd, static_cast<mode_t>(permissions));
    // On success the stream owns the descriptor and fclose closes both; on failure it must be
    // closed by hand.
    std::FILE *fichier = fdopen(fd, "wb");
    if (fichier == nullptr)
        close(fd);
    return fichier;
#endif
}

bool SurLeDisque(std::FILE *fichier)
{
    // Must come before fsync, which sees only what has left the stream's buffer for the kernel.
    if (std::fflush(fichier) != 0)
        return false;
#ifdef _WIN32
    return true;
#else
    return fsync(fileno(fichier)) == 0;
#endif
}

} // namespace tamsel::interne
