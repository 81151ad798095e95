#pragma once
// A ball that bounces off the edges and jumps to where the window is clicked, changing colour.
// It moves by the time the shell gives each step, so its speed on the screen stays the same
// whatever frame rate F3 and F4 set. Each bounce sounds a short tone, heard from the side
// the ball is on.
#include <tamsel/jeu.h>
#include <tamsel/son.h>

struct Balle
{
    // A bounce: a short triangle wave, rising in 2 ms and fading over most of its 80 ms.
    static constexpr tamsel::Ton REBOND{tamsel::Onde::Triangle, 523.25, 0.08, 0.002, 0.06, 1};

    long x = 100000, y = 80000; // centre, in thousandths of a pixel
    long vx = 250, vy = 187;    // speed, in pixels a second
    Uint32 avant = 0;           // the time of the previous step
    int clics = 0;
    tamsel::Son rebond{REBOND};

    // Moves p by v for ms milliseconds; at an edge, stops it there, turns it back and
    // answers true.
    static bool Rebondit(long &p, long &v, long ms)
    {
        p += v * ms;
        if (p >= 15000 && p <= 494000)
            return false;
        p = p < 15000 ? 15000 : 494000;
        v = -v;
        return true;
    }

    void operator()(tamsel::Grille &image, const tamsel::Entrees &entrees)
    {
        const long ms = static_cast<long>(entrees.Temps() - avant);
        avant = entrees.Temps();
        if (entrees.Clic(SDL_BUTTON_LEFT))
        {
            x = entrees.ClicX() * 1000L;
            y = entrees.ClicY() * 1000L;
            ++clics;
        }
        const bool rebondit_x = Rebondit(x, vx, ms);
        if (Rebondit(y, vy, ms) || rebondit_x)
            tamsel::JoueSon(rebond, 1, static_cast<double>(x - 254500) / 479000); // pan -0.5 to +0.5
        const tamsel::Pixel couleurs[] = {{230, 40, 40}, {40, 200, 60}, {240, 220, 30}};
        const long cx = x / 1000, cy = y / 1000;
        long r = 0;
        for (auto &ligne : image)
        {
            long c = 0;
            for (tamsel::Pixel &p : ligne)
            {
                p = (c - cx) * (c - cx) + (r - cy) * (r - cy) < 225 ? couleurs[clics % 3] : tamsel::Pixel{15, 15, 40};
                ++c;
            }
            ++r;
        }
    }
};
