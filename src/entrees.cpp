#include "entrees.h"

static bool Valide(SDL_Scancode touche)
{
    return touche >= 0 && touche < SDL_NUM_SCANCODES;
}

static Uint32 Masque(Uint8 bouton)
{
    return bouton >= 1 && bouton <= 32 ? 1u << (bouton - 1) : 0u;
}

Entrees::Entrees() : m_verrou(SDL_CreateMutex())
{
    SDL_AddEventWatch(Regarde, this);
}

Entrees::~Entrees()
{
    SDL_DelEventWatch(Regarde, this); // nothing to do once SDL_Quit has dropped the watch
    SDL_DestroyMutex(m_verrou);
}

void Entrees::Etape()
{
    SDL_LockMutex(m_verrou);
    m_vu = m_recu;
    m_recu.appuyees.reset();
    m_recu.clics = 0;
    SDL_UnlockMutex(m_verrou);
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

int SDLCALL Entrees::Regarde(void *entrees, SDL_Event *evenement)
{
    static_cast<Entrees *>(entrees)->Recoit(*evenement);
    return 0; // a watch's result is not looked at
}

void Entrees::Recoit(const SDL_Event &evenement)
{
    SDL_LockMutex(m_verrou);
    switch (evenement.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (Valide(evenement.key.keysym.scancode))
        {
            const auto touche = static_cast<std::size_t>(evenement.key.keysym.scancode);
            const bool bas = evenement.type == SDL_KEYDOWN;
            m_recu.tenues.set(touche, bas);
            if (bas && evenement.key.repeat == 0)
                m_recu.appuyees.set(touche);
        }
        break;
    case SDL_MOUSEMOTION:
        m_recu.x = evenement.motion.x;
        m_recu.y = evenement.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        m_recu.x = evenement.button.x;
        m_recu.y = evenement.button.y;
        if (evenement.type == SDL_MOUSEBUTTONDOWN)
        {
            m_recu.boutons |= Masque(evenement.button.button);
            m_recu.clics |= Masque(evenement.button.button);
        }
        else
            m_recu.boutons &= ~Masque(evenement.button.button);
        break;
    default:
        break;
    }
    SDL_UnlockMutex(m_verrou);
}
