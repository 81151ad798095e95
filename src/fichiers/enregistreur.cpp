/*
 * Turns a game session into a text recording, line by line as it is played, with an optional
 * second file holding compressed pictures and sounds. Text lines go through Ecrit and binary
 * records through Garde, and each of the two files is open exactly while its pointer is not null.
 * A failure closes the file concerned and nulls its pointer, so later calls do nothing while the
 * game plays on. The format sets the order of calls: a step's EcritEtape before its sound and
 * events, its EcritImage before its EcritSon, and Fin last.
 */
#include "enregistreur.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "empreinte.h"
#include "enregistrement.h"
#include "lignes_evenements.h"

#include <zlib.h>

#include <cstdlib>

namespace tamsel::interne
{

#ifndef TAMSEL_VERSION
// A build that defines no version still gets the header's second line, as "tamsel unknown".
#define TAMSEL_VERSION "unknown"
#endif

namespace
{

// A line of the recording, formatted; the longest is under 60 bytes.
using Ligne = std::array<char, 128>;

} // namespace

Enregistreur::Enregistreur(const std::string &chemin, bool garde_images, Uint64 graine, unsigned largeur,
                           unsigned hauteur)
    : m_chemin(chemin), m_fichier(std::fopen(chemin.c_str(), "w"))
{
    if (m_fichier == nullptr)
    {
        std::fprintf(stderr, "TAMSEL_ENREGISTRE=%s: the recording cannot be written: %s\n", chemin.c_str(),
                     std::strerror(errno));
        // m_images is still null here, so every later call writes nothing; an earlier session's
        // pictures stay where they are.
        return;
    }
    std::array<char, 1024> entete{};
    std::snprintf(entete.data(), entete.size(),
                  "tamsel-enregistrement %d\n"
                  "tamsel %s\n"
                  "empreinte xxh3-64\n"
                  "graine %llu\n"
                  "taille %u %u\n"
                  "# Steps are numbered from 0. etape N TEMPS CADENCE EMPREINTE: step N's time in ms,\n"
                  "# its rate and its picture's fingerprint; son N EMPREINTE: its sound's, where it is\n"
                  "# not silent; then the events it took in, in their order:\n"
                  "# touche N bas|haut SCANCODE [repetition] (SDL's scancode, 0 to %d), souris N X Y\n"
                  "# (grid pixels), bouton N bas|haut BOUTON X Y (button 1 to 32), fermeture N (the\n"
                  "# window's close request), sortie N (the pointer left the window), texte N HEX (text\n"
                  "# typed, 1 to 31 bytes of UTF-8 in hexadecimal), manette N branchee|debranchee ID (a pad\n"
                  "# came or went, ID its SDL instance id), bouton-manette N ID bas|haut BOUTON (SDL's pad\n"
                  "# button, 0 to %d), axe N ID AXE VALEUR (SDL's pad axis, 0 to %d, at -32768 to 32767),\n"
                  "# termine N (the game ended itself). Last: fin N, the number of steps.\n",
                  Enregistrement::FORMAT, TAMSEL_VERSION, static_cast<unsigned long long>(graine), largeur, hauteur,
                  SDL_NUM_SCANCODES - 1, SDL_CONTROLLER_BUTTON_MAX - 1, SDL_CONTROLLER_AXIS_MAX - 1);
    Ecrit(entete.data());
    const std::string images = chemin + ".images";
    if (!garde_images)
    {
        // An earlier session's pictures go with it (a replay would refuse them anyway).
        std::error_code code;
        // The error_code form does not throw on a failed removal, and a file that was not there
        // counts as no error, so a first recording prints nothing.
        std::filesystem::remove(images, code);
        if (code)
            std::fprintf(stderr, "TAMSEL_ENREGISTRE=%s: %s, an earlier session's pictures, cannot be taken away: %s\n",
                         chemin.c_str(), images.c_str(), code.message().c_str());
    }
    else
    {
        m_images = std::fopen(images.c_str(), "wb");
        if (m_images == nullptr || std::fputs("tamsel-images 1\n", m_images) < 0)
        {
            std::fprintf(stderr, "TAMSEL_ENREGISTRE_IMAGES: %s.images cannot be written: %s\n", chemin.c_str(),
                         std::strerror(errno));
            if (m_images != nullptr)
                std::fclose(m_images);
            // The text recording goes on without pictures: Garde returns at once on null, and the
            // destructor does not close the file again.
            m_images = nullptr;
        }
    }
}

// A record is a text line "MOT N SIZE", then SIZE compressed bytes with nothing after them: "etape
// 3 1200", its newline, 1200 bytes, then the next record's line.
void Enregistreur::Garde(const char *mot, unsigned n, const void *octets, std::size_t taille, const std::string &perdu)
{
    if (m_images == nullptr)
        return;
    // Holds the buffer's capacity going in and the compressed length coming out of compress2, so
    // the record's size is known before its line is written.
    uLongf compresses = compressBound(static_cast<uLong>(taille));
    m_compresse.resize(compresses);
    bool ecrit = compress2(m_compresse.data(), &compresses, static_cast<const Bytef *>(octets),
                           static_cast<uLong>(taille), 1) == Z_OK;
    // Flushing each record makes a full disk show at the step it hits, which keeps the step named
    // in `perdu` right.
    ecrit = ecrit && std::fprintf(m_images, "%s %u %lu\n", mot, n, static_cast<unsigned long>(compresses)) > 0 &&
            std::fwrite(m_compresse.data(), 1, compresses, m_images) == compresses && std::fflush(m_images) == 0;
    if (!ecrit)
    {
        // Saved first, as the calls that follow may change errno.
        const int raison = errno;
        std::fprintf(stderr, "TAMSEL_ENREGISTRE_IMAGES: %s.images could not be written on (%s): %s\n", m_chemin.c_str(),
                     std::strerror(raison), perdu.c_str());
        std::fclose(m_images);
        m_images = nullptr;
    }
}

// Step 0 has its own wording, since n - 1 would wrap round to the largest unsigned.
void Enregistreur::EcritImage(unsigned n, const Uint8 *brut, std::size_t taille)
{
    // Step n's picture cut short or missing: the last kept is the one before it.
    Garde("etape", n, brut, taille, n == 0 ? "no picture kept" : "no picture kept after step " + std::to_string(n - 1));
}

// An empty fingerprint leaves no trace of the sound in either file. Otherwise its "son" line is
// written even where no pictures are kept.
void Enregistreur::EcritSon(unsigned n, const Sint16 *echantillons, std::size_t trames)
{
    const std::string empreinte = EmpreinteSon(echantillons, trames);
    if (empreinte.empty())
        return;
    Ligne ligne{};
    std::snprintf(ligne.data(), ligne.size(), "son %u %.32s\n", n, empreinte.c_str());
    Ecrit(ligne.data());
    std::vector<Uint8> octets(4 * trames);
    for (std::size_t i = 0; i < 2 * trames; ++i)
    {
        // Low byte first whatever the machine's own order, so the file reads the same anywhere: -2
        // becomes 0xFFFE, stored as FE then FF. A frame takes 4 bytes.
        const auto e = static_cast<Uint16>(echantillons[i]);
        octets[2 * i] = static_cast<Uint8>(e);
        octets[2 * i + 1] = static_cast<Uint8>(e >> 8);
    }
    Garde("son", n, octets.data(), octets.size(), "no sound kept of step " + std::to_string(n) + " or after");
}

Enregistreur::~Enregistreur()
{
    if (m_images != nullptr)
        std::fclose(m_images);
    if (m_fichier != nullptr && std::fclose(m_fichier) != 0)
    {
        // fclose gives up the stream even when it fails; without this, Echoue would close it a
        // second time.
        m_fichier = nullptr;
        Echoue(errno);
    }
}

void Enregistreur::Ecrit(const char *ligne, bool vide)
{
    if (m_fichier == nullptr)
        return;
    // Without `vide`, the line may wait in the C library's buffer, and a full disk then shows only
    // at a later write, flush or close.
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

// The flush also carries out the lines buffered since the previous step, its events and sound
// among them. With the fingerprint cut at 32 characters and numbers of 10 digits at most, the line
// takes 72 characters, within Ligne's 128.
void Enregistreur::EcritEtape(unsigned n, Uint32 temps, unsigned cadence, const std::string &empreinte)
{
    Ligne ligne{};
    std::snprintf(ligne.data(), ligne.size(), "etape %u %u %u %.32s\n", n, static_cast<unsigned>(temps), cadence,
                  empreinte.c_str());
    Ecrit(ligne.data(), true); // what was played is on disk, should the process be killed
}

// Must come before the closing events are handed to Note, which drops a close request only once
// m_termine is set.
void Enregistreur::Termine(unsigned n)
{
    m_termine = true;
    Ligne ligne{};
    std::snprintf(ligne.data(), ligne.size(), "termine %u\n", n);
    Ecrit(ligne.data());
}

void Enregistreur::Fin(unsigned n)
{
    Ligne ligne{};
    std::snprintf(ligne.data(), ligne.size(), "fin %u\n", n);
    // All before it on disk first: "fin" is written only after everything else was.
    if (m_fichier != nullptr && std::fflush(m_fichier) != 0)
        Echoue(errno);
    // Writes nothing if the flush above failed, as Echoue has nulled m_fichier. After steps 0, 1
    // and 2 the line is "fin 3".
    Ecrit(ligne.data(), true);
}

void Enregistreur::Note(unsigned n, const std::vector<SDL_Event> &evenements)
{
    for (const SDL_Event &e : evenements)
        Note(n, e);
}

void Enregistreur::Note(unsigned n, const SDL_Event &e)
{
    // The close request the game's own end queues is not input.
    if (m_termine && e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)
        return;
    const std::string ligne = LigneDe(n, e);
    // An event for which LigneDe gives an empty string is left out of the recording.
    if (!ligne.empty())
        Ecrit(ligne.c_str());
}

} // namespace tamsel::interne
