#include "ecran.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#define XXH_INLINE_ALL
#include <xxhash.h>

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
    const std::uint64_t h = XXH3_64bits(m_octets.data(), m_octets.size());
    char texte[17];
    std::snprintf(texte, sizeof texte, "%016llx", static_cast<unsigned long long>(h));
    return texte;
}

bool Ecran::EcrisPpm(const std::string &chemin) const
{
    std::FILE *f = std::fopen(chemin.c_str(), "wb");
    if (f == nullptr)
        return false;
    std::fprintf(f, "P6\n%u %u\n255\n", static_cast<unsigned>(Fenetre::LARGEUR),
                 static_cast<unsigned>(Fenetre::HAUTEUR));
    const bool ecrit = std::fwrite(m_octets.data(), 1, m_octets.size(), f) == m_octets.size();
    return std::fclose(f) == 0 && ecrit;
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
