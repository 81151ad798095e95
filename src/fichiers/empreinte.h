#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>

namespace tamsel::interne
{

// The fingerprint of a picture's bytes: xxHash's XXH3, 64 bits, as 16 hexadecimal digits;
// the same bytes give the same fingerprint on every machine.
std::string Empreinte(const unsigned char *octets, std::size_t taille);

// The fingerprint of `trames` frames of sound (two 16-bit samples each): the XXH3 of the
// samples' little-endian bytes, as Empreinte gives it; "" for silence (every sample 0, or none).
std::string EmpreinteSon(const Sint16 *echantillons, std::size_t trames);

} // namespace tamsel::interne
