#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "boucle/deroulement.h"
#include "entrees.h"
#include "fenetre.h"
#include "reglages.h"
#include "son/mixeur.h"

namespace tamsel::interne
{

class Enregistreur;
class PiloteSansEcran;
class FenetreJeu;
class Manettes;
class SortieCapturee;
class SortieSon;

// A clock for a run nobody watches: it moves by the delays asked of it instead of sleeping,
// and a replay sets it to each recorded step's time.
class HorlogeFictive : public Horloge
{
public:
    Uint32 Ticks() override { return m_maintenant; }
    void Attend(Uint32 ms) override { m_maintenant += ms; }
    void Regle(Uint32 ms) { m_maintenant = ms; }

private:
    Uint32 m_maintenant = 0;
};

// The frame step of a game, written once for every way a game runs: played on a window (Jeu,
// Joue), replayed (Rejoue), run by the kit (Essai::Joue). Each step: the input as of the
// previous step taken in (the gamepads connected since announced, on a window someone plays), Alt+Enter's fullscreen
// toggle, the game's picture drawn and packed, shown (its sound heard, on a window someone plays), handed to whoever
// looks at it, recorded when recording, the game's own end turned into the close request, the events taken in and the
// step paced.
//
// Making it sets the process up and starts SDL's video subsystem; destroying it, even while
// an exception goes by, destroys the window and shuts SDL down, standard output flushed.
class Boucle
{
public:
    // The settings must be playable: ReglagesRefuses otherwise (VerifieReglages), before
    // anything is made. Until it is destroyed, it is the run of its thread that Termine(),
    // SaisieTexte() and ChangeTitre() speak to.
    Boucle(EtapeDeJeu jeu, const Reglages &reglages, const Deroulement &deroulement);
    ~Boucle();

    Boucle(const Boucle &) = delete;
    Boucle &operator=(const Boucle &) = delete;

    // What a step's picture is handed to once shown, before its events are taken in: its
    // number, the raw screen, and whether the game ended itself in that step. A kit's test
    // looks at it, a replay checks it; input queued there is that step's.
    using Regard = std::function<void(unsigned etape, const Uint8 *brut, bool termine)>;

    // Runs one frame step; false once it was the last (the close request taken in, or the
    // game's Termine()), after which no step may be run.
    bool Etape(const Regard &regard = {});

    // The sound of the step run last: its frames, left then right, 48 for each millisecond
    // the pacing clock moved since the step before (step 0: those of its own budget, 768 at
    // 60 steps a second), every voice playing mixed from the step's first frame.
    const std::vector<Sint16> &SonDeLEtape() const { return m_son; }
    // The run's mix, which the game's JoueSon and the calls beside it reach.
    Mixeur &Mix() { return m_mixeur; }

    // The steps run so far.
    unsigned Etapes() const { return m_etapes; }
    // The rate the next step is paced to, in steps a second.
    unsigned Cadence() const;
    // The clock of a headless run, which a replay sets before each step.
    HorlogeFictive &Fictive() { return m_horloge_fictive; }
    // Queues an input event as if it came to the window. However many a step is handed (a
    // recording's step may hold hundreds of thousands, SDL's queue 65,535), none is lost: past
    // a few thousand queued, the window's handler takes them in before more are queued, as the
    // step's end would have.
    void Pousse(const SDL_Event &evenement);

    // The run of this thread, where one is being made or run; null elsewhere.
    static Boucle *Courante();
    // The game asks for its end (Termine()): this step is the last.
    void DemandeFin() { m_fin_demandee = true; }
    // The game asks for text input on or off from the next step (SaisieTexte()).
    void DemandeSaisie(bool active) { m_saisie_demandee = active ? 1 : 0; }
    // The game asks for its window's new title from this step's picture on (ChangeTitre()).
    void DemandeTitre(const std::string &titre)
    {
        m_titre_demande = titre;
        m_titre_change = true;
    }

private:
    void Detourne() const;
    void Rend() const;
    void Ferme();
    void Mixe(std::size_t trames);

    std::unique_ptr<PiloteSansEcran> m_sans_ecran; // a headless run's driver, given back at its end
    EtapeDeJeu m_jeu;
    Deroulement m_deroulement;
    Boucle *m_precedente; // the thread's run before this one
    HorlogeFictive m_horloge_fictive;
    Horloge *m_horloge;
    std::unique_ptr<FenetreJeu> m_fenetre; // over 780 kB: too much for some threads' stacks
    std::unique_ptr<Entrees> m_entrees;
    std::unique_ptr<Enregistreur> m_enregistreur;
    std::unique_ptr<Manettes> m_manettes;    // a window someone plays on: its real pads
    std::unique_ptr<SortieSon> m_sortie_son; // and its sound, heard
    Reglages m_reglages;
    Grille m_image;
    Mixeur m_mixeur;
    std::vector<Sint16> m_son; // the step's frames, two samples each
    Uint32 m_temps_son = 0;    // the pacing clock's time of the step before, for the next one's frames
    unsigned m_etapes = 0;
    unsigned m_poussees = 0; // events queued by Pousse since the handler last took the queue in
    bool m_refus_dit = false;
    bool m_fin_demandee = false; // Termine() in this step
    int m_saisie_demandee = -1;  // SaisieTexte() in this step: on (1), off (0), neither (-1)
    bool m_titre_change = false; // ChangeTitre() in this step,
    std::string m_titre_demande; // and the title asked for last
};

} // namespace tamsel::interne
