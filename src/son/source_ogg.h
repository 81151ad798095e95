#pragma once

#include <vorbis/vorbisfile.h>

#include <string>
#include <vector>

#include "son/source.h"

namespace tamsel::interne
{

// An OGG Vorbis file's frames, decoded from the file as they are read (libvorbisfile):
// what it holds at a time is its decoder's state and one buffer of a few thousand frames.
class SourceOgg : public Source
{
public:
    // Opens the file; throws std::runtime_error(prefixe + what is wrong) when it is not an
    // OGG Vorbis sound, truncated (its last page is not a whole end-of-stream page ending
    // the file), of links of different rates or channels, or longer than `secondes_max`
    // seconds (from its last page's position, before anything is decoded).
    SourceOgg(const std::string &chemin, const std::string &prefixe, unsigned secondes_max);
    ~SourceOgg() override;
    SourceOgg(const SourceOgg &) = delete;
    SourceOgg &operator=(const SourceOgg &) = delete;

    unsigned Frequence() const override { return m_frequence; }
    std::uint64_t Trames() const override { return m_trames; }
    std::size_t Lit(Sint16 *stereo, std::size_t trames) override;
    void Rembobine() override;

private:
    OggVorbis_File m_vorbis{};
    unsigned m_frequence = 0;
    unsigned m_canaux = 0;
    std::uint64_t m_trames = 0;
    std::vector<char> m_octets; // one read of every channel, 16-bit little-endian
};

} // namespace tamsel::interne
