#include "fenetre.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <type_traits>

#include "boucle/affichage_jeu.h"
#include "boucle/deroulement.h"
#include "plateforme/icone.h"
#include "plateforme/placement.h"
#include "plateforme/processus.h"
#include "plateforme/rendu.h"
#include "plateforme/systeme.h"
#include "plateforme/titre.h"
#include "plateforme/wayland.h"

namespace tamsel
{

// Rows are packed by copying their bytes straight into the raw screen, which is only
// right while a Pixel is exactly its three colour bytes in screen order.
static_assert(sizeof(Pixel) == 3, "a Pixel must be three bytes");
static_assert(offsetof(Pixel, Rouge) == 0 && offsetof(Pixel, Vert) == 1 && offsetof(Pixel, Bleu) == 2,
              "a Pixel must hold red, green, blue in that order");
static_assert(std::is_trivially_copyable<Pixel>::value, "a Pixel must be plain bytes");

std::ostream &operator<<(std::ostream &flux, const Pixel &p)
{
    return flux << '(' << unsigned{p.Rouge} << ", " << unsigned{p.Vert} << ", " << unsigned{p.Bleu} << ')';
}

void PrepareProcessus()
{
    interne::PrepareProcessus();
}

// The program's window: its title, its trace, scale 1.
Fenetre::Fenetre() : Fenetre(Reglages{"Tamsel Alpha :3", true, 1, false, LARGEUR, HAUTEUR}, false, "") {}

// A game's window: the player's scale as the environment says it (TAMSEL_ECHELLE).
Fenetre::Fenetre(const Reglages &reglages) : Fenetre(reglages, true, interne::LitEnvironnement().echelle) {}

// The raw screen is zeroed in the body, once the window is set up.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
Fenetre::Fenetre(const Reglages &reglages, bool jeu, const std::string &echelle_joueur)
    : m_events(static_cast<Uint16>(jeu ? reglages.cadence : 60)), m_finished(false), m_ecran(nullptr),
      m_renderer(nullptr), m_horloge(nullptr), m_apres_presentation(nullptr), m_titre(reglages.titre),
      m_jeu(jeu ? std::make_unique<interne::AffichageJeu>(
                      reglages, reglages.largeur == LARGEUR && reglages.hauteur == HAUTEUR ? m_ecran_brut : nullptr)
                : nullptr),
      m_trace(reglages.trace ? stdout : nullptr), m_erreurs(reglages.trace ? stdout : stderr)
{
    // A game's window at its picture's size (the caller checked the size), then at its scale.
    m_hauteur_fenetre = m_jeu != nullptr ? m_jeu->Hauteur() : HAUTEUR;
    m_largeur_fenetre = m_jeu != nullptr ? m_jeu->Largeur() : LARGEUR;
    m_ecran = interne::CreeFenetre(" If you see this, there's an error to report", static_cast<int>(m_largeur_fenetre),
                                   static_cast<int>(m_hauteur_fenetre), m_jeu != nullptr ? m_jeu->Drapeaux() : 0);
    if (m_ecran != nullptr)
    {
        if (m_jeu != nullptr)
            m_jeu->Agrandit(m_ecran, reglages.echelle, echelle_joueur);
        interne::PlaceFenetre(m_ecran);
    }

    m_renderer = interne::CreeRenderer(m_ecran, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                    SDL_RENDERER_TARGETTEXTURE);
    if (m_renderer == nullptr)
        Erreur(SDL_GetError());

    SetUpScreen();

    if (m_ecran == nullptr)
        Erreur("hein ?!");
    else if (m_jeu != nullptr && reglages.plein_ecran)
        BasculePleinEcran();

    // A game's picture of another size has its own buffer: the raw screen is then never
    // touched, and its pages never become resident.
    if (m_jeu == nullptr || m_jeu->Brut() == m_ecran_brut)
        std::memset(m_ecran_brut, 0, sizeof m_ecran_brut);
    m_ticksOfLastRender = 0;
    m_FPS_voulus = static_cast<Uint8>(jeu ? reglages.cadence : 60);

    m_apres_presentation = interne::Flush(m_renderer);
    if (m_jeu != nullptr)
        m_jeu->Dessine(m_renderer);
    m_wayland = interne::wayland::Connexion(m_ecran);
}

Fenetre::~Fenetre()
{
    // Destroying a renderer once SDL_Quit has run would touch freed memory; its texture goes with it.
    if (m_renderer != nullptr && SDL_WasInit(SDL_INIT_VIDEO) != 0)
    {
        if (m_jeu != nullptr)
            m_jeu->Libere();
        SDL_DestroyRenderer(m_renderer);
    }
    SDL_DestroyWindow(m_ecran);
}

void Fenetre::Trace(const char *texte) const
{
    if (m_trace != nullptr)
        std::fputs(texte, m_trace);
}

// On the trace's standard output as they come; on standard error a line each.
void Fenetre::Erreur(const char *texte) const
{
    std::fputs(texte, m_erreurs);
    if (m_erreurs != m_trace)
        std::fputc('\n', m_erreurs);
}

void Fenetre::SetUpScreen()
{
    // A game's title shows as itself in every locale; the program's is SDL's to set.
    if (m_jeu != nullptr)
        interne::PoseTitre(m_ecran, m_titre);
    else
        SDL_SetWindowTitle(m_ecran, m_titre.c_str());
    if (m_ecran != nullptr)
        interne::Icone::Pose(m_ecran);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_RenderPresent(m_renderer);
}

// The grid comes by value, as the program hands each frame's grid over; a game's frame step
// has its grid packed in place instead (Emballe).
// NOLINTNEXTLINE(performance-unnecessary-value-param)
bool Fenetre::SetBufferBitmap(Grille bitmap)
{
    return Emballe(bitmap);
}

bool Fenetre::Emballe(const Grille &bitmap)
{
    // A game's grid goes into its picture, at the picture's size.
    Uint8 *const brut = m_jeu != nullptr ? m_jeu->Brut() : m_ecran_brut;
    const Uint32 largeur = m_jeu != nullptr ? m_jeu->Largeur() : LARGEUR;
    const Uint32 hauteur = m_jeu != nullptr ? m_jeu->Hauteur() : HAUTEUR;
    if (bitmap.size() < hauteur)
        return false;

    const std::size_t octets_par_ligne = std::size_t{largeur} * 3;
    for (Uint32 nb_lignes_traitees = 0; nb_lignes_traitees < hauteur; ++nb_lignes_traitees)
    {
        const std::vector<Pixel> &ligne_traitee = bitmap[nb_lignes_traitees];
        const std::size_t nb_pixels = std::min<std::size_t>(ligne_traitee.size(), largeur);
        if (nb_pixels == 0)
            continue; // an empty row has no data to copy from
        std::memcpy(brut + std::size_t{nb_lignes_traitees} * octets_par_ligne, ligne_traitee.data(),
                    nb_pixels * sizeof(Pixel));
    }
    return true;
}

void Fenetre::ActualiserEcran()
{
    Trace("Deb. ActualiserEcran()");
    const SDL_Rect rectangle_dest =
        m_jeu != nullptr ? m_jeu->Place(m_ecran, m_renderer)
                         : SDL_Rect{0, 0, static_cast<int>(m_largeur_fenetre), static_cast<int>(m_hauteur_fenetre)};
    Trace("Bp 2");
    if (m_jeu != nullptr)
        return MontreImage(rectangle_dest);

    // The raw screen holds red, green, blue bytes; the surface is told so explicitly,
    // since SDL's default 24-bit layout would read them in the machine's word order.
    const int nbBytesInAPixelRow = static_cast<int>(OCTETS_PAR_LIGNE);
    SDL_Surface *ecran_rendu =
        SDL_CreateRGBSurfaceWithFormatFrom(m_ecran_brut, static_cast<int>(LARGEUR), static_cast<int>(HAUTEUR), 24,
                                           nbBytesInAPixelRow, SDL_PIXELFORMAT_RGB24);
    if (ecran_rendu == nullptr)
        Erreur(SDL_GetError());
    Trace("Bp 2.5 ");

    SDL_Texture *texture_a_coller_ecran = SDL_CreateTextureFromSurface(m_renderer, ecran_rendu);
    Trace("Bp3");

    Colle(texture_a_coller_ecran, rectangle_dest);
    Trace("Bp4");

    SDL_DestroyTexture(texture_a_coller_ecran);
    SDL_FreeSurface(ecran_rendu);
}

// A game's frame, with the same markers. Drawn by SDL's software renderer, the picture is packed
// straight into the window's surface at its place and scale; otherwise into the one texture kept
// for it, copied to its place, black around it. A window nobody sees (the kit's, a replay's) has
// nothing drawn: the frame is its picture as packed.
void Fenetre::MontreImage(const SDL_Rect &place)
{
    const bool copie = m_jeu->ACopier(m_ecran, place);
    Trace("Bp 2.5 ");
    if (copie && !m_jeu->Charge(m_ecran, m_renderer) && m_renderer != nullptr)
        Erreur(SDL_GetError());
    Trace("Bp3");
    if (copie)
    {
        interne::AffichageJeu::NoircitAutour(m_renderer, place);
        Colle(m_jeu->Texture(), place);
    }
    Trace("Bp4");
}

void Fenetre::Colle(SDL_Texture *texture, const SDL_Rect &place)
{
    if (SDL_RenderCopy(m_renderer, texture, nullptr, &place) != 0)
        Erreur(SDL_GetError());
    SDL_RenderPresent(m_renderer);
    if (m_apres_presentation != nullptr)
        m_apres_presentation();
}

StatesOfEvents Fenetre::GetGameEvents()
{
    GetNewEvents();
    return StatesOfEvents{m_finished, m_FPS_voulus};
}

void Fenetre::GetNewEvents()
{
    const StatesOfEvents tempo = m_events.Send_events();
    m_finished = tempo.IsFinished;
    m_FPS_voulus = static_cast<Uint8>(tempo.FPS_voulus); // the handler keeps it within 10..150

    interne::wayland::Verifie(m_wayland);
}

void Fenetre::GameCarelessChecks()
{
    if (m_finished)
    {
        // SDL_Quit takes the window and the display connection down, but not the renderer,
        // which could not be destroyed any more afterwards: it goes first, and no handle
        // to what SDL_Quit frees is kept.
        if (m_jeu != nullptr)
            m_jeu->Libere();
        SDL_DestroyRenderer(m_renderer);
        m_renderer = nullptr;
        m_ecran = nullptr;
        m_wayland = nullptr;
        SDL_Quit();
    }
    FPS_Check();
}

SDL_Point Cadrage::VersGrille(int fx, int fy) const
{
    // Rounded down, so that a position left of or above the picture is outside it. A position
    // far past the grid (any int can come from a recording or a test's script) is held to
    // what an int holds before it is converted, which beyond that range is undefined: from
    // -2^31 to 2^31 - 128, the largest float below 2^31. NaN, which no window gives, would
    // go to the low end.
    const auto grille = [this](int f, float densite, int origine) {
        constexpr float bas = -2147483648.f, haut = 2147483520.f;
        const float g = std::floor((static_cast<float>(f) * densite - static_cast<float>(origine)) /
                                   (static_cast<float>(echelle) * reduction));
        return static_cast<int>(std::fmin(std::fmax(g, bas), haut));
    };
    return SDL_Point{grille(fx, densite_x, x), grille(fy, densite_y, y)};
}

const Cadrage &Fenetre::CadrageImage() const
{
    static constexpr Cadrage programme{};
    return m_jeu != nullptr ? m_jeu->CadrageImage() : programme;
}

void Fenetre::DemandeFermeture() const
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(m_ecran);
    SDL_PushEvent(&e);
}

