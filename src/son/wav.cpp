/*
 * Reads WAV files into memory, gives their samples as signed 16-bit values, and writes such
 * samples back as a WAV file. Charge walks the chunk headers before handing the file to SDL, then
 * derives the sample size and frame count that Echantillon's addressing rests on. Samples stay in
 * the file's format and are converted at each call of Echantillon. EcritWav stands apart: it
 * builds the whole file in memory, then writes it in one call.
 */
#include "son/wav.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "fichiers/images.h"
#include "son.h"
#include "son/source.h"

namespace tamsel::interne
{

namespace
{

// Built byte by byte, so the machine's byte order and the pointer's alignment do not matter. Each
// byte is made unsigned before its shift, so one of 0x80 or more can reach the top bits without
// overflowing an int.
std::uint32_t Petit32(const unsigned char *o)
{
    return std::uint32_t{o[0]} | std::uint32_t{o[1]} << 8 | std::uint32_t{o[2]} << 16 | std::uint32_t{o[3]} << 24;
}

unsigned Petit16(const unsigned char *o)
{
    return unsigned{o[0]} | unsigned{o[1]} << 8;
}

// Walks the file's chunks up to its data chunk and checks what they declare against the
// file's size and the longest sound, before SDL reads (and allocates for) its samples.
void VerifieEnTete(const std::string &chemin, const std::string &prefixe, unsigned secondes_max)
{
    const auto echec = [&prefixe](const std::string &quoi) { return std::runtime_error(prefixe + quoi); };
    std::ifstream fichier(chemin, std::ios::binary);
    const std::uint64_t taille = std::filesystem::file_size(chemin);
    std::uint64_t position = 12; // after "RIFF", its size and "WAVE"
    unsigned canaux = 0, bits = 0;
    std::uint32_t frequence = 0;
    bool format = false;
    while (position + 8 <= taille)
    {
        unsigned char morceau[8 + 16];
        fichier.seekg(static_cast<std::streamoff>(position));
        fichier.read(reinterpret_cast<char *>(morceau), 8);
        const std::uint64_t longueur = Petit32(morceau + 4);
        // Cannot wrap: the loop's condition keeps the chunk's 8-byte header within the file.
        const std::uint64_t reste = taille - position - 8;
        const auto tronque = [&] {
            return echec("truncated (its '" + std::string(reinterpret_cast<char *>(morceau), 4) + "' chunk declares " +
                         std::to_string(longueur) + " bytes, the file holds " + std::to_string(reste) + " after it)");
        };
        // A format chunk under 16 bytes is passed over like an unknown one; one running past the
        // file ends as truncated below.
        if (std::memcmp(morceau, "fmt ", 4) == 0 && longueur >= 16 && longueur <= reste)
        {
            fichier.read(reinterpret_cast<char *>(morceau + 8), 16);
            // The format's fields start at morceau + 8: channels 2 bytes in, rate 4, bits a sample
            // 14.
            canaux = Petit16(morceau + 10);
            frequence = Petit32(morceau + 12);
            bits = Petit16(morceau + 22);
            format = true;
        }
        else if (std::memcmp(morceau, "data", 4) == 0)
        {
            if (!format || canaux == 0 || frequence == 0)
                throw echec("not a sound SDL reads (no format of at least one channel and one frame a second "
                            "before its data)");
            // Compressed formats declare their bits a sample coded (4 for ADPCM), or none.
            const std::uint64_t trames = longueur * 8 / (std::uint64_t{bits != 0 ? bits : 4} * canaux);
            // 176,400 bytes of 16-bit stereo make 176,400 x 8 / 32 = 44,100 frames. Tested before
            // the truncation, so a header declaring far too much is reported as too long even when
            // the file is short.
            if (trames > std::uint64_t{secondes_max} * frequence)
                throw echec("longer than " + std::to_string(secondes_max / 60) + " minutes (its header declares " +
                            std::to_string(trames / frequence) + " s)");
            if (longueur > reste)
                throw tronque();
            return;
        }
        if (longueur > reste)
            throw tronque();
        // Chunks are padded to an even size: one of 5 bytes moves the position by 8 + 5 + 1 = 14.
        position += 8 + longueur + (longueur & 1);
    }
    throw echec("truncated (no data chunk)");
}

} // namespace

std::shared_ptr<const Wav> Wav::Charge(const std::string &chemin, const std::string &prefixe, unsigned secondes_max)
{
    VerifieEnTete(chemin, prefixe, secondes_max);
    // The constructor is private, out of std::make_shared's reach. Owned from here on, the samples
    // are freed by ~Wav if a check below throws.
    std::shared_ptr<Wav> wav(new Wav);
    if (SDL_LoadWAV_RW(SDL_RWFromFile(chemin.c_str(), "rb"), 1, &wav->m_spec, &wav->m_octets, &wav->m_longueur) ==
        nullptr)
        throw std::runtime_error(prefixe + "not a sound SDL reads (" + SDL_GetError() + ")");
    wav->m_octets_echantillon = SDL_AUDIO_BITSIZE(wav->m_spec.format) / 8;
    if (wav->m_spec.channels == 0 || wav->m_spec.freq <= 0 || wav->m_octets_echantillon == 0)
        throw std::runtime_error(prefixe + "not a sound SDL reads (no channel or no frame a second)");
    // Bytes short of a whole frame at the end are left out: 10 bytes of 16-bit stereo count as 2
    // frames.
    wav->m_trames = wav->m_longueur / (wav->m_octets_echantillon * wav->m_spec.channels);
    return wav;
}

Wav::~Wav()
{
    SDL_FreeWAV(m_octets);
}

Sint16 Wav::Echantillon(std::size_t trame, unsigned canal) const
{
    const Uint8 *o = m_octets + (trame * m_spec.channels + canal) * m_octets_echantillon;
    // The sample's bits, whatever its byte order, as an unsigned number.
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < m_octets_echantillon; ++i)
    {
        // Takes the most significant byte first: little-endian 34 12 is read at 1, then 0, giving
        // 0x1234.
        const std::size_t octet = SDL_AUDIO_ISBIGENDIAN(m_spec.format) ? i : m_octets_echantillon - 1 - i;
        bits = bits << 8 | o[octet];
    }
    if (SDL_AUDIO_ISFLOAT(m_spec.format))
    {
        float reel = 0;
        std::memcpy(&reel, &bits, sizeof reel);
        // fmax and fmin drop a NaN in favour of their other argument, which would turn it into
        // -32768, a full-scale click, instead of silence.
        if (std::isnan(reel))
            return 0;
        // 0.5 gives 16384; 1.0 gives 32768, held to 32767.
        const float mis = std::fmin(std::fmax(reel * 32768.0f, -32768.0f), 32767.0f);
        return static_cast<Sint16>(std::lround(mis));
    }
    // Signed or not, its top 16 bits (8-bit samples x 256), as a signed 16-bit sample.
    const unsigned taille = static_cast<unsigned>(8 * m_octets_echantillon);
    const std::uint32_t haut = taille >= 16 ? bits >> (taille - 16) : bits << (16 - taille);
    // Unsigned samples are centred on half their range, and flipping the top bit moves that centre
    // to 0: 8-bit 128 becomes 0x8000, then 0; 255 becomes 0xFF00, then 0x7F00 = 32512.
    const std::uint32_t signe = SDL_AUDIO_ISSIGNED(m_spec.format) ? 0 : 0x8000;
    return Signe16(haut ^ signe);
}

