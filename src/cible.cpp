/*
 * Measures a target through its image when it has one, otherwise through its grid.
 */
#include "cible.h"

#include <climits>
#include <cstddef>

namespace tamsel
{

int Cible::Hauteur() const
{
    if (m_image != nullptr)
        return m_image->Hauteur();
    return m_grille->size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(m_grille->size());
}

int Cible::Largeur(int y) const
{
    // Comes before the indexing below, which checks no bounds; an image's missing rows give 0 too.
    if (y < 0 || y >= Hauteur())
        return 0;
    if (m_image != nullptr)
        return m_image->Largeur();
    const std::size_t n = (*m_grille)[static_cast<std::size_t>(y)].size();
    return n > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}

} // namespace tamsel
