#include "enregistreur.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "enregistrement.h"

namespace tamsel::interne
{

#ifndef TAMSEL_VERSION
#define TAMSEL_VERSION "unknown"
#endif

namespace
{

// A line of the recording, formatted; the longest is under 60 bytes.
using Ligne = std::array<char, 128>;

} // namespace

Enregistreur::Enregistreur(const std::string &chemin, Uint64 graine)
    : m_chemin(chemin), m_fichier(std::fopen(chemin.c_str(), "w")), m_verrou(SDL_CreateMutex())
{
    if (m_fichier == nullptr)
    {
        std::fprintf(stderr, "TAMSEL_ENREGISTRE=%s: the recording cannot be written: %s\n", chemin.c_str(),
                     std::strerror(errno));
        return;
    }
    std::array<char, 512> entete{};
    std::snprintf(entete.data(), entete.size(),
                  "tamsel-enregistrement %d\n"
                  "tamsel %s\n"
                  "empreinte xxh3-64\n"
                  "graine %llu\n"
                  "# Steps are numbered from 0. etape N TEMPS CADENCE EMPREINTE: step N's time in ms,\n"
                  "# its rate and its picture's fingerprint; then the events it took in:\n"
                  "# touche N bas|haut SCANCODE [repetition], souris N X Y, bouton N bas|haut BOUTON X Y,\n"
                  "# fermeture N, termine N. Last: fin N, the number of steps.\n",
                  Enregistrement::FORMAT, TAMSEL_VERSION, static_cast<unsigned long long>(graine));
    Ecrit(entete.data());
    SDL_AddEventWatch(Regarde, this);
}

Enregistreur::~Enregistreur()
{
    SDL_DelEventWatch(Regarde, this);
    if (m_fichier != nullptr && std::fclose(m_fichier) != 0)
    {
        m_fichier = nullptr;
        Echoue(errno);
    }
    SDL_DestroyMutex(m_verrou);
}

void Enregistreur::Ecrit(const char *ligne, bool vide)
{
    if (m_fichier == nullptr)
        return;
    if (std::fputs(ligne, m_fichier) < 0 || (vide && std::fflush(m_fichier) != 0))
        Echoue(errno);
}

void Enregistreur::Echoue(int raison)
{
    std::fprintf(stderr,
                 "TAMSEL_ENREGISTRE=%s: the recording could not be written on (%s): it stops here, incomplete\n",
                 m_chemin.c_str(), std::strerror(raison));
    if (m_fichier != nullptr)
        std::fclose(m_fichier);
    m_fichier = nullptr; // nothing more is written, "fin" least of all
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
    Ligne ligne{};
    std::snprintf(ligne.data(), ligne.size(), "etape %u %u %u %.32s\n", n, static_cast<unsigned>(temps), cadence,
                  empreinte.c_str());
    Ecrit(ligne.data(), true); // what was played is on disk, should the process be killed
    SDL_UnlockMutex(m_verrou);
}

void Enregistreur::Termine(unsigned n)
{
    SDL_LockMutex(m_verrou);
    m_termine = true;
    Ligne ligne{};
    std::snprintf(ligne.data(), ligne.size(), "termine %u\n", n);
    Ecrit(ligne.data());
    SDL_UnlockMutex(m_verrou);
}

void Enregistreur::Fin(unsigned n)
{
    SDL_DelEventWatch(Regarde, this);
    Ligne ligne{};
    std::snprintf(ligne.data(), ligne.size(), "fin %u\n", n);
    // All before it on disk first: "fin" is written only after everything else was.
    SDL_LockMutex(m_verrou);
    if (m_fichier != nullptr && std::fflush(m_fichier) != 0)
        Echoue(errno);
    Ecrit(ligne.data(), true);
    SDL_UnlockMutex(m_verrou);
}

int SDLCALL Enregistreur::Regarde(void *enregistreur, SDL_Event *evenement)
{
    static_cast<Enregistreur *>(enregistreur)->Note(*evenement);
    return 0;
}

void Enregistreur::Note(const SDL_Event &e)
{
    Ligne ligne{};
    SDL_LockMutex(m_verrou);
    if (m_fichier != nullptr)
        switch (e.type)
        {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            std::snprintf(ligne.data(), ligne.size(), "touche %u %s %d%s\n", m_etape,
                          e.type == SDL_KEYDOWN ? "bas" : "haut", static_cast<int>(e.key.keysym.scancode),
                          e.key.repeat != 0 ? " repetition" : "");
            Ecrit(ligne.data());
            break;
        case SDL_MOUSEMOTION: {
            const SDL_Point p = m_cadrage.VersGrille(e.motion.x, e.motion.y);
            std::snprintf(ligne.data(), ligne.size(), "souris %u %d %d\n", m_etape, p.x, p.y);
            Ecrit(ligne.data());
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_Point p = m_cadrage.VersGrille(e.button.x, e.button.y);
            std::snprintf(ligne.data(), ligne.size(), "bouton %u %s %u %d %d\n", m_etape,
                          e.type == SDL_MOUSEBUTTONDOWN ? "bas" : "haut", static_cast<unsigned>(e.button.button), p.x,
                          p.y);
            Ecrit(ligne.data());
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE && !m_termine)
            {
                std::snprintf(ligne.data(), ligne.size(), "fermeture %u\n", m_etape);
                Ecrit(ligne.data());
            }
            break;
        default:
            break;
        }
    SDL_UnlockMutex(m_verrou);
}

} // namespace tamsel::interne
