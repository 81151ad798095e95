#pragma once

#include <cstddef>
#include <string>

// What is done with a raw screen's bytes (510 rows of 510 pixels, red, green, blue) beside
// showing them.

// Their fingerprint: xxHash's XXH3, 64 bits, as 16 hexadecimal digits; the same bytes give
// the same fingerprint on every machine.
std::string Empreinte(const unsigned char *octets, std::size_t taille);

// Writes a raw screen as a binary PPM file; false if the file cannot be written (errno says why).
bool EcritPpm(const std::string &chemin, const unsigned char *brut);
