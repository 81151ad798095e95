#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tamsel::interne
{

// Writes `trames` frames in the sound's format (48,000 a second, two 16-bit samples each) as a
// WAV file (PCM, little-endian); false with the reason in `erreur` if it cannot, as EcritPng
// says it (a full disk in those words), a file left half written removed.
bool EcritWav(const std::string &chemin, const Sint16 *echantillons, std::size_t trames, std::string &erreur);

// A WAV file's samples as SDL_LoadWAV_RW reads them (in one of SDL's sample formats, its
// channels interleaved), held whole and unconverted.
class Wav
{
public:
    // Reads the file; throws std::runtime_error(prefixe + what is wrong) when it is
    // truncated (a chunk, its data chunk above all, declaring more than the file holds),
    // declares more than `secondes_max` seconds or is not a sound SDL reads. Its chunks'
    // headers are checked first: nothing is allocated for its samples before.
    static std::shared_ptr<const Wav> Charge(const std::string &chemin, const std::string &prefixe,
                                             unsigned secondes_max);
    ~Wav();
    Wav(const Wav &) = delete;
    Wav &operator=(const Wav &) = delete;

    unsigned Frequence() const { return static_cast<unsigned>(m_spec.freq); }
    std::uint64_t Trames() const { return m_trames; }
    // The sample of channel `canal` of frame `trame` (both within the file's), taken to
    // 16 bits as Son::Charge says.
    Sint16 Echantillon(std::size_t trame, unsigned canal) const;
    unsigned Canaux() const { return m_spec.channels; }

private:
    Wav() = default;

    SDL_AudioSpec m_spec{};
    Uint8 *m_octets = nullptr;
    Uint32 m_longueur = 0;
    std::uint64_t m_trames = 0;
    std::size_t m_octets_echantillon = 0;
};

} // namespace tamsel::interne
