/*
 * Turns grids and BMP files into one packed RGB layout, so that what a test obtained and what it
 * expected can be compared byte for byte. A grid is copied pixel by pixel, a BMP goes through an
 * SDL surface, and both end as the same kind of image. The comparison checks sizes first, then
 * colours, and writes both images to disk only when they differ.
 */
#include "image.h"

#include <SDL.h>

#include <cstring>
#include <fstream>
#include <sstream>

void Image::EcritPpm(const std::string &chemin) const
{
    std::ofstream f(chemin, std::ios::binary);
    f << "P6\n" << largeur << " " << hauteur << "\n255\n";
    f.write(reinterpret_cast<const char *>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
}

Image ImageDe(const Grille &grille)
{
    const int hauteur = static_cast<int>(grille.size());
    // The first row sets the width for the whole image, so no later row may be shorter: the loop
    // indexes each one up to that width unchecked.
    const int largeur = grille.empty() ? 0 : static_cast<int>(grille[0].size());
    Image img(largeur, hauteur);
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x)
        {
            const Pixel &p = grille[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            std::uint8_t *d = img.Point(x, y);
            d[0] = p.Rouge;
            d[1] = p.Vert;
            d[2] = p.Bleu;
        }
    return img;
}

Image ImageUnie(int largeur, int hauteur, Pixel couleur)
{
    return ImageDe(
        Grille(static_cast<std::size_t>(hauteur), std::vector<Pixel>(static_cast<std::size_t>(largeur), couleur)));
}

namespace
{

std::string Couleur(const std::uint8_t *p)
{
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")";
}

// Where a failing comparison leaves its images: named after the test, parameter included.
std::string NomDesImages()
{
    const ::testing::TestInfo *t = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string nom = t == nullptr ? "comparison" : std::string(t->test_suite_name()) + "." + t->name();
    // A parameterized test's name holds slashes, which a file name would take for folders:
    // Suite/Case.Name/0 becomes Suite_Case.Name_0.
    for (char &c : nom)
        if (c == '/')
            c = '_';
    return nom;
}

} // namespace

::testing::AssertionResult MemesPixels(const Image &obtenue, const Image &attendue)
{
    std::ostringstream ecart;
    // Sizes must agree before any pixel is read, since one pair of coordinates indexes both
    // images. Two empty images count as equal.
    if (obtenue.largeur != attendue.largeur || obtenue.hauteur != attendue.hauteur)
        ecart << "size " << obtenue.largeur << " x " << obtenue.hauteur << ", expected " << attendue.largeur << " x "
              << attendue.hauteur;
    else
    {
        long differents = 0;
        for (int y = 0; y < attendue.hauteur; ++y)
            for (int x = 0; x < attendue.largeur; ++x)
            {
                const std::uint8_t *a = obtenue.Point(x, y), *b = attendue.Point(x, y);
                if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2])
                    continue;
                if (differents++ == 0)
                    ecart << "pixel (" << x << ", " << y << ") is " << Couleur(a) << ", expected " << Couleur(b);
            }
        if (differents == 0)
            return ::testing::AssertionSuccess();
        ecart << "; " << differents << " of " << long{attendue.largeur} * attendue.hauteur << " pixels differ";
    }
    const std::string nom = NomDesImages();
    obtenue.EcritPpm(nom + "-actual.ppm");
    attendue.EcritPpm(nom + "-expected.ppm");
    return ::testing::AssertionFailure() << ecart.str() << " (written: " << nom << "-actual.ppm, " << nom
                                         << "-expected.ppm)";
}

Image LisBmp(const std::string &chemin)
{
    SDL_Surface *lue = SDL_LoadBMP(chemin.c_str());
    // The conversion fixes the byte order as red, green, blue, whatever the file's depth.
    SDL_Surface *rgb = lue == nullptr ? nullptr : SDL_ConvertSurfaceFormat(lue, SDL_PIXELFORMAT_RGB24, 0);
    Image img;
    if (rgb != nullptr)
    {
        img = Image(rgb->w, rgb->h);
        // Copied row by row because a surface's pitch may include padding: 3 pixels take 9 bytes,
        // yet the next row may start at 12.
        for (int y = 0; y < rgb->h; ++y)
            std::memcpy(img.Point(0, y), static_cast<const std::uint8_t *>(rgb->pixels) + y * rgb->pitch,
                        static_cast<std::size_t>(rgb->w) * 3);
    }
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(lue);
    return img;
}
