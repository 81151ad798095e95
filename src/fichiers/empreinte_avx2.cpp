// xxHash's XXH3 built with its AVX2 code path (this file alone is compiled for AVX2): three
// times as fast over a raw screen on machines that have it. empreinte.cpp picks it at run time.

#include <cstddef>
#include <cstdint>

#define XXH_INLINE_ALL
#define XXH_VECTOR XXH_AVX2
#include <xxhash.h>

namespace tamsel::interne
{

std::uint64_t Xxh3Avx2(const void *octets, std::size_t taille)
{
    return XXH3_64bits(octets, taille);
}

} // namespace tamsel::interne