void Fenetre::BasculePleinEcran()
{
    const bool plein = (SDL_GetWindowFlags(m_ecran) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!plein)
    {
        SDL_GetWindowPosition(m_ecran, &m_place.x, &m_place.y);
        if (m_jeu != nullptr)
            m_jeu->Remets(m_place, 0);
        SDL_SetWindowFullscreen(m_ecran, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // SDL may note the fullscreen position as the window's own while it leaves fullscreen,
    // and a loaded machine's window manager then leaves it in the screen's corner: the
    // window is put back where it was, and a game's again at its frames over the next second
    // should it move.
    SDL_SetWindowFullscreen(m_ecran, 0);
    SDL_SetWindowPosition(m_ecran, m_place.x, m_place.y);
    if (m_jeu != nullptr)
        m_jeu->Remets(m_place, 60);
}

void Fenetre::FPS_Check()
{
    const Uint32 budget = 1000u / m_FPS_voulus;
    // SDL's clock, called as such, unless the window is paced on another.
    const Uint32 debut_rendu = m_horloge != nullptr ? m_horloge->Ticks() : SDL_GetTicks();
    // Unsigned arithmetic: still the elapsed time when the tick counter has wrapped.
    const Uint32 tps_de_la_boucle = debut_rendu - m_ticksOfLastRender;
    if (tps_de_la_boucle < budget)
    {
        if (m_horloge != nullptr)
            m_horloge->Attend(budget - tps_de_la_boucle);
        else
            interne::Attend(budget - tps_de_la_boucle);
    }
    m_ticksOfLastRender = m_horloge != nullptr ? m_horloge->Ticks() : SDL_GetTicks();
}

} // namespace tamsel
