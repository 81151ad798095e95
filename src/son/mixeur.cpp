/*
 * Mixes the playing voices into 16-bit stereo, a block of frames at a time. Joue fills a free slot
 * and numbers it; Mixe has Ajoute add each voice's frames into 32-bit sums, clears the slots of
 * voices that ended, then clamps the sums. A slot is free exactly when its voice number is 0, and
 * resetting it to Piste{} is how a voice is released. Sounds are read from their shared samples,
 * music through its own Conversion.
 */
#include "son/mixeur.h"

#include <algorithm>
#include <cmath>

#include "son/fichier_son.h"

namespace tamsel::interne
{

namespace
{

// A music's frames decoded at a time.
constexpr std::size_t DECODEES = 1024;

// x within min..max; 0 when it is not a number.
double Borne(double x, double min, double max)
{
    // NaN is tested first because clamp would hand it back unchanged, and it would reach lround.
    return std::isnan(x) ? 0 : std::clamp(x, min, max);
}

// Adds n frames of `source`, each side at its gain (2^13 for 1), into `sommes`.
void Additionne(const Sint16 *source, std::size_t n, std::int32_t *sommes, Sint16 gauche, Sint16 droite)
{
    for (std::size_t i = 0; i < n; ++i)
    {
        // Adding half of 2^13 before the shift rounds to nearest; a gain of 8192 gives the sample
        // back exactly. One voice adds at most 65536 in size, so 32 of them fit easily.
        sommes[2 * i] += (source[2 * i] * gauche + (1 << 12)) >> 13;
        sommes[2 * i + 1] += (source[2 * i + 1] * droite + (1 << 12)) >> 13;
    }
}

} // namespace

Mixeur::Mixeur() : m_decodees(2 * DECODEES) {}

Voix Mixeur::Joue(const Son &son, double volume, double pan, bool boucle)
{
    Piste *piste = Libre();
    if (piste == nullptr || son.Trames() == 0)
        return 0;
    piste->son = son;
    piste->boucle = boucle;
    piste->pan = Borne(pan, -1, 1);
    // Regle reads the pan, so it must be set before. The voice number comes last, as it marks the
    // slot taken.
    Regle(*piste, volume);
    piste->voix = Suivante();
    return piste->voix;
}

Voix Mixeur::Joue(const Musique &musique, double volume, bool boucle)
{
    Piste *piste = Libre();
    if (piste == nullptr || !musique.m_fichier)
        return 0;
    // Lecture may throw; the slot is still untouched then and stays free.
    auto conversion = std::make_unique<Conversion>(musique.m_fichier->Lecture("JoueMusique"));
    if (conversion->Trames() == 0)
        return 0;
    piste->musique = std::move(conversion);
    piste->boucle = boucle;
    Regle(*piste, volume);
    piste->voix = Suivante();
    return piste->voix;
}

void Mixeur::Arrete(Voix voix)
{
    if (Piste *piste = Trouve(voix))
        *piste = Piste{};
}

void Mixeur::ArreteTout()
{
    for (Piste &piste : m_pistes)
        piste = Piste{};
}

void Mixeur::Volume(Voix voix, double volume)
{
    if (Piste *piste = Trouve(voix))
    {
        // Only noted here; Mixe applies it after its block, and a later call before that replaces
        // it.
        piste->volume_change = true;
        piste->volume_suivant = volume;
    }
}

std::size_t Mixeur::Actives() const
{
    return static_cast<std::size_t>(
        std::count_if(m_pistes.begin(), m_pistes.end(), [](const Piste &piste) { return piste.voix != 0; }));
}

void Mixeur::Mixe(Sint16 *sortie, std::size_t trames)
{
    m_sommes.assign(2 * trames, 0);
    for (Piste &piste : m_pistes)
        if (piste.voix != 0 && !Ajoute(piste, trames))
            piste = Piste{};
    // Clamped only once all voices are summed, so that opposite peaks can cancel first.
    for (std::size_t i = 0; i < 2 * trames; ++i)
        sortie[i] = static_cast<Sint16>(std::clamp<std::int32_t>(m_sommes[i], -32768, 32767));
    for (Piste &piste : m_pistes)
        if (piste.volume_change)
        {
            Regle(piste, piste.volume_suivant);
            piste.volume_change = false;
        }
}

Voix Mixeur::Suivante()
{
    if (++m_derniere == 0) // past 2^32 plays, 0 stays none
        ++m_derniere;
    return m_derniere;
}

Mixeur::Piste *Mixeur::Libre()
{
    const auto libre = std::find_if(m_pistes.begin(), m_pistes.end(), [](const Piste &p) { return p.voix == 0; });
    return libre == m_pistes.end() ? nullptr : &*libre;
}

Mixeur::Piste *Mixeur::Trouve(Voix voix)
{
    // 0 is refused explicitly, or it would match a free slot.
    const auto trouvee =
        std::find_if(m_pistes.begin(), m_pistes.end(), [voix](const Piste &p) { return voix != 0 && p.voix == voix; });
    return trouvee == m_pistes.end() ? nullptr : &*trouvee;
}

void Mixeur::Regle(Piste &piste, double volume)
{
    const double v = Borne(volume, 0, 2);
    // At volume 1 and pan 0.5, left is 4096 and right 8192. The largest gain, 16384, fits a
    // Sint16.
    piste.gauche = static_cast<Sint16>(std::lround(v * std::min(1.0, 1 - piste.pan) * (1 << 13)));
    piste.droite = static_cast<Sint16>(std::lround(v * std::min(1.0, 1 + piste.pan) * (1 << 13)));
}

bool Mixeur::Ajoute(Piste &piste, std::size_t trames)
{
    bool rembobinee = false; // a voice that gives no frame from its start ends, looping or not
    // Each pass adds one stretch: a looping sound of 100 frames asked for 250 gives 100, 100 and
    // 50, and resumes at position 50.
    for (std::size_t faites = 0; faites < trames;)
    {
        const std::size_t voulues = piste.musique ? std::min(trames - faites, DECODEES) : trames - faites;
        const Sint16 *source = m_decodees.data();
        std::size_t n = 0;
        bool finie = false;
        if (piste.musique)
        {
            n = piste.musique->Produit(m_decodees.data(), voulues);
            // A short count also ends music whose file ran out early, where Finie would stay
            // false.
            finie = n < voulues || piste.musique->Finie();
        }
        else
        {
            n = std::min(voulues, piste.son.Trames() - piste.position);
            source = piste.son.Echantillons() + 2 * piste.position;
            piste.position += n;
            finie = piste.position == piste.son.Trames();
        }
        Additionne(source, n, &m_sommes[2 * faites], piste.gauche, piste.droite);
        faites += n;
        // Stays set only if nothing came since the rewind, which stops an empty loop from spinning
        // forever.
        rembobinee = rembobinee && n == 0;
        if (!finie)
            continue;
        if (!piste.boucle || rembobinee)
            return false;
        if (piste.musique)
            piste.musique->Rembobine();
        piste.position = 0;
        rembobinee = true;
    }
    return true;
}

} // namespace tamsel::interne
