#include "son/fichier_son.h"

#include <array>
#include <cerrno>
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

// The file's first 12 bytes (enough to tell a WAV from an OGG file); throws
// std::runtime_error(prefixe + why) when it is missing, not a regular file, cannot be read
// or is shorter.
std::array<char, 12> Debut(const std::string &chemin, const std::string &prefixe)
{
    // A FIFO or a device would block the read or never end: only regular files are opened.
    std::error_code erreur;
    const auto etat = std::filesystem::status(chemin, erreur);
    if (!std::filesystem::exists(etat))
        throw std::runtime_error(prefixe + "no such file");
    if (!std::filesystem::is_regular_file(etat))
        throw std::runtime_error(prefixe + "not a regular file");
    std::ifstream fichier(chemin, std::ios::binary);
    if (!fichier.is_open())
        throw std::runtime_error(prefixe + "cannot be read (" + std::strerror(errno) + ")");
    std::array<char, 12> debut{};
    if (!fichier.read(debut.data(), debut.size()))
        throw std::runtime_error(prefixe + "not a sound (shorter than a WAV or OGG file's header)");
    return debut;
}

} // namespace

FichierSon::FichierSon(const std::string &chemin, const std::string &appelant) : m_chemin(chemin)
{
    const std::string prefixe = Prefixe(appelant, chemin);
    const std::array<char, 12> debut = Debut(chemin, prefixe);
    if (std::memcmp(debut.data(), "RIFF", 4) == 0 && std::memcmp(debut.data() + 8, "WAVE", 4) == 0)
        m_wav = Wav::Charge(chemin, prefixe, Son::SECONDES_MAX);
    else if (std::memcmp(debut.data(), "OggS", 4) == 0)
        const SourceOgg verifiee(chemin, prefixe, Son::SECONDES_MAX); // opened once to be checked
    else
        throw std::runtime_error(prefixe + "not a sound (neither a WAV nor an OGG file)");
}

std::unique_ptr<Source> FichierSon::Lecture(const std::string &appelant) const
{
    if (m_wav)
        return std::make_unique<SourceWav>(m_wav);
    const std::string prefixe = Prefixe(appelant, m_chemin);
    Debut(m_chemin, prefixe);
    return std::make_unique<SourceOgg>(m_chemin, prefixe, Son::SECONDES_MAX);
}

} // namespace tamsel::interne
