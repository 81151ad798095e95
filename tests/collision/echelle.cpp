/*
 * Fixed, recognisable answers for Echelle::Choisit and Empreinte, which use no input but the size.
 */
#include "noms.h"

unsigned Echelle::Choisit(unsigned, const char *, unsigned, std::string &message)
{
    message = "the game's own";
    return 77;
}

std::string Empreinte(const unsigned char *, std::size_t taille)
{
    return "the game's own, " + std::to_string(taille) + " bytes";
}
