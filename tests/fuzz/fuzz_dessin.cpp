// libFuzzer target for what the drawing calls take from outside: PNG files read into
// images, UTF-8 text written in the built-in font, BDF fonts read and written with, and the
// shapes at any coordinates. The first byte says which; the rest is the file, the text or
// the coordinates. Built with TAMSEL_FUZZ=ON by clang; `make fuzz-dessin` runs it 60 s.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "dessin.h"

using namespace tamsel;

namespace
{

// The input's bytes as a file of this process.
std::string Fichier(const std::uint8_t *octets, std::size_t taille, const char *extension)
{
    const std::string chemin = "/tmp/fuzz_dessin-" + std::to_string(getpid()) + extension;
    std::FILE *f = std::fopen(chemin.c_str(), "wb");
    if (f != nullptr)
    {
        std::fwrite(octets, 1, taille, f);
        std::fclose(f);
    }
    return chemin;
}

// Ints read from the input, 0 once it is used up.
struct Lecture
{
    const std::uint8_t *octets;
    std::size_t taille;
    int Entier()
    {
        std::uint32_t v = 0;
        const std::size_t n = taille < 4 ? taille : 4;
        std::memcpy(&v, octets, n);
        octets += n;
        taille -= n;
        return static_cast<int>(v);
    }
};

// A grid whose rows have different lengths, the empty one among them.
Grille Inegale()
{
    Grille g;
    for (const int n : {40, 0, 17, 64, 1, 33})
        g.emplace_back(static_cast<std::size_t>(n), Pixel{1, 2, 3});
    return g;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *octets, std::size_t taille)
{
    if (taille == 0)
        return 0;
    const std::uint8_t choix = octets[0] % 4;
    ++octets;
    --taille;
    Grille g = Inegale();
    if (choix == 0)
    {
        const std::string png = Fichier(octets, taille, ".png");
        try
        {
            const Image image = Image::Charge(png);
            OptionsImage o;
            o.echelle = 1 + image.Largeur() % 3;
            o.miroir_gauche_droite = image.Hauteur() % 2 == 1;
            Dessine(g, image, -3, -2, o);
            Image cible(20, 20, Pixel{0, 0, 0}, 100);
            Dessine(cible, image, 5, 5);
        }
        catch (const std::runtime_error &)
        {
        }
        std::remove(png.c_str());
    }
    else if (choix == 1)
    {
        Lecture l{octets, taille < 12 ? taille : 12};
        const int x = l.Entier() % 100, y = l.Entier() % 100, t = l.Entier() % 5;
        const std::string texte(reinterpret_cast<const char *>(octets), taille);
        Ecrit(g, x, y, texte, Pixel{255, 255, 255}, t);
        Ecrit(g, INT_MIN, INT_MAX, texte, Pixel{255, 255, 255}, INT_MAX);
        (void)LargeurTexte(texte, t);
    }
    else if (choix == 2)
    {
        const std::string bdf = Fichier(octets, taille, ".bdf");
        try
        {
            const Police police = Police::Charge(bdf);
            Ecrit(police, g, 0, 0, "Aé\x01\n\xff z", Pixel{255, 255, 255}, 2);
            (void)LargeurTexte(police, "Aé\x01\n\xff z", 3);
        }
        catch (const std::runtime_error &)
        {
        }
        std::remove(bdf.c_str());
    }
    else
    {
        Lecture l{octets, taille};
        const int a = l.Entier(), b = l.Entier(), c = l.Entier(), d = l.Entier();
        RectanglePlein(g, a, b, c, d, Pixel{9, 9, 9});
        Rectangle(g, a, b, c, d, Pixel{9, 9, 9});
        Ligne(g, a, b, c, d, Pixel{9, 9, 9});
        Disque(g, a, b, c, Pixel{9, 9, 9});
        Cercle(g, a, b, d, Pixel{9, 9, 9});
        Image image(30, 30, Pixel{0, 0, 0}, 0);
        Ligne(image, a, b, c, d, Pixel{9, 9, 9});
        OptionsImage o;
        o.source_x = l.Entier(), o.source_y = l.Entier(), o.source_largeur = l.Entier(), o.source_hauteur = l.Entier(),
        o.echelle = l.Entier() % 7;
        o.miroir_haut_bas = (a & 1) != 0;
        Dessine(g, image, c, d, o);
    }
    return 0;
}
