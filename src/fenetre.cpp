#include "fenetre.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sys/prctl.h>
#endif
#ifndef _WIN32
#include <fcntl.h>
#endif

// Rows are packed by copying their bytes straight into the raw screen, which is only
// right while a Pixel is exactly its three colour bytes in screen order.
static_assert(sizeof(Pixel) == 3, "a Pixel must be three bytes");
static_assert(offsetof(Pixel, Rouge) == 0 && offsetof(Pixel, Vert) == 1 && offsetof(Pixel, Bleu) == 2,
              "a Pixel must hold red, green, blue in that order");
static_assert(std::is_trivially_copyable<Pixel>::value, "a Pixel must be plain bytes");

static void Ecrire(const char *texte)
{
    std::fputs(texte, stdout);
}

// A launcher may start the program with standard descriptors closed. The display
// connection would then open on one of them and the trace be written into it.
static void OuvreDescripteursStandard()
{
#ifndef _WIN32
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", O_RDWR); // the lowest free descriptor: this one
#endif
}

// Where no display can be reached, SDL falls back on its own to a headless driver and
// the program would run with a window nobody sees. Unless SDL_VIDEODRIVER asks for
// one, the headless drivers are left out, so that start-up fails as it should.
static void ExclutPilotesSansEcran()
{
    const char *demande = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (demande != nullptr && *demande != '\0')
        return;
    std::string pilotes;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
    {
        const char *nom = SDL_GetVideoDriver(i);
        if (std::strcmp(nom, "offscreen") == 0 || std::strcmp(nom, "dummy") == 0 || std::strcmp(nom, "evdev") == 0)
            continue;
        pilotes += (pilotes.empty() ? "" : ",") + std::string(nom);
    }
    if (!pilotes.empty())
        SDL_SetHint(SDL_HINT_VIDEODRIVER, pilotes.c_str());
}

void Fenetre::PrepareProcessus()
{
    OuvreDescripteursStandard();
    ExclutPilotesSansEcran();
    // Where no GPU driver is to be had, Mesa draws on the CPU (llvmpipe), with a thread a
    // core that it wakes and waits for in every frame: for the one 510 x 510 quad of a
    // frame that costs more than the drawing itself, which is done here on the calling
    // thread instead. Hardware drivers never read this; a value the user set stays.
    SDL_setenv("LP_NUM_THREADS", "0", 0);
#if defined(__linux__)
    // Of SDL's two OpenGL renderers, the OpenGL ES 2 one draws the frame for about a tenth
    // less CPU on the software rasteriser (bench/bench_process.cpp). Elsewhere SDL's first
    // choice (Direct3D on Windows, Metal on macOS) stays; SDL_RENDER_DRIVER in the
    // environment still decides, and SDL falls back to its own order if this one fails.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
#endif
    // The event handler ignores SDL_QUIT, so SDL must not turn SIGINT and SIGTERM into one.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#ifdef __GLIBC__
    // Every frame copies the whole grid and has the driver make a texture, then frees
    // both. With glibc's defaults that memory goes back to the system each frame (the
    // heap top trimmed, large blocks unmapped) and is faulted in again on the next:
    // hundreds of page faults a frame. Fixed thresholds keep it in the heap for reuse.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
#ifdef __linux__
    // The pacing sleeps to the millisecond; the default timer slack of 50 us would add
    // to every frame's oversleep and slow the loop below the requested rate.
    prctl(PR_SET_TIMERSLACK, 1UL);
#endif
}

