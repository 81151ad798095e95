// Images: read from every kind of PNG file, refused with a clear message when the file is
// not one that can be read, written back; drawn with alpha, as a tile, mirrored and
// magnified, clipped at the edges, onto a grid and onto an image.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dessin.h"
#include "dessin_outils.h"
#include "fichier.h"
#include "fichiers/images.h"
#include "png_declarant.h"
#include "refus.h"

using namespace tamsel;
using dessin_outils::Nouvelle;

namespace
{

// A PNG file in libpng's format `format`, from `octets` (its channels in that format's order).
void EcritPng(const std::string &chemin, png_uint_32 format, unsigned largeur, unsigned hauteur, const void *octets,
              const png_color *palette = nullptr, int couleurs = 0)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = largeur;
    image.height = hauteur;
    image.format = format;
    image.colormap_entries = static_cast<png_uint_32>(couleurs);
    ASSERT_NE(png_image_write_to_file(&image, chemin.c_str(), 0, octets, 0, palette), 0) << image.message;
}

// Each kind of PNG, read as red, green, blue and alpha: 2 x 1 pixels each.
TEST(ImageTest, ReadsEveryKindOfPng)
{
    const std::string png = FichierDuProcessus("ImageTest-kinds.png");
    struct Attendu
    {
        Pixel p0, p1;
        Uint8 a0, a1;
    };
    const auto verifie = [&](const char *sorte, const Attendu &a) {
        const Image image = Image::Charge(png);
        ASSERT_EQ(image.Largeur(), 2) << sorte;
        ASSERT_EQ(image.Hauteur(), 1) << sorte;
        EXPECT_EQ(image.Point(0, 0), a.p0) << sorte;
        EXPECT_EQ(image.Point(1, 0), a.p1) << sorte;
        EXPECT_EQ(image.Alpha(0, 0), a.a0) << sorte;
        EXPECT_EQ(image.Alpha(1, 0), a.a1) << sorte;
    };
    const Uint8 gris[] = {30, 200};
    EcritPng(png, PNG_FORMAT_GRAY, 2, 1, gris);
    verifie("grey", {{30, 30, 30}, {200, 200, 200}, 255, 255});
    const Uint8 gris_alpha[] = {30, 0, 200, 128};
    EcritPng(png, PNG_FORMAT_GA, 2, 1, gris_alpha);
    verifie("grey and alpha", {{30, 30, 30}, {200, 200, 200}, 0, 128});
    const Uint8 rgb[] = {1, 2, 3, 250, 128, 7};
    EcritPng(png, PNG_FORMAT_RGB, 2, 1, rgb);
    verifie("RGB", {{1, 2, 3}, {250, 128, 7}, 255, 255});
    const Uint8 rgba[] = {1, 2, 3, 4, 250, 128, 7, 255};
    EcritPng(png, PNG_FORMAT_RGBA, 2, 1, rgba);
    verifie("RGBA", {{1, 2, 3}, {250, 128, 7}, 4, 255});
    const png_color palette[] = {{10, 20, 30}, {200, 100, 50}};
    const Uint8 indices[] = {1, 0};
    EcritPng(png, PNG_FORMAT_RGB | PNG_FORMAT_FLAG_COLORMAP, 2, 1, indices, palette, 2);
    verifie("palette", {{200, 100, 50}, {10, 20, 30}, 255, 255});
    // 16 bits a channel, opaque: 0 and 65535 are 0 and 255 whatever the gamma.
    const std::uint16_t rgb16[] = {0, 65535, 0, 65535, 65535, 65535};
    EcritPng(png, PNG_FORMAT_RGB | PNG_FORMAT_FLAG_LINEAR, 2, 1, rgb16);
    verifie("RGB, 16 bits", {{0, 255, 0}, {255, 255, 255}, 255, 255});
    std::remove(png.c_str());
}

