#pragma once

#include <memory>
#include <string>

#include "son/source.h"
#include "son/wav.h"

namespace tamsel::interne
{

// A sound file checked once, from which each reading of it starts: a WAV file's samples as
// SDL read them, or an OGG Vorbis file's path (each reading decodes it from the file).
class FichierSon
{
public:
    // Checks the file: throws std::runtime_error("<appelant>: <chemin>: " + what is wrong)
    // when it is missing, not a regular file, neither a WAV nor an OGG file, or refused as
    // Wav::Charge and SourceOgg refuse one, with Son::SECONDES_MAX as the longest.
    FichierSon(const std::string &chemin, const std::string &appelant);

    // A reading from its first frame; throws as the constructor does (named for
    // `appelant`) when an OGG file can no longer be read.
    std::unique_ptr<Source> Lecture(const std::string &appelant) const;

private:
    std::string m_chemin;
    std::shared_ptr<const Wav> m_wav; // none for an OGG file
};

} // namespace tamsel::interne
