#pragma once

#include <cstddef>
#include <string>

namespace tamsel::interne
{

// The fingerprint of a picture's bytes: xxHash's XXH3, 64 bits, as 16 hexadecimal digits;
// the same bytes give the same fingerprint on every machine.
std::string Empreinte(const unsigned char *octets, std::size_t taille);

} // namespace tamsel::interne
