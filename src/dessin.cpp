#include "dessin.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "texte/utf8.h"

namespace tamsel
{

namespace interne
{

// What the drawing calls reach of a target, an image and a font: rows as spans.
struct Pinceau
{
    // Row y of a target (y one of its rows): its pixels, its opacities and its count of pixels
    // not opaque (null for a grid's row) and its length.
    struct Rangee
    {
        Pixel *pixels;
        Uint8 *alpha;
        int *transparents;
        std::int64_t largeur;
    };
    static Rangee Ligne(const Cible &cible, int y)
    {
        if (cible.m_image != nullptr)
        {
            Image &i = *cible.m_image;
            const std::size_t debut = i.Indice(0, y);
            return Rangee{i.m_pixels.data() + debut, i.m_alpha.data() + debut,
                          &i.m_transparents[static_cast<std::size_t>(y)], i.Largeur()};
        }
        std::vector<Pixel> &ligne = (*cible.m_grille)[static_cast<std::size_t>(y)];
        return Rangee{ligne.data(), nullptr, nullptr, static_cast<std::int64_t>(ligne.size())};
    }
    // The grid a target is, or null for an image.
    static Grille *GrilleDe(const Cible &cible) { return cible.m_grille; }
    // The image a target is, or null for a grid.
    static const Image *ImageDe(const Cible &cible) { return cible.m_image; }
    // The image's row y has no pixel that is not opaque.
    static bool Opaque(const Image &image, int y) { return image.m_transparents[static_cast<std::size_t>(y)] == 0; }
    static const Pixel *Pixels(const Image &image, int y) { return image.m_pixels.data() + image.Indice(0, y); }
    static const Uint8 *Alphas(const Image &image, int y) { return image.m_alpha.data() + image.Indice(0, y); }
    using Glyphe = Police::Glyphe;
    static const Glyphe &Cherche(const Police &police, char32_t code) { return police.Cherche(code); }
    // How many rows the font's highest glyph rises above its line's top.
    static int Dessus(const Police &police) { return police.m_dessus; }
};

} // namespace interne

namespace
{

using interne::Controle;
using interne::Decode;
using interne::Pinceau;
using std::int64_t;

// Pixels x0 to x1 - 1 of an image's row made opaque, its count kept.
void Opacifie(const Pinceau::Rangee &r, int64_t x0, int64_t x1)
{
    *r.transparents -= static_cast<int>(std::count_if(r.alpha + x0, r.alpha + x1, [](Uint8 a) { return a != 255; }));
    std::fill(r.alpha + x0, r.alpha + x1, Uint8{255});
}

// Pixels x0 to x1 of row y, both included, set to the colour (and opaque); only those
// inside the target.
void Remplit(const Cible &cible, int64_t y, int64_t x0, int64_t x1, Pixel couleur)
{
    if (y < 0 || y >= cible.Hauteur())
        return;
    const Pinceau::Rangee r = Pinceau::Ligne(cible, static_cast<int>(y));
    x0 = std::max<int64_t>(x0, 0);
    x1 = std::min<int64_t>(x1, r.largeur - 1);
    if (x0 > x1)
        return;
    std::fill(r.pixels + x0, r.pixels + x1 + 1, couleur);
    if (r.alpha != nullptr)
        Opacifie(r, x0, x1 + 1);
}

void Pose(const Cible &cible, int64_t x, int64_t y, Pixel couleur)
{
    Remplit(cible, y, x, x, couleur);
}

// One channel laid over another by the opacity a: (a * s + (255 - a) * d + 127) / 255.
Uint8 Melange(unsigned s, unsigned d, unsigned a)
{
    return static_cast<Uint8>((a * s + (255 - a) * d + 127) / 255);
}

// A pixel of opacity a laid over a target's pixel; the target's own opacity, where it has
// one, taken in (the source over the target).
void Recouvre(Pixel &d, Uint8 *da, int *transparents, Pixel s, unsigned a)
{
    if (a == 0)
        return;
    if (da == nullptr || *da == 255 || a == 255)
    {
        d = Pixel{Melange(s.Rouge, d.Rouge, a), Melange(s.Vert, d.Vert, a), Melange(s.Bleu, d.Bleu, a)};
        if (da != nullptr && *da != 255)
        {
            *da = 255;
            --*transparents;
        }
        return;
    }
    // Both partly transparent: the covered part of the target weighed by its own opacity.
    const unsigned reste = *da * (255 - a);
    const unsigned total = a * 255 + reste;
    const auto canal = [&](unsigned cs, unsigned cd) {
        return static_cast<Uint8>((cs * a * 255 + cd * reste + total / 2) / total);
    };
    d = Pixel{canal(s.Rouge, d.Rouge), canal(s.Vert, d.Vert), canal(s.Bleu, d.Bleu)};
    *da = static_cast<Uint8>((total + 127) / 255);
    if (*da == 255)
        --*transparents;
}

// The square root of n rounded down.
int64_t RacineEntiere(std::uint64_t n)
{
    auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)));
    while (r * r > n)
        --r;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return static_cast<int64_t>(r);
}

