#pragma once
// What the drawing tests share: grids, pictures for the kit's Ecart, and the golden folder.

#include <cstddef>
#include <string>
#include <vector>

#include "ecran.h"
#include "fenetre.h"

namespace dessin_outils
{

// A grid of `hauteur` rows of `largeur` pixels of one colour.
inline tamsel::Grille Nouvelle(int largeur, int hauteur, tamsel::Pixel fond = {0, 0, 0})
{
    return tamsel::Grille(static_cast<std::size_t>(hauteur),
                          std::vector<tamsel::Pixel>(static_cast<std::size_t>(largeur), fond));
}

// The pixel in column x of row y (both inside the grid).
inline const tamsel::Pixel &Au(const tamsel::Grille &grille, long long x, long long y)
{
    return grille[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

// A 510 x 510 grid as the kit's picture, for a golden compared through Ecran::Ecart.
inline tamsel::Ecran EnEcran(const tamsel::Grille &grille)
{
    std::vector<Uint8> brut(tamsel::Fenetre::TAILLE_ECRAN_BRUT, 0);
    for (std::size_t y = 0; y < grille.size() && y < tamsel::Fenetre::HAUTEUR; ++y)
        for (std::size_t x = 0; x < grille[y].size() && x < tamsel::Fenetre::LARGEUR; ++x)
        {
            const std::size_t i = y * tamsel::Fenetre::OCTETS_PAR_LIGNE + x * 3;
            brut[i] = grille[y][x].Rouge;
            brut[i + 1] = grille[y][x].Vert;
            brut[i + 2] = grille[y][x].Bleu;
        }
    return tamsel::Ecran(brut.data());
}

// A golden picture of the source tree (TAMSEL_MAJ=1 writes it there); the pictures of a
// difference go to the working directory, the build folder.
inline std::string Golden(const std::string &nom)
{
    return std::string(TAMSEL_GOLDENS) + "/" + nom;
}

} // namespace dessin_outils
