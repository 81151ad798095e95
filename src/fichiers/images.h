#pragma once

#include <string>
#include <vector>

// Pictures of three bytes a pixel (red, green, blue; rows top first) written to files a
// person can open, and golden pictures read back.
namespace tamsel::interne
{

// Writes the picture as a binary PPM file; false if the file cannot be written (errno says why).
bool EcritPpm(const std::string &chemin, const unsigned char *rgb, unsigned largeur, unsigned hauteur);

// Writes the picture as a PNG file (libpng); false with the reason in `erreur` if it cannot.
bool EcritPng(const std::string &chemin, const unsigned char *rgb, unsigned largeur, unsigned hauteur,
              std::string &erreur);

// Reads a PNG file as three bytes a pixel; false with the reason in `erreur` if it cannot.
bool LitPng(const std::string &chemin, std::vector<unsigned char> &rgb, unsigned &largeur, unsigned &hauteur,
            std::string &erreur);

} // namespace tamsel::interne
