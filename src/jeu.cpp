#include "jeu.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "brut.h"
#include "enregistrement.h"
#include "enregistreur.h"
#include "fenetre_jeu.h"
#include "partie.h"

void Termine()
{
    Partie::Termine();
}

int Joue(const EtapeDeJeu &etape)
{
    return Joue(etape, Reglages{});
}

namespace
{

const char *Variable(const char *nom)
{
    const char *valeur = std::getenv(nom);
    return valeur != nullptr && *valeur != '\0' ? valeur : nullptr;
}

Uint64 NouvelleGraine()
{
    std::random_device hasard;
    return Uint64{hasard()} << 32 | hasard();
}

// The replay's clock: each step at its recorded time, never waiting.
Uint32 s_temps_rejoue = 0;
Uint32 TempsRejoue()
{
    return s_temps_rejoue;
}
void AttendRejoue(Uint32) {}

} // namespace

int Joue(const EtapeDeJeu &etape, const Reglages &reglages)
{
    if (const char *rejoue = Variable("TAMSEL_REJOUE"))
        return Rejoue(etape, reglages, rejoue);
    const char *enregistre = Variable("TAMSEL_ENREGISTRE");

    Partie::Demarre(reglages);

    // A game that throws leaves SDL shut down, its window closed and the trace written
    // before the exception goes on to the caller.
    try
    {
        // The window object holds its 780 kB raw screen: too much for some threads' stacks.
        const auto fen = std::make_unique<FenetreJeu>(reglages);
        const Uint64 graine = NouvelleGraine();
        Entrees entrees(graine);
        std::unique_ptr<Enregistreur> enregistreur;
        if (enregistre != nullptr)
            enregistreur = std::make_unique<Enregistreur>(enregistre, graine);
        Grille image(Fenetre::HAUTEUR, std::vector<Pixel>(Fenetre::LARGEUR, Pixel{0, 0, 0}));
        Partie::PrendTermine(); // a call from before the loop is not this game's end

        // The program's frame step, with the game's picture drawn first from the input taken
        // in up to the previous step.
        bool fini = false;
        unsigned cadence = 60;
        bool grille_refusee_dite = false;
        while (!fini)
        {
            entrees.Etape(SDL_GetTicks(), cadence, fen->CadrageImage());
            if (enregistreur != nullptr)
                enregistreur->Commence(entrees.Numero(), fen->CadrageImage());
            if (Partie::AltEntree(entrees))
                fen->BasculePleinEcran();
            etape(image, entrees);
            const bool termine = Partie::PrendTermine();
            Partie::GrilleRefusee(fen->SetBufferBitmap(image), image, grille_refusee_dite);
            fen->ActualiserEcran();
            if (enregistreur != nullptr)
            {
                enregistreur->Etape(entrees.Numero(), entrees.Temps(), cadence,
                                    Empreinte(fen->Brut(), Fenetre::TAILLE_ECRAN_BRUT));
                if (termine)
                    enregistreur->Termine(entrees.Numero());
            }
            if (termine)
                fen->DemandeFermeture();
            const StatesOfEvents etats = fen->GetGameEvents();
            fini = etats.IsFinished;
            cadence = etats.FPS_voulus;
            fen->GameCarelessChecks();
        }
        if (enregistreur != nullptr)
            enregistreur->Fin(entrees.Numero() + 1);
    }
    catch (...)
    {
        SDL_Quit();
        std::fflush(stdout);
        throw;
    }
    return 0;
}