// How far the disc of radius r reaches left and right of its centre in the row dy from it;
// -1 past its top or bottom.
int64_t DemiLargeur(int64_t r, int64_t dy)
{
    if (dy < -r || dy > r)
        return -1;
    return RacineEntiere(static_cast<std::uint64_t>(r * r + r - dy * dy));
}

// The widest of a target's rows.
int64_t LargeurMax(const Cible &cible)
{
    int64_t n = 0;
    for (int y = 0; y < cible.Hauteur(); ++y)
        n = std::max<int64_t>(n, cible.Largeur(y));
    return n;
}

} // namespace

void RectanglePlein(Cible cible, int x, int y, int largeur, int hauteur, Pixel couleur)
{
    if (largeur <= 0 || hauteur <= 0)
        return;
    const int64_t bas = std::min<int64_t>(int64_t{y} + hauteur - 1, cible.Hauteur() - 1);
    for (int64_t ligne = std::max(y, 0); ligne <= bas; ++ligne)
        Remplit(cible, ligne, x, int64_t{x} + largeur - 1, couleur);
}

void Rectangle(Cible cible, int x, int y, int largeur, int hauteur, Pixel couleur)
{
    if (largeur <= 0 || hauteur <= 0)
        return;
    const int64_t droite = int64_t{x} + largeur - 1, bas = int64_t{y} + hauteur - 1;
    Remplit(cible, y, x, droite, couleur);
    Remplit(cible, bas, x, droite, couleur);
    const int64_t fin = std::min<int64_t>(bas - 1, cible.Hauteur() - 1);
    for (int64_t ligne = std::max<int64_t>(int64_t{y} + 1, 0); ligne <= fin; ++ligne)
    {
        Pose(cible, x, ligne, couleur);
        Pose(cible, droite, ligne, couleur);
    }
}

