/*
 * Holds a stretch of stereo sound as interleaved 16-bit samples and compares it with a golden WAV
 * file. Frame t keeps its left sample at 2t and its right at 2t + 1, so a buffer has twice as many
 * samples as frames. Ecart takes one of two paths: under TAMSEL_MAJ it overwrites the golden and
 * compares nothing; otherwise it writes the obtained sound, reads the golden, and deletes the
 * obtained file only when the two match.
 */
#include "bande.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "boucle/deroulement.h"
#include "fichiers/empreinte.h"
#include "son.h"
#include "son/wav.h"

namespace tamsel
{

Bande::Bande(const Sint16 *echantillons, std::size_t trames) : m_echantillons(echantillons, echantillons + 2 * trames)
{
}

void Bande::Reprend(const Sint16 *echantillons, std::size_t trames)
{
    m_echantillons.assign(echantillons, echantillons + 2 * trames);
}

Sint16 Bande::Echantillon(std::size_t trame, unsigned canal) const
{
    return trame < Trames() && canal < 2 ? m_echantillons[2 * trame + canal] : Sint16{0};
}

bool Bande::Silence() const
{
    return std::all_of(m_echantillons.begin(), m_echantillons.end(), [](Sint16 e) { return e == 0; });
}

Bande &Bande::operator+=(const Bande &autre)
{
    m_echantillons.insert(m_echantillons.end(), autre.m_echantillons.begin(), autre.m_echantillons.end());
    return *this;
}

std::string Bande::Empreinte() const
{
    // Silence has the fingerprint of its bytes too (a recording writes none for it).
    std::string empreinte = interne::EmpreinteSon(m_echantillons.data(), Trames());
    if (!empreinte.empty())
        return empreinte;
    // An empty answer stands for silence, so the zero bytes are hashed here, two for each sample:
    // 800 silent frames are 1,600 samples, hence 3,200 bytes.
    const std::vector<unsigned char> zeros(2 * m_echantillons.size(), 0);
    return interne::Empreinte(zeros.data(), zeros.size());
}

void Bande::EcritWav(const std::string &chemin) const
{
    std::string erreur;
    if (!interne::EcritWav(chemin, m_echantillons.data(), Trames(), erreur))
        throw std::runtime_error("Bande::EcritWav: " + chemin + ": " + erreur);
}

std::string Bande::Ecart(const std::string &golden_wav) const
{
    std::string erreur;
    const interne::Environnement environnement = interne::LitEnvironnement();
    if (environnement.maj)
    {
        if (!interne::EcritWav(golden_wav, m_echantillons.data(), Trames(), erreur))
            return "TAMSEL_MAJ: the golden sound " + golden_wav + " could not be written: " + erreur;
        std::fprintf(stderr, "TAMSEL_MAJ: %s written anew (%s)\n", golden_wav.c_str(), Empreinte().c_str());
        return "";
    }
    // The sound for a person, in the working directory (or TAMSEL_ECHECS's folder).
    const std::filesystem::path dossier = environnement.DossierEchecs(std::filesystem::current_path().string());
    const std::string obtenue =
        (dossier / (std::filesystem::path(golden_wav).stem().string() + "-obtenue.wav")).string();
    // Written before the golden is read, so a missing golden still leaves a sound to listen to. A
    // failed write does not stop the comparison: its reason takes the path's place in the message.
    const std::string ecrite = interne::EcritWav(obtenue, m_echantillons.data(), Trames(), erreur)
                                   ? obtenue
                                   : "none (" + obtenue + ": " + erreur + ")";
    Son golden;
    try
    {
        golden = Son::Charge(golden_wav);
    }
    catch (const std::runtime_error &e)
    {
        return std::string("the golden sound cannot be read (") + e.what() + "); the sound obtained: " + ecrite +
               "; TAMSEL_MAJ=1 writes it as the golden";
    }
    const Sint16 *attendus = golden.Echantillons();
    const std::size_t communes = std::min(Trames(), golden.Trames());
    std::size_t premiere = 0;
    // Counts the leading frames equal on both channels, within the shorter sound so that neither
    // buffer is read past its end. If frames 0 to 4 match and frame 5 differs in its right sample
    // alone, premiere stops at 5.
    while (premiere < communes && attendus[2 * premiere] == m_echantillons[2 * premiere] &&
           attendus[2 * premiere + 1] == m_echantillons[2 * premiere + 1])
        ++premiere;
    // The lengths must agree too: 100 frames identical to the start of a golden of 120 bring
    // premiere to 100, yet the sounds differ.
    if (premiere == communes && Trames() == golden.Trames())
    {
        std::remove(obtenue.c_str());
        return "";
    }
    std::string message = "the sound differs from " + golden_wav + ": " + std::to_string(Trames()) +
                          " frames, the golden's " + std::to_string(golden.Trames()) + "; ";
    if (premiere < communes)
        message += "the first differing is frame " + std::to_string(premiere) + ": (" +
                   std::to_string(m_echantillons[2 * premiere]) + ", " +
                   std::to_string(m_echantillons[2 * premiere + 1]) + ") where the golden has (" +
                   std::to_string(attendus[2 * premiere]) + ", " + std::to_string(attendus[2 * premiere + 1]) + ")";
    else
        message += "the same frames as far as the shorter goes";
    return message + "; written: " + ecrite;
}

} // namespace tamsel