// Every 16-bit sample, grey and RGBA, read as round(v x 255 / 65535), unless the file's gAMA
// chunk gives a gamma other than sRGB's (and no sRGB chunk overrides it): then converted to
// sRGB, 0x4040 and 0x8080 of a linear file reading 136 and 186.
TEST(ImageTest, SixteenBitSamplesAreScaledUnlessTheFileGivesAnotherGamma)
{
    const auto gama = [](std::uint32_t g) {
        return MorceauPng{"gAMA",
                          {static_cast<char>(g >> 24), static_cast<char>(g >> 16 & 0xff),
                           static_cast<char>(g >> 8 & 0xff), static_cast<char>(g & 0xff)}};
    };
    struct Cas
    {
        const char *nom;
        std::vector<MorceauPng> morceaux;
        bool converti;
    };
    const std::vector<Cas> cas{
        {"no chunk", {}, false},
        {"sRGB", {{"sRGB", std::string(1, '\0')}}, false},
        {"gAMA of sRGB", {gama(45455)}, false},
        {"sRGB and a linear gAMA", {gama(100000), {"sRGB", std::string(1, '\0')}}, false},
        {"linear gAMA", {gama(100000)}, true},
    };
    // 256 x 256 pixels, v = 256 y + x: every sample once; the RGBA pixel (v, 65535 - v, v, v).
    std::string gris, rgba;
    const auto echantillon = [](std::string &s, unsigned v) {
        s += static_cast<char>(v >> 8);
        s += static_cast<char>(v & 0xff);
    };
    for (unsigned y = 0; y < 256; ++y)
    {
        gris += '\0';
        rgba += '\0';
        for (unsigned x = 0; x < 256; ++x)
        {
            const unsigned v = 256 * y + x;
            echantillon(gris, v);
            for (const unsigned c : {v, 65535 - v, v, v})
                echantillon(rgba, c);
        }
    }
    const auto echelonne = [](unsigned v) { return static_cast<Uint8>((v * 255 + 32767) / 65535); };
    const std::string png = FichierDuProcessus("ImageTest-16.png");
    for (const Cas &c : cas)
    {
        std::ofstream(png, std::ios::binary) << PngFait(256, 256, '\x10', '\x00', gris, c.morceaux);
        const Image grise = Image::Charge(png);
        std::ofstream(png, std::ios::binary) << PngFait(256, 256, '\x10', '\x06', rgba, c.morceaux);
        const Image transparente = Image::Charge(png);
        const auto lu = [&grise](unsigned v) {
            return +grise.Point(static_cast<int>(v % 256), static_cast<int>(v / 256)).Rouge;
        };
        if (c.converti)
        {
            EXPECT_EQ(lu(0), 0) << c.nom;
            EXPECT_EQ(lu(0x4040), 136) << c.nom;
            EXPECT_EQ(lu(0x8080), 186) << c.nom;
            EXPECT_EQ(lu(0xffff), 255) << c.nom;
            continue;
        }
        int ecarts = 0;
        for (unsigned v = 0; v < 65536 && ecarts < 5; ++v)
        {
            const auto x = static_cast<int>(v % 256), y = static_cast<int>(v / 256);
            const Pixel attendu{echelonne(v), echelonne(65535 - v), echelonne(v)};
            if (lu(v) == echelonne(v) && transparente.Point(x, y) == attendu &&
                transparente.Alpha(x, y) == echelonne(v))
                continue;
            ++ecarts;
            ADD_FAILURE() << c.nom << ": sample " << v << " read as grey " << lu(v) << ", RGBA "
                          << +transparente.Point(x, y).Rouge << " " << +transparente.Point(x, y).Vert << " "
                          << +transparente.Alpha(x, y) << "; scaled, it is " << +echelonne(v);
        }
    }
    std::remove(png.c_str());
}

