#include "fichier_lu.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace tamsel::interne
{

namespace
{

// What a file that is not a regular one is, for the reason it is refused; nullptr for a
// regular file.
const char *Genre(unsigned mode)
{
    if (S_ISREG(mode))
        return nullptr;
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISFIFO(mode))
        return "a FIFO (a named pipe)";
    if (S_ISCHR(mode))
        return "a character device";
#ifdef S_ISBLK
    if (S_ISBLK(mode))
        return "a block device";
#endif
#ifdef S_ISSOCK
    if (S_ISSOCK(mode))
        return "a socket";
#endif
    return "not a regular file";
}

// The descriptor of the file opened for reading, without waiting (opening a FIFO for
// reading otherwise waits for a writer); -1 with errno's reason.
int Ouvre(const std::string &chemin)
{
#ifdef _WIN32
    return _open(chemin.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
#else
    return open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
#endif
}

// Reads from the regular file as any other: waiting where the system makes it wait.
bool Bloquant(int fd)
{
#ifdef _WIN32
    (void)fd;
    return true;
#else
    const int drapeaux = fcntl(fd, F_GETFL);
    return drapeaux >= 0 && fcntl(fd, F_SETFL, drapeaux & ~O_NONBLOCK) == 0;
#endif
}

} // namespace

FichierLu::FichierLu(std::string chemin, std::uintmax_t octets_max) : m_chemin(std::move(chemin))
{
    const int fd = Ouvre(m_chemin);
    struct stat etat = {};
    if (fd < 0)
    {
        const int raison = errno;
        // Only the reason is looked for here: nothing is read by the name.
        if (raison == ENOENT)
            m_refus = Refus::Absent;
        else if (stat(m_chemin.c_str(), &etat) == 0 && Genre(etat.st_mode) != nullptr)
        {
            m_refus = Refus::PasRegulier; // a socket, or a directory on Windows, opens not at all
            m_raison = Genre(etat.st_mode);
        }
        else
        {
            m_refus = Refus::Illisible;
            m_raison = std::strerror(raison);
        }
        return;
    }
    const bool vu = fstat(fd, &etat) == 0;
    if (vu && Genre(etat.st_mode) != nullptr)
    {
        m_refus = Refus::PasRegulier;
        m_raison = Genre(etat.st_mode);
    }
    else if (vu && static_cast<std::uintmax_t>(etat.st_size) > octets_max)
        m_refus = Refus::TropGrand;
    else if (!vu || !Bloquant(fd) || (m_flux = fdopen(fd, "rb")) == nullptr)
    {
        m_refus = Refus::Illisible;
        m_raison = std::strerror(errno);
    }
    if (m_flux == nullptr)
    {
        close(fd);
        return;
    }
    m_taille = static_cast<std::uintmax_t>(etat.st_size);
    m_permissions = static_cast<unsigned>(etat.st_mode) & 07777u;
}

FichierLu::~FichierLu()
{
    if (m_flux != nullptr)
        std::fclose(m_flux);
}

FichierLu::Lue FichierLu::Suivante(std::string &ligne, std::size_t longueur_max)
{
    const Lue lue = Lit(ligne, longueur_max);
    if (lue != Lue::Fin)
        ++m_numero;
    return lue;
}

FichierLu::Lue FichierLu::Lit(std::string &ligne, std::size_t longueur_max)
{
    ligne.clear();
    if (m_tampon.empty())
        m_tampon.resize(16384);
    for (;;)
    {
        if (m_debut == m_fin)
        {
            m_debut = 0;
            m_fin = std::fread(m_tampon.data(), 1, m_tampon.size(), m_flux);
            if (m_fin == 0)
            {
                if (std::ferror(m_flux) == 0)
                    return ligne.empty() ? Lue::Fin : Lue::Coupee;
                m_raison = std::strerror(errno);
                return Lue::Echouee;
            }
        }
        const char *debut = m_tampon.data() + m_debut;
        const auto *fin_de_ligne = static_cast<const char *>(std::memchr(debut, '\n', m_fin - m_debut));
        const std::size_t n =
            fin_de_ligne != nullptr ? static_cast<std::size_t>(fin_de_ligne - debut) : m_fin - m_debut;
        if (ligne.size() + n > longueur_max)
            return Lue::Longue;
        ligne.append(debut, n);
        m_debut += n;
        if (fin_de_ligne != nullptr)
        {
            ++m_debut;
            return Lue::Ligne;
        }
    }
}

std::string FichierLu::Dit(const std::string &quoi) const
{
    return m_chemin + ":" + std::to_string(m_numero) + ": " + quoi;
}

} // namespace tamsel::interne
