#include "essai.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "fenetre_jeu.h"
#include "partie.h"
#include "trace_bornee.h"

#ifdef _WIN32
#include <io.h>
#define dup _dup
#define dup2 _dup2
#define close _close
#define fileno _fileno
#define lseek _lseek
#define read _read
#else
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/mman.h>
#endif

#include <cerrno>
#include <cstring>

namespace
{

// A clock that never waits: a delay moves it on by as much.
Uint32 s_maintenant = 0;
Uint32 Maintenant()
{
    return s_maintenant;
}
void Avance(Uint32 ms)
{
    s_maintenant += ms;
}

// A file for the trace that needs no writable folder where the system has memory files
// (Linux), else a temporary file; said on standard error when there can be none.
std::FILE *FichierTrace()
{
#ifdef __linux__
    const int fd = memfd_create("tamsel-trace", 0);
    if (fd >= 0)
    {
        if (std::FILE *f = fdopen(fd, "w+b"))
            return f;
        close(fd);
    }
#endif
    std::FILE *f = std::tmpfile();
    if (f == nullptr)
        std::fprintf(stderr,
                     "Essai::Joue: no file for the window's trace (%s): it goes to standard output, "
                     "and Trace() is empty\n",
                     std::strerror(errno));
    return f;
}

// Standard output sent to a file of its own while the window's calls run, then given back.
class Detournement
{
public:
    Detournement() : m_fichier(FichierTrace()), m_sortie(dup(1)) {}
    ~Detournement()
    {
        if (m_sortie >= 0)
            close(m_sortie);
        if (m_fichier != nullptr)
            std::fclose(m_fichier);
    }
    Detournement(const Detournement &) = delete;
    Detournement &operator=(const Detournement &) = delete;

    void Detourne() const
    {
        std::fflush(stdout);
        if (m_fichier != nullptr && m_sortie >= 0)
            dup2(fileno(m_fichier), 1);
    }
    void Rend() const
    {
        std::fflush(stdout);
        if (m_fichier != nullptr && m_sortie >= 0)
            dup2(m_sortie, 1);
    }
    // Takes what was written since the last time into the trace kept, and has the file
    // written from its start again: it never holds more than a step's output.
    void Recueille()
    {
        std::fflush(stdout);
        if (m_fichier == nullptr)
            return;
        // Standard output, while sent here, shares the file's position: where writing stopped.
        // Read and set back on the descriptor itself (a stream would keep its own idea of it).
        const int fd = fileno(m_fichier);
        long reste = lseek(fd, 0, SEEK_CUR);
        lseek(fd, 0, SEEK_SET);
        char morceau[4096];
        while (reste > 0)
        {
            const auto lus = read(fd, morceau, static_cast<unsigned>(std::min<long>(sizeof morceau, reste)));
            if (lus <= 0)
                break;
            m_garde.Ajoute(morceau, static_cast<std::size_t>(lus));
            reste -= lus;
        }
        lseek(fd, 0, SEEK_SET);
    }
    std::string Texte()
    {
        Recueille();
        return m_garde.Texte();
    }

private:
    std::FILE *m_fichier;
    int m_sortie;
    // A long run's trace: its first and last half mebibyte.
    TraceBornee m_garde{std::size_t{512} * 1024};
};

// An environment variable set for the run, then given back as it was.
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
        {
#ifdef _WIN32
            SDL_setenv(m_nom, "", 1);
#else
            unsetenv(m_nom);
#endif
        }
    }
    Variable(const Variable &) = delete;
    Variable &operator=(const Variable &) = delete;

private:
    const char *m_nom;
    bool m_avait = false;
    std::string m_avant;
};

SDL_Event Touche(Uint32 type, SDL_Scancode touche)
{
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = touche;
    e.key.keysym.sym = SDL_SCANCODE_TO_KEYCODE(touche);
    return e;
}

SDL_Event Bouton(Uint32 type, int x, int y, Uint8 bouton)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = bouton;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

} // namespace

Essai::Essai(EtapeDeJeu jeu, Reglages reglages) : Essai([jeu = std::move(jeu)] { return jeu; }, std::move(reglages)) {}

Essai::Essai(std::function<EtapeDeJeu()> fabrique, Reglages reglages)
    : m_fabrique(std::move(fabrique)), m_reglages(std::move(reglages))
{
    m_reglages.echelle = 1;
    m_reglages.plein_ecran = false;
}