int Rejoue(const EtapeDeJeu &etape, const Reglages &reglages, const std::string &fichier)
{
    Enregistrement enregistrement;
    std::string erreur;
    if (!Enregistrement::Lit(fichier, enregistrement, erreur))
    {
        std::fprintf(stderr, "%s\n", erreur.c_str());
        return 2;
    }
    if (SDL_WasInit(0) != 0)
    {
        std::fprintf(stderr, "%s: SDL is already started in this process; a replay starts and stops it itself\n",
                     fichier.c_str());
        return 2;
    }
    // Headless, at scale 1, the shell's trace off: a replay's output is its verdict.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_RENDER_DRIVER", "", 1);
    SDL_setenv("TAMSEL_ECHELLE", "", 1);
    Reglages rejeu = reglages;
    rejeu.trace = false;
    rejeu.echelle = 1;
    rejeu.plein_ecran = false;

    Partie::Demarre(rejeu);
    // TAMSEL_MAJ=1: the recording's fingerprints written anew from this replay.
    const char *maj = Variable("TAMSEL_MAJ");
    const bool mise_a_jour = maj != nullptr && std::string(maj) == "1";
    std::vector<std::string> obtenues;
    int statut = 0;
    std::string verdict;
    try
    {
        const auto fen = std::make_unique<FenetreJeu>(rejeu);
        fen->HorsEcran(Horloge{TempsRejoue, AttendRejoue});
        Entrees entrees(enregistrement.graine);
        Grille image(Fenetre::HAUTEUR, std::vector<Pixel>(Fenetre::LARGEUR, Pixel{0, 0, 0}));
        Partie::PrendTermine();
        EtapeDeJeu jeu = etape; // the game as it was given
        bool fini = false;
        unsigned cadence = 60;
        bool grille_refusee_dite = false;
        unsigned n = 0;
        for (; !fini && n < enregistrement.etapes.size() && statut == 0; ++n)
        {
            const Enregistrement::Etape &attendue = enregistrement.etapes[n];
            s_temps_rejoue = attendue.temps;
            entrees.Etape(attendue.temps, cadence, fen->CadrageImage());
            jeu(image, entrees);
            const bool termine = Partie::PrendTermine();
            Partie::GrilleRefusee(fen->SetBufferBitmap(image), image, grille_refusee_dite);
            fen->ActualiserEcran();
            const std::string empreinte = Empreinte(fen->Brut(), Fenetre::TAILLE_ECRAN_BRUT);
            obtenues.push_back(empreinte);
            if (empreinte != attendue.empreinte && !mise_a_jour)
            {
                std::ostringstream image_obtenue, dit;
                image_obtenue << fichier << ".etape-" << n << ".png";
                std::string erreur_png;
                dit << fichier << ": step " << n << " differs: fingerprint " << empreinte << ", recorded "
                    << attendue.empreinte << "; the picture obtained is ";
                if (EcritPng(image_obtenue.str(), fen->Brut(), Fenetre::LARGEUR, Fenetre::HAUTEUR, erreur_png))
                    dit << image_obtenue.str();
                else
                    dit << "not written (" << erreur_png << ")";
                verdict = dit.str();
                statut = 1;
            }
            else if (termine != (enregistrement.termine == static_cast<long>(n)))
            {
                verdict = fichier + ": step " + std::to_string(n) +
                          (termine ? ": the game ended itself, which it did not"
                                   : ": the game did not end itself, as it did") +
                          " when recorded";
                statut = 1;
            }
            if (termine)
                fen->DemandeFermeture();
            const auto evenements = enregistrement.evenements.equal_range(n);
            for (auto it = evenements.first; it != evenements.second; ++it)
                fen->Pousse(it->second);
            const StatesOfEvents etats = fen->GetGameEvents();
            fini = etats.IsFinished;
            cadence = etats.FPS_voulus;
            fen->GameCarelessChecks();
        }
        if (statut == 0 && n != enregistrement.etapes.size())
        {
            verdict = fichier + ": the replay ended after " + std::to_string(n) + " steps, the recording has " +
                      std::to_string(enregistrement.etapes.size());
            statut = 1;
        }
    }
    catch (...)
    {
        SDL_Quit();
        throw;
    }
    SDL_Quit();
    if (statut == 0 && mise_a_jour)
        verdict = Enregistrement::RecritEmpreintes(fichier, obtenues, erreur)
                      ? "TAMSEL_MAJ: " + fichier + ": the fingerprints of its " + std::to_string(obtenues.size()) +
                            " steps written anew"
                      : "TAMSEL_MAJ: " + erreur;
    else if (statut == 0)
        verdict = fichier + ": " + std::to_string(enregistrement.etapes.size()) +
                  " steps replayed, every picture as recorded";
    std::fprintf(stderr, "%s\n", verdict.c_str());
    return statut;
}
