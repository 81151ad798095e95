#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace tamsel::interne
{

// The low 16 bits of a two's-complement sample, as the signed sample they are.
inline Sint16 Signe16(std::uint32_t bits)
{
    const auto v = static_cast<std::int32_t>(bits & 0xFFFF);
    return static_cast<Sint16>(v >= 0x8000 ? v - 0x10000 : v);
}

// A sound file's frames as they are read, before their rate is converted: each two 16-bit
// samples (the file's first two channels, a mono one in both), at the file's own rate.
class Source
{
public:
    virtual ~Source() = default;

    // Frames a second.
    virtual unsigned Frequence() const = 0;
    // How many frames the file declares.
    virtual std::uint64_t Trames() const = 0;
    // Writes the next frames, at most `trames`, into `stereo` (2 samples each) and answers
    // how many; fewer only at the end, or where the file turns out unreadable.
    virtual std::size_t Lit(Sint16 *stereo, std::size_t trames) = 0;
    // Back to the first frame.
    virtual void Rembobine() = 0;
};

} // namespace tamsel::interne
