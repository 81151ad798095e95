#pragma once

#include <SDL.h>

#include <string>

// The window's title.
//
// Decides: what a title shows (valid UTF-8 with no control characters, at most
// TITRE_OCTETS_MAX bytes) and that it shows as itself in every locale.
// Systems: all through SDL; on X11 the title's properties are also written by hand, since
// SDL 2 converts the title through the process's locale and, where that loses a character
// (an em dash in the C locale), writes nothing and leaves its placeholder as the window's name.
// Never: changes the process's locale, or writes a byte that is not UTF-8 into _NET_WM_NAME.
namespace tamsel::interne
{

constexpr std::size_t TITRE_OCTETS_MAX = 255;

// The title as it is shown: each byte that is not part of valid UTF-8 replaced by U+FFFD, control
// characters (C0, DEL, C1) left out, cut at a character's end to TITRE_OCTETS_MAX bytes.
std::string TitreNettoye(const std::string &titre);

// Gives the window that title, cleaned. On X11 SDL is handed it with each non-ASCII character
// as '?' (what converts in every locale), then the title's own properties are written.
void PoseTitre(SDL_Window *fenetre, const std::string &titre);

} // namespace tamsel::interne
