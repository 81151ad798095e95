#include "brut.h"

#include <cstdint>
#include <cstdio>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "fenetre.h"

std::string Empreinte(const unsigned char *octets, std::size_t taille)
{
    const std::uint64_t h = XXH3_64bits(octets, taille);
    char texte[17];
    std::snprintf(texte, sizeof texte, "%016llx", static_cast<unsigned long long>(h));
    return texte;
}

bool EcritPpm(const std::string &chemin, const unsigned char *brut)
{
    std::FILE *f = std::fopen(chemin.c_str(), "wb");
    if (f == nullptr)
        return false;
    std::fprintf(f, "P6\n%u %u\n255\n", static_cast<unsigned>(Fenetre::LARGEUR),
                 static_cast<unsigned>(Fenetre::HAUTEUR));
    const bool ecrit = std::fwrite(brut, 1, Fenetre::TAILLE_ECRAN_BRUT, f) == Fenetre::TAILLE_ECRAN_BRUT;
    return std::fclose(f) == 0 && ecrit;
}
