/*
 * Hashes raw bytes with XXH3 into text of fixed width, and sound by the same path once its samples
 * lie in little-endian order.
 */
#include "empreinte.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace tamsel::interne
{

#if defined(TAMSEL_XXH3_AVX2)
std::uint64_t Xxh3Avx2(const void *octets, std::size_t taille);
#endif

std::string Empreinte(const unsigned char *octets, std::size_t taille)
{
#if defined(TAMSEL_XXH3_AVX2)
    // Asked of the processor once, at the first call, and kept.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    const std::uint64_t h = avx2 ? Xxh3Avx2(octets, taille) : XXH3_64bits(octets, taille);
#else
    const std::uint64_t h = XXH3_64bits(octets, taille);
#endif
    // Sixteen digits and the closing zero: 0x1f is padded to 000000000000001f.
    char texte[17];
    std::snprintf(texte, sizeof texte, "%016llx", static_cast<unsigned long long>(h));
    return texte;
}

std::string EmpreinteSon(const Sint16 *echantillons, std::size_t trames)
{
    if (std::all_of(echantillons, echantillons + 2 * trames, [](Sint16 e) { return e == 0; }))
        return "";
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN)
        return Empreinte(reinterpret_cast<const unsigned char *>(echantillons), 4 * trames);
    std::vector<unsigned char> octets(4 * trames);
    for (std::size_t i = 0; i < 2 * trames; ++i)
    {
        // Made unsigned before the shift, then stored low byte first: 0x1234 gives 34 12.
        const auto e = static_cast<Uint16>(echantillons[i]);
        octets[2 * i] = static_cast<unsigned char>(e);
        octets[2 * i + 1] = static_cast<unsigned char>(e >> 8);
    }
    return Empreinte(octets.data(), octets.size());
}

} // namespace tamsel::interne