// Written and read back, every pixel and opacity as it was; an image made in code has the
// size and colour it was made with, reads black and transparent outside, and ignores writes
// there.
TEST(ImageTest, WrittenAndReadBackTheSame)
{
    Image image(5, 3, Pixel{9, 8, 7}, 200);
    EXPECT_EQ(image.Largeur(), 5);
    EXPECT_EQ(image.Hauteur(), 3);
    image.Pose(4, 2, Pixel{1, 2, 3}, 0);
    image.Pose(0, 0, Pixel{255, 0, 255});
    for (const auto &[x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {5, 0}, {0, 3}, {0, -1}, {INT_MIN, INT_MAX}})
    {
        image.Pose(x, y, Pixel{50, 50, 50});
        EXPECT_EQ(image.Point(x, y), (Pixel{0, 0, 0}));
        EXPECT_EQ(image.Alpha(x, y), 0);
    }
    const std::string png = FichierDuProcessus("ImageTest-written.png");
    image.EcritPng(png);
    const Image lue = Image::Charge(png);
    ASSERT_EQ(lue.Largeur(), 5);
    ASSERT_EQ(lue.Hauteur(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
        {
            EXPECT_EQ(lue.Point(x, y), image.Point(x, y)) << x << "," << y;
            EXPECT_EQ(lue.Alpha(x, y), image.Alpha(x, y)) << x << "," << y;
        }
    EXPECT_EQ(lue.Alpha(4, 2), 0);
    EXPECT_EQ(lue.Point(0, 0), (Pixel{255, 0, 255}));
    std::remove(png.c_str());
}

// 0.4's name for the save still writes the file, and is a deprecated one (its warning silenced
// here alone).
TEST(ImageTest, OldNameOfTheSaveStillWrites)
{
    const Image image(2, 1, Pixel{1, 2, 3}, 128);
    const std::string png = FichierDuProcessus("ImageTest-old-name.png");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    image.Ecrit(png);
#pragma GCC diagnostic pop
    const Image lue = Image::Charge(png);
    ASSERT_EQ(lue.Largeur(), 2);
    EXPECT_EQ(lue.Point(1, 0), (Pixel{1, 2, 3}));
    EXPECT_EQ(lue.Alpha(1, 0), 128);
    std::remove(png.c_str());
}

// What stops a PNG file being written is said: an empty image, a full disk (/dev/full, through a
// link of the test's own, so that no writer removing what it failed to write could remove the
// device), a missing folder; for an image and for the writer screenshots use. Nothing that is
// not a regular file is removed.
TEST(ImageTest, WhatStopsAWriteIsSaid)
{
    const std::string lien = FichierDuProcessus("ImageTest-full.png");
    std::error_code erreur_fs;
    std::filesystem::create_symlink("/dev/full", lien, erreur_fs);
    if (!std::filesystem::exists("/dev/full") || erreur_fs)
        GTEST_SKIP() << "no /dev/full to fill";
    const std::string plein = "disk full (no space left on device)";
    Image bruit(512, 512, Pixel{0, 0, 0}); // more than a buffer of the C library's, compressed
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            bruit.Pose(x, y, Pixel{static_cast<Uint8>(x * 7919 ^ y * 104729), static_cast<Uint8>(x * y), 3},
                       static_cast<Uint8>(x ^ y));
    struct Cas
    {
        const char *nom;
        Image image;
        std::string chemin, dit;
    };
    const std::vector<Cas> cas{
        {"empty", Image{}, FichierDuProcessus("ImageTest-empty.png"), "an empty image (0 x 0) cannot be written"},
        {"no rows", Image(3, 0, Pixel{0, 0, 0}), FichierDuProcessus("ImageTest-empty.png"),
         "an empty image (3 x 0) cannot be written"},
        {"a small one on a full disk", Image(4, 4, Pixel{1, 2, 3}), lien, plein},
        {"a large one on a full disk", bruit, lien, plein},
        {"in a missing folder", Image(4, 4, Pixel{1, 2, 3}), "/nonexistent-folder/image.png",
         "No such file or directory"},
    };
    for (const Cas &c : cas)
    {
        EXPECT_EQ(Refus([&] { c.image.EcritPng(c.chemin); }), "Image::EcritPng: " + c.chemin + ": " + c.dit) << c.nom;
        EXPECT_FALSE(std::filesystem::exists(FichierDuProcessus("ImageTest-empty.png"))) << c.nom;
    }
    const std::vector<unsigned char> rgb(3 * 510 * 510, 77);
    std::string erreur;
    EXPECT_FALSE(interne::EcritPng(lien, rgb.data(), 510, 510, erreur));
    EXPECT_EQ(erreur, plein);
    EXPECT_TRUE(std::filesystem::is_symlink(lien));
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
    std::filesystem::remove(lien);
}

TEST(ImageTest, SizesAnImageCannotHaveAreRefused)
{
    for (const auto &[l, h] : std::vector<std::pair<int, int>>{
             {-1, 5}, {5, -1}, {16385, 1}, {1, 16385}, {16384, 3907}, {INT_MAX, INT_MAX}, {INT_MIN, 1}})
    {
        try
        {
            Image(l, h, Pixel{0, 0, 0});
            ADD_FAILURE() << l << " x " << h << " made";
        }
        catch (const std::invalid_argument &e)
        {
            EXPECT_EQ(std::string(e.what()).rfind("Image: " + std::to_string(l) + " x " + std::to_string(h), 0), 0u);
        }
    }
    EXPECT_EQ(Image(0, 0, Pixel{0, 0, 0}).Largeur(), 0);
    EXPECT_EQ(Image(16384, 1, Pixel{0, 0, 0}).Largeur(), 16384);
}

// A valid PNG file's bytes: 3 x 2 RGBA.
std::string OctetsPng()
{
    const std::string png = FichierDuProcessus("ImageTest-source.png");
    const Uint8 rgba[24] = {1,  2,  3,  255, 4,  5,  6,  255, 7,  8,  9,  255,
                            10, 11, 12, 255, 13, 14, 15, 255, 16, 17, 18, 255};
    EcritPng(png, PNG_FORMAT_RGBA, 3, 2, rgba);
    std::ifstream lu(png, std::ios::binary);
    std::string octets((std::istreambuf_iterator<char>(lu)), std::istreambuf_iterator<char>());
    std::remove(png.c_str());
    return octets;
}

// Each file that is not a PNG image that can be read: refused with the file's name and what
// is wrong, nothing allocated for what a header declares.
TEST(ImageTest, BadPngFilesAreRefusedWithTheirNameAndWhy)
{
    const std::string bon = OctetsPng();
    ASSERT_GT(bon.size(), 60u);
    struct Cas
    {
        const char *nom;
        std::string octets;
        std::string dit; // in the message, after the file's name
    };
    std::string crc = bon;
    crc[20] = static_cast<char>(crc[20] ^ 1); // a byte of the header, its CRC now wrong
    std::string donnees = bon;
    donnees[bon.size() - 20] = static_cast<char>(donnees[bon.size() - 20] ^ 0x55); // in the compressed data
    const std::string tronque = "truncated (the file ends before its picture does)";
    const std::string pas_png = "not a PNG file (it does not begin with PNG's signature)";
    const std::vector<Cas> cas{
        {"empty", "", "empty file"},
        {"one byte", "\x89", tronque},
        {"a short text file", "hello", pas_png},
        {"a text file", "hello, world\n", pas_png},
        {"wrong signature", "\x89PNF" + bon.substr(4), pas_png},
        {"signature only", bon.substr(0, 8), tronque},
        {"cut in the header", bon.substr(0, 20), tronque},
        {"cut after the header", bon.substr(0, 33), tronque},
        {"cut in the data", bon.substr(0, bon.size() - 20), tronque},
        {"cut in the data's check", bon.substr(0, bon.size() - 14), tronque},
        {"header's CRC wrong", crc, ""},
        {"data corrupt", donnees, ""},
        {"16385 wide", PngDeclarant(16385, 1, '\x06'),
         "it declares 16385 x 1 pixels, more than 16384 x 16384 and 64000000 pixels"},
        {"16385 high", PngDeclarant(1, 16385, '\x06'),
         "it declares 1 x 16385 pixels, more than 16384 x 16384 and 64000000 pixels"},
        {"too many pixels", PngDeclarant(16384, 3907, '\x06'),
         "it declares 16384 x 3907 pixels, more than 16384 x 16384 and 64000000 pixels"},
        {"huge", PngDeclarant(2000000000, 2000000000, '\x06'), ""},
        {"no data", PngDeclarant(4, 4, '\x06'), ""},
    };
    const std::string png = FichierDuProcessus("ImageTest-bad.png");
    for (const Cas &c : cas)
    {
        std::ofstream(png, std::ios::binary) << c.octets;
        const std::string refus = Refus([&] { Image::Charge(png); });
        EXPECT_EQ(refus.rfind("Image::Charge: " + png + ": ", 0), 0u) << c.nom << ": " << refus;
        EXPECT_GT(refus.size(), ("Image::Charge: " + png + ": ").size() + 5) << c.nom << ": " << refus;
        if (!c.dit.empty())
        {
            EXPECT_EQ(refus, "Image::Charge: " + png + ": " + c.dit) << c.nom;
        }
    }
    std::remove(png.c_str());
    EXPECT_EQ(Refus([] { Image::Charge("/nonexistent/sprite.png"); }),
              "Image::Charge: /nonexistent/sprite.png: no such file");
    const std::string dossier = FichierDuProcessus("ImageTest-folder");
    std::filesystem::create_directory(dossier);
    EXPECT_EQ(Refus([&] { Image::Charge(dossier); }), "Image::Charge: " + dossier + ": not a regular file");
    std::filesystem::remove(dossier);
    const std::string fifo = FichierDuProcessus("ImageTest-fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(Refus([&] { Image::Charge(fifo); }), "Image::Charge: " + fifo + ": not a regular file");
    std::remove(fifo.c_str());
}

// The PNG reader reads regular files only, and refuses anything else without reading it or
// waiting on it: a folder, a FIFO with bytes waiting in it (which stay there), a device that
// never ends. A golden picture is read by it too, with no check of its own beforehand.
TEST(ImageTest, WhatIsNotARegularFileIsNotRead)
{
    const std::string dossier = FichierDuProcessus("ImageTest-not-regular-folder");
    std::filesystem::create_directory(dossier);
    const std::string fifo = FichierDuProcessus("ImageTest-not-regular-fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A writer of the test's own, and more bytes than readers reading it would take, so that
    // none would wait.
    const int ecrivain = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(ecrivain, 0);
    const std::string attente(16384, 'x');
    ASSERT_EQ(write(ecrivain, attente.data(), attente.size()), static_cast<ssize_t>(attente.size()));
    for (const std::string &chemin : {dossier, fifo, std::string("/dev/zero")})
    {
        std::vector<unsigned char> octets;
        unsigned largeur = 0, hauteur = 0;
        std::string erreur;
        EXPECT_FALSE(interne::LitPng(chemin, octets, largeur, hauteur, erreur)) << chemin;
        EXPECT_EQ(erreur, "not a regular file") << chemin;
        EXPECT_FALSE(interne::LitPngRgba(chemin, octets, largeur, hauteur, erreur)) << chemin;
        EXPECT_EQ(erreur, "not a regular file") << chemin;
    }
    std::string lus(2 * attente.size(), '\0');
    EXPECT_EQ(read(ecrivain, lus.data(), lus.size()), static_cast<ssize_t>(attente.size())) << "the FIFO was read";
    close(ecrivain);
    std::remove(fifo.c_str());
    std::filesystem::remove(dossier);
}

// Every opacity over every target value, for a spread of image values: the rounded formula
// exactly, 255 copying, 0 leaving the grid untouched.
TEST(ImageTest, AlphaBlendIsTheRoundedFormulaExactly)
{
    const std::vector<Uint8> sources{0, 1, 2, 64, 127, 128, 129, 200, 254, 255};
    Image image(256, static_cast<int>(sources.size()), Pixel{0, 0, 0});
    for (int a = 0; a < 256; ++a)
        for (std::size_t s = 0; s < sources.size(); ++s)
            image.Pose(a, static_cast<int>(s), Pixel{sources[s], static_cast<Uint8>(255 - sources[s]), sources[s]},
                       static_cast<Uint8>(a));
    for (int d = 0; d < 256; ++d)
    {
        const auto fond = static_cast<Uint8>(d);
        auto g = Nouvelle(256, static_cast<int>(sources.size()), Pixel{fond, fond, static_cast<Uint8>(255 - d)});
        Dessine(g, image, 0, 0);
        for (int a = 0; a < 256; ++a)
            for (std::size_t s = 0; s < sources.size(); ++s)
            {
                const auto formule = [&](unsigned src, unsigned dst) {
                    const auto ua = static_cast<unsigned>(a);
                    return static_cast<Uint8>((ua * src + (255 - ua) * dst + 127) / 255);
                };
                const Pixel attendu{formule(sources[s], fond), formule(255u - sources[s], fond),
                                    formule(sources[s], 255u - fond)};
                ASSERT_EQ(g[s][static_cast<std::size_t>(a)], attendu)
                    << "a " << a << ", s " << +sources[s] << ", d " << d;
            }
    }
}

// A 4 x 3 image whose every pixel differs, and what a grid shows of it.
Image Motif()
{
    Image image(4, 3, Pixel{0, 0, 0});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            image.Pose(x, y, Pixel{static_cast<Uint8>(10 + x), static_cast<Uint8>(20 + y), 99});
    return image;
}

// The image's pixel drawn at each grid pixel, (-1, -1) for the background, over a 12 x 9 grid.
using Carte = std::vector<std::vector<std::pair<int, int>>>;
Carte Lit(const tamsel::Grille &g)
{
    Carte carte(g.size(), std::vector<std::pair<int, int>>(g[0].size(), {-1, -1}));
    for (std::size_t y = 0; y < g.size(); ++y)
        for (std::size_t x = 0; x < g[y].size(); ++x)
            if (g[y][x].Bleu == 99)
                carte[y][x] = {g[y][x].Rouge - 10, g[y][x].Vert - 20};
    return carte;
}

// Where each source pixel goes: options, position, and for each grid pixel the source pixel
// computed from the options' own words.
TEST(ImageTest, TilesMirrorsAndScalesLandWhereTheOptionsSay)
{
    struct Cas
    {
        const char *nom;
        int x, y;
        OptionsImage o;
    };
    const auto options = [](int sx, int sy, int sl, int sh, bool gd, bool hb, int e) {
        OptionsImage o;
        o.source_x = sx, o.source_y = sy, o.source_largeur = sl, o.source_hauteur = sh;
        o.miroir_gauche_droite = gd, o.miroir_haut_bas = hb, o.echelle = e;
        return o;
    };
    const std::vector<Cas> cas{
        {"whole", 2, 3, {}},
        {"a tile", 1, 1, options(1, 1, 2, 2, false, false, 1)},
        {"a tile past the image", 1, 1, options(2, -5, 100, 7, false, false, 1)},
        {"mirrored left-right", 2, 2, options(0, 0, INT_MAX, INT_MAX, true, false, 1)},
        {"mirrored top-bottom", 2, 2, options(0, 0, INT_MAX, INT_MAX, false, true, 1)},
        {"both, a tile", 5, 0, options(1, 0, 3, 2, true, true, 1)},
        {"x2", 1, 1, options(0, 0, INT_MAX, INT_MAX, false, false, 2)},
        {"x3 mirrored, past the bottom-right", 5, 4, options(0, 0, INT_MAX, INT_MAX, true, false, 3)},
        {"x2 past the top-left", -3, -2, options(0, 0, INT_MAX, INT_MAX, false, true, 2)},
        {"wholly outside", -10, 0, {}},
        {"far outside", INT_MIN, INT_MAX, options(0, 0, INT_MAX, INT_MAX, true, true, INT_MAX)},
        {"huge scale from inside", 3, 2, options(0, 0, INT_MAX, INT_MAX, false, false, INT_MAX)},
        {"scale 0", 0, 0, options(0, 0, INT_MAX, INT_MAX, false, false, 0)},
        {"scale below 0", 0, 0, options(0, 0, INT_MAX, INT_MAX, false, false, -2)},
        {"empty tile", 0, 0, options(1, 1, 0, 2, false, false, 1)},
        {"tile wholly off the image", 0, 0, options(4, 0, 3, 3, false, false, 1)},
        {"tile at INT_MIN", 0, 0, options(INT_MIN, INT_MIN, INT_MAX, INT_MAX, false, false, 1)},
        {"tile at INT_MAX", 0, 0, options(INT_MAX, INT_MAX, INT_MAX, INT_MAX, false, false, 1)},
    };
    const Image motif = Motif();
    for (const Cas &c : cas)
    {
        auto g = Nouvelle(12, 9, Pixel{0, 0, 0});
        Dessine(g, motif, c.x, c.y, c.o);
        // The tile cut to the image, then each grid pixel's source by the words of the options.
        const long long sx0 = std::max(c.o.source_x, 0), sy0 = std::max(c.o.source_y, 0);
        const long long sx1 = std::min<long long>(static_cast<long long>(c.o.source_x) + c.o.source_largeur, 4);
        const long long sy1 = std::min<long long>(static_cast<long long>(c.o.source_y) + c.o.source_hauteur, 3);
        Carte attendue(9, std::vector<std::pair<int, int>>(12, {-1, -1}));
        for (long long y = 0; y < 9; ++y)
            for (long long x = 0; x < 12; ++x)
            {
                const long long e = c.o.echelle;
                if (e < 1 || sx0 >= sx1 || sy0 >= sy1 || x < c.x || y < c.y)
                    continue;
                const long long i = (x - c.x) / e, j = (y - c.y) / e;
                if (i >= sx1 - sx0 || j >= sy1 - sy0)
                    continue;
                attendue[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = {
                    static_cast<int>(c.o.miroir_gauche_droite ? sx1 - 1 - i : sx0 + i),
                    static_cast<int>(c.o.miroir_haut_bas ? sy1 - 1 - j : sy0 + j)};
            }
        EXPECT_EQ(Lit(g), attendue) << c.nom;
    }
}

// An image laid over an image: where the target is opaque, the grid's formula, and opaque
// it stays; over a transparent one, the image's own pixel and opacity; in between, the
// image over it.
TEST(ImageTest, ImageOverAnImage)
{
    Image dessous(3, 1, Pixel{0, 0, 0}, 255);
    dessous.Pose(1, 0, Pixel{0, 0, 0}, 0);
    dessous.Pose(2, 0, Pixel{0, 0, 200}, 128);
    const Image dessus(3, 1, Pixel{255, 100, 0}, 128);
    Dessine(dessous, dessus, 0, 0);
    EXPECT_EQ(dessous.Point(0, 0), (Pixel{128, 50, 0}));
    EXPECT_EQ(dessous.Alpha(0, 0), 255);
    EXPECT_EQ(dessous.Point(1, 0), (Pixel{255, 100, 0}));
    EXPECT_EQ(dessous.Alpha(1, 0), 128);
    // Alpha 128 + 128 x 127 / 255: 192; red 255 x 128 x 255 over all that.
    EXPECT_EQ(dessous.Alpha(2, 0), 192);
    EXPECT_EQ(dessous.Point(2, 0), (Pixel{170, 67, 66}));
    Image transparente(2, 2, Pixel{9, 9, 9}, 0);
    Image cible(2, 2, Pixel{1, 2, 3}, 77);
    Dessine(cible, transparente, 0, 0);
    EXPECT_EQ(cible.Point(1, 1), (Pixel{1, 2, 3}));
    EXPECT_EQ(cible.Alpha(1, 1), 77);
}

// A PNG file whose opaque rows have one transparent pixel: drawn into a grid and into an
// image, that pixel leaves the target as it was, and every other one is copied.
TEST(ImageTest, OneTransparentPixelOfAPngRowLeavesTheTargetAsItWas)
{
    const std::string png = FichierDuProcessus("ImageTest-hole.png");
    const Pixel fond{9, 99, 199};
    for (const int trou : {0, 3, 7})
    {
        std::vector<Uint8> rgba;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 8; ++x)
                for (const int c : {10 + x, 20 + y, 30, y == 0 && x == trou ? 0 : 255})
                    rgba.push_back(static_cast<Uint8>(c));
        EcritPng(png, PNG_FORMAT_RGBA, 8, 2, rgba.data());
        const Image image = Image::Charge(png);
        auto grille = Nouvelle(10, 3, fond);
        Image cible(10, 3, fond);
        Dessine(grille, image, 1, 1);
        Dessine(cible, image, 1, 1);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 8; ++x)
            {
                const bool transparent = y == 0 && x == trou;
                const Pixel attendu =
                    transparent ? fond : Pixel{static_cast<Uint8>(10 + x), static_cast<Uint8>(20 + y), 30};
                EXPECT_EQ(dessin_outils::Au(grille, x + 1, y + 1), attendu)
                    << "hole at " << trou << ": " << x << "," << y;
                EXPECT_EQ(cible.Point(x + 1, y + 1), attendu) << "hole at " << trou << ": " << x << "," << y;
                EXPECT_EQ(cible.Alpha(x + 1, y + 1), 255) << "hole at " << trou << ": " << x << "," << y;
            }
    }
    std::remove(png.c_str());
}

// An image drawn into itself (a background scrolled by a pixel) is drawn as from a copy of
// it, whichever way it moves and whatever the options.
TEST(ImageTest, ImageDrawnIntoItselfAsFromACopy)
{
    Image rangee(6, 1, Pixel{0, 0, 0});
    for (int x = 0; x < 6; ++x)
        rangee.Pose(x, 0, Pixel{static_cast<Uint8>(10 * (x + 1)), 0, 0});
    Dessine(rangee, rangee, 1, 0);
    std::vector<int> rouges;
    for (int x = 0; x < 6; ++x)
        rouges.push_back(rangee.Point(x, 0).Rouge);
    EXPECT_EQ(rouges, (std::vector<int>{10, 10, 20, 30, 40, 50}));

    struct Cas
    {
        const char *nom;
        int x, y;
        OptionsImage o;
    };
    OptionsImage miroir, double_, tuile;
    miroir.miroir_haut_bas = miroir.miroir_gauche_droite = true;
    double_.echelle = 2;
    tuile.source_x = 1, tuile.source_y = 1, tuile.source_largeur = 3, tuile.source_hauteur = 2;
    const std::vector<Cas> cas{
        {"right", 1, 0, {}},
        {"down", 0, 1, {}},
        {"left", -1, 0, {}},
        {"up", 0, -1, {}},
        {"down right", 2, 1, {}},
        {"mirrored, down right", 1, 1, miroir},
        {"mirrored, up left", -1, -1, miroir},
        {"x2, right", 1, 0, double_},
        {"x2, in place", 0, 0, double_},
        {"a tile, in place", 0, 0, tuile},
        {"a tile, down right", 2, 1, tuile},
    };
    for (const Cas &c : cas)
    {
        Image image(5, 4, Pixel{0, 0, 0});
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                image.Pose(x, y, Pixel{static_cast<Uint8>(40 * x), static_cast<Uint8>(60 * y), 7},
                           static_cast<Uint8>((x + y) % 3 == 0 ? 128 : 255));
        Image attendue = image;
        const Image copie = image;
        Dessine(attendue, copie, c.x, c.y, c.o);
        Dessine(image, image, c.x, c.y, c.o);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
            {
                EXPECT_EQ(image.Point(x, y), attendue.Point(x, y)) << c.nom << ", at " << x << "," << y;
                EXPECT_EQ(image.Alpha(x, y), attendue.Alpha(x, y)) << c.nom << ", at " << x << "," << y;
            }
    }
}

// Sprites drawn together: opaque, half transparent, a tile, mirrored, magnified, cut by
// the edges, and a picture put together in an image first.
TEST(ImageTest, ImagesGolden)
{
    Image balle(16, 16, Pixel{0, 0, 0}, 0);
    Disque(balle, 7, 7, 7, couleurs::Orange);
    Cercle(balle, 7, 7, 7, couleurs::Marron);
    RectanglePlein(balle, 4, 3, 3, 2, couleurs::Blanc);
    Image planche(32, 16, Pixel{0, 0, 0}, 0); // two tiles: an arrow and a cross
    Ligne(planche, 2, 8, 13, 8, couleurs::Jaune);
    Ligne(planche, 13, 8, 8, 3, couleurs::Jaune);
    Ligne(planche, 13, 8, 8, 13, couleurs::Jaune);
    Ligne(planche, 18, 2, 29, 13, couleurs::Rouge);
    Ligne(planche, 29, 2, 18, 13, couleurs::Rouge);
    Image voile(100, 60, couleurs::Cyan, 96);
    auto g = Nouvelle(510, 510, couleurs::GrisFonce);
    for (int i = 0; i < 17; ++i)
        RectanglePlein(g, i * 30, 0, 15, 510, couleurs::Gris);
    Dessine(g, balle, 10, 10);
    OptionsImage o;
    for (int e = 1; e <= 5; ++e)
    {
        o.echelle = e;
        Dessine(g, balle, 40 + e * e * 16, 10, o);
    }
    Dessine(g, voile, 30, 120);
    OptionsImage tuile;
    tuile.source_largeur = 16;
    for (int k = 0; k < 4; ++k)
    {
        tuile.miroir_gauche_droite = k % 2 == 1;
        tuile.miroir_haut_bas = k >= 2;
        tuile.echelle = 3;
        Dessine(g, planche, 160 + k * 60, 140, tuile);
    }
    tuile.source_x = 16;
    tuile.echelle = 4;
    Dessine(g, planche, 420, 140, tuile);
    o.echelle = 6;
    Dessine(g, balle, -40, 400, o);
    Dessine(g, balle, 470, 470, o);
    Image scene(120, 80, couleurs::BleuNuit, 255);
    Dessine(scene, voile, -50, 40);
    Dessine(scene, balle, 50, 30);
    Ecrit(scene, 4, 4, "Scène", couleurs::Blanc);
    o.echelle = 2;
    Dessine(g, scene, 150, 250, o);
    EXPECT_EQ(dessin_outils::EnEcran(g).Ecart(dessin_outils::Golden("dessin-images.png")), "");
}

} // namespace
