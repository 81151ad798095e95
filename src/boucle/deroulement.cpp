/*
 * Turns the TAMSEL_* variables into one plain value and refuses settings that cannot be played.
 * Boucle's constructor runs that check before it sizes its grid or starts SDL.
 */
#include "deroulement.h"

#include <cstdlib>
#include <cstring>

namespace tamsel::interne
{

namespace
{

std::string Variable(const char *nom)
{
    // getenv gives null for an unset variable, which a std::string cannot be built from.
    const char *valeur = std::getenv(nom);
    return valeur != nullptr ? valeur : "";
}

} // namespace

Environnement LitEnvironnement()
{
    Environnement e;
    e.enregistre = Variable("TAMSEL_ENREGISTRE");
    // Exactly "1" switches it on: "true" or "01" leaves it off.
    e.enregistre_images = Variable("TAMSEL_ENREGISTRE_IMAGES") == "1";
    e.rejoue = Variable("TAMSEL_REJOUE");
    e.maj = Variable("TAMSEL_MAJ") == "1";
    e.echecs = Variable("TAMSEL_ECHECS");
    e.echelle = Variable("TAMSEL_ECHELLE");
    return e;
}

void VerifieReglages(const Reglages &reglages)
{
    // Both bounds pass; at 10, a step lasts 100 ms, the length Boucle reserves its sound buffer
    // for.
    if (reglages.cadence < 10 || reglages.cadence > 150)
        throw ReglagesRefuses("the game's rate of " + std::to_string(reglages.cadence) +
                              " frames a second cannot be paced: it is from 10 to 150");
    const auto cote = [](unsigned c) { return c >= 1 && c <= Reglages::COTE_MAX; };
    if (!cote(reglages.largeur) || !cote(reglages.hauteur))
        throw ReglagesRefuses("the game's picture of " + std::to_string(reglages.largeur) + " x " +
                              std::to_string(reglages.hauteur) + " pixels cannot be shown: each side is from 1 to " +
                              std::to_string(Reglages::COTE_MAX));
}

} // namespace tamsel::interne
