/*
 * Resamples a source to the common rate by computing, for each output frame, its exact position in
 * the source and blending the two frames around it. Produit asks Amene to slide the buffer forward
 * until those frames are in it. Positions only move forward until Rembobine resets source and
 * buffer together.
 */
#include "son/conversion.h"

#include <algorithm>

#include "son.h"

namespace tamsel::interne
{

namespace
{

// The source's frames the buffer holds.
constexpr std::size_t CAPACITE = 4096;

// x / 48000 rounded half up, for x of either sign.
std::int64_t ArrondiSur48000(std::int64_t x)
{
    // Division truncates towards 0, so negative values are floored by hand: -24000 gives 0, -24001
    // gives -1.
    const std::int64_t decale = x + FREQUENCE_SON / 2;
    return decale >= 0 ? decale / FREQUENCE_SON : -((-decale + FREQUENCE_SON - 1) / FREQUENCE_SON);
}

} // namespace

Conversion::Conversion(std::unique_ptr<Source> source)
    : m_source(std::move(source)),
      m_trames((m_source->Trames() * FREQUENCE_SON + m_source->Frequence() / 2) / m_source->Frequence()),
      m_tampon(2 * CAPACITE)
{
}

std::size_t Conversion::Produit(Sint16 *sortie, std::size_t trames)
{
    const std::uint64_t frequence = m_source->Frequence();
    std::size_t faites = 0;
    for (; faites < trames && m_suivante < m_trames; ++faites, ++m_suivante)
    {
        // Recomputed from the frame number, so no error builds up: at 24000 Hz, frame 3 gives k =
        // 1 and t = 24000, halfway to the next.
        const std::uint64_t position = m_suivante * frequence;
        const std::uint64_t k = position / FREQUENCE_SON;
        const auto t = static_cast<std::int64_t>(position % FREQUENCE_SON);
        // m_suivante stays short of m_trames here, so Finie remains false for a truncated source.
        if (!Amene(k))
            break;
        const std::size_t i = static_cast<std::size_t>(k - m_debut);
        const std::size_t j = i + 1 < m_compte ? i + 1 : i; // the last frame held past the end
        for (std::size_t canal = 0; canal < 2; ++canal)
        {
            const std::int64_t a = m_tampon[2 * i + canal];
            const std::int64_t b = m_tampon[2 * j + canal];
            sortie[2 * faites + canal] = static_cast<Sint16>(a + ArrondiSur48000((b - a) * t));
        }
    }
    return faites;
}

void Conversion::Rembobine()
{
    m_source->Rembobine();
    m_suivante = 0;
    m_debut = 0;
    m_compte = 0;
    m_fin = false;
}

bool Conversion::Amene(std::uint64_t k)
{
    while (k + 1 >= m_debut + m_compte && !m_fin)
    {
        // The frames before k are no longer needed: those from k on move to the front.
        const auto passees = static_cast<std::size_t>(std::min<std::uint64_t>(k - m_debut, m_compte));
        std::copy(m_tampon.begin() + static_cast<std::ptrdiff_t>(2 * passees),
                  m_tampon.begin() + static_cast<std::ptrdiff_t>(2 * m_compte), m_tampon.begin());
        m_debut += passees;
        m_compte -= passees;
        // At most one frame was kept, so there is always room to read and 0 can only mean the end.
        const std::size_t lues = m_source->Lit(m_tampon.data() + 2 * m_compte, CAPACITE - m_compte);
        m_fin = lues == 0;
        m_compte += lues;
    }
    return k < m_debut + m_compte;
}

} // namespace tamsel::interne
