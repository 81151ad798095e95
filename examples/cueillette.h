#pragma once
// Fruit falls from the trees; the basket, moved with the arrow keys, catches it: 10 points an
// apple, 25 a pear. A bomb caught, or a fruit that reaches the grass, costs one of three
// lives; with none left the game says so, and Space plays again. Faster as the score grows;
// Escape ends it. A catch sounds a short high tone, a life lost a low buzz, and music loops
// while a game is under way (cueillette.ogg, written by cueillette_musique).
// Drawn with the library's calls: shapes for the sky, the sun and the grass, sprites from a
// PNG sheet (cueillette.png: 16 x 16 tiles drawn 3 times as large), text for the score and
// the messages. It counts steps and draws its random numbers from the seed it is handed, so
// a recorded session replays exactly.
#include <tamsel/dessin.h>
#include <tamsel/hasard.h>
#include <tamsel/jeu.h>
#include <tamsel/son.h>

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
    // A fruit caught: a bright square wave, 100 ms, fading from its 2nd.
    static constexpr tamsel::Ton ATTRAPE{tamsel::Onde::Carree, 880, 0.1, 0.002, 0.08, 0.6};
    // A life lost: a low sawtooth (the C of 131 Hz), 350 ms, fading from its 50th.
    static constexpr tamsel::Ton PERDU{tamsel::Onde::DentDeScie, 130.81, 0.35, 0.005, 0.3, 0.8};
    static constexpr double VOLUME_MUSIQUE = 0.5;

    struct Chute
    {
        int x, y;
        Tuile sorte;
    };

    Cueillette(tamsel::Image planche_, tamsel::Musique musique_)
        : planche(std::move(planche_)), musique(std::move(musique_))
    {
    }

    tamsel::Image planche;
    tamsel::Musique musique;
    tamsel::Son attrape{ATTRAPE}, perdu{PERDU};
    tamsel::Voix air = 0; // the music's voice while a game is under way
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
        air = tamsel::JoueMusique(musique, VOLUME_MUSIQUE);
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
        const int score_avant = score, vies_avant = vies;
        for (Chute c : chutes)
        {
            c.y += vitesse;
            const bool dans_panier = c.y + COTE >= SOL - 10 && c.y + COTE <= SOL + vitesse && c.x + COTE > panier + 6 &&
                                     c.x < panier + COTE - 6;
            if (dans_panier)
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
        // One tone of each kind a step, however many fruit it saw.
        if (score > score_avant)
            tamsel::JoueSon(attrape);
        if (vies < vies_avant)
            tamsel::JoueSon(perdu);
        if (vies <= 0)
            tamsel::ArreteSon(air);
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