bool EcritWav(const std::string &chemin, const Sint16 *echantillons, std::size_t trames, std::string &erreur)
{
    // A WAV file holds less than 4 GiB of samples: 2^32 - 1 bytes less its header.
    if (trames > (0xFFFFFFFFu - 36) / 4)
    {
        erreur = "a sound of " + std::to_string(trames) + " frames is too long for a WAV file";
        return false;
    }
    // The limit above keeps this product, and the 36 added to it below, within 32 bits.
    const auto donnees = static_cast<std::uint32_t>(trames * 4);
    std::vector<unsigned char> octets;
    octets.reserve(44 + std::size_t{donnees});
    // Appends the low `taille` bytes of v, lowest first, on any machine.
    const auto mot = [&octets](std::uint32_t v, int taille) {
        for (int i = 0; i < taille; ++i)
            octets.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    const auto texte = [&octets](const char *t) { octets.insert(octets.end(), t, t + 4); };
    texte("RIFF");
    // The RIFF size leaves out its own 8 bytes: one frame declares 36 + 4 = 40 in a file of 48.
    mot(36 + donnees, 4);
    texte("WAVE");
    texte("fmt ");
    mot(16, 4);
    mot(1, 2); // PCM
    mot(2, 2); // left, right
    mot(FREQUENCE_SON, 4);
    mot(FREQUENCE_SON * 4, 4); // bytes a second
    mot(4, 2);                 // bytes a frame
    mot(16, 2);                // bits a sample
    texte("data");
    mot(donnees, 4);
    for (std::size_t i = 0; i < 2 * trames; ++i)
        mot(static_cast<std::uint16_t>(echantillons[i]), 2);
    return EcritFichier(chemin, octets.data(), octets.size(), erreur);
}

} // namespace tamsel::interne
