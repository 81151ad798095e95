// Writes the program's icon as a PNG file of the given size, for the desktop's icon theme.
// The PNG is written by hand (its image data in stored, uncompressed deflate blocks), so
// the build needs no image library.
// Usage: tamsel_icone_png SIZE FILE

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "plateforme/icone.h"

namespace
{

std::uint32_t Crc32(const std::vector<std::uint8_t> &octets)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t o : octets)
    {
        crc ^= o;
        for (int i = 0; i < 8; ++i)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Grand32(std::vector<std::uint8_t> &v, std::uint32_t n)
{
    for (int decalage = 24; decalage >= 0; decalage -= 8)
        v.push_back(static_cast<std::uint8_t>(n >> decalage));
}

void Morceau(std::ofstream &f, const char *type, const std::vector<std::uint8_t> &donnees)
{
    std::vector<std::uint8_t> corps(type, type + 4);
    corps.insert(corps.end(), donnees.begin(), donnees.end());
    std::vector<std::uint8_t> sortie;
    Grand32(sortie, static_cast<std::uint32_t>(donnees.size()));
    sortie.insert(sortie.end(), corps.begin(), corps.end());
    Grand32(sortie, Crc32(corps));
    f.write(reinterpret_cast<const char *>(sortie.data()), static_cast<std::streamsize>(sortie.size()));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    const int taille = std::atoi(argv[1]);
    if (taille <= 0)
        return 2;
    const std::vector<Uint8> rgba = tamsel::interne::Icone::Rgba(taille);

    // Each row behind a filter byte (0: none).
    std::vector<std::uint8_t> brut;
    const std::size_t ligne = static_cast<std::size_t>(taille) * 4;
    for (std::size_t y = 0; y < static_cast<std::size_t>(taille); ++y)
    {
        brut.push_back(0);
        brut.insert(brut.end(), rgba.begin() + static_cast<std::ptrdiff_t>(y * ligne),
                    rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * ligne));
    }
    // zlib stream: header, stored blocks of at most 65,535 bytes, Adler-32 of the data.
    std::vector<std::uint8_t> zlib{0x78, 0x01};
    for (std::size_t debut = 0; debut < brut.size(); debut += 65535)
    {
        const std::size_t n = std::min<std::size_t>(65535, brut.size() - debut);
        zlib.push_back(debut + n == brut.size() ? 1 : 0);
        zlib.push_back(static_cast<std::uint8_t>(n));
        zlib.push_back(static_cast<std::uint8_t>(n >> 8));
        zlib.push_back(static_cast<std::uint8_t>(~n));
        zlib.push_back(static_cast<std::uint8_t>(~n >> 8));
        zlib.insert(zlib.end(), brut.begin() + static_cast<std::ptrdiff_t>(debut),
                    brut.begin() + static_cast<std::ptrdiff_t>(debut + n));
    }
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t o : brut)
    {
        a = (a + o) % 65521;
        b = (b + a) % 65521;
    }
    Grand32(zlib, b << 16 | a);

    std::vector<std::uint8_t> entete;
    Grand32(entete, static_cast<std::uint32_t>(taille));
    Grand32(entete, static_cast<std::uint32_t>(taille));
    entete.insert(entete.end(), {8, 6, 0, 0, 0}); // 8 bits a channel, RGBA, no interlace

    std::ofstream f(argv[2], std::ios::binary);
    const char signature[] = "\x89PNG\r\n\x1a\n";
    f.write(signature, 8);
    Morceau(f, "IHDR", entete);
    Morceau(f, "IDAT", zlib);
    Morceau(f, "IEND", {});
    return f.good() ? 0 : 1;
}
