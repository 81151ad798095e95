#include "jeu.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "partie.h"

void Termine()
{
    Partie::Termine();
}

int Joue(const EtapeDeJeu &etape)
{
    return Joue(etape, Reglages{});
}

int Joue(const EtapeDeJeu &etape, const Reglages &reglages)
{
    Plateforme::PrepareProcessus();
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        Partie::DitErreur(reglages, SDL_GetError());

    // A game that throws leaves SDL shut down, its window closed and the trace written
    // before the exception goes on to the caller.
    try
    {
        // The window object holds its 780 kB raw screen: too much for some threads' stacks.
        const auto fen = std::make_unique<Fenetre>(reglages);
        Entrees entrees; // after the window's renderer, which puts mouse positions in grid pixels
        Grille image(Fenetre::HAUTEUR, std::vector<Pixel>(Fenetre::LARGEUR, Pixel{0, 0, 0}));
        Partie::PrendTermine(); // a call from before the loop is not this game's end

        // The program's frame step, with the game's picture drawn first from the input taken
        // in up to the previous step.
        bool fini = false;
        unsigned cadence = 60;
        bool grille_refusee_dite = false;
        while (!fini)
        {
            entrees.Etape(SDL_GetTicks(), cadence);
            if (Partie::AltEntree(entrees))
                fen->BasculePleinEcran();
            etape(image, entrees);
            if (Partie::PrendTermine())
                fen->DemandeFermeture();
            Partie::GrilleRefusee(fen->SetBufferBitmap(image), image, grille_refusee_dite);
            fen->ActualiserEcran();
            const StatesOfEvents etats = fen->GetGameEvents();
            fini = etats.IsFinished;
            cadence = etats.FPS_voulus;
            fen->GameCarelessChecks();
        }
    }
    catch (...)
    {
        SDL_Quit();
        std::fflush(stdout);
        throw;
    }
    return 0;
}
