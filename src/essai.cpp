/*
 * Plays a game without a display from scripted events and hands each step's picture and sound to a
 * test. The scripting methods only file events by step in m_script and the pads' arrivals in
 * m_manettes; Joue() then makes a new game and frame loop, and queues each step's events from the
 * callback that the loop calls with the picture. The script is read, not used up, so the same one
 * can be run again. Joue() replaces m_trace on every way out, exceptions included.
 */
#include "essai.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "boucle/boucle.h"
#include "boucle/evenements.h"
#include "fichiers/lignes_evenements.h"
#include "plateforme/sortie_capturee.h"

namespace tamsel
{

// Wraps the game in a factory that returns a copy, so state held inside the function object starts
// afresh at each run.
Essai::Essai(EtapeDeJeu jeu, Reglages reglages) : Essai([jeu = std::move(jeu)] { return jeu; }, std::move(reglages)) {}

Essai::Essai(std::function<EtapeDeJeu()> fabrique, Reglages reglages)
    : m_fabrique(std::move(fabrique)), m_reglages(std::move(reglages))
{
    m_reglages.echelle = 1;
    m_reglages.plein_ecran = false;
}

bool Essai::Rejoue(const std::string &fichier) const
{
    // The qualified name calls the free function rather than this method; its 0 means success.
    return tamsel::Rejoue(m_fabrique(), m_reglages, fichier) == 0;
}

void Essai::Ajoute(unsigned etape, const SDL_Event &evenement)
{
    // A multimap keeps equal keys in insertion order, which Tape() and Clique() rely on to have
    // the press come before the release.
    m_script.emplace(etape, evenement);
}

void Essai::Appuie(unsigned etape, SDL_Scancode touche)
{
    Ajoute(etape, interne::Touche(true, touche));
}

void Essai::Relache(unsigned etape, SDL_Scancode touche)
{
    Ajoute(etape, interne::Touche(false, touche));
}

void Essai::Tape(unsigned etape, SDL_Scancode touche)
{
    Appuie(etape, touche);
    Relache(etape, touche);
}

void Essai::Tape(unsigned etape, const std::string &texte)
{
    for (const SDL_Event &e : interne::Texte(texte))
        Ajoute(etape, e);
}

SDL_JoystickID Essai::Branche(unsigned etape, int manette)
{
    // Every pad up to this one, so that it gets its number.
    for (int m = 0; m <= manette; ++m)
    {
        // Taking the earliest step keeps a lower pad from arriving after a higher one. Naming pad
        // 2 at step 5 connects 0, 1 and 2 there; naming pad 0 at step 3 later moves pad 0 alone.
        const auto deja = m_manettes.find(m);
        if (deja == m_manettes.end())
            m_manettes.emplace(m, etape);
        else
            deja->second = std::min(deja->second, etape);
    }
    // Must match the id that Joue() gives the arrival event, or the pad's buttons and axes would
    // find no slot.
    return 1000 + manette;
}

void Essai::AppuieManette(unsigned etape, SDL_GameControllerButton bouton, int manette)
{
    Ajoute(etape, interne::BoutonManette(Branche(etape, manette), bouton, true));
}

void Essai::RelacheManette(unsigned etape, SDL_GameControllerButton bouton, int manette)
{
    Ajoute(etape, interne::BoutonManette(Branche(etape, manette), bouton, false));
}

void Essai::AxeManette(unsigned etape, SDL_GameControllerAxis axe, int valeur, int manette)
{
    Ajoute(etape, interne::AxeManette(Branche(etape, manette), axe, valeur));
}

void Essai::Deplace(unsigned etape, int x, int y)
{
    Ajoute(etape, interne::Souris(x, y));
}

void Essai::Clique(unsigned etape, int x, int y, Uint8 bouton)
{
    Deplace(etape, x, y);
    Ajoute(etape, interne::BoutonSouris(true, bouton, x, y));
    Ajoute(etape, interne::BoutonSouris(false, bouton, x, y));
}

void Essai::Ferme(unsigned etape)
{
    Ajoute(etape, interne::EvenementFenetre(SDL_WINDOWEVENT_CLOSE));
}

unsigned Essai::Joue(unsigned n, const std::function<void(unsigned etape, const Ecran &ecran)> &regarde)
{
    // Passes an empty function on as empty, so no picture is copied; wrapped in the lambda below,
    // it would look callable and throw when called.
    if (!regarde)
        return Joue(n, std::function<void(unsigned, const Ecran &, const Bande &)>{});
    return Joue(n, [&regarde](unsigned etape, const Ecran &ecran, const Bande &) { regarde(etape, ecran); });
}

unsigned Essai::Joue(unsigned n,
                     const std::function<void(unsigned etape, const Ecran &ecran, const Bande &son)> &ecoute)
{
    if (SDL_WasInit(0) != 0)
    {
        // It would run on the caller's video driver, then shut the caller's SDL down.
        std::fputs("Essai::Joue: SDL is already started in this process; a kit run starts and stops SDL itself, "
                   "so it runs only where SDL is not started (after SDL_Quit): no step run\n",
                   stderr);
        m_trace.clear();
        return 0;
    }
    // Declared outside the try block, so the handlers can still read the trace once the loop has
    // been destroyed.
    interne::SortieCapturee sortie;
    interne::Deroulement deroulement;
    deroulement.a_l_ecran = false;
    deroulement.sortie = &sortie;
    unsigned etapes = 0;
    // A game (or a test's own check) that throws leaves SDL shut down, standard output given
    // back and the run's trace kept before the exception goes on to the caller.
    try
    {
        // The game as it starts, whatever an earlier run did to it.
        interne::Boucle boucle(m_fabrique(), m_reglages, deroulement);
        // One picture and one sound serve the whole run and are overwritten at each step, so a
        // test that wants to keep one must copy it.
        Ecran ecran;
        Bande son;
        const auto regard = [&](unsigned etape, const Uint8 *brut, bool) {
            if (ecoute)
            {
                ecran.Reprend(brut, m_reglages.largeur, m_reglages.hauteur);
                // Two samples make a frame: 1536 samples are 768 frames.
                son.Reprend(boucle.SonDeLEtape().data(), boucle.SonDeLEtape().size() / 2);
                ecoute(etape, ecran, son);
            }
            // The pads connected at this step first, in their order, then the step's input.
            for (const auto &[manette, depuis] : m_manettes)
                if (depuis == etape)
                {
                    // Queued ahead of the script because Entrees ignores a button or axis from a
                    // pad it does not know yet.
                    SDL_Event branchee{};
                    branchee.type = interne::EvenementManette();
                    branchee.user.code = 1000 + manette;
                    boucle.Pousse(branchee);
                }
            const auto script = m_script.equal_range(etape);
            for (auto it = script.first; it != script.second; ++it)
                boucle.Pousse(it->second);
        };
        // The count is tested first, so n = 0 runs no step.
        while (boucle.Etapes() < n && boucle.Etape(regard))
        {
        }
        etapes = boucle.Etapes();
    }
    catch (const interne::ReglagesRefuses &refus)
    {
        std::fprintf(stderr, "Essai::Joue: %s: no step run\n", refus.what());
        m_trace.clear();
        return 0;
    }
    catch (...)
    {
        m_trace = sortie.Texte();
        throw;
    }
    m_trace = sortie.Texte();
    // Steps run from 0 to etapes - 1: after 10 steps, input at step 9 was queued and input at step
    // 10 is reported.
    const auto reste = m_script.lower_bound(etapes);
    if (reste != m_script.end())
        std::fprintf(stderr,
                     "Essai::Joue: input scripted at step %u and after was not played: the run ended after %u steps\n",
                     reste->first, etapes);
    return etapes;
}

} // namespace tamsel
