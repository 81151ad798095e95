#pragma once
// Fruit falls from the trees; the basket, moved with the arrow keys, catches it: 10 points an
// apple, 25 a pear. A bomb caught, or a fruit that reaches the grass, costs one of three
// lives; with none left the game says so, and Space plays again. Faster as the score grows;
// Escape ends it.
// Drawn with the library's calls: shapes for the sky, the sun and the grass, sprites from a
// PNG sheet (cueillette.png: 16 x 16 tiles drawn 3 times as large), text for the score and
// the messages. It counts steps and draws its random numbers from the seed it is handed, so
// a recorded session replays exactly.
#include <tamsel/dessin.h>
#include <tamsel/hasard.h>
#include <tamsel/jeu.h>

#include <string>
#include <vector>

struct Cueillette
{
    // The sheet's tiles, 16 x 16 each, left to right.
    enum Tuile
    {
        POMME,
        POIRE,
        BOMBE,
        PANIER
    };
    static constexpr int TUILE = 16, ECHELLE = 3, COTE = TUILE * ECHELLE, SOL = 450;

    struct Chute
    {
        int x, y;
        Tuile sorte;
    };

    explicit Cueillette(tamsel::Image planche_) : planche(std::move(planche_)) {}

    tamsel::Image planche;
    tamsel::Hasard hasard{0};
    int panier = 231; // the basket's left column
    int score = 0, vies = 3, depuis = 0;
    bool regarde = false; // the basket last moved to the left
    unsigned debut = 0;   // the step the game started at
    bool commence = false;
    std::vector<Chute> chutes;

    void Recommence(const tamsel::Entrees &entrees)
    {
        hasard = tamsel::Hasard(entrees.Graine() + entrees.Numero());
        panier = 231;
        score = 0;
        vies = 3;
        depuis = 0;
        chutes.clear();
        debut = entrees.Numero();
        commence = true;
    }

    void Avance(const tamsel::Entrees &entrees)
    {
        if (entrees.Tenue(SDL_SCANCODE_LEFT))
        {
            panier -= 7;
            regarde = true;
        }
        if (entrees.Tenue(SDL_SCANCODE_RIGHT))
        {
            panier += 7;
            regarde = false;
        }
        panier = panier < 0 ? 0 : panier > 510 - COTE ? 510 - COTE : panier;
        const int vitesse = 3 + score / 100;
        if (++depuis >= 40 - (score / 50 > 25 ? 25 : score / 50))
        {
            depuis = 0;
            const int tire = hasard.Entier(0, 9);
            chutes.push_back(Chute{hasard.Entier(0, 510 - COTE), -COTE, tire < 6 ? POMME : tire < 8 ? POIRE : BOMBE});
        }
        std::vector<Chute> restent;
        for (Chute c : chutes)
        {
            c.y += vitesse;
            const bool attrape = c.y + COTE >= SOL - 10 && c.y + COTE <= SOL + vitesse && c.x + COTE > panier + 6 &&
                                 c.x < panier + COTE - 6;
            if (attrape)
            {
                if (c.sorte == BOMBE)
                    --vies;
                else
                    score += c.sorte == POMME ? 10 : 25;
            }
            else if (c.y >= SOL)
                vies -= c.sorte == BOMBE ? 0 : 1;
            else
                restent.push_back(c);
        }
        chutes.swap(restent);
    }

    void Tuile(tamsel::Grille &image, Tuile t, int x, int y, bool miroir = false) const
    {
        tamsel::OptionsImage o;
        o.source_x = t * TUILE;
        o.source_largeur = TUILE;
        o.echelle = ECHELLE;
        o.miroir_gauche_droite = miroir;
        tamsel::Dessine(image, planche, x, y, o);
    }

    // A message in the middle of the picture, its width measured.
    static void Centre(tamsel::Grille &image, int y, const std::string &texte, tamsel::Pixel couleur, int taille)
    {
        tamsel::Ecrit(image, (510 - tamsel::LargeurTexte(texte, taille)) / 2, y, texte, couleur, taille);
    }

    void Dessine(tamsel::Grille &image) const
    {
        using namespace tamsel;
        RectanglePlein(image, 0, 0, 510, SOL, couleurs::Couleur(0x7ec8f0));
        Disque(image, 430, 70, 36, couleurs::Jaune);
        Cercle(image, 430, 70, 42, couleurs::Couleur(0xfff0a0));
        for (const int x : {60, 90, 120})
            Disque(image, x, 90 + (x % 60) / 3, 22, couleurs::Blanc);
        RectanglePlein(image, 0, SOL, 510, 510 - SOL, couleurs::Couleur(0x3c9a3c));
        Ligne(image, 0, SOL, 509, SOL, couleurs::Couleur(0x2a6e2a));
        for (const Chute &c : chutes)
            Tuile(image, c.sorte, c.x, c.y);
        Tuile(image, PANIER, panier, SOL - COTE + 6, regarde);
        Ecrit(image, 10, 10, "Score " + std::to_string(score), couleurs::Noir, 2);
        for (int v = 0; v < 3; ++v)
        {
            Disque(image, 420 + v * 30, 476, 9, v < vies ? couleurs::Rouge : couleurs::GrisFonce);
            Cercle(image, 420 + v * 30, 476, 9, couleurs::Noir);
        }
        if (!commence)
        {
            Centre(image, 180, "Cueillette", couleurs::Blanc, 4);
            Centre(image, 250, "Flèches : déplacer le panier", couleurs::Noir, 2);
            Centre(image, 280, "Espace : commencer", couleurs::Noir, 2);
        }
        else if (vies <= 0)
        {
            RectanglePlein(image, 80, 170, 350, 130, couleurs::BleuNuit);
            Rectangle(image, 80, 170, 350, 130, couleurs::Blanc);
            Centre(image, 190, "Partie finie", couleurs::Orange, 3);
            Centre(image, 240, "Score : " + std::to_string(score), couleurs::Blanc, 2);
            Centre(image, 270, "Espace pour rejouer", couleurs::GrisClair, 1);
        }
    }

    void operator()(tamsel::Grille &image, const tamsel::Entrees &entrees)
    {
        if (entrees.Appuyee(SDL_SCANCODE_ESCAPE))
            tamsel::Termine();
        if ((!commence || vies <= 0) && entrees.Appuyee(SDL_SCANCODE_SPACE))
            Recommence(entrees);
        else if (commence && vies > 0)
            Avance(entrees);
        Dessine(image);
    }
};
