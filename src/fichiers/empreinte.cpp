/*
 * Hashes a block of bytes with XXH3 and writes the result as text, through the AVX2 build where
 * the processor has it.
 */
#include "empreinte.h"

#include <cstdint>
#include <cstdio>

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
    // The processor is asked once, at the first call.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    const std::uint64_t h = avx2 ? Xxh3Avx2(octets, taille) : XXH3_64bits(octets, taille);
#else
    const std::uint64_t h = XXH3_64bits(octets, taille);
#endif
    // Sixteen digits, zero-padded, and the closing zero.
    char texte[17];
    std::snprintf(texte, sizeof texte, "%016llx", static_cast<unsigned long long>(h));
    return texte;
}

} // namespace tamsel::interne
