/*
 * Works out the largest whole scale a screen can hold, then settles the player's and the game's
 * wishes against it. Both steps are pure arithmetic on their arguments: the caller passes the
 * first one's result to the second as the maximum, and prints the message.
 */
#include "echelle.h"

#include <algorithm>

namespace tamsel::interne
{

unsigned Echelle::QuiTient(unsigned largeur, unsigned hauteur, const SDL_Rect &utile, int haut, int gauche, int bas,
                           int droite)
{
    const long place_x = long{utile.w} - gauche - droite;
    const long place_y = long{utile.h} - haut - bas;
    // The tighter direction wins: 320 x 240 in a 1920 x 1050 area under a 30-pixel title bar gives
    // min(6, 4) = 4. A size of 0 is divided as 1, and a frame larger than the area ends as 0.
    const long k = std::min(place_x / std::max(1L, static_cast<long>(largeur)),
                            place_y / std::max(1L, static_cast<long>(hauteur)));
    return k < 1 ? 0u : static_cast<unsigned>(k);
}

namespace
{

// A whole number of at most four digits, nothing else; false otherwise.
bool Lit(const char *texte, unsigned &valeur)
{
    valeur = 0;
    int chiffres = 0;
    for (const char *c = texte; *c != '\0'; ++c, ++chiffres)
    {
        // Refusing a fifth digit keeps the value at 9999 or less, so it cannot overflow.
        if (*c < '0' || *c > '9' || chiffres == 4)
            return false;
        valeur = valeur * 10 + static_cast<unsigned>(*c - '0');
    }
    return chiffres > 0;
}

} // namespace

unsigned Echelle::Choisit(unsigned du_jeu, const char *environnement, unsigned maximum, std::string &message)
{
    message.clear();
    unsigned voulue = du_jeu;
    unsigned lue = 0;
    if (environnement != nullptr && *environnement != '\0')
    {
        const std::string nom = "TAMSEL_ECHELLE=" + std::string(environnement);
        if (!Lit(environnement, lue))
            message = nom + " is not a scale (a whole number, 0 for the largest that fits)";
        else if (lue > maximum)
            message =
                nom + " does not fit this screen (the largest scale that fits is " + std::to_string(maximum) + ")";
        else
            voulue = lue;
        if (!message.empty())
            message += du_jeu == 0 ? "; the largest that fits is used" : "; the game's scale is used";
    }
    if (voulue == 0)
        return maximum;
    // Only the game's scale can get here, the player's having been checked above. With game 5,
    // player 6 and maximum 4, both refusals are joined in the message and 4 is used.
    if (voulue > maximum)
    {
        message += (message.empty() ? "" : "; ") + std::string("a scale of ") + std::to_string(voulue) +
                   " does not fit this screen: " + std::to_string(maximum) + " is used";
        return maximum;
    }
    return voulue;
}

} // namespace tamsel::interne
