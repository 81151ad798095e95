#pragma once

// A game whose picture depends on its input alone, never on how many steps have run: a
// square moved one cell per arrow press, and a dot left wherever the window is clicked.
// The same input played on a real window and in the kit must give the same pictures.

#include <algorithm>
#include <utility>
#include <vector>

#include "jeu.h"

using namespace tamsel;

struct JeuTemoin
{
    int colonne = 8, ligne = 8; // the square's cell, 30 pixels a side, 17 x 17 cells
    std::vector<std::pair<int, int>> points;

    void operator()(Grille &image, const Entrees &e)
    {
        const auto pas = [&e](SDL_Scancode touche) { return e.Appuyee(touche) ? 1 : 0; };
        colonne = std::clamp(colonne + pas(SDL_SCANCODE_RIGHT) - pas(SDL_SCANCODE_LEFT), 0, 16);
        ligne = std::clamp(ligne + pas(SDL_SCANCODE_DOWN) - pas(SDL_SCANCODE_UP), 0, 16);
        if (e.Clic(SDL_BUTTON_LEFT))
            points.emplace_back(e.SourisX(), e.SourisY());

        int y = 0;
        for (auto &rangee : image)
        {
            int x = 0;
            for (Pixel &p : rangee)
            {
                p = x / 30 == colonne && y / 30 == ligne ? Pixel{0, 200, 0} : Pixel{90, 90, 90};
                for (const auto &[px, py] : points)
                    if (std::abs(x - px) <= 4 && std::abs(y - py) <= 4)
                        p = Pixel{220, 0, 0};
                ++x;
            }
            ++y;
        }
    }
};
