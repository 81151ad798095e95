#pragma once

#include <SDL.h>

// Functions reached at run time in a library SDL has loaded, each library's listed in a table
// of its own (x11_symboles.h, wayland_symboles.h), so that the shell links none of them.
namespace tamsel::interne
{

// The function `nom` of the library (null where the library is, or lacks it); `complete` made
// false where it is null.
template <typename Fonction> Fonction Cherche(void *bibliotheque, const char *nom, bool &complete)
{
    void *trouvee = bibliotheque == nullptr ? nullptr : SDL_LoadFunction(bibliotheque, nom);
    complete = complete && trouvee != nullptr;
    return reinterpret_cast<Fonction>(trouvee);
}

} // namespace tamsel::interne
