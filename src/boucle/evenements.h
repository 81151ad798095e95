#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

// The shell's own input events, as a replay or the kit queues what a game was handed (and the
// frame step announces pads): SDL's own events of these kinds, queued by hand, do not all come
// through SDL 3's SDL 2 layer (its pad events with an id of no pad SDL knows are dropped, a
// text event queued crashes it). Their types are registered with SDL once a process.
namespace tamsel::interne
{

// A pad's arrival (type EvenementManette()) and its leaving (+ 1), the pad's instance id in
// `user.code`; a button (+ 2, `user.data1` the button times 2, plus 1 when it goes down) and an
// axis (+ 3, `user.data1` the axis, `user.data2` its value).
Uint32 EvenementManette();
SDL_Event BoutonManette(SDL_JoystickID id, int bouton, bool bas);
SDL_Event AxeManette(SDL_JoystickID id, int axe, int valeur);

// Typed text (type EvenementTexte()): `user.code` bytes of UTF-8 held in `user.data1` and
// `user.data2` themselves.
Uint32 EvenementTexte();
// The whole number one of those pointers holds.
std::intptr_t Valeur(void *champ);

// The events that carry a text, cut where a character begins.
std::vector<SDL_Event> Texte(const std::string &utf8);
// The text one of them carries.
std::string Texte(const SDL_Event &evenement);

} // namespace tamsel::interne
