/*
 * Copies frames out of the shared samples, each source keeping its own position in them.
 */
#include "son/source_wav.h"

#include <algorithm>

namespace tamsel::interne
{

std::size_t SourceWav::Lit(Sint16 *stereo, std::size_t trames)
{
    // m_position never passes Trames(), so the difference cannot wrap; at the end it gives 0.
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(trames, m_wav->Trames() - m_position));
    const unsigned droite = m_wav->Canaux() > 1 ? 1 : 0; // a mono sound in both channels
    for (std::size_t i = 0; i < n; ++i, ++m_position)
    {
        stereo[2 * i] = m_wav->Echantillon(m_position, 0);
        stereo[2 * i + 1] = m_wav->Echantillon(m_position, droite);
    }
    return n;
}

} // namespace tamsel::interne
