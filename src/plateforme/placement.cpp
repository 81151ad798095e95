#include "placement.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "echelle.h"
#include "x11.h"

namespace tamsel::interne
{

namespace
{

// The size of the window manager's frame around the window, once it has framed it (a tenth
// of a second at most under a manager on X11); zero without a frame.
void Bordures(SDL_Window *fenetre, int &haut, int &gauche, int &bas, int &droite)
{
    const bool gere = x11::Gere(fenetre);
    for (int essai = 0;; ++essai)
    {
        SDL_PumpEvents();
        haut = gauche = bas = droite = 0;
        SDL_GetWindowBordersSize(fenetre, &haut, &gauche, &bas, &droite);
        if (!gere || haut > 0 || gauche > 0 || essai == 20)
            return;
        SDL_Delay(5);
    }
}

} // namespace

SDL_Window *CreeFenetre(const char *titre, int largeur, int hauteur, Uint32 drapeaux)
{
    // The map a manager may drop is X11's: elsewhere SDL shows the window as it makes it.
    const char *pilote = SDL_GetCurrentVideoDriver();
    if (pilote == nullptr || std::strcmp(pilote, "x11") != 0)
        return SDL_CreateWindow(titre, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, largeur, hauteur,
                                drapeaux | SDL_WINDOW_SHOWN);
    SDL_Window *fenetre = SDL_CreateWindow(titre, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, largeur, hauteur,
                                           drapeaux | SDL_WINDOW_HIDDEN);
    if (fenetre != nullptr && !x11::Montre(fenetre))
    {
        std::fputs("the window manager has not shown the window in 10 s; going on, it shows once the manager maps it\n",
                   stderr);
        return fenetre; // SDL would wait for the map for ever
    }
    if (fenetre != nullptr)
        SDL_ShowWindow(fenetre); // the window is mapped already: SDL only takes note
    return fenetre;
}

unsigned Agrandit(SDL_Window *fenetre, unsigned largeur, unsigned hauteur, unsigned echelle,
                  const std::string &echelle_joueur)
{
    const int affichage = SDL_GetWindowDisplayIndex(fenetre);
    SDL_Rect utile{};
    unsigned maximum = 1;
    long long place_x = 0, place_y = 0; // what the usable area leaves the window inside its frame
    const bool connue = affichage >= 0 && SDL_GetDisplayUsableBounds(affichage, &utile) == 0;
    if (connue)
    {
        int haut = 0, gauche = 0, bas = 0, droite = 0;
        Bordures(fenetre, haut, gauche, bas, droite);
        maximum = Echelle::QuiTient(largeur, hauteur, utile, haut, gauche, bas, droite);
        place_x = static_cast<long long>(utile.w) - gauche - droite;
        place_y = static_cast<long long>(utile.h) - haut - bas;
    }
    if (maximum == 0)
    {
        // Not even scale 1 fits: the window as large as the area holds, the picture shrunk in it.
        const double reduction = std::min(static_cast<double>(std::max(place_x, 1LL)) / largeur,
                                          static_cast<double>(std::max(place_y, 1LL)) / hauteur);
        const int l = std::max(1, static_cast<int>(largeur * reduction));
        const int h = std::max(1, static_cast<int>(hauteur * reduction));
        std::fprintf(stderr, "the game's picture of %u x %u pixels does not fit this screen: shown shrunk to %d x %d\n",
                     largeur, hauteur, l, h);
        SDL_SetWindowSize(fenetre, l, h);
        const auto centre = static_cast<int>(SDL_WINDOWPOS_CENTERED_MASK | static_cast<unsigned>(affichage));
        SDL_SetWindowPosition(fenetre, centre, centre);
        return 1;
    }
    std::string message;
    const unsigned k =
        Echelle::Choisit(echelle, echelle_joueur.empty() ? nullptr : echelle_joueur.c_str(), maximum, message);
    if (!message.empty())
        std::fprintf(stderr, "%s\n", message.c_str());
    if (k > 1)
    {
        SDL_SetWindowSize(fenetre, static_cast<int>(largeur * k), static_cast<int>(hauteur * k));
        const auto centre = static_cast<int>(SDL_WINDOWPOS_CENTERED_MASK | static_cast<unsigned>(affichage));
        SDL_SetWindowPosition(fenetre, centre, centre);
    }
    return k;
}

void PlaceFenetre(SDL_Window *fenetre)
{
    const int affichage = SDL_GetWindowDisplayIndex(fenetre);
    SDL_Rect ecran, utile;
    if (affichage < 0 || SDL_GetDisplayBounds(affichage, &ecran) != 0 ||
        SDL_GetDisplayUsableBounds(affichage, &utile) != 0)
        return;
    // The window manager tells the frame's size a moment after the window is shown.
    SDL_PumpEvents();
    int haut = 0, gauche = 0, bas = 0, droite = 0;
    SDL_GetWindowBordersSize(fenetre, &haut, &gauche, &bas, &droite);
    int x = 0, y = 0, largeur = 0, hauteur = 0;
    SDL_GetWindowPosition(fenetre, &x, &y);
    SDL_GetWindowSize(fenetre, &largeur, &hauteur);
    const bool tient = x - gauche >= utile.x && x + largeur + droite <= utile.x + utile.w && y - haut >= utile.y &&
                       y + hauteur + bas <= utile.y + utile.h;
    if (!tient)
        SDL_SetWindowPosition(fenetre, ecran.x + (ecran.w - largeur) / 2, utile.y + haut);
}

} // namespace tamsel::interne
