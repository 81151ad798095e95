#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "son/source.h"

namespace tamsel::interne
{

// A source's frames taken to 48,000 a second as they are asked for, by linear
// interpolation in whole numbers (as Son::Charge says), through a buffer of a few thousand
// of its frames: the same frames whether asked for at once or a few at a time.
class Conversion
{
public:
    explicit Conversion(std::unique_ptr<Source> source);

    // How many frames the whole source gives: round(n x 48000 / rate).
    std::uint64_t Trames() const { return m_trames; }
    // Writes the next frames, at most `trames`, into `sortie` (2 samples each) and answers
    // how many: fewer only at the end, or earlier where the source's file turned out shorter
    // than it declared.
    std::size_t Produit(Sint16 *sortie, std::size_t trames);
    // Whether every frame has been produced.
    bool Finie() const { return m_suivante == m_trames; }
    // Back to the first frame.
    void Rembobine();

private:
    // Brings the source's frame k, and the one after it where there is one, into the
    // buffer; false when the source ended before it.
    bool Amene(std::uint64_t k);

    std::unique_ptr<Source> m_source;
    std::uint64_t m_trames;
    std::uint64_t m_suivante = 0; // the next frame produced
    std::vector<Sint16> m_tampon; // the source's frames from m_debut, m_compte of them
    std::uint64_t m_debut = 0;
    std::size_t m_compte = 0;
    bool m_fin = false; // the source has given its last frame
};

} // namespace tamsel::interne
