#pragma once

// PNG files written byte by byte, for the readers' bounds: any size fits in 65 bytes.

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <string>

// A PNG file's bytes: its signature, a header declaring the size given (8 bits a channel, of
// the colour type given: 2 RGB, 6 RGBA), the zlib stream of no bytes as its data, and its end.
inline std::string PngDeclarant(std::uint32_t largeur, std::uint32_t hauteur, char type_couleur)
{
    std::string octets("\x89PNG\r\n\x1a\n", 8);
    const auto mot = [](std::string &s, std::uint32_t v) {
        for (int decalage = 24; decalage >= 0; decalage -= 8)
            s += static_cast<char>((v >> decalage) & 0xffu);
    };
    const auto morceau = [&](const char *type, const std::string &donnees) {
        mot(octets, static_cast<std::uint32_t>(donnees.size()));
        const std::string corps = type + donnees;
        octets += corps;
        mot(octets, static_cast<std::uint32_t>(
                        crc32(0, reinterpret_cast<const Bytef *>(corps.data()), static_cast<uInt>(corps.size()))));
    };
    std::string entete;
    mot(entete, largeur);
    mot(entete, hauteur);
    entete += '\x08';
    entete += type_couleur;
    entete += std::string("\x00\x00\x00", 3); // deflate, no filter method, not interlaced
    morceau("IHDR", entete);
    const Bytef rien = 0;
    Bytef flux[16];
    uLongf taille = sizeof flux;
    EXPECT_EQ(compress(flux, &taille, &rien, 0), Z_OK);
    morceau("IDAT", std::string(reinterpret_cast<const char *>(flux), taille));
    morceau("IEND", "");
    return octets;
}
