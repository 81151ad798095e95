#pragma once
// A ball that bounces off the edges and jumps to where the window is clicked, changing colour.
#include <tamsel/jeu.h>

struct Balle
{
    int x = 100, y = 80, vx = 4, vy = 3; // centre and speed, in pixels a step
    int clics = 0;

    static void Rebondit(int &p, int &v)
    {
        p += v;
        if (p < 15 || p > 494)
        {
            p = p < 15 ? 15 : 494;
            v = -v;
        }
    }

    void operator()(Grille &image, const Entrees &entrees)
    {
        if (entrees.Clic(SDL_BUTTON_LEFT))
        {
            x = entrees.SourisX();
            y = entrees.SourisY();
            ++clics;
        }
        Rebondit(x, vx);
        Rebondit(y, vy);
        const Pixel couleurs[] = {{230, 40, 40}, {40, 200, 60}, {240, 220, 30}};
        int r = 0;
        for (auto &ligne : image)
        {
            int c = 0;
            for (Pixel &p : ligne)
            {
                p = (c - x) * (c - x) + (r - y) * (r - y) < 225 ? couleurs[clics % 3] : Pixel{15, 15, 40};
                ++c;
            }
            ++r;
        }
    }
};
