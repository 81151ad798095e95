#include "enregistreur.h"

#include <cerrno>
#include <cstring>

#include "enregistrement.h"

namespace tamsel::interne
{

#ifndef TAMSEL_VERSION
#define TAMSEL_VERSION "unknown"
#endif

Enregistreur::Enregistreur(const std::string &chemin, Uint64 graine)
    : m_fichier(std::fopen(chemin.c_str(), "w")), m_verrou(SDL_CreateMutex())
{
    if (m_fichier == nullptr)
    {
        std::fprintf(stderr, "TAMSEL_ENREGISTRE=%s: the recording cannot be written: %s\n", chemin.c_str(),
                     std::strerror(errno));
        return;
    }
    std::fprintf(m_fichier,
                 "tamsel-enregistrement %d\n"
                 "tamsel %s\n"
                 "empreinte xxh3-64\n"
                 "graine %llu\n"
                 "# Steps are numbered from 0. etape N TEMPS CADENCE EMPREINTE: step N's time in ms,\n"
                 "# its rate and its picture's fingerprint; then the events it took in:\n"
                 "# touche N bas|haut SCANCODE [repetition], souris N X Y, bouton N bas|haut BOUTON X Y,\n"
                 "# fermeture N, termine N. Last: fin N, the number of steps.\n",
                 Enregistrement::FORMAT, TAMSEL_VERSION, static_cast<unsigned long long>(graine));
    SDL_AddEventWatch(Regarde, this);
}

Enregistreur::~Enregistreur()
{
    SDL_DelEventWatch(Regarde, this);
    if (m_fichier != nullptr)
        std::fclose(m_fichier);
    SDL_DestroyMutex(m_verrou);
}

void Enregistreur::Commence(unsigned n, const Cadrage &cadrage)
{
    SDL_LockMutex(m_verrou);
    m_etape = n;
    m_cadrage = cadrage;
    SDL_UnlockMutex(m_verrou);
}

void Enregistreur::EcritEtape(unsigned n, Uint32 temps, unsigned cadence, const std::string &empreinte)
{
    SDL_LockMutex(m_verrou);
    if (m_fichier != nullptr)
    {
        std::fprintf(m_fichier, "etape %u %u %u %s\n", n, static_cast<unsigned>(temps), cadence, empreinte.c_str());
        std::fflush(m_fichier); // what was played is on disk, should the process be killed
    }
    SDL_UnlockMutex(m_verrou);
}

void Enregistreur::Termine(unsigned n)
{
    SDL_LockMutex(m_verrou);
    m_termine = true;
    if (m_fichier != nullptr)
        std::fprintf(m_fichier, "termine %u\n", n);
    SDL_UnlockMutex(m_verrou);
}

void Enregistreur::Fin(unsigned n)
{
    SDL_DelEventWatch(Regarde, this);
    if (m_fichier != nullptr)
        std::fprintf(m_fichier, "fin %u\n", n);
}

int SDLCALL Enregistreur::Regarde(void *enregistreur, SDL_Event *evenement)
{
    static_cast<Enregistreur *>(enregistreur)->Note(*evenement);
    return 0;
}

void Enregistreur::Note(const SDL_Event &e)
{
    SDL_LockMutex(m_verrou);
    if (m_fichier != nullptr)
        switch (e.type)
        {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            std::fprintf(m_fichier, "touche %u %s %d%s\n", m_etape, e.type == SDL_KEYDOWN ? "bas" : "haut",
                         static_cast<int>(e.key.keysym.scancode), e.key.repeat != 0 ? " repetition" : "");
            break;
        case SDL_MOUSEMOTION: {
            const SDL_Point p = m_cadrage.VersGrille(e.motion.x, e.motion.y);
            std::fprintf(m_fichier, "souris %u %d %d\n", m_etape, p.x, p.y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_Point p = m_cadrage.VersGrille(e.button.x, e.button.y);
            std::fprintf(m_fichier, "bouton %u %s %u %d %d\n", m_etape, e.type == SDL_MOUSEBUTTONDOWN ? "bas" : "haut",
                         static_cast<unsigned>(e.button.button), p.x, p.y);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE && !m_termine)
                std::fprintf(m_fichier, "fermeture %u\n", m_etape);
            break;
        default:
            break;
        }
    SDL_UnlockMutex(m_verrou);
}

} // namespace tamsel::interne
