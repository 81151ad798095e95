#pragma once

// PNG files written byte by byte: any size fits in 65 bytes, for the readers' bounds; and
// files with exactly the chunks a test wants, which no encoder chooses for it.

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A chunk of a PNG file: its type ("gAMA") and its data.
using MorceauPng = std::pair<std::string, std::string>;

// A PNG file's bytes: its signature, a header declaring the size, bit depth and colour type
// given (0 grey, 2 RGB, 6 RGBA), the chunks `morceaux` in that order, its rows `brut` (each
// its filter byte then its samples, 16-bit ones high byte first) compressed as its data, and
// its end.
inline std::string PngFait(std::uint32_t largeur, std::uint32_t hauteur, char profondeur, char type_couleur,
                           const std::string &brut, const std::vector<MorceauPng> &morceaux = {})
{
    std::string octets("\x89PNG\r\n\x1a\n", 8);
    const auto mot = [](std::string &s, std::uint32_t v) {
        for (int decalage = 24; decalage >= 0; decalage -= 8)
            s += static_cast<char>((v >> decalage) & 0xffu);
    };
    const auto morceau = [&](const std::string &type, const std::string &donnees) {
        mot(octets, static_cast<std::uint32_t>(donnees.size()));
        const std::string corps = type + donnees;
        octets += corps;
        mot(octets, static_cast<std::uint32_t>(
                        crc32(0, reinterpret_cast<const Bytef *>(corps.data()), static_cast<uInt>(corps.size()))));
    };
    std::string entete;
    mot(entete, largeur);
    mot(entete, hauteur);
    entete += profondeur;
    entete += type_couleur;
    entete += std::string("\x00\x00\x00", 3); // deflate, no filter method, not interlaced
    morceau("IHDR", entete);
    for (const MorceauPng &m : morceaux)
        morceau(m.first, m.second);
    std::vector<Bytef> flux(compressBound(static_cast<uLong>(brut.size())));
    uLongf taille = static_cast<uLongf>(flux.size());
    EXPECT_EQ(
        compress(flux.data(), &taille, reinterpret_cast<const Bytef *>(brut.data()), static_cast<uLong>(brut.size())),
        Z_OK);
    morceau("IDAT", std::string(reinterpret_cast<const char *>(flux.data()), taille));
    morceau("IEND", "");
    return octets;
}

// A PNG file declaring the size given, 8 bits a channel of the colour type given, with the
// zlib stream of no bytes as its data.
inline std::string PngDeclarant(std::uint32_t largeur, std::uint32_t hauteur, char type_couleur)
{
    return PngFait(largeur, hauteur, '\x08', type_couleur, "");
}
