// The same SDL calls as the program's frame step, written bare: the same window and
// renderer, a surface over an RGB screen and a texture from it in every frame, the
// events polled, paced to the same budget, the same trace markers; none of the
// program's own start-up settings. Its argument is the rate (60 by default), paced as the
// program paces it.

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char *argv[])
{
    const Uint32 budget = 1000 / static_cast<Uint32>(argc > 1 ? std::max(1, std::atoi(argv[1])) : 60);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window *w =
        SDL_CreateWindow("Tamsel Alpha :3", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 510, 510, SDL_WINDOW_SHOWN);
    SDL_Renderer *r =
        SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    std::vector<Uint8> rgb(510 * 510 * 3, 255);
    const SDL_Rect tout{0, 0, 510, 510};
    Uint32 fin_precedente = 0;
    for (;;)
    {
        std::fputs("Deb. ActualiserEcran()Bp 2Bp 2.5 Bp3", stdout);
        SDL_Surface *s = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), 510, 510, 24, 1530, SDL_PIXELFORMAT_RGB24);
        SDL_Texture *t = SDL_CreateTextureFromSurface(r, s);
        SDL_RenderCopy(r, t, nullptr, &tout);
        SDL_RenderPresent(r);
        std::fputs("Bp4", stdout);
        SDL_DestroyTexture(t);
        SDL_FreeSurface(s);
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0)
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)
                return 0;
        const Uint32 ecoule = SDL_GetTicks() - fin_precedente;
        if (ecoule < budget)
            SDL_Delay(budget - ecoule);
        fin_precedente = SDL_GetTicks();
    }
}
