// Games on a real window: the example games answer real keys and clicks (XTEST) and close
// with status 0 after a whole trace; and for a game whose pictures follow its input
// alone, the same input played on the window and in the kit gives the same pictures.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "e2e.h"
#include "essai.h"
#include "jeu_temoin.h"

namespace
{

using namespace std::chrono_literals;

Image ImageDe(const Ecran &ecran)
{
    Image image(510, 510);
    image.rgb = ecran.Octets();
    return image;
}

// The box around every pixel of a colour in a picture; empty (largeur 0) if none.
struct Boite
{
    int x0 = 510, y0 = 510, x1 = -1, y1 = -1;
    bool Vide() const { return x1 < 0; }
    int Cx() const { return (x0 + x1) / 2; }
    int Cy() const { return (y0 + y1) / 2; }
};

Boite Cherche(const Image &image, Pixel couleur)
{
    Boite b;
    for (int y = 0; y < image.hauteur; ++y)
        for (int x = 0; x < image.largeur; ++x)
        {
            const std::uint8_t *p = image.Point(x, y);
            if (p[0] == couleur.Rouge && p[1] == couleur.Vert && p[2] == couleur.Bleu)
            {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
        }
    return b;
}

class JeuxTest : public E2eTest
{
protected:
    void FermeAvecTrace()
    {
        Ferme();
        EXPECT_TRUE(QueDesImages(p->Sortie())) << p->Sortie().substr(0, 300) << p->Erreurs();
    }
};

TEST_F(JeuxTest, SquareExampleMovesWithRealArrowTaps)
{
    Demarre(CARRE_EXE);
    const Pixel jaune{255, 200, 0};
    Boite avant;
    ASSERT_TRUE(AttendsImageQui(
        x, w, [&](const Image &i) { return !(avant = Cherche(i, jaune)).Vide(); }, 10s));
    EXPECT_EQ(avant.x1 - avant.x0, 29);
    for (int i = 0; i < 10; ++i)
    {
        x.Touche(w, "Right");
        std::this_thread::sleep_for(30ms);
    }
    // Each tap moves it 3 pixels at least once, however short it was.
    Boite apres;
    EXPECT_TRUE(AttendsImageQui(
        x, w, [&](const Image &i) { return (apres = Cherche(i, jaune)).x0 >= avant.x0 + 30; }, 5s))
        << "from x " << avant.x0 << " to " << apres.x0;
    EXPECT_EQ(apres.y0, avant.y0);
    FermeAvecTrace();
}

TEST_F(JeuxTest, BallExampleJumpsToARealClick)
{
    Demarre(BALLE_EXE);
    const Pixel verte{40, 200, 60}; // its colour after one click
    const std::size_t avant = p->Images();
    x.Clique(w, 400, 100);
    Boite balle;
    ASSERT_TRUE(AttendsImageQui(
        x, w, [&](const Image &i) { return !(balle = Cherche(i, verte)).Vide(); }, 5s));
    // Since the click it has moved at most 4 and 3 pixels a step across and down.
    const auto pas = static_cast<int>(p->Images() - avant) + 1;
    EXPECT_LE(std::abs(balle.Cx() - 400), 4 * pas) << pas << " steps";
    EXPECT_LE(std::abs(balle.Cy() - 100), 3 * pas) << pas << " steps";
    FermeAvecTrace();
}

// One input of the script: a key tapped (by keysym on the X server, by scancode in the
// kit) or a click.
struct Geste
{
    const char *keysym;
    SDL_Scancode touche;
    int x, y;
};

TEST_F(JeuxTest, KitShowsTheSamePicturesAsTheRealWindowForTheSameInput)
{
    const std::vector<Geste> script{
        {"Right", SDL_SCANCODE_RIGHT, 0, 0},
        {"Right", SDL_SCANCODE_RIGHT, 0, 0},
        {nullptr, {}, 100, 200},
        {"Up", SDL_SCANCODE_UP, 0, 0},
        {nullptr, {}, 300, 50},
        {"Left", SDL_SCANCODE_LEFT, 0, 0},
        {nullptr, {}, 505, 505},
        {"Down", SDL_SCANCODE_DOWN, 0, 0},
    };
    // In the kit: one input every three steps; the picture after each is the step after it.
    Essai essai{JeuTemoin{}};
    for (std::size_t i = 0; i < script.size(); ++i)
    {
        const auto etape = static_cast<unsigned>(3 * i + 1);
        if (script[i].keysym != nullptr)
            essai.Tape(etape, script[i].touche);
        else
            essai.Clique(etape, script[i].x, script[i].y);
    }
    std::vector<Image> attendues;
    essai.Joue(static_cast<unsigned>(3 * script.size()), [&](unsigned etape, const Ecran &ecran) {
        if (etape % 3 == 2 || etape == 0)
            attendues.push_back(ImageDe(ecran));
    });
    ASSERT_EQ(attendues.size(), script.size() + 1);

    Demarre(TEMOIN_EXE);
    EXPECT_TRUE(AttendsImage(x, w, attendues[0]));
    for (std::size_t i = 0; i < script.size(); ++i)
    {
        if (script[i].keysym != nullptr)
            x.Touche(w, script[i].keysym);
        else
            x.Clique(w, script[i].x, script[i].y);
        EXPECT_TRUE(AttendsImage(x, w, attendues[i + 1])) << "after input " << i;
    }
    FermeAvecTrace();
}

} // namespace
