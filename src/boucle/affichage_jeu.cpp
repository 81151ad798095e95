#include "affichage_jeu.h"

#include <algorithm>

#include "plateforme/image_ecran.h"
#include "plateforme/placement.h"
#include "plateforme/processus.h"

namespace tamsel::interne
{

// A picture the raw screen does not fit has a buffer of its own (the caller checked the size),
// zeroed when made: the raw screen is then never touched, and its pages never become resident.
AffichageJeu::AffichageJeu(const Reglages &reglages, Uint8 *ecran_brut)
    : m_largeur(reglages.largeur), m_hauteur(reglages.hauteur), m_redimensionnable(reglages.redimensionnable),
      m_brut(ecran_brut)
{
    if (m_brut == nullptr)
    {
        m_image_brute.assign(TailleBrut(), 0);
        m_brut = m_image_brute.data();
    }
    m_cadrage.largeur = static_cast<int>(m_largeur);
    m_cadrage.hauteur = static_cast<int>(m_hauteur);
}

Uint32 AffichageJeu::Drapeaux() const
{
    Uint32 drapeaux = SDL_WINDOW_ALLOW_HIGHDPI;
    if (m_redimensionnable)
        drapeaux |= SDL_WINDOW_RESIZABLE;
    return drapeaux;
}

// A headless driver has no screen for the window to fit.
void AffichageJeu::Agrandit(SDL_Window *fenetre, unsigned echelle, const std::string &echelle_joueur) const
{
    if (!SansAffichage(SDL_GetCurrentVideoDriver()))
        interne::Agrandit(fenetre, m_largeur, m_hauteur, echelle, echelle_joueur);
}

void AffichageJeu::Dessine(SDL_Renderer *renderer)
{
    // The frames' textures are scaled to the nearest pixel.
    if (renderer != nullptr)
        SDL_SetHintWithPriority(SDL_HINT_RENDER_SCALE_QUALITY, "nearest", SDL_HINT_OVERRIDE);
    m_sur_surface = DessineLaSurface(renderer);
}

SDL_Rect AffichageJeu::Place(SDL_Window *fenetre, SDL_Renderer *renderer)
{
    const int li = static_cast<int>(m_largeur), hi = static_cast<int>(m_hauteur);
    int l = 0, h = 0, fl = 0, fh = 0;
    if (renderer == nullptr || SDL_GetRendererOutputSize(renderer, &l, &h) != 0)
        return SDL_Rect{0, 0, li, hi};
    // Where the picture goes straight into the window's surface, the surface's own size: under
    // SDL 3's layer the software renderer, which then draws nothing, kept its former size once
    // the window was resized.
    SDL_Surface *surface = m_sur_surface ? SDL_GetWindowSurface(fenetre) : nullptr;
    if (surface != nullptr)
    {
        l = surface->w;
        h = surface->h;
    }
    if (l <= 0 || h <= 0)
        return SDL_Rect{0, 0, li, hi};
    SDL_GetWindowSize(fenetre, &fl, &fh);
    const int k = std::max(1, std::min(l / li, h / hi));
    float reduction = 1;
    int largeur = k * li, hauteur = k * hi;
    if (l < li || h < hi)
    {
        reduction =
            std::min(static_cast<float>(l) / static_cast<float>(li), static_cast<float>(h) / static_cast<float>(hi));
        largeur = std::max(1, static_cast<int>(static_cast<float>(li) * reduction));
        hauteur = std::max(1, static_cast<int>(static_cast<float>(hi) * reduction));
    }
    m_cadrage = Cadrage{(l - largeur) / 2,
                        (h - hauteur) / 2,
                        k,
                        fl > 0 ? static_cast<float>(l) / static_cast<float>(fl) : 1.f,
                        fh > 0 ? static_cast<float>(h) / static_cast<float>(fh) : 1.f,
                        reduction,
                        li,
                        hi};
    if (m_remises > 0)
    {
        --m_remises;
        int x = 0, y = 0;
        SDL_GetWindowPosition(fenetre, &x, &y);
        if (x != m_place.x || y != m_place.y)
            SDL_SetWindowPosition(fenetre, m_place.x, m_place.y);
    }
    return SDL_Rect{m_cadrage.x, m_cadrage.y, largeur, hauteur};
}

// Where the picture is shown shrunk, the renderer shrinks it: it is copied.
bool AffichageJeu::ACopier(SDL_Window *fenetre, const SDL_Rect &place)
{
    const bool pose = m_dessine && m_sur_surface && m_cadrage.reduction == 1 &&
                      PoseSurface(fenetre, m_brut, static_cast<int>(m_largeur), static_cast<int>(m_hauteur), place.x,
                                  place.y, m_cadrage.echelle);
    return m_dessine && !pose;
}

bool AffichageJeu::Charge(SDL_Window *fenetre, SDL_Renderer *renderer)
{
    if (ChargeImage(m_texture, m_brut))
        return true;
    SDL_DestroyTexture(m_texture);
    m_texture = TextureImage(renderer, fenetre, static_cast<int>(m_largeur), static_cast<int>(m_hauteur));
    return ChargeImage(m_texture, m_brut);
}

void AffichageJeu::NoircitAutour(SDL_Renderer *renderer, const SDL_Rect &place)
{
    int sortie_l = 0, sortie_h = 0;
    if (SDL_GetRendererOutputSize(renderer, &sortie_l, &sortie_h) == 0 && (place.w < sortie_l || place.h < sortie_h))
        SDL_RenderClear(renderer);
}

void AffichageJeu::Libere()
{
    SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
}

void AffichageJeu::Remets(SDL_Point place, int fois)
{
    m_place = place;
    m_remises = fois;
}

} // namespace tamsel::interne
