#include "boucle.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

#include "boucle/fenetre_jeu.h"
#include "boucle/manettes.h"
#include "fichiers/capture.h"
#include "fichiers/empreinte.h"
#include "fichiers/enregistreur.h"
#include "plateforme/processus.h"
#include "plateforme/sortie_capturee.h"
#include "plateforme/sortie_son.h"
#include "plateforme/systeme.h"

namespace tamsel::interne
{

namespace
{

// The run each thread is making or running (Boucle::Courante).
thread_local Boucle *s_courante = nullptr;

// SDL's error text where the settings send it: the trace's standard output, or a line on
// standard error.
void DitErreur(const Reglages &reglages, const char *texte)
{
    if (reglages.trace)
        std::fputs(texte, stdout);
    else
        std::fprintf(stderr, "%s\n", texte);
}

} // namespace

// A headless run's settings: SDL's offscreen driver, and no renderer named (the program's own
// choice there, software); given back as they were after it.
class PiloteSansEcran
{
public:
    PiloteSansEcran() : m_variables{{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_RENDER_DRIVER", ""}} {}

private:
    class Variable
    {
    public:
        Variable(const char *nom, const char *valeur) : m_nom(nom)
        {
            const char *avant = SDL_getenv(nom);
            m_avait = avant != nullptr;
            if (m_avait)
                m_avant = avant;
            SDL_setenv(nom, valeur, 1);
        }
        ~Variable()
        {
            if (m_avait)
                SDL_setenv(m_nom, m_avant.c_str(), 1);
            else
                RetireVariable(m_nom);
        }
        Variable(const Variable &) = delete;
        Variable &operator=(const Variable &) = delete;

    private:
        const char *m_nom;
        bool m_avait = false;
        std::string m_avant;
    };

    Variable m_variables[2];
};

Boucle *Boucle::Courante()
{
    return s_courante;
}

Mixeur *MixeurCourant()
{
    return s_courante != nullptr ? &s_courante->Mix() : nullptr;
}

namespace
{
// Text input on or off, as SDL has it for the whole process.
void Saisie(bool active)
{
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}
} // namespace

Boucle::Boucle(EtapeDeJeu jeu, const Reglages &reglages, const Deroulement &deroulement)
    : m_jeu(std::move(jeu)), m_deroulement(deroulement), m_precedente(s_courante),
      m_horloge(deroulement.a_l_ecran ? nullptr : &m_horloge_fictive), m_reglages(reglages)
{
    VerifieReglages(reglages);
    m_image.assign(reglages.hauteur, std::vector<Pixel>(reglages.largeur, Pixel{0, 0, 0}));
    // A step's frames at 10 steps a second, so that a steady step never grows them.
    m_son.reserve(2 * FREQUENCE_SON / 10);
    Reglages reglages_fenetre = reglages;
    if (!deroulement.a_l_ecran)
    {
        m_sans_ecran = std::make_unique<PiloteSansEcran>();
        reglages_fenetre.echelle = 1;
        reglages_fenetre.plein_ecran = false;
    }
    try
    {
        Detourne();
        PrepareProcessus(reglages.texte || reglages.texte_possible);
        if (SDL_Init(SDL_INIT_VIDEO) < 0)
            DitErreur(reglages_fenetre, SDL_GetError());
        m_fenetre = std::make_unique<FenetreJeu>(reglages_fenetre, deroulement.echelle);
        if (m_horloge != nullptr)
            m_fenetre->Invisible(*m_horloge);
        m_entrees = std::make_unique<Entrees>(deroulement.graine);
        if (deroulement.a_l_ecran)
        {
            m_manettes = std::make_unique<Manettes>();
            m_sortie_son = std::make_unique<SortieSon>();
        }
        Saisie(reglages.texte); // SDL starts with it on
        m_entrees->Saisie(reglages.texte);
        Rend();
        if (!deroulement.enregistre.empty())
        {
            m_enregistreur = std::make_unique<Enregistreur>(deroulement.enregistre, deroulement.enregistre_images,
                                                            deroulement.graine, reglages.largeur, reglages.hauteur);
            m_entrees->Garde();
        }
    }
    catch (...)
    {
        Ferme();
        throw;
    }
    s_courante = this;
}

Boucle::~Boucle()
{
    Ferme();
    s_courante = m_precedente;
}

void Boucle::Ferme()
{
    Detourne();
    m_enregistreur.reset();
    m_sortie_son.reset();
    m_manettes.reset();
    m_entrees.reset();
    m_fenetre.reset();
    SDL_Quit();
    std::fflush(stdout);
    Rend();
}

void Boucle::Detourne() const
{
    if (m_deroulement.sortie != nullptr)
        m_deroulement.sortie->Detourne();
}

void Boucle::Rend() const
{
    if (m_deroulement.sortie != nullptr)
        m_deroulement.sortie->Rend();
}

void Boucle::Pousse(const SDL_Event &evenement)
{
    // Well within SDL's queue, beside the few events SDL queues itself.
    constexpr unsigned LOT = 4096;
    if (m_poussees == LOT)
    {
        m_fenetre->GetGameEvents();
        m_poussees = 0;
    }
    m_fenetre->Pousse(evenement);
    ++m_poussees;
}

void Boucle::Mixe(std::size_t trames)
{
    m_son.resize(2 * trames);
    if (m_mixeur.Actives() == 0)
        std::fill(m_son.begin(), m_son.end(), Sint16{0});
    else
        m_mixeur.Mixe(m_son.data(), trames);
}

bool Boucle::Etape(const Regard &regard)
{
    FenetreJeu &fenetre = *m_fenetre;
    Entrees &entrees = *m_entrees;
    const Uint32 maintenant = m_horloge != nullptr ? m_horloge->Ticks() : SDL_GetTicks();
    entrees.Etape(maintenant, fenetre.Cadence(), fenetre.CadrageImage());
    const unsigned n = entrees.Numero();
    // What the previous step took in, as the game is handed it now.
    if (m_enregistreur != nullptr && n > 0)
        m_enregistreur->Note(n - 1, entrees.Evenements());
    // Each Alt+Enter press toggles fullscreen once, two within a step leaving it as it was. A
    // window nobody sees is never fullscreen: its picture is the grid's own.
    if (m_deroulement.a_l_ecran && entrees.AltEntree() % 2 == 1)
        fenetre.BasculePleinEcran();

    m_jeu(m_image, entrees);
    const bool termine = m_fin_demandee;
    m_fin_demandee = false;
    // The pads connected until now, those the game connected in its step included.
    if (m_manettes != nullptr)
        m_manettes->Regarde();
    if (m_saisie_demandee >= 0)
    {
        Saisie(m_saisie_demandee == 1);
        entrees.Saisie(m_saisie_demandee == 1);
        m_saisie_demandee = -1;
    }
    if (m_titre_change)
    {
        m_titre_change = false;
        fenetre.Titre(m_titre_demande);
    }
    // The step's sound from its first frame, the voices it started included.
    const std::size_t budget = std::size_t{FREQUENCE_SON / 1000} * (1000 / entrees.Cadence());
    Mixe(n == 0 ? budget : std::size_t{FREQUENCE_SON / 1000} * (entrees.Temps() - m_temps_son));
    m_temps_son = entrees.Temps();

    Detourne();
    const bool acceptee = fenetre.Emballe(m_image);
    fenetre.ActualiserEcran();
    if (m_sortie_son != nullptr)
        m_sortie_son->Joue(m_son, budget);
    Rend();
    // The player's screenshot, of the picture as it is shown from this step.
    if (m_deroulement.a_l_ecran && m_reglages.capture && entrees.Appuyee(SDL_SCANCODE_F12))
        Capture(fenetre.Brut(), m_reglages.largeur, m_reglages.hauteur,
                static_cast<unsigned>(fenetre.CadrageImage().echelle), fenetre.Titre(), std::time(nullptr));
    if (!acceptee && !m_refus_dit)
    {
        std::fprintf(stderr, "the game's grid has %zu rows, fewer than %u: the window keeps its previous picture\n",
                     m_image.size(), m_reglages.hauteur);
        m_refus_dit = true;
    }

    if (regard)
        regard(n, fenetre.Brut(), termine);
    if (m_enregistreur != nullptr)
    {
        m_enregistreur->EcritImage(n, fenetre.Brut(), fenetre.TailleBrut());
        m_enregistreur->EcritEtape(n, entrees.Temps(), entrees.Cadence(),
                                   Empreinte(fenetre.Brut(), fenetre.TailleBrut()));
        m_enregistreur->EcritSon(n, m_son.data(), m_son.size() / 2);
        if (termine)
            m_enregistreur->Termine(n);
    }
    // The game's own end is the window's close request: this step is the last.
    if (termine)
        fenetre.DemandeFermeture();

    Detourne();
    fenetre.GetGameEvents();
    m_poussees = 0;
    fenetre.GameCarelessChecks();
    Rend();
    if (m_deroulement.sortie != nullptr)
        m_deroulement.sortie->Recueille();
    ++m_etapes;
    if (fenetre.Fermee() && m_enregistreur != nullptr)
    {
        m_enregistreur->Note(n, entrees.Restants(fenetre.CadrageImage()));
        m_enregistreur->Fin(n + 1);
    }
    return !fenetre.Fermee();
}

unsigned Boucle::Cadence() const
{
    return m_fenetre->Cadence();
}

} // namespace tamsel::interne
