#include "sortie_capturee.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#define dup _dup
#define dup2 _dup2
#define close _close
#define fileno _fileno
#define lseek _lseeki64
#define read _read
#else
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace tamsel::interne
{

namespace
{

std::FILE *FichierTrace()
{
#ifdef __linux__
    const int fd = memfd_create("tamsel-trace", 0);
    if (fd >= 0)
    {
        if (std::FILE *f = fdopen(fd, "w+b"))
            return f;
        close(fd);
    }
#endif
    std::FILE *f = std::tmpfile();
    if (f == nullptr)
        std::fprintf(stderr,
                     "Essai::Joue: no file for the window's trace (%s): it goes to standard output, "
                     "and Trace() is empty\n",
                     std::strerror(errno));
    return f;
}

} // namespace

SortieCapturee::SortieCapturee() : m_fichier(FichierTrace()), m_sortie(dup(1)) {}

SortieCapturee::~SortieCapturee()
{
    if (m_sortie >= 0)
        close(m_sortie);
    if (m_fichier != nullptr)
        std::fclose(m_fichier);
}

void SortieCapturee::Detourne() const
{
    std::fflush(stdout);
    if (m_fichier != nullptr && m_sortie >= 0)
        dup2(fileno(m_fichier), 1);
}

void SortieCapturee::Rend() const
{
    std::fflush(stdout);
    if (m_fichier != nullptr && m_sortie >= 0)
        dup2(m_sortie, 1);
}

void SortieCapturee::Recueille()
{
    std::fflush(stdout);
    if (m_fichier == nullptr)
        return;
    // Standard output, while sent here, shares the file's position: where writing stopped.
    // Read and set back on the descriptor itself (a stream would keep its own idea of it),
    // as a 64-bit offset wherever a long is 32 bits (Windows, wasm32).
    const int fd = fileno(m_fichier);
    std::int64_t reste = lseek(fd, 0, SEEK_CUR);
    lseek(fd, 0, SEEK_SET);
    char morceau[4096];
    while (reste > 0)
    {
        const auto lus = read(fd, morceau, static_cast<unsigned>(std::min<std::int64_t>(sizeof morceau, reste)));
        if (lus <= 0)
            break;
        m_garde.Ajoute(morceau, static_cast<std::size_t>(lus));
        reste -= lus;
    }
    lseek(fd, 0, SEEK_SET);
}

std::string SortieCapturee::Texte()
{
    Recueille();
    return m_garde.Texte();
}

} // namespace tamsel::interne
