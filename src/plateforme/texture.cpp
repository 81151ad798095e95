#include "texture.h"

#include <cstddef>

namespace tamsel::interne
{

namespace
{

// A format of four bytes a pixel with eight bits for each of red, green and blue.
bool Empaquete32(Uint32 format)
{
    int bits = 0;
    Uint32 r = 0, v = 0, b = 0, a = 0;
    if (SDL_ISPIXELFORMAT_FOURCC(format) || SDL_BYTESPERPIXEL(format) != 4 ||
        SDL_PixelFormatEnumToMasks(format, &bits, &r, &v, &b, &a) == SDL_FALSE)
        return false;
    const auto huit = [](Uint32 masque) {
        while (masque != 0 && (masque & 1u) == 0)
            masque >>= 1;
        return masque == 0xFFu;
    };
    return huit(r) && huit(v) && huit(b);
}

int Decalage(Uint32 masque)
{
    int d = 0;
    while (d < 32 && (masque & (1u << d)) == 0)
        ++d;
    return d;
}

// The rows packed into 32-bit pixels with each colour at its place, alpha (or the unused byte)
// all ones. Red, green and blue at 16, 8 and 0, the commonest layout by far (the X server's, the
// GL renderers' first), gets its own loop, which the compiler unrolls with constant shifts.
template <int R, int V, int B>
void Rangees(const Uint8 *brut, int largeur, int hauteur, Uint8 *pixels, int pas, Uint32 opaque)
{
    for (int y = 0; y < hauteur; ++y)
    {
        const Uint8 *s = brut + static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur) * 3;
        auto *t = reinterpret_cast<Uint32 *>(pixels + static_cast<std::ptrdiff_t>(y) * pas);
        for (int x = 0; x < largeur; ++x, s += 3)
            t[x] = Uint32{s[0]} << R | Uint32{s[1]} << V | Uint32{s[2]} << B | opaque;
    }
}

void Rangees(const Uint8 *brut, int largeur, int hauteur, Uint8 *pixels, int pas, Uint32 format)
{
    int bits = 0;
    Uint32 r = 0, v = 0, b = 0, a = 0;
    SDL_PixelFormatEnumToMasks(format, &bits, &r, &v, &b, &a);
    const Uint32 opaque = ~(r | v | b);
    const int dr = Decalage(r), dv = Decalage(v), db = Decalage(b);
    if (dr == 16 && dv == 8 && db == 0)
        return Rangees<16, 8, 0>(brut, largeur, hauteur, pixels, pas, opaque);
    for (int y = 0; y < hauteur; ++y)
    {
        const Uint8 *s = brut + static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur) * 3;
        auto *t = reinterpret_cast<Uint32 *>(pixels + static_cast<std::ptrdiff_t>(y) * pas);
        for (int x = 0; x < largeur; ++x, s += 3)
            t[x] = Uint32{s[0]} << dr | Uint32{s[1]} << dv | Uint32{s[2]} << db | opaque;
    }
}

} // namespace

SDL_Texture *TextureImage(SDL_Renderer *renderer, SDL_Window *fenetre, int largeur, int hauteur)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0)
        return nullptr;
    const Uint32 fenetre_format = SDL_GetWindowPixelFormat(fenetre);
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
    {
        const Uint32 f = info.texture_formats[i];
        if (f == fenetre_format || (format == SDL_PIXELFORMAT_UNKNOWN && Empaquete32(f)))
            format = f;
        if (f == fenetre_format)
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
    auto *octets = static_cast<Uint8 *>(pixels);
    if (Empaquete32(format))
        Rangees(brut, largeur, hauteur, octets, pas, format);
    else
        SDL_ConvertPixels(largeur, hauteur, SDL_PIXELFORMAT_RGB24, brut, largeur * 3, format, octets, pas);
    SDL_UnlockTexture(texture);
    return true;
}

} // namespace tamsel::interne
