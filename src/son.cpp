/*
 * Builds sounds as interleaved stereo samples, either computed from a Ton or converted from a
 * file, and passes play requests on to the mixer. A Ton is checked, synthesised with whole-number
 * phase steps and handed to the constructor that takes samples; a file reaches that same
 * constructor through FichierSon and Conversion. Musique keeps only the checked file, which the
 * mixer reads when it plays. The playing calls look up the current mixer each time and do nothing
 * without one.
 */
#include "son.h"

#include <cmath>
#include <stdexcept>

#include "son/conversion.h"
#include "son/fichier_son.h"
#include "son/mixeur.h"

namespace tamsel
{

namespace
{

// The field's value, checked within min..max.
double Verifie(const char *champ, double valeur, double min, double max)
{
    // Written as a negated test so that NaN, which fails both comparisons, is refused too.
    if (!(valeur >= min && valeur <= max))
        throw std::invalid_argument(std::string("Son(Ton): ") + champ + " is " + std::to_string(valeur) +
                                    ", not a number from " + std::to_string(min) + " to " + std::to_string(max));
    return valeur;
}

// The tone's sample of phase p (before its envelope), for amplitude a; `registre` is
// Bruit's register at that frame.
std::int64_t Onde1(Onde onde, std::uint64_t p, std::int64_t a, unsigned registre)
{
    constexpr std::uint64_t MOITIE = std::uint64_t{1} << 31;
    switch (onde)
    {
    case Onde::Carree:
        return p < MOITIE ? a : -a;
    case Onde::Triangle:
        // Meets at a in the middle of the turn: with a = 8192, p = 2^30 gives -8192 + 8192 = 0.
        // The unsigned product stays below 2^47.
        return p < MOITIE ? -a + static_cast<std::int64_t>((2 * static_cast<std::uint64_t>(a) * p) >> 31)
                          : a - static_cast<std::int64_t>((2 * static_cast<std::uint64_t>(a) * (p - MOITIE)) >> 31);
    case Onde::DentDeScie:
        return -a + static_cast<std::int64_t>((2 * static_cast<std::uint64_t>(a) * p) >> 32);
    case Onde::Bruit:
        break;
    }
    return (registre & 1) != 0 ? a : -a;
}

std::vector<Sint16> Synthetise(const Ton &ton)
{
    // These bounds also keep the arithmetic in range: at most 28,800,000 frames and a step of at
    // most 2^31 hold i * pas under 2^56.
    const double frequence = Verifie("frequence", ton.frequence, 0, FREQUENCE_SON / 2.0);
    const double duree = Verifie("duree", ton.duree, 0, Son::SECONDES_MAX);
    const double attaque = Verifie("attaque", ton.attaque, 0, Son::SECONDES_MAX);
    const double relache = Verifie("relache", ton.relache, 0, Son::SECONDES_MAX);
    const double volume = Verifie("volume", ton.volume, 0, 2);
    const auto n = static_cast<std::int64_t>(std::llround(duree * FREQUENCE_SON));
    // A whole turn is 2^32, so 440 Hz advances the phase by 39370534 a frame.
    const auto pas = static_cast<std::uint64_t>(std::llround(frequence * 4294967296.0 / FREQUENCE_SON));
    const std::int64_t a = std::llround(volume * 8192);
    const std::int64_t montee = std::min<std::int64_t>(std::llround(attaque * FREQUENCE_SON), n);
    // The fall gets only what the rise leaves, so the two never overlap: 0.25 s with 0.2 s of each
    // gives 12000 frames, 9600 rising and 2400 falling.
    const std::int64_t descente = std::min<std::int64_t>(std::llround(relache * FREQUENCE_SON), n - montee);
    std::vector<Sint16> echantillons(2 * static_cast<std::size_t>(n));
    unsigned registre = 1;
    std::uint64_t pas_faits = 0; // the register's steps so far
    for (std::int64_t i = 0; i < n; ++i)
    {
        const std::uint64_t tours = static_cast<std::uint64_t>(i) * pas;
        // The high 32 bits of tours count whole turns; the register catches up with them. From 1
        // it goes to 16384, then 8192.
        for (; pas_faits < tours >> 32; ++pas_faits)
            registre = registre >> 1 | ((registre ^ registre >> 1) & 1) << 14;
        std::int64_t v = Onde1(ton.onde, tours & 0xFFFFFFFF, a, registre);
        // Neither divisor can be 0, since each branch is entered only when its ramp has a frame. A
        // rise of 4 frames scales by 0, 1/4, 2/4, 3/4.
        if (i < montee)
            v = v * i / montee;
        else if (i >= n - descente)
            v = v * (n - 1 - i) / descente;
        echantillons[2 * static_cast<std::size_t>(i)] = static_cast<Sint16>(v);
        echantillons[2 * static_cast<std::size_t>(i) + 1] = static_cast<Sint16>(v);
    }
    return echantillons;
}

} // namespace

Son::Son(std::vector<Sint16> echantillons)
{
    echantillons.resize(echantillons.size() / 2 * 2);
    // An empty sound keeps a null pointer, which Trames and Echantillons both test for.
    if (!echantillons.empty())
        m_echantillons = std::make_shared<const std::vector<Sint16>>(std::move(echantillons));
}

Son::Son(const Ton &ton) : Son(Synthetise(ton)) {}

Son Son::Charge(const std::string &chemin)
{
    const interne::FichierSon fichier(chemin, "Son::Charge");
    interne::Conversion conversion(fichier.Lecture("Son::Charge"));
    std::vector<Sint16> echantillons(2 * static_cast<std::size_t>(conversion.Trames()));
    const std::size_t trames = conversion.Produit(echantillons.data(), static_cast<std::size_t>(conversion.Trames()));
    // The buffer was sized from the declared count, so a short reading would otherwise leave
    // silence at its end.
    if (trames < conversion.Trames())
        throw std::runtime_error("Son::Charge: " + chemin + ": truncated (" + std::to_string(trames) + " of the " +
                                 std::to_string(conversion.Trames()) + " frames it declares)");
    return Son(std::move(echantillons));
}

const Sint16 *Son::Echantillons() const
{
    return m_echantillons ? m_echantillons->data() : nullptr;
}

Musique Musique::Ouvre(const std::string &chemin)
{
    Musique musique;
    musique.m_fichier = std::make_shared<const interne::FichierSon>(chemin, "Musique::Ouvre");
    return musique;
}

Voix JoueSon(const Son &son, double volume, double pan, bool boucle)
{
    interne::Mixeur *mixeur = interne::MixeurCourant();
    return mixeur != nullptr ? mixeur->Joue(son, volume, pan, boucle) : 0;
}

Voix JoueMusique(const Musique &musique, double volume, bool boucle)
{
    interne::Mixeur *mixeur = interne::MixeurCourant();
    return mixeur != nullptr ? mixeur->Joue(musique, volume, boucle) : 0;
}

void ArreteSon(Voix voix)
{
    if (interne::Mixeur *mixeur = interne::MixeurCourant())
        mixeur->Arrete(voix);
}

void ArreteSons()
{
    if (interne::Mixeur *mixeur = interne::MixeurCourant())
        mixeur->ArreteTout();
}

void VolumeSon(Voix voix, double volume)
{
    if (interne::Mixeur *mixeur = interne::MixeurCourant())
        mixeur->Volume(voix, volume);
}

} // namespace tamsel