void Ligne(Cible cible, int x0, int y0, int x1, int y1, Pixel couleur)
{
    // Along its longer axis (the "major" one) a pixel at each step; the ends ordered along
    // it, so that either order gives the same pixels.
    const bool en_largeur = std::llabs(int64_t{x1} - x0) >= std::llabs(int64_t{y1} - y0);
    int64_t a0 = en_largeur ? x0 : y0, b0 = en_largeur ? y0 : x0;
    int64_t a1 = en_largeur ? x1 : y1, b1 = en_largeur ? y1 : x1;
    if (a1 < a0)
    {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    const auto pose = [&](int64_t a, int64_t b) {
        if (en_largeur)
            Pose(cible, a, b, couleur);
        else
            Pose(cible, b, a, couleur);
    };
    const int64_t d = a1 - a0; // below 2^32
    if (d == 0)
    {
        pose(a0, b0);
        return;
    }
    const int64_t sens = b1 >= b0 ? 1 : -1;
    const auto pente = static_cast<std::uint64_t>(std::llabs(b1 - b0)); // at most d
    const auto ud = static_cast<std::uint64_t>(d);
    // Only the steps inside the target's extent along the major axis are walked: for a line
    // wider than tall, up to its widest row, looked for only when the walk is longer than
    // that search.
    const int64_t debut = std::max<int64_t>(a0, 0);
    int64_t fin = a1;
    if (!en_largeur)
        fin = std::min<int64_t>(fin, cible.Hauteur() - 1);
    else if (fin - debut >= cible.Hauteur())
        fin = std::min<int64_t>(fin, LargeurMax(cible) - 1);
    if (debut > fin)
        return;
    // At step k from a0 the minor coordinate is b0 + sens * round(k * pente / d), halves
    // rounded up: k * pente = q * d + reste, held exactly in 64 bits (both below 2^32).
    const std::uint64_t produit = static_cast<std::uint64_t>(debut - a0) * pente;
    std::uint64_t q = produit / ud, reste = produit % ud;
    for (int64_t a = debut; a <= fin; ++a)
    {
        const auto arrondi = static_cast<int64_t>(q + (2 * reste >= ud ? 1 : 0));
        pose(a, b0 + sens * arrondi);
        reste += pente;
        if (reste >= ud)
        {
            reste -= ud;
            ++q;
        }
    }
}

void Disque(Cible cible, int cx, int cy, int rayon, Pixel couleur)
{
    if (rayon < 0)
        return;
    const int64_t haut = std::max<int64_t>(int64_t{cy} - rayon, 0);
    const int64_t bas = std::min<int64_t>(int64_t{cy} + rayon, cible.Hauteur() - 1);
    for (int64_t y = haut; y <= bas; ++y)
    {
        const int64_t w = DemiLargeur(rayon, y - cy);
        Remplit(cible, y, cx - w, cx + w, couleur);
    }
}

void Cercle(Cible cible, int cx, int cy, int rayon, Pixel couleur)
{
    if (rayon < 0)
        return;
    const int64_t haut = std::max<int64_t>(int64_t{cy} - rayon, 0);
    const int64_t bas = std::min<int64_t>(int64_t{cy} + rayon, cible.Hauteur() - 1);
    for (int64_t y = haut; y <= bas; ++y)
    {
        const int64_t dy = y - cy;
        const int64_t w = DemiLargeur(rayon, dy);
        // The pixels within m of the centre have all four neighbours in the disc.
        const int64_t m = std::min({DemiLargeur(rayon, dy - 1), DemiLargeur(rayon, dy + 1), w - 1});
        Remplit(cible, y, cx - w, cx - m - 1, couleur);
        Remplit(cible, y, cx + m + 1, cx + w, couleur);
    }
}

namespace
{

// An image's columns sx0 to sx1 - 1 drawn in order at scale 1 into a grid's rows haut to
// bas - 1 from (x, y), its first row drawn being `premiere`, then each next `pas` away: an
// opaque stretch of a row is copied whole.
void DessineEnOrdre(Grille &grille, const Image &image, int64_t x, int64_t y, int64_t sx0, int64_t sx1,
                    int64_t premiere, int64_t pas, int64_t haut, int64_t bas)
{
    const int64_t gauche = std::max<int64_t>(x, 0), fin = x + (sx1 - sx0);
    const int64_t premier = sx0 + (gauche - x);
    for (int64_t ligne = haut; ligne < bas; ++ligne)
    {
        std::vector<Pixel> &rangee = grille[static_cast<std::size_t>(ligne)];
        const int64_t droite = std::min<int64_t>(fin, static_cast<int64_t>(rangee.size()));
        if (gauche >= droite)
            continue;
        const auto sy = static_cast<int>(premiere + pas * (ligne - y));
        const Pixel *source = Pinceau::Pixels(image, sy) + premier;
        const Uint8 *alpha = Pinceau::Alphas(image, sy) + premier;
        const int64_t n = droite - gauche;
        bool opaque = Pinceau::Opaque(image, sy);
        if (!opaque)
        {
            Uint8 tous = 255;
            for (int64_t i = 0; i < n; ++i)
                tous &= alpha[i];
            opaque = tous == 255;
        }
        Pixel *d = rangee.data() + gauche;
        if (opaque)
            std::memcpy(d, source, static_cast<std::size_t>(n) * sizeof(Pixel));
        else
            for (int64_t i = 0; i < n; ++i)
                Recouvre(d[i], nullptr, nullptr, source[i], alpha[i]);
    }
}

} // namespace

void Dessine(Cible cible, const Image &image, int x, int y, const OptionsImage &options)
{
    const int64_t e = options.echelle;
    if (e < 1)
        return;
    // The part of the image drawn, cut to it.
    const int64_t sx0 = std::max(options.source_x, 0), sy0 = std::max(options.source_y, 0);
    const int64_t sx1 = std::min<int64_t>(int64_t{options.source_x} + options.source_largeur, image.Largeur());
    const int64_t sy1 = std::min<int64_t>(int64_t{options.source_y} + options.source_hauteur, image.Hauteur());
    if (sx0 >= sx1 || sy0 >= sy1)
        return;
    // Drawn into itself, it is drawn from a copy: the rows and columns below go in one
    // direction, and would read pixels they have already written.
    if (Pinceau::ImageDe(cible) == &image)
    {
        Dessine(cible, Image(image), x, y, options);
        return;
    }
    const int64_t haut = std::max<int64_t>(y, 0);
    const int64_t bas = std::min<int64_t>(int64_t{y} + (sy1 - sy0) * e, cible.Hauteur()); // excluded
    if (e == 1 && !options.miroir_gauche_droite && Pinceau::GrilleDe(cible) != nullptr)
    {
        DessineEnOrdre(*Pinceau::GrilleDe(cible), image, x, y, sx0, sx1, options.miroir_haut_bas ? sy1 - 1 : sy0,
                       options.miroir_haut_bas ? -1 : 1, haut, bas);
        return;
    }
    // Source row j, repeated e times, counted without a division a row.
    int64_t j = (haut - y) / e, repete_j = (haut - y) % e - 1;
    for (int64_t ligne = haut; ligne < bas; ++ligne)
    {
        if (++repete_j == e)
        {
            repete_j = 0;
            ++j;
        }
        const auto sy = static_cast<int>(options.miroir_haut_bas ? sy1 - 1 - j : sy0 + j);
        const Pixel *source = Pinceau::Pixels(image, sy);
        const Uint8 *alpha = Pinceau::Alphas(image, sy);
        const Pinceau::Rangee r = Pinceau::Ligne(cible, static_cast<int>(ligne));
        const int64_t gauche = std::max<int64_t>(x, 0);
        const int64_t droite = std::min<int64_t>(int64_t{x} + (sx1 - sx0) * e, r.largeur); // excluded
        if (gauche >= droite)
            continue;
        // Column by column: source column i, repeated e times.
        int64_t i = (gauche - x) / e, repete = (gauche - x) % e;
        for (int64_t colonne = gauche; colonne < droite; ++colonne)
        {
            const int64_t sx = options.miroir_gauche_droite ? sx1 - 1 - i : sx0 + i;
            Recouvre(r.pixels[colonne], r.alpha != nullptr ? r.alpha + colonne : nullptr, r.transparents, source[sx],
                     alpha[sx]);
            if (++repete == e)
            {
                repete = 0;
                ++i;
            }
        }
    }
}

namespace
{

// A glyph at (x, y), each of its pixels a t x t block.
void Glyphe(const Cible &cible, const Pinceau::Glyphe &g, int64_t x, int64_t y, int64_t t, Pixel couleur)
{
    for (int r = 0; r < g.hauteur; ++r)
    {
        const std::uint64_t bits = g.lignes[static_cast<std::size_t>(r)];
        const int64_t haut = y + r * t;
        if (bits == 0 || haut + t <= 0)
            continue;
        if (haut >= cible.Hauteur())
            return;
        if (t == 1)
        {
            // A row of single pixels, set straight into the target's row.
            const Pinceau::Rangee rangee = Pinceau::Ligne(cible, static_cast<int>(haut));
            for (int c = 0; c < g.largeur; ++c)
                if ((bits >> (63 - c) & 1u) != 0 && x + c >= 0 && x + c < rangee.largeur)
                {
                    rangee.pixels[x + c] = couleur;
                    if (rangee.alpha != nullptr)
                        Opacifie(rangee, x + c, x + c + 1);
                }
            continue;
        }
        for (int c = 0; c < g.largeur; ++c)
        {
            if ((bits >> (63 - c) & 1u) == 0)
                continue;
            const int64_t gauche = x + c * t;
            for (int64_t ligne = std::max<int64_t>(haut, 0); ligne < haut + t && ligne < cible.Hauteur(); ++ligne)
                Remplit(cible, ligne, gauche, gauche + t - 1, couleur);
        }
    }
}

} // namespace

void Ecrit(const Police &police, Cible cible, int x, int y, const std::string &utf8, Pixel couleur, int taille)
{
    if (taille < 1)
        return;
    const int64_t t = taille;
    const int64_t dessus = int64_t{Pinceau::Dessus(police)} * t;
    int64_t plume = x, ligne = y;
    for (std::size_t i = 0; i < utf8.size();)
    {
        // A glyph may rise above its line's top: a line is past the target once its highest
        // glyph row would be, and so is every line after it. Each glyph's rows are clipped
        // by themselves.
        if (ligne - dessus >= cible.Hauteur())
            return;
        const char32_t code = Decode(utf8, i);
        if (code == '\n')
        {
            plume = x;
            ligne += int64_t{police.Hauteur()} * t;
            continue;
        }
        const Pinceau::Glyphe &g = Pinceau::Cherche(police, Controle(code) ? 0xfffd : code);
        const int64_t gx = plume + int64_t{g.x} * t, gy = ligne + int64_t{g.y} * t;
        // Drawn only when some of it may be inside.
        if (gx + int64_t{g.largeur} * t > 0 && gy + int64_t{g.hauteur} * t > 0)
            Glyphe(cible, g, gx, gy, t, couleur);
        // Held far past any target, so that the sum never overflows (a font's advance may be
        // negative): at most 1024 x 2^31 a character.
        plume = std::clamp<int64_t>(plume + int64_t{g.avance} * t, -(int64_t{1} << 60), int64_t{1} << 60);
    }
}

void Ecrit(Cible cible, int x, int y, const std::string &utf8, Pixel couleur, int taille)
{
    Ecrit(Police::Integree(), cible, x, y, utf8, couleur, taille);
}

int LargeurTexte(const Police &police, const std::string &utf8, int taille)
{
    if (taille < 1)
        return 0;
    int64_t plus_large = 0, ligne = 0;
    for (std::size_t i = 0; i < utf8.size();)
    {
        const char32_t code = Decode(utf8, i);
        if (code == '\n')
        {
            ligne = 0;
            continue;
        }
        ligne += int64_t{Pinceau::Cherche(police, Controle(code) ? 0xfffd : code).avance} * taille;
        // Held to what an int holds, so that the sum never overflows (a font's advance may
        // be negative).
        ligne = std::clamp<int64_t>(ligne, INT_MIN, INT_MAX);
        plus_large = std::max(plus_large, ligne);
    }
    return static_cast<int>(plus_large);
}

int LargeurTexte(const std::string &utf8, int taille)
{
    return LargeurTexte(Police::Integree(), utf8, taille);
}

int HauteurTexte(const Police &police, int taille)
{
    if (taille < 1)
        return 0;
    return static_cast<int>(std::min<int64_t>(int64_t{police.Hauteur()} * taille, INT_MAX));
}

int HauteurTexte(int taille)
{
    return HauteurTexte(Police::Integree(), taille);
}

} // namespace tamsel
