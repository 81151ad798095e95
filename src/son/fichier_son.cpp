#include "son/fichier_son.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "son.h"
#include "son/source_ogg.h"
#include "son/source_wav.h"

namespace tamsel::interne
{

namespace
{

std::string Prefixe(const std::string &appelant, const std::string &chemin)
{
    return appelant + ": " + chemin + ": ";
}

} // namespace

FichierSon::FichierSon(const std::string &chemin, const std::string &appelant) : m_chemin(chemin)
{
    const std::string prefixe = Prefixe(appelant, chemin);
    // A FIFO or a device would block the read or never end: only regular files are opened.
    std::error_code erreur;
    const auto etat = std::filesystem::status(chemin, erreur);
    if (!std::filesystem::exists(etat))
        throw std::runtime_error(prefixe + "no such file");
    if (!std::filesystem::is_regular_file(etat))
        throw std::runtime_error(prefixe + "not a regular file");
    char debut[12] = {};
    std::ifstream fichier(chemin, std::ios::binary);
    if (!fichier.read(debut, sizeof debut))
        throw std::runtime_error(prefixe + "not a sound (shorter than a WAV or OGG file's header)");
    if (std::memcmp(debut, "RIFF", 4) == 0 && std::memcmp(debut + 8, "WAVE", 4) == 0)
        m_wav = Wav::Charge(chemin, prefixe, Son::SECONDES_MAX);
    else if (std::memcmp(debut, "OggS", 4) == 0)
        const SourceOgg verifiee(chemin, prefixe, Son::SECONDES_MAX); // opened once to be checked
    else
        throw std::runtime_error(prefixe + "not a sound (neither a WAV nor an OGG file)");
}

std::unique_ptr<Source> FichierSon::Lecture(const std::string &appelant) const
{
    if (m_wav)
        return std::make_unique<SourceWav>(m_wav);
    return std::make_unique<SourceOgg>(m_chemin, Prefixe(appelant, m_chemin), Son::SECONDES_MAX);
}

} // namespace tamsel::interne
