/*
 * Turns SDL's events into a snapshot of keyboard, mouse, typed text and gamepads that holds still
 * for a whole frame step. The event watch hands events to Recoit(), which updates m_recu under
 * m_verrou; Etape() then copies m_recu to m_vu, and the public queries answer from m_vu and the
 * grid positions derived from it. What is held carries over from step to step, while presses,
 * clicks and typed text start again from nothing after the copy. While events are being kept, they
 * gather in m_recus in the window's units and move to m_evenements, where their positions become
 * grid pixels.
 */
#include "entrees.h"

#include <algorithm>
#include <cstdint>

#include "boucle/evenements.h"

#include "fenetre.h"

namespace tamsel
{

// Guards the key bitsets, whose set() and test() throw when the index is out of range.
static bool Valide(SDL_Scancode touche)
{
    return touche >= 0 && touche < SDL_NUM_SCANCODES;
}

// Button 1 gives bit 0 and button 3 gives the value 4. Button 0 or one above 32 gives an empty
// mask, which sets and matches nothing, and keeps the shift below 32, where it would be undefined.
static Uint32 Masque(Uint8 bouton)
{
    return bouton >= 1 && bouton <= 32 ? 1u << (bouton - 1) : 0u;
}

static bool Dans(int v, int taille)
{
    return v >= 0 && v < taille;
}

// With a size of 510, 600 becomes 509 and -5 becomes 0. The max keeps the upper bound at 0 for an
// empty size, since std::clamp is undefined when its bounds cross.
static int Borne(int v, int taille)
{
    return std::clamp(v, 0, std::max(taille, 1) - 1);
}

// The events' positions taken from the window's units to grid pixels; whether one has a position.
static bool EnGrille(std::vector<SDL_Event> &evenements, const Cadrage &cadrage)
{
    bool position = false;
    for (SDL_Event &e : evenements)
        if (e.type == SDL_MOUSEMOTION)
        {
            const SDL_Point p = cadrage.VersGrille(e.motion.x, e.motion.y);
            e.motion.x = p.x;
            e.motion.y = p.y;
            position = true;
        }
        else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
        {
            const SDL_Point p = cadrage.VersGrille(e.button.x, e.button.y);
            e.button.x = p.x;
            e.button.y = p.y;
            position = true;
        }
    return position;
}

// The mutex exists before the watch is added, because the callback may lock it from another thread
// at once; the destructor undoes the two in the opposite order.
Entrees::Entrees(Uint64 graine) : m_verrou(SDL_CreateMutex()), m_graine(graine)
{
    SDL_AddEventWatch(Regarde, this);
}

Entrees::~Entrees()
{
    SDL_DelEventWatch(Regarde, this); // nothing to do once SDL_Quit has dropped the watch
    SDL_DestroyMutex(m_verrou);
}

void Entrees::Etape(Uint32 horloge, unsigned cadence, const Cadrage &cadrage)
{
    // The first call leaves the number at 0 and sets the origin of time: calls at 1000 and 1016
    // give steps 0 and 1, at 0 and 16 milliseconds.
    if (m_premiere)
        m_debut = horloge;
    else
        ++m_numero;
    m_premiere = false;
    m_temps = horloge - m_debut; // unsigned: right across a wrap of the clock
    m_cadence = cadence;
    // One lock covers the copy, the resets and the swap, so an event queued by another thread
    // falls wholly in this step or wholly in the next.
    SDL_LockMutex(m_verrou);
    m_vu = m_recu;
    m_recu.appuyees.reset();
    m_recu.clics = 0;
    m_recu.alt_entree = 0;
    m_recu.texte.clear();
    for (Manette &manette : m_recu.manettes)
        manette.appuyes.reset();
    // The two vectors trade storage, so their capacity is reused from step to step. The conversion
    // to grid pixels waits until the lock is released.
    m_evenements.swap(m_recus);
    m_recus.clear();
    SDL_UnlockMutex(m_verrou);
    const bool position = EnGrille(m_evenements, cadrage);
    if (m_vu.vue)
    {
        // Converted at every step, even without a motion, since the layout may have changed under
        // a pointer that did not move.
        const SDL_Point grille = cadrage.VersGrille(m_vu.x, m_vu.y);
        // An event with a position already went through the new layout, so the extra motion is
        // needed only when there was none. If the same window point gave (50, 50) last step and
        // gives (40, 50) now, a motion to (40, 50) is added.
        if (m_garde && !position && (grille.x != m_grille.x || grille.y != m_grille.y))
        {
            // The layout moved a still pointer: the position the game is handed, as an event.
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            e.motion.x = grille.x;
            e.motion.y = grille.y;
            m_evenements.push_back(e);
            // Replaying the motion alone would bring the pointer back inside, as Voit() clears
            // `partie`; the leave after it restores that state.
            if (m_vu.partie)
            {
                e = SDL_Event{};
                e.type = SDL_WINDOWEVENT;
                e.window.event = SDL_WINDOWEVENT_LEAVE;
                m_evenements.push_back(e);
            }
        }
        m_grille = grille;
        // Tested on the position before it is held to the grid: at 510 a side, (515, 20) is
        // outside although SourisX() then answers 509.
        m_dedans = !m_vu.partie && Dans(grille.x, cadrage.largeur) && Dans(grille.y, cadrage.hauteur);
        m_souris = SurLaGrille(grille, cadrage);
    }
    // Bit b stands for button b + 1. A button not pressed in this step keeps the grid position
    // worked out when it was.
    for (int b = 0; b < BOUTONS; ++b)
        if ((m_vu.clics & (1u << b)) != 0)
            m_ou[b] = SurLaGrille(cadrage.VersGrille(m_vu.ou[b].x, m_vu.ou[b].y), cadrage);
}

// Leaves m_recu and the answers of the last step alone, and adds no motion for a moved layout. The
// next call of this method or of Etape() replaces the contents of the vector returned.
const std::vector<SDL_Event> &Entrees::Restants(const Cadrage &cadrage)
{
    SDL_LockMutex(m_verrou);
    m_evenements.swap(m_recus);
    m_recus.clear();
    SDL_UnlockMutex(m_verrou);
    EnGrille(m_evenements, cadrage);
    return m_evenements;
}

bool Entrees::Tenue(SDL_Scancode touche) const
{
    return Valide(touche) && m_vu.tenues.test(static_cast<std::size_t>(touche));
}

bool Entrees::Appuyee(SDL_Scancode touche) const
{
    return Valide(touche) && m_vu.appuyees.test(static_cast<std::size_t>(touche));
}

bool Entrees::BoutonTenu(Uint8 bouton) const
{
    return (m_vu.boutons & Masque(bouton)) != 0;
}

bool Entrees::Clic(Uint8 bouton) const
{
    return (m_vu.clics & Masque(bouton)) != 0;
}

int Entrees::ClicX(Uint8 bouton) const
{
    // The mask also serves as the bounds check: buttons 1 to 32 index entries 0 to 31, and others
    // answer 0.
    return Masque(bouton) != 0 ? m_ou[bouton - 1].x : 0;
}

int Entrees::ClicY(Uint8 bouton) const
{
    return Masque(bouton) != 0 ? m_ou[bouton - 1].y : 0;
}

SDL_Point Entrees::SurLaGrille(SDL_Point grille, const Cadrage &cadrage)
{
    return SDL_Point{Borne(grille.x, cadrage.largeur), Borne(grille.y, cadrage.hauteur)};
}

// A motion or a button event shows the pointer is back, so it cancels an earlier leave. The caller
// holds m_verrou.
void Entrees::Voit(int x, int y)
{
    m_recu.x = x;
    m_recu.y = y;
    m_recu.vue = true;
    m_recu.partie = false;
}

int SDLCALL Entrees::Regarde(void *entrees, SDL_Event *evenement)
{
    static_cast<Entrees *>(entrees)->Recoit(*evenement);
    return 0; // a watch's result is not looked at
}

// Two passes under one lock: the first decides whether the event is kept, the second updates
// m_recu whether or not events are kept.
void Entrees::Recoit(const SDL_Event &evenement)
{
    SDL_LockMutex(m_verrou);
    if (m_garde)
        switch (evenement.type)
        {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            m_recus.push_back(evenement);
            break;
        case SDL_TEXTINPUT:
            if (m_saisie)
                m_recus.push_back(evenement);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Only a connected pad's: SDL 3's layer sends a held button's release with the id -1
            // once its pad has gone, which changes nothing here and is no recording's to keep.
            if (Trouve(evenement.cbutton.which) != nullptr)
                m_recus.push_back(evenement);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (Trouve(evenement.caxis.which) != nullptr)
                m_recus.push_back(evenement);
            break;
        case SDL_WINDOWEVENT:
            if (evenement.window.event == SDL_WINDOWEVENT_CLOSE || evenement.window.event == SDL_WINDOWEVENT_LEAVE)
                m_recus.push_back(evenement);
            break;
        default:
            break;
        }
    switch (evenement.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (Valide(evenement.key.keysym.scancode))
        {
            const auto touche = static_cast<std::size_t>(evenement.key.keysym.scancode);
            const bool bas = evenement.type == SDL_KEYDOWN;
            m_recu.tenues.set(touche, bas);
            // A release clears `tenues` but not `appuyees`, so a key tapped between two steps is
            // still reported as pressed.
            if (bas && evenement.key.repeat == 0)
            {
                m_recu.appuyees.set(touche);
                const SDL_Scancode t = evenement.key.keysym.scancode;
                if ((t == SDL_SCANCODE_RETURN || t == SDL_SCANCODE_KP_ENTER) &&
                    (evenement.key.keysym.mod & KMOD_ALT) != 0)
                    ++m_recu.alt_entree;
            }
        }
        break;
    case SDL_MOUSEMOTION:
        Voit(evenement.motion.x, evenement.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // The position is updated first, because the click's place below is read back from m_recu.
        Voit(evenement.button.x, evenement.button.y);
        if (evenement.type == SDL_MOUSEBUTTONDOWN)
        {
            m_recu.boutons |= Masque(evenement.button.button);
            m_recu.clics |= Masque(evenement.button.button);
            if (Masque(evenement.button.button) != 0)
                m_recu.ou[evenement.button.button - 1] = SDL_Point{m_recu.x, m_recu.y};
        }
        else
            m_recu.boutons &= ~Masque(evenement.button.button);
        break;
    case SDL_WINDOWEVENT:
        if (evenement.window.event == SDL_WINDOWEVENT_LEAVE)
            m_recu.partie = true;
        break;
    case SDL_TEXTINPUT:
        // Only while text input is on, as SDL sends it; bounded, as any step's input: a step
        // takes in at most 4 KiB of typed text.
        if (m_saisie && m_recu.texte.size() < 4096)
            m_recu.texte += evenement.text.text;
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        BoutonVu(evenement.cbutton.which, evenement.cbutton.button, evenement.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        AxeVu(evenement.caxis.which, evenement.caxis.axis, evenement.caxis.value);
        break;
    // The program's own events carry the pad's id in user.code: EvenementManette() is an arrival,
    // + 1 a departure, + 2 a button and + 3 an axis.
    default:
        // A pad's coming and going, as the frame step or a replay announces it.
        if (evenement.type == interne::EvenementManette())
        {
            if (m_garde)
                m_recus.push_back(evenement);
            // The slot's index is the pad's number. When all eight are taken the newcomer gets
            // none, and its later events are dropped because Trouve() does not find it.
            for (Manette &manette : m_recu.manettes)
                if (!manette.branchee)
                {
                    manette = Manette{};
                    manette.branchee = true;
                    manette.id = evenement.user.code;
                    break;
                }
        }
        else if (evenement.type == interne::EvenementManette() + 1)
        {
            if (m_garde)
                m_recus.push_back(evenement);
            // Clearing the slot lets go of its buttons and zeroes its axes; the other pads do not
            // shift.
            if (Manette *manette = Trouve(evenement.user.code))
                *manette = Manette{};
        }
        else if (evenement.type == interne::EvenementManette() + 2)
        {
            // Button and direction share one number, twice the button plus 1 when down: 7 is
            // button 3 pressed, 6 is button 3 released.
            const std::intptr_t code = interne::Valeur(evenement.user.data1);
            BoutonVu(evenement.user.code, static_cast<int>(code / 2), code % 2 == 1);
        }
        else if (evenement.type == interne::EvenementTexte())
        {
            if (m_saisie && m_recu.texte.size() < 4096)
                m_recu.texte += interne::Texte(evenement);
        }
        else if (evenement.type == interne::EvenementManette() + 3)
            AxeVu(evenement.user.code, static_cast<int>(interne::Valeur(evenement.user.data1)),
                  static_cast<int>(interne::Valeur(evenement.user.data2)));
        break;
    }
    SDL_UnlockMutex(m_verrou);
}

void Entrees::BoutonVu(SDL_JoystickID id, int bouton, bool bas)
{
    Manette *manette = Trouve(id);
    if (manette == nullptr || bouton < 0 || bouton >= SDL_CONTROLLER_BUTTON_MAX)
        return;
    manette->tenus.set(static_cast<std::size_t>(bouton), bas);
    if (bas)
        manette->appuyes.set(static_cast<std::size_t>(bouton));
}

void Entrees::AxeVu(SDL_JoystickID id, int axe, int valeur)
{
    Manette *manette = Trouve(id);
    // The clamp comes before the narrowing cast, so 40000 becomes 32767 instead of wrapping to a
    // negative value.
    if (manette != nullptr && axe >= 0 && axe < SDL_CONTROLLER_AXIS_MAX)
        manette->axes[axe] = static_cast<Sint16>(std::clamp(valeur, -32768, 32767));
}

// Searches the live state, so the caller holds m_verrou. The `branchee` test matters because an
// empty slot has the id -1, which an event may carry too.
Entrees::Manette *Entrees::Trouve(SDL_JoystickID id)
{
    for (Manette &manette : m_recu.manettes)
        if (manette.branchee && manette.id == id)
            return &manette;
    return nullptr;
}

// Looks up by pad number in the step's snapshot, where Trouve() goes by SDL id in the live state.
// The null result is what makes the queries answer false or 0.
const Entrees::Manette *Entrees::Lue(int manette) const
{
    if (manette < 0 || manette >= MANETTES || !m_vu.manettes[manette].branchee)
        return nullptr;
    return &m_vu.manettes[manette];
}

int Entrees::Manettes() const
{
    // A count, not the highest number: when pad 0 has gone and pad 1 stays, the answer is 1 and
    // the pad is still number 1.
    int n = 0;
    for (const Manette &manette : m_vu.manettes)
        n += manette.branchee ? 1 : 0;
    return n;
}

bool Entrees::ManetteTenue(SDL_GameControllerButton bouton, int manette) const
{
    const Manette *m = Lue(manette);
    return m != nullptr && bouton >= 0 && bouton < SDL_CONTROLLER_BUTTON_MAX &&
           m->tenus.test(static_cast<std::size_t>(bouton));
}

bool Entrees::ManetteAppuyee(SDL_GameControllerButton bouton, int manette) const
{
    const Manette *m = Lue(manette);
    return m != nullptr && bouton >= 0 && bouton < SDL_CONTROLLER_BUTTON_MAX &&
           m->appuyes.test(static_cast<std::size_t>(bouton));
}

Sint16 Entrees::ManetteAxe(SDL_GameControllerAxis axe, int manette) const
{
    const Manette *m = Lue(manette);
    return m != nullptr && axe >= 0 && axe < SDL_CONTROLLER_AXIS_MAX ? m->axes[axe] : Sint16{0};
}

} // namespace tamsel
