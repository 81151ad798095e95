/*
 * Decodes an OGG Vorbis file piece by piece into 16-bit stereo frames. The constructor checks the
 * file's last page by itself, then opens the decoder, and refuses what it declares before any
 * frame is asked for. Lit and Rembobine move the one position held in the decoder, so each Lit
 * goes on where the previous one stopped.
 */
#include "son/source_ogg.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace tamsel::interne
{

namespace
{

// The frames one read decodes at most.
constexpr std::size_t TRAMES_LUES = 4096;

// Whether the file ends with a whole page flagged as its stream's end: a file cut short,
// even between two pages, does not (libvorbisfile would play what is left as if whole).
bool FinitEntier(const std::string &chemin)
{
    // A page is at most 27 + 255 + 255 x 255 bytes.
    constexpr std::uint64_t PAGE_MAX = 27 + 255 + 255 * 255;
    const std::uint64_t taille = std::filesystem::file_size(chemin);
    // The last page, whatever its size, starts within the final PAGE_MAX bytes, so a long file is
    // not read whole.
    const std::uint64_t debut = taille > PAGE_MAX ? taille - PAGE_MAX : 0;
    std::vector<unsigned char> fin(static_cast<std::size_t>(taille - debut));
    std::ifstream fichier(chemin, std::ios::binary);
    fichier.seekg(static_cast<std::streamoff>(debut));
    if (!fichier.read(reinterpret_cast<char *>(fin.data()), static_cast<std::streamsize>(fin.size())))
        return false;
    // Backwards from the last place where a 27-byte page header fits: with 100 bytes held, the
    // first i tried is 73. Under 27 bytes nothing is tried and the answer is false.
    for (std::size_t i = fin.size() >= 27 ? fin.size() - 27 + 1 : 0; i-- > 0;)
    {
        if (std::memcmp(&fin[i], "OggS", 4) != 0 || fin[i + 4] != 0)
            continue;
        const std::size_t segments = fin[i + 26];
        if (i + 27 + segments > fin.size())
            continue;
        std::size_t longueur = 27 + segments;
        for (std::size_t s = 0; s < segments; ++s)
            longueur += fin[i + 27 + s];
        // "OggS" can also occur inside a page's data, so a candidate counts only if its header,
        // segment table and segments end exactly at the file's end. Bit 0x04 is Ogg's
        // end-of-stream flag.
        if (i + longueur == fin.size())
            return (fin[i + 5] & 0x04) != 0;
    }
    return false;
}

} // namespace

SourceOgg::SourceOgg(const std::string &chemin, const std::string &prefixe, unsigned secondes_max)
{
    const auto echec = [&prefixe](const std::string &quoi) { return std::runtime_error(prefixe + quoi); };
    if (!FinitEntier(chemin))
        throw echec("truncated (its last page is not a whole end-of-stream page)");
    const int ouvert = ov_fopen(chemin.c_str(), &m_vorbis);
    if (ouvert != 0)
        throw echec(ouvert == OV_EREAD ? "cannot be read" : "not an OGG Vorbis sound");
    // A constructor that throws never reaches its destructor, so once the file is open each
    // refusal has to clear the decoder itself.
    const auto refuse = [this, &echec](const std::string &quoi) {
        ov_clear(&m_vorbis);
        return echec(quoi);
    };
    const vorbis_info *info = ov_info(&m_vorbis, 0);
    for (long lien = 1; lien < ov_streams(&m_vorbis); ++lien)
    {
        const vorbis_info *autre = ov_info(&m_vorbis, static_cast<int>(lien));
        if (autre->rate != info->rate || autre->channels != info->channels)
            throw refuse("not a sound this library reads (links of different rates or channels)");
    }
    const ogg_int64_t trames = ov_pcm_total(&m_vorbis, -1);
    if (info->channels < 1 || info->rate < 1 || trames < 0)
        throw refuse("not an OGG Vorbis sound (no channel, no rate or no length)");
    // Compared in frames, in 64 bits: 600 seconds at 44,100 a second allow 26,460,000 frames.
    if (static_cast<std::uint64_t>(trames) > std::uint64_t{secondes_max} * static_cast<std::uint64_t>(info->rate))
        throw refuse("longer than " + std::to_string(secondes_max / 60) + " minutes (" +
                     std::to_string(trames / info->rate) + " s)");
    m_frequence = static_cast<unsigned>(info->rate);
    m_canaux = static_cast<unsigned>(info->channels);
    m_trames = static_cast<std::uint64_t>(trames);
    m_octets.resize(TRAMES_LUES * 2 * m_canaux);
}

SourceOgg::~SourceOgg()
{
    ov_clear(&m_vorbis);
}

std::size_t SourceOgg::Lit(Sint16 *stereo, std::size_t trames)
{
    const std::size_t octets_trame = 2 * std::size_t{m_canaux};
    const std::size_t decalage_droite = m_canaux > 1 ? 2 : 0; // a mono sound in both channels
    std::size_t lues = 0;
    while (lues < trames)
    {
        // Never more than m_octets was sized for. ov_read may give less than asked, hence the
        // loop.
        const std::size_t voulues = std::min(trames - lues, TRAMES_LUES);
        int lien = 0;
        const long octets =
            ov_read(&m_vorbis, m_octets.data(), static_cast<int>(voulues * octets_trame), 0, 2, 1, &lien);
        // OV_HOLE is negative: tested after the next condition, a gap would end the sound.
        if (octets == OV_HOLE)
            continue; // a gap in the stream: decoding goes on after it
        if (octets <= 0)
            break; // its end, or a page that cannot be decoded
        const std::size_t n = static_cast<std::size_t>(octets) / octets_trame;
        for (std::size_t i = 0; i < n; ++i, ++lues)
            for (unsigned canal = 0; canal < 2; ++canal)
            {
                // Stepping by whole frames skips the channels past the second.
                const auto *o = reinterpret_cast<const unsigned char *>(
                    &m_octets[i * octets_trame + (canal != 0 ? decalage_droite : 0)]);
                stereo[2 * lues + canal] = Signe16(std::uint32_t{o[0]} | std::uint32_t{o[1]} << 8);
            }
    }
    return lues;
}

void SourceOgg::Rembobine()
{
    // Byte 0 is where the first link starts.
    ov_raw_seek(&m_vorbis, 0);
}

} // namespace tamsel::interne
