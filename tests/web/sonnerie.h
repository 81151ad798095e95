#pragma once
// The web tests' game with a sound: a plain picture, a square tone from step 3 and a
// triangle on the right from step 10, over each other for a few steps.
#include <tamsel/jeu.h>
#include <tamsel/son.h>

struct Sonnerie
{
    unsigned etape = 0;
    tamsel::Son la{tamsel::Ton{}};
    tamsel::Son mi{tamsel::Ton{tamsel::Onde::Triangle, 659.25, 0.2, 0.02, 0.05, 1.5}};

    void operator()(tamsel::Grille &image, const tamsel::Entrees &)
    {
        if (etape == 3)
            tamsel::JoueSon(la);
        if (etape == 10)
            tamsel::JoueSon(mi, 0.5, 0.8);
        for (auto &ligne : image)
            for (tamsel::Pixel &p : ligne)
                p = tamsel::Pixel{30, static_cast<Uint8>(etape), 60};
        ++etape;
    }
};
