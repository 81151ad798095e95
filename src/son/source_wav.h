#pragma once

#include <memory>

#include "son/source.h"
#include "son/wav.h"

namespace tamsel::interne
{

// A WAV file's frames from its samples held whole (shared with the other sources on it).
class SourceWav : public Source
{
public:
    explicit SourceWav(std::shared_ptr<const Wav> wav) : m_wav(std::move(wav)) {}

    unsigned Frequence() const override { return m_wav->Frequence(); }
    std::uint64_t Trames() const override { return m_wav->Trames(); }
    std::size_t Lit(Sint16 *stereo, std::size_t trames) override;
    void Rembobine() override { m_position = 0; }

private:
    std::shared_ptr<const Wav> m_wav;
    std::size_t m_position = 0;
};

} // namespace tamsel::interne
