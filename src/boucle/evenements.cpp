/*
 * Packs pad input and typed text into SDL user events, and unpacks them again. Numbers and text
 * bytes sit directly in the event's two pointer fields, so a queued event owns no memory and
 * nothing has to be freed. A long text becomes several events, to be read back in the order they
 * were made.
 */
#include "evenements.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tamsel::interne
{

namespace
{
// The bytes a text event holds: its two pointers' own.
constexpr std::size_t OCTETS_TEXTE = 2 * sizeof(void *);

// A whole number kept in a pointer's own bytes (no pointer is made of it).
void Pose(void *&champ, std::intptr_t valeur)
{
    std::memcpy(&champ, &valeur, sizeof valeur);
}
} // namespace

Uint32 EvenementManette()
{
    // Four types in a row, registered on the first call only: the other pad events are found by
    // adding 1 to 3 to this one.
    static const Uint32 type = SDL_RegisterEvents(4);
    return type;
}

SDL_Event BoutonManette(SDL_JoystickID id, int bouton, bool bas)
{
    SDL_Event e{};
    e.type = EvenementManette() + 2;
    e.user.code = id;
    // Button 3 going down gives 7, going up 6.
    Pose(e.user.data1, bouton * 2 + (bas ? 1 : 0));
    return e;
}

SDL_Event AxeManette(SDL_JoystickID id, int axe, int valeur)
{
    SDL_Event e{};
    e.type = EvenementManette() + 3;
    e.user.code = id;
    Pose(e.user.data1, axe);
    Pose(e.user.data2, valeur);
    return e;
}

Uint32 EvenementTexte()
{
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

std::vector<SDL_Event> Texte(const std::string &utf8)
{
    std::vector<SDL_Event> evenements;
    for (std::size_t i = 0; i < utf8.size();)
    {
        std::size_t n = std::min(utf8.size() - i, OCTETS_TEXTE);
        // Steps back while the next piece would start inside a character. With 8-byte pointers, 15
        // ASCII letters and a two-byte "é" are cut 15 + 2, not 16 + 1. Stopping at 1 keeps the
        // loop advancing even on malformed UTF-8.
        while (n > 1 && i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0u) == 0x80u)
            --n;
        unsigned char octets[OCTETS_TEXTE] = {};
        std::copy_n(utf8.data() + i, n, reinterpret_cast<char *>(octets));
        SDL_Event e{};
        e.type = EvenementTexte();
        e.user.code = static_cast<Sint32>(n);
        std::memcpy(&e.user.data1, octets, sizeof(void *));
        std::memcpy(&e.user.data2, octets + sizeof(void *), sizeof(void *));
        evenements.push_back(e);
        i += n;
    }
    return evenements;
}

std::intptr_t Valeur(void *champ)
{
    std::intptr_t valeur = 0;
    std::memcpy(&valeur, &champ, sizeof valeur);
    return valeur;
}

std::string Texte(const SDL_Event &evenement)
{
    unsigned char octets[OCTETS_TEXTE] = {};
    std::memcpy(octets, &evenement.user.data1, sizeof(void *));
    std::memcpy(octets + sizeof(void *), &evenement.user.data2, sizeof(void *));
    // A negative count reads as empty and one too large is cut to the bytes held.
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max(evenement.user.code, 0)), OCTETS_TEXTE);
    return std::string(reinterpret_cast<const char *>(octets), n);
}

} // namespace tamsel::interne
