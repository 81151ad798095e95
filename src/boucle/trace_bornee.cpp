#include "trace_bornee.h"

#include <algorithm>

namespace tamsel::interne
{

void TraceBornee::Ajoute(const char *octets, std::size_t n)
{
    const std::size_t au_debut = std::min(n, m_moitie - m_debut.size());
    m_debut.append(octets, au_debut);
    m_fin.append(octets + au_debut, n - au_debut);
    // Dropped a block at a time, so that a long run copies each byte a bounded number of times.
    if (m_fin.size() > 2 * m_moitie)
    {
        const std::size_t trop = m_fin.size() - m_moitie;
        m_fin.erase(0, trop);
        m_omis += trop;
    }
}

std::string TraceBornee::Texte() const
{
    if (m_omis + m_fin.size() <= m_moitie)
        return m_debut + m_fin;
    const std::size_t laisses = m_omis + m_fin.size() - m_moitie;
    return m_debut + "\n[" + std::to_string(laisses) + " bytes of the trace left out]\n" +
           m_fin.substr(m_fin.size() - m_moitie);
}

} // namespace tamsel::interne