bool Essai::Rejoue(const std::string &fichier) const
{
    // The variables the replay sets, given back as they were.
    const Variable pilote("SDL_VIDEODRIVER", "offscreen");
    const Variable rendu("SDL_RENDER_DRIVER", "");
    const Variable echelle("TAMSEL_ECHELLE", "");
    return ::Rejoue(m_fabrique(), m_reglages, fichier) == 0;
}

void Essai::Ajoute(unsigned etape, const SDL_Event &evenement)
{
    m_script.emplace(etape, evenement);
}

void Essai::Appuie(unsigned etape, SDL_Scancode touche)
{
    Ajoute(etape, Touche(SDL_KEYDOWN, touche));
}

void Essai::Relache(unsigned etape, SDL_Scancode touche)
{
    Ajoute(etape, Touche(SDL_KEYUP, touche));
}

void Essai::Tape(unsigned etape, SDL_Scancode touche)
{
    Appuie(etape, touche);
    Relache(etape, touche);
}

void Essai::Deplace(unsigned etape, int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    Ajoute(etape, e);
}

void Essai::Clique(unsigned etape, int x, int y, Uint8 bouton)
{
    Deplace(etape, x, y);
    Ajoute(etape, Bouton(SDL_MOUSEBUTTONDOWN, x, y, bouton));
    Ajoute(etape, Bouton(SDL_MOUSEBUTTONUP, x, y, bouton));
}

void Essai::Ferme(unsigned etape)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    Ajoute(etape, e);
}

unsigned Essai::Joue(unsigned n, const std::function<void(unsigned etape, const Ecran &ecran)> &regarde)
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
    // The headless driver, and no renderer named: the program's own choice there, software.
    const Variable pilote("SDL_VIDEODRIVER", "offscreen");
    const Variable rendu("SDL_RENDER_DRIVER", "");
    const Variable echelle("TAMSEL_ECHELLE", "");
    s_maintenant = 0;
    Detournement trace;
    unsigned etapes = 0;
    // A game (or a test's own check) that throws leaves SDL shut down, standard output given
    // back and the run's trace kept before the exception goes on to the caller.
    try
    {
        trace.Detourne();
        Partie::Demarre(m_reglages);
        const auto fen = std::make_unique<FenetreJeu>(m_reglages);
        fen->HorsEcran(Horloge{Maintenant, Avance});
        Entrees entrees;
        trace.Rend();
        Partie::PrendTermine();

        EtapeDeJeu jeu = m_fabrique(); // the game as it starts, whatever an earlier run did to it
        Grille image(Fenetre::HAUTEUR, std::vector<Pixel>(Fenetre::LARGEUR, Pixel{0, 0, 0}));
        Ecran ecran;
        bool fini = false;
        unsigned cadence = 60;
        bool grille_refusee_dite = false;
        while (!fini && etapes < n)
        {
            entrees.Etape(Maintenant(), cadence, fen->CadrageImage());
            jeu(image, entrees);
            if (Partie::PrendTermine())
                fen->DemandeFermeture();
            trace.Detourne();
            const bool acceptee = fen->SetBufferBitmap(image);
            fen->ActualiserEcran();
            trace.Rend();
            Partie::GrilleRefusee(acceptee, image, grille_refusee_dite);
            if (regarde)
            {
                ecran.Reprend(fen->Brut());
                regarde(etapes, ecran);
            }
            const auto script = m_script.equal_range(etapes);
            for (auto it = script.first; it != script.second; ++it)
                fen->Pousse(it->second);
            trace.Detourne();
            const StatesOfEvents etats = fen->GetGameEvents();
            fini = etats.IsFinished;
            cadence = etats.FPS_voulus;
            fen->GameCarelessChecks();
            trace.Rend();
            trace.Recueille();
            ++etapes;
        }
        trace.Detourne();
    }
    catch (...)
    {
        trace.Detourne();
        SDL_Quit();
        trace.Rend();
        m_trace = trace.Texte();
        throw;
    }
    // The window and the input watch are gone; SDL goes too if no close request took it down.
    SDL_Quit();
    trace.Rend();
    m_trace = trace.Texte();
    const auto reste = m_script.lower_bound(etapes);
    if (reste != m_script.end())
        std::fprintf(stderr,
                     "Essai::Joue: input scripted at step %u and after was not played: the run ended after %u steps\n",
                     reste->first, etapes);
    return etapes;
}
