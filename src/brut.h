#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What is done with a raw screen's bytes (510 rows of 510 pixels, red, green, blue) beside
// showing them.

// Their fingerprint: xxHash's XXH3, 64 bits, as 16 hexadecimal digits; the same bytes give
// the same fingerprint on every machine.
std::string Empreinte(const unsigned char *octets, std::size_t taille);

// Writes a raw screen as a binary PPM file; false if the file cannot be written (errno says why).
bool EcritPpm(const std::string &chemin, const unsigned char *brut);

// Writes a picture of three bytes a pixel, rows top first, as a PNG file (libpng); false with
// the reason in `erreur` if it cannot.
bool EcritPng(const std::string &chemin, const unsigned char *rgb, unsigned largeur, unsigned hauteur,
              std::string &erreur);
// Reads a PNG file as three bytes a pixel; false with the reason in `erreur` if it cannot.
bool LitPng(const std::string &chemin, std::vector<unsigned char> &rgb, unsigned &largeur, unsigned &hauteur,
            std::string &erreur);
