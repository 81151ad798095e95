#include "ecran.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "brut.h"

Ecran::Ecran() : m_octets(Fenetre::TAILLE_ECRAN_BRUT, 0) {}

Ecran::Ecran(const Uint8 *brut) : m_octets(brut, brut + Fenetre::TAILLE_ECRAN_BRUT) {}

Pixel Ecran::Point(int x, int y) const
{
    if (x < 0 || y < 0 || x >= static_cast<int>(Fenetre::LARGEUR) || y >= static_cast<int>(Fenetre::HAUTEUR))
        return Pixel{0, 0, 0};
    const std::size_t i = static_cast<std::size_t>(y) * Fenetre::OCTETS_PAR_LIGNE + static_cast<std::size_t>(x) * 3;
    return Pixel{m_octets[i], m_octets[i + 1], m_octets[i + 2]};
}

std::string Ecran::Empreinte() const
{
    return ::Empreinte(m_octets.data(), m_octets.size());
}

bool Ecran::EcrisPpm(const std::string &chemin) const
{
    return EcritPpm(chemin, m_octets.data());
}

bool Ecran::Verifie(const std::string &empreinte, const std::string &chemin) const
{
    if (Empreinte() == empreinte)
        return true;
    errno = 0;
    if (!EcrisPpm(chemin))
        std::fprintf(stderr, "the picture could not be written to %s: %s\n", chemin.c_str(),
                     errno != 0 ? std::strerror(errno) : "write error");
    return false;
}
