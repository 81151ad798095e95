#include "rendu.h"

#include <cstring>

#include "processus.h"
#include "x11.h"

namespace tamsel::interne
{

namespace
{

bool Est(const char *nom, const char *attendu)
{
    return nom != nullptr && std::strcmp(nom, attendu) == 0;
}

// One attempt at a renderer; on X11 an X error it raises makes it fail.
SDL_Renderer *Tente(SDL_Window *fenetre, Uint32 drapeaux)
{
    return x11::CreeRenderer(fenetre, drapeaux);
}

// The renderer that SDL makes with this render-driver hint, the hint then given back to
// what the user had (SDL 3 does not fall back from a named renderer that fails). Only
// called where the user named none: over an empty SDL_RENDER_DRIVER too.
SDL_Renderer *AvecPilote(SDL_Window *fenetre, Uint32 drapeaux, const char *pilote)
{
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, pilote, SDL_HINT_OVERRIDE);
    SDL_Renderer *renderer = Tente(fenetre, drapeaux);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    return renderer;
}

SDL_Renderer *Accelere(SDL_Window *fenetre, Uint32 drapeaux)
{
#if defined(__linux__)
    // Of SDL's two OpenGL renderers, the OpenGL ES 2 one draws the frame for about a tenth
    // less CPU on the software rasteriser. Elsewhere SDL's first choice (Direct3D on
    // Windows, Metal on macOS) stays.
    if (SDL_Renderer *renderer = AvecPilote(fenetre, drapeaux, "opengles2"))
        return renderer;
#endif
    return Tente(fenetre, drapeaux);
}

// SDL's software renderer, with the window surface put directly (MIT-SHM on X11) rather
// than through GL as a texture.
SDL_Renderer *Logiciel(SDL_Window *fenetre, Uint32 drapeaux)
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer *renderer = AvecPilote(fenetre, drapeaux, "software");
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    return renderer;
}

// The renderer of that kind, or the software one where it cannot be made.
SDL_Renderer *CreeSelon(Rendu rendu, SDL_Window *fenetre, Uint32 drapeaux)
{
    switch (rendu)
    {
    case Rendu::Demande:
        return Tente(fenetre, drapeaux);
    case Rendu::Accelere:
        if (SDL_Renderer *renderer = Accelere(fenetre, drapeaux))
            return renderer;
        break;
    case Rendu::Logiciel:
        break;
    }
    return Logiciel(fenetre, drapeaux);
}

// The GL that SDL has loaded for the window's renderer, looked up anew for each renderer: SDL
// may load another GL for the next one.
// A type cannot be parenthesised: the table's macros take theirs as they stand.
// NOLINTBEGIN(bugprone-macro-parentheses)
struct Gl
{
#define TAMSEL_GL(nom, resultat, arguments)                                                                            \
    resultat(*nom) arguments = reinterpret_cast<resultat(*) arguments>(SDL_GL_GetProcAddress(#nom));
#include "gl_symboles.h"
#undef TAMSEL_GL
};
// NOLINTEND(bugprone-macro-parentheses)

} // namespace

Rendu ChoisitRendu(const Situation &situation)
{
    if (situation.renderer_nomme)
        return Rendu::Demande;
    if (SansAffichage(situation.pilote_video))
        return Rendu::Logiciel;
    // In a browser the software renderer's frames go to the canvas as 2D pictures: the page
    // reads them back at any time, keeps the last one once SDL has quit, and needs no WebGL.
    if (Est(situation.pilote_video, "emscripten"))
        return Rendu::Logiciel;
    if (Est(situation.pilote_video, "x11") && (!situation.x11_direct || situation.x11_distant))
        return Rendu::Logiciel;
    return Rendu::Accelere;
}

SDL_Renderer *CreeRenderer(SDL_Window *fenetre, Uint32 drapeaux)
{
    if (fenetre == nullptr)
        return SDL_CreateRenderer(fenetre, -1, drapeaux); // SDL's own error for a missing window
    const char *nomme = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const Situation situation{nomme != nullptr && *nomme != '\0', SDL_GetCurrentVideoDriver(), x11::Direct(fenetre),
                              x11::Distant(fenetre)};
    const Rendu rendu = ChoisitRendu(situation);
    // For a GL renderer (or any the user names) SDL 2 makes the X window anew, and the window
    // manager frames the new one where the old one's client area was: a frame's height
    // lower; where GL then fails and software takes over, SDL makes it anew once more. Under
    // a window manager the window goes back where it had been placed, whatever renderer it
    // ended with. (SDL 3's SDL 2 layer, which does not fall back to headless drivers either,
    // keeps its window.)
    int x0 = 0, y0 = 0;
    const bool gl_avant = (SDL_GetWindowFlags(fenetre) & SDL_WINDOW_OPENGL) != 0;
    SDL_version version;
    SDL_GetVersion(&version);
    const bool a_remettre = rendu != Rendu::Logiciel && !gl_avant && RepliAutomatiqueSansAffichage(version) &&
                            x11::Gere(fenetre) && x11::PlaceStable(fenetre, x0, y0);
    SDL_Renderer *renderer = CreeSelon(rendu, fenetre, drapeaux);
    int x = 0, y = 0;
    if (a_remettre && x11::PlaceStable(fenetre, x, y) && (x != x0 || y != y0))
        SDL_SetWindowPosition(fenetre, x0, y0);
    return renderer;
}

ApresPresentation Flush(SDL_Renderer *renderer)
{
    SDL_RendererInfo info{};
    if (renderer == nullptr || !SansAffichage(SDL_GetCurrentVideoDriver()) ||
        SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return nullptr;
    return Gl().glFlush;
}

} // namespace tamsel::interne
