/*
 * Turns SDL input events into lines of text and gives the way back, from one table with an entry
 * for each kind of line. LigneDe tries the entries in order until one's `note` accepts the event
 * and fills a ValeursLigne, which Ecrit then turns into text field by field. The other way,
 * GenreDe finds the entry by the line's first word, and `fait` builds the events from values
 * already checked against the entry's bounds. Both directions share `nombres`, where place i holds
 * column i + 2, so an entry's fields, `note` and `fait` must agree on the columns.
 */
#include "lignes_evenements.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "boucle/evenements.h"

namespace tamsel::interne
{

namespace
{

using Sorte = ChampLigne::Sorte;

// The mouse's positions, in grid pixels: SDL's, outside the picture as well.
constexpr long long POSITION_MIN = std::numeric_limits<Sint32>::min();
constexpr long long POSITION_MAX = std::numeric_limits<Sint32>::max();

// A number field; `signe`: one read as a number that may have a sign ("-0" is its 0).
ChampLigne Nombre(std::size_t colonne, const char *nom, long long min, long long max, bool signe = false)
{
    ChampLigne champ{Sorte::Nombre, colonne, nom, min, max};
    // Set apart because `signe` comes after `oui` and `non` in ChampLigne, which a number leaves
    // null.
    champ.signe = signe;
    return champ;
}

ChampLigne Mot(std::size_t colonne, const char *oui, const char *non)
{
    return ChampLigne{Sorte::Mot, colonne, nullptr, 0, 0, oui, non};
}

// The word for down is the 1 of the pair, which is what each `note` stores and Bas reads back.
ChampLigne Sens(std::size_t colonne)
{
    return Mot(colonne, "bas", "haut");
}

ChampLigne Position(std::size_t colonne, const char *nom)
{
    return Nombre(colonne, nom, POSITION_MIN, POSITION_MAX, true);
}

ChampLigne Manette(std::size_t colonne)
{
    // A sign may be written although the least id is 0, so "-0" is within the bounds and "-1" is
    // below them.
    return Nombre(colonne, "pad", 0, std::numeric_limits<SDL_JoystickID>::max(), true);
}

std::vector<SDL_Event> Un(const SDL_Event &evenement)
{
    return {evenement};
}

bool Bas(long long valeur)
{
    return valeur != 0;
}

// Built at the first call and kept until the program ends, so the pointers GenreDe hands out stay
// good. The lambdas capture nothing, which lets them convert to the plain function pointers of
// GenreLigne.
const std::vector<GenreLigne> &Genres()
{
    static const std::vector<GenreLigne> genres{
        {"touche",
         {Sens(2), Nombre(3, "scancode", 0, SDL_NUM_SCANCODES - 1, true)},
         "repetition",
         [](const SDL_Event &e, ValeursLigne &v) {
             if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP)
                 return false;
             // In column order: scancode 4 pressed at step 12 gives {1, 4, 0, 0}, hence "touche 12
             // bas 4", with " repetition" after it when the key repeats.
             v.nombres = {e.type == SDL_KEYDOWN ? 1 : 0, e.key.keysym.scancode};
             v.facultatif = e.key.repeat != 0;
             return true;
         },
         [](const ValeursLigne &v) {
             return Un(Touche(Bas(v.nombres[0]), static_cast<SDL_Scancode>(v.nombres[1]), v.facultatif));
         }},
        {"souris",
         {Position(2, "x"), Position(3, "y")},
         nullptr,
         [](const SDL_Event &e, ValeursLigne &v) {
             if (e.type != SDL_MOUSEMOTION)
                 return false;
             v.nombres = {e.motion.x, e.motion.y};
             return true;
         },
         [](const ValeursLigne &v) {
             // The casts lose nothing on checked values, as Position bounds them to 32 bits.
             return Un(Souris(static_cast<int>(v.nombres[0]), static_cast<int>(v.nombres[1])));
         }},
        {"bouton",
         {Sens(2), Nombre(3, "button", 1, 32), Position(4, "x"), Position(5, "y")},
         nullptr,
         [](const SDL_Event &e, ValeursLigne &v) {
             if (e.type != SDL_MOUSEBUTTONDOWN && e.type != SDL_MOUSEBUTTONUP)
                 return false;
             v.nombres = {e.type == SDL_MOUSEBUTTONDOWN ? 1 : 0, e.button.button, e.button.x, e.button.y};
             return true;
         },
         [](const ValeursLigne &v) {
             return Un(BoutonSouris(Bas(v.nombres[0]), static_cast<Uint8>(v.nombres[1]), static_cast<int>(v.nombres[2]),
                                    static_cast<int>(v.nombres[3])));
         }},
        {"fermeture",
         {},
         nullptr,
         [](const SDL_Event &e, ValeursLigne &) {
             // The kind has no field, so the window event's own code decides; a window event that
             // is neither a close nor a leave matches no entry and gets no line.
             return e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE;
         },
         [](const ValeursLigne &) { return Un(EvenementFenetre(SDL_WINDOWEVENT_CLOSE)); }},
        {"sortie",
         {},
         nullptr,
         [](const SDL_Event &e, ValeursLigne &) {
             return e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_LEAVE;
         },
         [](const ValeursLigne &) { return Un(EvenementFenetre(SDL_WINDOWEVENT_LEAVE)); }},
        // Any UTF-8, and never more than a line holds: SDL's text event holds 31 bytes.
        {"texte",
         {{Sorte::Texte, 2, "text", 1, 31}},
         nullptr,
         [](const SDL_Event &e, ValeursLigne &v) {
             if (e.type != SDL_TEXTINPUT)
                 return false;
             // The length is bounded by the array's size, so the read stops there even if no zero
             // byte ends the text.
             v.texte.assign(e.text.text, strnlen(e.text.text, sizeof e.text.text));
             return true;
         },
         [](const ValeursLigne &v) { return Texte(v.texte); }},
        // The pad's id is checked before whether it came or went.
        {"manette",
         {Manette(3), Mot(2, "branchee", "debranchee")},
         nullptr,
         [](const SDL_Event &e, ValeursLigne &v) {
             if (e.type != EvenementManette() && e.type != EvenementManette() + 1)
                 return false;
             // By column and not in the order of the fields above, which put the id first: the
             // word goes to place 0, the id to place 1.
             v.nombres = {e.type == EvenementManette() ? 1 : 0, e.user.code};
             return true;
         },
         [](const ValeursLigne &v) {
             SDL_Event e{};
             // Two consecutive event types tell the pad's coming from its going: the base type is
             // "branchee", the next one "debranchee". `note` above reads them the same way.
             e.type = EvenementManette() + (Bas(v.nombres[0]) ? 0 : 1);
             e.user.code = static_cast<Sint32>(v.nombres[1]);
             return Un(e);
         }},
        {"bouton-manette",
         {Manette(2), Sens(3), Nombre(4, "pad button", 0, SDL_CONTROLLER_BUTTON_MAX - 1)},
         nullptr,
         [](const SDL_Event &e, ValeursLigne &v) {
             if (e.type != SDL_CONTROLLERBUTTONDOWN && e.type != SDL_CONTROLLERBUTTONUP)
                 return false;
             v.nombres = {e.cbutton.which, e.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0, e.cbutton.button};
             return true;
         },
         [](const ValeursLigne &v) {
             // BoutonManette takes the button before the press, while the line has the press
             // first, hence place 2 before place 1.
             return Un(BoutonManette(static_cast<SDL_JoystickID>(v.nombres[0]), static_cast<int>(v.nombres[2]),
                                     Bas(v.nombres[1])));
         }},
        {"axe",
         {Manette(2), Nombre(3, "pad axis", 0, SDL_CONTROLLER_AXIS_MAX - 1),
          Nombre(4, "axis value", -32768, 32767, true)},
         nullptr,
         [](const SDL_Event &e, ValeursLigne &v) {
             if (e.type != SDL_CONTROLLERAXISMOTION)
                 return false;
             v.nombres = {e.caxis.which, e.caxis.axis, e.caxis.value};
             return true;
         },
         [](const ValeursLigne &v) {
             return Un(AxeManette(static_cast<SDL_JoystickID>(v.nombres[0]), static_cast<int>(v.nombres[1]),
                                  static_cast<int>(v.nombres[2])));
         }},
    };
    return genres;
}

// The field's value as the line writes it.
std::string Ecrit(const ChampLigne &champ, const ValeursLigne &valeurs)
{
    // Read for a text field too, which then ignores it. The column must be from 2 to 5, as
    // `nombres` has four places.
    const long long nombre = valeurs.nombres[champ.colonne - 2];
    if (champ.sorte == Sorte::Mot)
        return nombre != 0 ? champ.oui : champ.non;
    if (champ.sorte == Sorte::Nombre)
        return std::to_string(nombre);
    std::string hex;
    for (const char c : valeurs.texte)
    {
        char octet[3];
        // Through unsigned char first: where char is signed, byte c3 would otherwise widen to
        // ffffffc3 and be cut to "ff". The bytes c3 a9 give "c3a9".
        std::snprintf(octet, sizeof octet, "%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
        hex += octet;
    }
    return hex;
}

} // namespace

const GenreLigne *GenreDe(std::string_view mot)
{
    for (const GenreLigne &genre : Genres())
        if (mot == genre.mot)
            return &genre;
    return nullptr;
}

std::string LigneDe(unsigned n, const SDL_Event &evenement)
{
    for (const GenreLigne &genre : Genres())
    {
        // New for each kind tried, so the one that accepts starts from zeros and no optional word.
        ValeursLigne valeurs;
        if (!genre.note(evenement, valeurs))
            continue;
        // Fields are listed in checking order, so each is put at its column's place: for
        // "manette", columns 3 and 2 go to places 1 and 0. A kind's columns must therefore run
        // from 2 without a gap or a repeat.
        std::vector<std::string> champs(genre.champs.size());
        for (const ChampLigne &champ : genre.champs)
            champs[champ.colonne - 2] = Ecrit(champ, valeurs);
        std::string ligne = std::string(genre.mot) + " " + std::to_string(n);
        for (const std::string &champ : champs)
            ligne += " " + champ;
        // Only a kind that has an optional word may set this flag, since `genre.facultatif` is
        // nullptr for the others and cannot be appended.
        if (valeurs.facultatif)
            ligne += std::string(" ") + genre.facultatif;
        return ligne + "\n";
    }
    return "";
}

SDL_Event Touche(bool bas, SDL_Scancode scancode, bool repetition)
{
    // Zeroed first, so that what is not set below, such as the timestamp and the modifiers, is the
    // same each time.
    SDL_Event e{};
    e.type = bas ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = bas ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repetition ? 1 : 0;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_SCANCODE_TO_KEYCODE(scancode);
    return e;
}

SDL_Event Souris(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event BoutonSouris(bool bas, Uint8 bouton, int x, int y)
{
    SDL_Event e{};
    e.type = bas ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.state = bas ? SDL_PRESSED : SDL_RELEASED;
    e.button.button = bouton;
    // The line does not keep the click count, so each press is rebuilt as a single click.
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event EvenementFenetre(SDL_WindowEventID quoi)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(quoi);
    return e;
}

} // namespace tamsel::interne
