#include "fenetre.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <type_traits>

#include "plateforme/icone.h"
#include "plateforme/image_ecran.h"
#include "plateforme/placement.h"
#include "plateforme/processus.h"
#include "plateforme/rendu.h"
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
Fenetre::Fenetre() : Fenetre(Reglages{"Tamsel Alpha :3", true, 1, false, LARGEUR, HAUTEUR}, false) {}

Fenetre::Fenetre(const Reglages &reglages) : Fenetre(reglages, true) {}

// The raw screen is zeroed in the body, once the window is set up.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
Fenetre::Fenetre(const Reglages &reglages, bool jeu)
    : m_events(static_cast<Uint16>(jeu ? reglages.cadence : 60)), m_finished(false), m_ecran(nullptr),
      m_renderer(nullptr), m_horloge(nullptr), m_apres_presentation(nullptr), m_titre(reglages.titre), m_jeu(jeu),
      m_brut(m_ecran_brut), m_largeur_image(LARGEUR), m_hauteur_image(HAUTEUR), m_cadrage(),
      m_trace(reglages.trace ? stdout : nullptr), m_erreurs(reglages.trace ? stdout : stderr)
{
    m_hauteur_fenetre = HAUTEUR;
    m_largeur_fenetre = LARGEUR;
    // A game's picture of another size has a buffer of its own (the caller checked the size).
    if (jeu && (reglages.largeur != LARGEUR || reglages.hauteur != HAUTEUR))
    {
        m_largeur_image = m_largeur_fenetre = reglages.largeur;
        m_hauteur_image = m_hauteur_fenetre = reglages.hauteur;
        m_image_brute.assign(std::size_t{m_largeur_image} * m_hauteur_image * 3, 0);
        m_brut = m_image_brute.data();
    }
    m_cadrage.largeur = static_cast<int>(m_largeur_image);
    m_cadrage.hauteur = static_cast<int>(m_hauteur_image);

    // A game's window is drawn at the display's own pixels where the system scales windows;
    // the player may resize it where its settings say so.
    Uint32 drapeaux = jeu ? SDL_WINDOW_ALLOW_HIGHDPI : 0;
    if (jeu && reglages.redimensionnable)
        drapeaux |= SDL_WINDOW_RESIZABLE;
    m_ecran = interne::CreeFenetre(" If you see this, there's an error to report", static_cast<int>(m_largeur_fenetre),
                                   static_cast<int>(m_hauteur_fenetre), drapeaux);
    if (m_ecran != nullptr)
    {
        // A headless driver has no screen for the window to fit: the picture at its own size.
        if (jeu && !interne::SansAffichage(SDL_GetCurrentVideoDriver()))
            interne::Agrandit(m_ecran, m_largeur_image, m_hauteur_image, reglages.echelle);
        interne::PlaceFenetre(m_ecran);
    }

    m_renderer = interne::CreeRenderer(m_ecran, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                    SDL_RENDERER_TARGETTEXTURE);
    if (m_renderer == nullptr)
        Erreur(SDL_GetError());
    else if (jeu)
        // Each grid pixel a sharp block: the frames' textures are scaled to the nearest pixel.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_SCALE_QUALITY, "nearest", SDL_HINT_OVERRIDE);

    SetUpScreen();

    if (m_ecran == nullptr)
        Erreur("hein ?!");
    else if (jeu && reglages.plein_ecran)
        BasculePleinEcran();

    // A game's picture of another size has its own buffer, zeroed when made: the raw screen is
    // then never touched, and its pages never become resident.
    if (m_brut == m_ecran_brut)
        std::memset(m_ecran_brut, 0, sizeof m_ecran_brut);
    m_ticksOfLastRender = 0;
    m_FPS_voulus = static_cast<Uint8>(jeu ? reglages.cadence : 60);

    m_apres_presentation = interne::Flush(m_renderer);
    m_sur_surface = jeu && interne::DessineLaSurface(m_renderer);
    m_wayland = interne::wayland::Connexion(m_ecran);
}

