#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>
#include <vector>

#include "cadrage.h"
#include "reglages.h"

namespace tamsel::interne
{

// What a game's window does beside the program's: its picture at the game's size, packed and
// shown at the largest whole scale the window holds (the window made at the scale asked for,
// resizable where the settings say so), straight into the window's surface on SDL's software
// renderer or through one texture kept for it on the others, and put back where it was after
// fullscreen. The window and its renderer are its Fenetre's, handed to each call: they are gone
// once SDL has shut down.
class AffichageJeu
{
public:
    // The picture at the settings' size: packed into `ecran_brut` (the window's raw screen,
    // which its Fenetre zeroes) where it is given, for a picture of the raw screen's size; into
    // a buffer of its own, zeroed, where it is null.
    AffichageJeu(const Reglages &reglages, Uint8 *ecran_brut);

    AffichageJeu(const AffichageJeu &) = delete;
    AffichageJeu &operator=(const AffichageJeu &) = delete;

    // The flags its SDL window is made with: drawn at the display's own pixels where the system
    // scales windows, resizable by the player where the settings say so.
    Uint32 Drapeaux() const;
    // Sizes the new window at the picture's whole scale (`echelle`, 0 for the largest that fits,
    // or the player's `echelle_joueur`; placement's Agrandit), centred; at the picture's own
    // size on a headless driver.
    void Agrandit(SDL_Window *fenetre, unsigned echelle, const std::string &echelle_joueur) const;
    // Readies the frames for this renderer (null where none was made): each grid pixel a sharp
    // block, and the picture packed straight into the window's surface where SDL's software
    // renderer draws.
    void Dessine(SDL_Renderer *renderer);
    // Draws nothing from now on (a window nobody sees): the picture is still packed and placed.
    void Invisible() { m_dessine = false; }

    // The picture, which its Fenetre packs: its rows top first, three bytes a pixel.
    Uint8 *Brut() const { return m_brut; }
    std::size_t TailleBrut() const { return std::size_t{m_largeur} * m_hauteur * 3; }
    Uint32 Largeur() const { return m_largeur; }
    Uint32 Hauteur() const { return m_hauteur; }

    // Where this frame's picture goes on the renderer's output: the largest whole scale it
    // holds, centred; shrunk to fit, its proportions kept, where not even scale 1 fits; at its
    // own size where the output has none. Noted as CadrageImage(). Puts the window back where
    // Remets() said, should it have moved.
    SDL_Rect Place(SDL_Window *fenetre, SDL_Renderer *renderer);
    const Cadrage &CadrageImage() const { return m_cadrage; }
    // Packs the picture straight into the window's surface at that place where it goes there
    // (SDL's software renderer, the picture not shrunk) and puts the surface. True where it is
    // to be copied from its texture instead; false too where nothing is drawn (Invisible()).
    bool ACopier(SDL_Window *fenetre, const SDL_Rect &place);
    // Packs the picture into the texture kept for it, made at the first frame and made anew
    // where it can no longer be written (its renderer's device lost). False, with SDL's error,
    // where even the new one cannot be written.
    bool Charge(SDL_Window *fenetre, SDL_Renderer *renderer);
    SDL_Texture *Texture() const { return m_texture; }
    // Blackens what the place leaves uncovered of the renderer's output (fullscreen).
    static void NoircitAutour(SDL_Renderer *renderer, const SDL_Rect &place);
    // Destroys the texture, before its renderer goes.
    void Libere();

    // At each of the next `fois` places, puts the window back at `place` should it have moved
    // (none: 0).
    void Remets(SDL_Point place, int fois);

private:
    Uint32 m_largeur;
    Uint32 m_hauteur;
    bool m_redimensionnable;
    // The picture as packed and shown: the raw screen, or for another size than 510 x 510 a
    // buffer of its own of as many rows of as many pixels, three bytes each.
    std::vector<Uint8> m_image_brute;
    Uint8 *m_brut;
    SDL_Texture *m_texture = nullptr; // the picture as the renderer holds it, from frame to frame
    bool m_sur_surface = false;       // the picture packed straight into the window's surface
    bool m_dessine = true;            // SDL draws each frame; not on a window nobody sees
    Cadrage m_cadrage;
    SDL_Point m_place{0, 0}; // where the window goes back to
    int m_remises = 0;       // places left at which it is put back there if moved
};

} // namespace tamsel::interne
