#include "image_ecran.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace tamsel::interne
{

namespace
{

// Where red, green and blue go in a pixel of four bytes, and the bits set in every pixel so that
// it is opaque (its alpha or unused byte).
struct Format
{
    int rouge = 0, vert = 0, bleu = 0;
    Uint32 opaque = 0;
};

// The format's layout; false for a format of another kind (not four bytes of eight-bit colours).
bool FormatDe(Uint32 format, Format &f)
{
    int bits = 0;
    Uint32 r = 0, v = 0, b = 0, a = 0;
    if (SDL_ISPIXELFORMAT_FOURCC(format) || SDL_BYTESPERPIXEL(format) != 4 ||
        SDL_PixelFormatEnumToMasks(format, &bits, &r, &v, &b, &a) == SDL_FALSE)
        return false;
    const auto decalage = [](Uint32 masque, int &d) {
        d = 0;
        while (d < 24 && (masque & (1u << d)) == 0)
            ++d;
        return masque >> d == 0xFFu;
    };
    f.opaque = ~(r | v | b);
    return decalage(r, f.rouge) && decalage(v, f.vert) && decalage(b, f.bleu);
}

// One row of the picture as pixels of that format, each `echelle` times over. Red, green and blue
// at 16, 8 and 0 at scale 1, the commonest by far (the X server's pixels, the GL renderers' first
// format), has a loop with constant shifts, which the compiler unrolls.
void Rangee(const Uint8 *s, int largeur, Uint32 *t, int echelle, const Format &f)
{
    if (echelle == 1 && f.rouge == 16 && f.vert == 8 && f.bleu == 0)
        for (int x = 0; x < largeur; ++x, s += 3)
            t[x] = Uint32{s[0]} << 16 | Uint32{s[1]} << 8 | Uint32{s[2]} | f.opaque;
    else if (echelle == 1)
        for (int x = 0; x < largeur; ++x, s += 3)
            t[x] = Uint32{s[0]} << f.rouge | Uint32{s[1]} << f.vert | Uint32{s[2]} << f.bleu | f.opaque;
    else
        for (int x = 0; x < largeur; ++x, s += 3)
            std::fill_n(t + static_cast<std::ptrdiff_t>(x) * echelle, echelle,
                        Uint32{s[0]} << f.rouge | Uint32{s[1]} << f.vert | Uint32{s[2]} << f.bleu | f.opaque);
}

Uint8 *Ligne(void *pixels, int pas, int y)
{
    return static_cast<Uint8 *>(pixels) + static_cast<std::ptrdiff_t>(y) * pas;
}

} // namespace

bool DessineLaSurface(SDL_Renderer *renderer)
{
    SDL_RendererInfo info{};
    return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
}

bool PoseSurface(SDL_Window *fenetre, const Uint8 *brut, int largeur, int hauteur, int x, int y, int echelle)
{
    SDL_Surface *s = fenetre != nullptr ? SDL_GetWindowSurface(fenetre) : nullptr;
    Format f;
    if (s == nullptr || !FormatDe(s->format->format, f) || x < 0 || y < 0 || echelle < 1 ||
        x + largeur * echelle > s->w || y + hauteur * echelle > s->h)
        return false;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)
        return false;
    // The black around the picture, only where there is some.
    const int bas = y + hauteur * echelle, droite = x + largeur * echelle;
    const SDL_Rect bords[] = {
        {0, 0, s->w, y}, {0, bas, s->w, s->h - bas}, {0, y, x, bas - y}, {droite, y, s->w - droite, bas - y}};
    for (const SDL_Rect &r : bords)
        if (r.w > 0 && r.h > 0)
            SDL_FillRect(s, &r, f.opaque); // black, opaque
    const auto octets = static_cast<std::size_t>(largeur) * static_cast<std::size_t>(echelle) * 4;
    for (int r = 0; r < hauteur; ++r)
    {
        Uint8 *premiere = Ligne(s->pixels, s->pitch, y + r * echelle) + static_cast<std::ptrdiff_t>(x) * 4;
        Rangee(brut + static_cast<std::size_t>(r) * static_cast<std::size_t>(largeur) * 3, largeur,
               reinterpret_cast<Uint32 *>(premiere), echelle, f);
        for (int k = 1; k < echelle; ++k)
            std::memcpy(premiere + static_cast<std::ptrdiff_t>(k) * s->pitch, premiere, octets);
    }
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
    return SDL_UpdateWindowSurface(fenetre) == 0;
}

SDL_Texture *TextureImage(SDL_Renderer *renderer, SDL_Window *fenetre, int largeur, int hauteur)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0)
        return nullptr;
    const Uint32 fenetre_format = SDL_GetWindowPixelFormat(fenetre);
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    Format f;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
    {
        const Uint32 candidat = info.texture_formats[i];
        if (candidat == fenetre_format || (format == SDL_PIXELFORMAT_UNKNOWN && FormatDe(candidat, f)))
            format = candidat;
        if (candidat == fenetre_format)
            break;
    }
    // A renderer with no such format (none of SDL's) still takes the picture as it is packed.
    if (format == SDL_PIXELFORMAT_UNKNOWN)
        format = SDL_PIXELFORMAT_RGB24;
    SDL_Texture *texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, largeur, hauteur);
    if (texture != nullptr)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return texture;
}

bool ChargeImage(SDL_Texture *texture, const Uint8 *brut)
{
    Uint32 format = 0;
    int largeur = 0, hauteur = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, &largeur, &hauteur) != 0)
        return false;
    void *pixels = nullptr;
    int pas = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pas) != 0)
        return false;
    Format f;
    if (FormatDe(format, f))
        for (int y = 0; y < hauteur; ++y)
            Rangee(brut + static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur) * 3, largeur,
                   reinterpret_cast<Uint32 *>(Ligne(pixels, pas, y)), 1, f);
    else // three bytes a pixel, as packed (the texture is made in no other format)
        for (int y = 0; y < hauteur; ++y)
            std::memcpy(Ligne(pixels, pas, y),
                        brut + static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur) * 3,
                        static_cast<std::size_t>(largeur) * 3);
    SDL_UnlockTexture(texture);
    return true;
}

} // namespace tamsel::interne