Fenetre::~Fenetre()
{
    // Destroying a renderer once SDL_Quit has run would touch freed memory; its texture goes with it.
    if (m_renderer != nullptr && SDL_WasInit(SDL_INIT_VIDEO) != 0)
    {
        SDL_DestroyTexture(m_texture);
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
    if (m_jeu)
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
    if (bitmap.size() < m_hauteur_image)
        return false;

    const std::size_t octets_par_ligne = std::size_t{m_largeur_image} * 3;
    for (Uint32 nb_lignes_traitees = 0; nb_lignes_traitees < m_hauteur_image; ++nb_lignes_traitees)
    {
        const std::vector<Pixel> &ligne_traitee = bitmap[nb_lignes_traitees];
        const std::size_t nb_pixels = std::min<std::size_t>(ligne_traitee.size(), m_largeur_image);
        if (nb_pixels == 0)
            continue; // an empty row has no data to copy from
        std::memcpy(m_brut + std::size_t{nb_lignes_traitees} * octets_par_ligne, ligne_traitee.data(),
                    nb_pixels * sizeof(Pixel));
    }
    return true;
}

void Fenetre::ActualiserEcran()
{
    if (m_jeu)
        return MontreImage();

    Trace("Deb. ActualiserEcran()");
    const SDL_Rect rectangle_dest{0, 0, static_cast<int>(m_largeur_fenetre), static_cast<int>(m_hauteur_fenetre)};
    Trace("Bp 2");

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
// straight into the window's surface at its place and scale (where it is shown shrunk, the
// renderer shrinks it); otherwise into the one texture kept for it, made at the first frame and
// made anew where it can no longer be written (its renderer's device lost), and copied to its
// place. A window nobody sees (the kit's, a replay's) has nothing drawn: the frame is its raw
// screen.
void Fenetre::MontreImage()
{
    Trace("Deb. ActualiserEcran()");
    const SDL_Rect rectangle_dest = PlaceImage();
    Trace("Bp 2");
    const int l = static_cast<int>(m_largeur_image), h = static_cast<int>(m_hauteur_image);
    const bool pose =
        m_dessine && m_sur_surface && m_cadrage.reduction == 1 &&
        interne::PoseSurface(m_ecran, m_brut, l, h, rectangle_dest.x, rectangle_dest.y, m_cadrage.echelle);
    const bool copie = m_dessine && !pose;
    Trace("Bp 2.5 ");
    if (copie && !interne::ChargeImage(m_texture, m_brut))
    {
        SDL_DestroyTexture(m_texture);
        m_texture = interne::TextureImage(m_renderer, m_ecran, l, h);
        if (!interne::ChargeImage(m_texture, m_brut) && m_renderer != nullptr)
            Erreur(SDL_GetError());
    }
    Trace("Bp3");
    if (copie)
    {
        // Where the picture leaves part of the output uncovered (fullscreen), that part is black.
        int sortie_l = 0, sortie_h = 0;
        if (SDL_GetRendererOutputSize(m_renderer, &sortie_l, &sortie_h) == 0 &&
            (rectangle_dest.w < sortie_l || rectangle_dest.h < sortie_h))
            SDL_RenderClear(m_renderer);
        Colle(m_texture, rectangle_dest);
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
        SDL_DestroyTexture(m_texture);
        m_texture = nullptr;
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

// The largest whole scale the renderer's output holds, centred; where it does not hold the
// picture even at scale 1, the picture shrunk to fit, its proportions kept.
SDL_Rect Fenetre::PlaceImage()
{
    const int li = static_cast<int>(m_largeur_image), hi = static_cast<int>(m_hauteur_image);
    int l = 0, h = 0, fl = 0, fh = 0;
    if (m_renderer == nullptr || SDL_GetRendererOutputSize(m_renderer, &l, &h) != 0)
        return SDL_Rect{0, 0, li, hi};
    // Where the picture goes straight into the window's surface, the surface's own size: under
    // SDL 3's layer the software renderer, which then draws nothing, kept its former size once
    // the window was resized.
    SDL_Surface *surface = m_sur_surface ? SDL_GetWindowSurface(m_ecran) : nullptr;
    if (surface != nullptr)
    {
        l = surface->w;
        h = surface->h;
    }
    if (l <= 0 || h <= 0)
        return SDL_Rect{0, 0, li, hi};
    SDL_GetWindowSize(m_ecran, &fl, &fh);
    const int k = std::max(1, std::min(l / li, h / hi));
    float reduction = 1;
    int largeur = k * li, hauteur = k * hi;
    if (l < li || h < hi)
    {
        reduction =
            std::min(static_cast<float>(l) / static_cast<float>(li), static_cast<float>(h) / static_cast<float>(hi));
        largeur = std::max(1, static_cast<int>(static_cast<float>(li) * reduction));
        hauteur = std::max(1, static_cast<int>(static_cast<float>(hi) * reduction));
    }
    m_cadrage = Cadrage{(l - largeur) / 2,
                        (h - hauteur) / 2,
                        k,
                        fl > 0 ? static_cast<float>(l) / static_cast<float>(fl) : 1.f,
                        fh > 0 ? static_cast<float>(h) / static_cast<float>(fh) : 1.f,
                        reduction,
                        li,
                        hi};
    if (m_remises > 0)
    {
        --m_remises;
        int x = 0, y = 0;
        SDL_GetWindowPosition(m_ecran, &x, &y);
        if (x != m_place.x || y != m_place.y)
            SDL_SetWindowPosition(m_ecran, m_place.x, m_place.y);
    }
    return SDL_Rect{m_cadrage.x, m_cadrage.y, largeur, hauteur};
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
        m_remises = 0;
        SDL_SetWindowFullscreen(m_ecran, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // SDL may note the fullscreen position as the window's own while it leaves fullscreen,
    // and a loaded machine's window manager then leaves it in the screen's corner: the
    // window is put back where it was, and again over the next second should it move.
    SDL_SetWindowFullscreen(m_ecran, 0);
    SDL_SetWindowPosition(m_ecran, m_place.x, m_place.y);
    m_remises = 60;
}

namespace
{
// SDL's delay; in a browser nothing waits: a wait there holds the whole page (SDL_Delay
// busy-waits), and the page's main loop paces the steps instead.
void Attend(Uint32 ms)
{
#ifdef __EMSCRIPTEN__
    (void)ms;
#else
    SDL_Delay(ms);
#endif
}
} // namespace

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
            Attend(budget - tps_de_la_boucle);
    }
    m_ticksOfLastRender = m_horloge != nullptr ? m_horloge->Ticks() : SDL_GetTicks();
}

} // namespace tamsel
