#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The input events a recording keeps, a line each (the format is in enregistrement.h): for
// each kind, the line's first word, its fields after the step's number with their bounds, how
// the line is made from the event and the events from the line. The recorder writes these
// lines, the reader reads them, and the kit scripts its input with the same events.
namespace tamsel::interne
{

// A field of an event's line.
struct ChampLigne
{
    enum class Sorte
    {
        Nombre, // a whole decimal number from `min` to `max`, with a sign only where `signe`
        Mot,    // `oui` (1) or `non` (0)
        Texte,  // `min` to `max` bytes, nonzero, in hexadecimal
    };
    Sorte sorte = Sorte::Nombre;
    std::size_t colonne = 2;   // its place on the line: 2 for the first after the step's number
    const char *nom = nullptr; // as a reason names a number or a text ("scancode")
    long long min = 0, max = 0;
    const char *oui = nullptr, *non = nullptr;
    bool signe = false; // a number that may have a sign: "-0" is 0
};

// What a line holds after its step's number.
struct ValeursLigne
{
    std::array<long long, 4> nombres{}; // by column, from 2; a word's 1 or 0
    std::string texte;                  // a text field's bytes
    bool facultatif = false;            // the line ends with its kind's optional word
};

struct GenreLigne
{
    const char *mot;                // the line's first word
    std::vector<ChampLigne> champs; // in the order a reader checks them
    const char *facultatif;         // a last word the line may have ("repetition"), or nullptr
    // The line's values for the event; false where it is not an event of this kind.
    bool (*note)(const SDL_Event &evenement, ValeursLigne &valeurs);
    // The events the line stands for, its values checked.
    std::vector<SDL_Event> (*fait)(const ValeursLigne &valeurs);
};

// The kind whose lines begin with `mot`; nullptr where no event's line does.
const GenreLigne *GenreDe(std::string_view mot);
// The line of the event taken in at step n, its end of line included; empty for an event a
// recording does not keep.
std::string LigneDe(unsigned n, const SDL_Event &evenement);

// The events a recording's lines stand for, as the kit scripts them too. A key's keycode is
// its scancode's (SDL_SCANCODE_TO_KEYCODE), whatever the keyboard's layout and whether SDL
// has started: the same event each time.
SDL_Event Touche(bool bas, SDL_Scancode scancode, bool repetition = false);
SDL_Event Souris(int x, int y);
SDL_Event BoutonSouris(bool bas, Uint8 bouton, int x, int y);
SDL_Event EvenementFenetre(SDL_WindowEventID quoi);

} // namespace tamsel::interne
