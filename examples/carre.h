#pragma once
// A square moved with the arrow keys over a scrolling pattern.
#include <tamsel/jeu.h>

#include <algorithm>

struct Carre
{
    int x = 240, y = 240; // the square's top-left corner
    int decalage = 0;     // how far the pattern has scrolled

    void operator()(tamsel::Grille &image, const tamsel::Entrees &entrees)
    {
        // Held, or tapped since the last step: a tap shorter than a frame still moves it.
        const auto bouge = [&](SDL_Scancode t) { return entrees.Tenue(t) || entrees.Appuyee(t) ? 3 : 0; };
        x = std::clamp(x + bouge(SDL_SCANCODE_RIGHT) - bouge(SDL_SCANCODE_LEFT), 0, 480);
        y = std::clamp(y + bouge(SDL_SCANCODE_DOWN) - bouge(SDL_SCANCODE_UP), 0, 480);
        decalage = (decalage + 1) % 60;
        int r = 0;
        for (auto &ligne : image)
        {
            int c = 0;
            for (tamsel::Pixel &p : ligne)
            {
                const bool clair = ((c + decalage) / 30 + r / 30) % 2 == 0;
                const bool carre = c >= x && c < x + 30 && r >= y && r < y + 30;
                p = carre ? tamsel::Pixel{255, 200, 0} : clair ? tamsel::Pixel{40, 60, 120} : tamsel::Pixel{20, 30, 70};
                ++c;
            }
            ++r;
        }
    }
};
