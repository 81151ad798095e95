#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>
#include <vector>

namespace tamsel
{

// The sound of one frame step as the run mixed it, or of several end to end: frames of
// FREQUENCE_SON a second (<tamsel/son.h>), two signed 16-bit samples each, left then right.
// The kit hands one to a test at each step; a test adds them up to hear a stretch whole.
class Bande
{
public:
    // No frame.
    Bande() = default;
    // A copy of `trames` frames (2 x trames samples, left then right).
    Bande(const Sint16 *echantillons, std::size_t trames);

    std::size_t Trames() const { return m_echantillons.size() / 2; }
    // The sample of channel `canal` (0 left, 1 right) of frame `trame`; 0 outside the sound.
    Sint16 Echantillon(std::size_t trame, unsigned canal) const;
    // The samples, 2 x Trames() of them, left then right.
    const std::vector<Sint16> &Echantillons() const { return m_echantillons; }
    // Whether every sample is 0 (a sound of no frame is silent).
    bool Silence() const;
    // The other's frames after these.
    Bande &operator+=(const Bande &autre);

    // 16 hexadecimal digits computed from the samples alone (xxHash's XXH3, 64 bits, of their
    // little-endian bytes), so the same sound gives the same fingerprint on every machine.
    std::string Empreinte() const;
    // Writes the sound as a WAV file (PCM, 16 bits, two channels, 48,000 frames a second).
    // Throws std::runtime_error naming the file and why it cannot be written (a full disk in
    // those words).
    void EcritWav(const std::string &chemin) const;
    // Compares the sound with the golden one in the WAV file `golden_wav`: empty when they are
    // the same frames. Otherwise a one-line message with both lengths in frames, the first
    // frame that differs with both values (left, right), and the full path of the sound
    // obtained, written for a person into the working directory (a test's build folder; or
    // TAMSEL_ECHECS's folder) as NAME-obtenue.wav, NAME being the golden's name without .wav.
    // With TAMSEL_MAJ=1 in the environment the golden is written anew from the sound instead,
    // which is said on standard error, and the answer is empty.
    std::string Ecart(const std::string &golden_wav) const;

private:
    // The kit copies each step's frames into the one sound it hands the test, in the storage
    // that sound already has.
    friend class Essai;
    void Reprend(const Sint16 *echantillons, std::size_t trames);

    std::vector<Sint16> m_echantillons;
};

} // namespace tamsel