// The raw screen is zeroed in the body, once the window is set up.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
Fenetre::Fenetre()
    : m_events(), m_finished(false), m_ecran(nullptr), m_renderer(nullptr), m_horloge{SDL_GetTicks, SDL_Delay},
      m_wl_display(nullptr), m_wl_display_get_error(nullptr)
{
    m_hauteur_fenetre = HAUTEUR;
    m_largeur_fenetre = LARGEUR;

    m_ecran =
        SDL_CreateWindow(" If you see this, there's an error to report", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(m_largeur_fenetre), static_cast<int>(m_hauteur_fenetre), SDL_WINDOW_SHOWN);

    m_renderer = SDL_CreateRenderer(m_ecran, -1,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (m_renderer == nullptr)
        Ecrire(SDL_GetError());

    SetUpScreen();

    if (m_ecran == nullptr)
        Ecrire("hein ?!");

    std::memset(m_ecran_brut, 0, sizeof m_ecran_brut);
    m_ticksOfLastRender = 0;
    m_FPS_voulus = 60;

#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    // SDL reports a lost Wayland connection only as an SDL_QUIT, which does not end the
    // program here; the connection's own error state tells it apart from other quits.
    const char *pilote = SDL_GetCurrentVideoDriver();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (pilote != nullptr && std::strcmp(pilote, "wayland") == 0 && SDL_GetWindowWMInfo(m_ecran, &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_WAYLAND)
    {
        // SDL's own copy of libwayland-client, already loaded; it stays for the whole run.
        void *libwayland = SDL_LoadObject("libwayland-client.so.0");
        if (libwayland != nullptr)
        {
            m_wl_display_get_error =
                reinterpret_cast<int (*)(wl_display *)>(SDL_LoadFunction(libwayland, "wl_display_get_error"));
            if (m_wl_display_get_error != nullptr)
                m_wl_display = info.info.wl.display;
        }
    }
#endif
}

Fenetre::~Fenetre()
{
    // Destroying a renderer once SDL_Quit has run would touch freed memory.
    if (m_renderer != nullptr && SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_ecran);
}

void Fenetre::SetUpScreen()
{
    SDL_SetWindowTitle(m_ecran, "Tamsel Alpha :3");
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_RenderPresent(m_renderer);
}

bool Fenetre::SetBufferBitmap(Grille bitmap)
{
    if (bitmap.size() < HAUTEUR)
        return false;

    for (Uint32 nb_lignes_traitees = 0; nb_lignes_traitees < HAUTEUR; ++nb_lignes_traitees)
    {
        const std::vector<Pixel> &ligne_traitee = bitmap[nb_lignes_traitees];
        const std::size_t nb_pixels = std::min<std::size_t>(ligne_traitee.size(), LARGEUR);
        if (nb_pixels == 0)
            continue; // an empty row has no data to copy from
        std::memcpy(m_ecran_brut + std::size_t{nb_lignes_traitees} * OCTETS_PAR_LIGNE, ligne_traitee.data(),
                    nb_pixels * sizeof(Pixel));
    }
    return true;
}

void Fenetre::ActualiserEcran()
{
    Ecrire("Deb. ActualiserEcran()");
    const SDL_Rect rectangle_dest{0, 0, static_cast<int>(m_largeur_fenetre), static_cast<int>(m_hauteur_fenetre)};
    Ecrire("Bp 2");

    // The raw screen holds red, green, blue bytes; the surface is told so explicitly,
    // since SDL's default 24-bit layout would read them in the machine's word order.
    constexpr int nbBytesInAPixelRow = static_cast<int>(OCTETS_PAR_LIGNE);
    SDL_Surface *ecran_rendu =
        SDL_CreateRGBSurfaceWithFormatFrom(m_ecran_brut, static_cast<int>(LARGEUR), static_cast<int>(HAUTEUR), 24,
                                           nbBytesInAPixelRow, SDL_PIXELFORMAT_RGB24);
    if (ecran_rendu == nullptr)
        Ecrire(SDL_GetError());
    Ecrire("Bp 2.5 ");

    SDL_Texture *texture_a_coller_ecran = SDL_CreateTextureFromSurface(m_renderer, ecran_rendu);
    Ecrire("Bp3");

    if (SDL_RenderCopy(m_renderer, texture_a_coller_ecran, nullptr, &rectangle_dest) != 0)
        Ecrire(SDL_GetError());
    SDL_RenderPresent(m_renderer);
    Ecrire("Bp4");

    SDL_DestroyTexture(texture_a_coller_ecran);
    SDL_FreeSurface(ecran_rendu);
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

    if (m_wl_display != nullptr)
    {
        const int erreur = m_wl_display_get_error(m_wl_display);
        if (erreur != 0)
        {
            std::fprintf(stderr, "Wayland display connection lost: %s\n", std::strerror(erreur));
            std::exit(1);
        }
    }
}

void Fenetre::GameCarelessChecks()
{
    if (m_finished)
    {
        // SDL_Quit takes the window and the display connection down, but not the renderer,
        // which could not be destroyed any more afterwards: it goes first, and no handle
        // to what SDL_Quit frees is kept.
        SDL_DestroyRenderer(m_renderer);
        m_renderer = nullptr;
        m_ecran = nullptr;
        m_wl_display = nullptr;
        SDL_Quit();
    }
    FPS_Check();
}

void Fenetre::FPS_Check()
{
    const Uint32 budget = 1000u / m_FPS_voulus;
    const Uint32 debut_rendu = m_horloge.Ticks();
    // Unsigned arithmetic: still the elapsed time when the tick counter has wrapped.
    const Uint32 tps_de_la_boucle = debut_rendu - m_ticksOfLastRender;
    if (tps_de_la_boucle < budget)
        m_horloge.Delay(budget - tps_de_la_boucle);
    m_ticksOfLastRender = m_horloge.Ticks();
}
