/*
 * Queues each step's samples on an SDL audio device that is opened only when first needed. Joue
 * checks whether the step is silent, opens the device through Ouvre if it must, then has DoseSon
 * turn the queue's present length into a dose of silence and sound. A zero m_peripherique means no
 * device, and m_refusee makes one failed opening final.
 */
#include "sortie_son.h"

#include <algorithm>
#include <cstdio>

#include "son.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#define dup _dup
#define dup2 _dup2
#define close _close
#define open _open
constexpr const char *NEANT = "NUL";
#else
#include <fcntl.h>
#include <unistd.h>
constexpr const char *NEANT = "/dev/null";
#endif

namespace tamsel::interne
{

namespace
{

// Standard error sent nowhere while it lives, then given back: what an audio driver writes of
// its own (ALSA's lines where there is no sound card) is not the game's.
class ErreursEcartees
{
public:
    // The copy is taken before the body points descriptor 2 elsewhere, so the destructor has
    // something to restore.
    ErreursEcartees() : m_erreurs(dup(2))
    {
        std::fflush(stderr);
        const int neant = open(NEANT, O_WRONLY);
        if (neant >= 0)
        {
            dup2(neant, 2);
            close(neant);
        }
    }
    ~ErreursEcartees()
    {
        std::fflush(stderr);
        if (m_erreurs >= 0)
        {
            dup2(m_erreurs, 2);
            close(m_erreurs);
        }
    }
    ErreursEcartees(const ErreursEcartees &) = delete;
    ErreursEcartees &operator=(const ErreursEcartees &) = delete;

private:
    int m_erreurs;
};

constexpr int OCTETS_TRAME = 2 * static_cast<int>(sizeof(Sint16));

} // namespace

Dose DoseSon(std::size_t en_file, std::size_t trames, std::size_t etape, bool silencieuse)
{
    // With etape 768 the target is 1488 frames: 1000 queued gives 488 of silence, 1488 or more
    // gives none.
    if (silencieuse)
        return {en_file < etape + MARGE_SON ? etape + MARGE_SON - en_file : 0, 0};
    const std::size_t silence = en_file == 0 ? MARGE_SON : 0;
    // Compared before subtracting, since size_t would wrap below zero. With etape 768 and 3000
    // queued, 3168 - 3000 leaves room for 168 frames.
    const std::size_t place = LIMITE_SON + etape > en_file + silence ? LIMITE_SON + etape - en_file - silence : 0;
    return {silence, std::min(trames, place)};
}

SortieSon::~SortieSon()
{
    if (m_peripherique != 0)
    {
        SDL_CloseAudioDevice(m_peripherique);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SortieSon::Ouvre()
{
    SDL_AudioSpec voulu{};
    voulu.freq = static_cast<int>(FREQUENCE_SON);
    voulu.format = AUDIO_S16SYS;
    voulu.channels = 2;
    voulu.samples = 480;
    {
        // Its scope ends before the message below, which must reach the real standard error.
        const ErreursEcartees ecartees;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        {
            m_peripherique = SDL_OpenAudioDevice(nullptr, 0, &voulu, nullptr, 0);
            // Undone here because the destructor quits the subsystem only when a device is open.
            if (m_peripherique == 0)
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (m_peripherique == 0)
    {
        std::fprintf(stderr, "no sound: no audio device could be opened (%s); the game plays on silently\n",
                     SDL_GetError());
        m_refusee = true;
        return false;
    }
    // SDL opens a device paused; nothing queued would play without this.
    SDL_PauseAudioDevice(m_peripherique, 0);
    return true;
}

void SortieSon::Joue(const std::vector<Sint16> &echantillons, std::size_t etape)
{
    const bool silencieuse = std::all_of(echantillons.begin(), echantillons.end(), [](Sint16 e) { return e == 0; });
    if (m_peripherique == 0 && (silencieuse || m_refusee || !Ouvre()))
        return;
    // SDL counts bytes, the dose counts frames of two samples, hence both divisions.
    const Dose dose =
        DoseSon(SDL_GetQueuedAudioSize(m_peripherique) / OCTETS_TRAME, echantillons.size() / 2, etape, silencieuse);
    // Only ever grows, and holds nothing but zeros.
    if (m_silence.size() < 2 * dose.silence)
        m_silence.resize(2 * dose.silence, 0);
    SDL_QueueAudio(m_peripherique, m_silence.data(), static_cast<Uint32>(dose.silence) * OCTETS_TRAME);
    SDL_QueueAudio(m_peripherique, echantillons.data(), static_cast<Uint32>(dose.trames) * OCTETS_TRAME);
}

} // namespace tamsel::interne
