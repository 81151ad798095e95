#include "hasard.h"

#include <cstdint>
#include <utility>

namespace tamsel
{

Uint64 Hasard::Suivant()
{
    m_etat += 0x9e3779b97f4a7c15u;
    Uint64 z = m_etat;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

int Hasard::Entier(int min, int max)
{
    if (min > max)
        std::swap(min, max);
    // From 1 to 2^32 values; the draws past the last whole multiple of that many below 2^64
    // are drawn again, so that each value has as many draws as another.
    const Uint64 nombre = static_cast<Uint64>(std::int64_t{max} - std::int64_t{min}) + 1;
    const Uint64 rebut = (UINT64_MAX - nombre + 1) % nombre; // 2^64 mod nombre
    Uint64 tire = Suivant();
    while (tire < rebut)
        tire = Suivant();
    return static_cast<int>(std::int64_t{min} + static_cast<std::int64_t>(tire % nombre));
}

double Hasard::Reel()
{
    return static_cast<double>(Suivant() >> 11) * 0x1.0p-53;
}

} // namespace tamsel
