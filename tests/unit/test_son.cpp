// Sounds as a listener hears them: tones of the length, pitch, loudness and envelope they
// are defined with; the mix of several voices, panned, looped, stopped and faded; WAV files
// of each kind and OGG Vorbis files read as the same frames, music decoded as it plays;
// and each bad file refused with a message naming it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "fichier.h"
#include "refus.h"
#include "son.h"
#include "son/mixeur.h"

using namespace tamsel;

namespace
{

// The frames of `son`, left then right.
std::vector<Sint16> Echantillons(const Son &son)
{
    return std::vector<Sint16>(son.Echantillons(), son.Echantillons() + 2 * son.Trames());
}

// How many times channel `canal` changes sign (0 counted with the positive side).
int Croisements(const std::vector<Sint16> &e, unsigned canal)
{
    int n = 0;
    for (std::size_t i = 2 + canal; i < e.size(); i += 2)
        n += (e[i] >= 0) != (e[i - 2] >= 0);
    return n;
}

// The largest |sample| of channel `canal`.
int Crete(const std::vector<Sint16> &e, unsigned canal)
{
    int crete = 0;
    for (std::size_t i = canal; i < e.size(); i += 2)
        crete = std::max(crete, std::abs(int{e[i]}));
    return crete;
}

// `trames` frames of the mix.
std::vector<Sint16> Mixe(interne::Mixeur &mixeur, std::size_t trames)
{
    std::vector<Sint16> sortie(2 * trames, 1234);
    mixeur.Mixe(sortie.data(), trames);
    return sortie;
}

// A sound of `trames` frames, each (gauche, droite).
Son Constant(std::size_t trames, Sint16 gauche, Sint16 droite)
{
    std::vector<Sint16> e;
    for (std::size_t i = 0; i < trames; ++i)
        e.insert(e.end(), {gauche, droite});
    return Son(e);
}

void Ecrit(const std::string &chemin, const std::vector<unsigned char> &octets)
{
    std::ofstream(chemin, std::ios::binary)
        .write(reinterpret_cast<const char *>(octets.data()), static_cast<std::streamsize>(octets.size()));
}

void Ajoute32(std::vector<unsigned char> &o, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        o.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void Ajoute16(std::vector<unsigned char> &o, unsigned v)
{
    o.push_back(static_cast<unsigned char>(v));
    o.push_back(static_cast<unsigned char>(v >> 8));
}

// A WAV file's bytes: format tag 1 (PCM) or 3 (float), its data chunk declaring `declares`
// bytes (those of `donnees` unless told).
std::vector<unsigned char> Wav(unsigned tag, unsigned canaux, std::uint32_t frequence, unsigned bits,
                               const std::vector<unsigned char> &donnees, std::uint32_t declares = UINT32_MAX)
{
    std::vector<unsigned char> o{'R', 'I', 'F', 'F'};
    Ajoute32(o, static_cast<std::uint32_t>(36 + donnees.size()));
    o.insert(o.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Ajoute32(o, 16);
    Ajoute16(o, tag);
    Ajoute16(o, canaux);
    Ajoute32(o, frequence);
    Ajoute32(o, frequence * canaux * bits / 8);
    Ajoute16(o, canaux * bits / 8);
    Ajoute16(o, bits);
    o.insert(o.end(), {'d', 'a', 't', 'a'});
    Ajoute32(o, declares == UINT32_MAX ? static_cast<std::uint32_t>(donnees.size()) : declares);
    o.insert(o.end(), donnees.begin(), donnees.end());
    return o;
}

// The bytes but the last `enleves`.
std::vector<unsigned char> Debut(std::vector<unsigned char> octets, std::size_t enleves)
{
    octets.resize(octets.size() - enleves);
    return octets;
}

// The committed OGG file: 0.5 s at 44,100 Hz, a 441 Hz sine on the left and an 882 Hz one on
// the right, amplitude 8000, made by
//   oggenc -Q -r -R 44100 -C 2 -B 16 -q 4 --serial 1 -o court.ogg court.raw
// from those 22,050 frames as raw 16-bit little-endian samples.
const std::string OGG = TAMSEL_SONS "/court.ogg";
// 11 minutes of silence at 2000 Hz, mono, made by
//   head -c 2640000 /dev/zero | oggenc -Q -r -R 2000 -C 1 -B 16 -q -1 --serial 1 -o onze_minutes.ogg -
const std::string ONZE_MINUTES = TAMSEL_SONS "/onze_minutes.ogg";

std::vector<unsigned char> Lit(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), {});
}

} // namespace

// Each wave's length, pitch (by its zero crossings) and peak, A = round(volume x 8192).
TEST(SonTest, ToneHasItsLengthPitchAndPeak)
{
    struct Cas
    {
        Onde onde;
        double frequence, duree, volume;
        int crete;
    };
    for (const Cas &c : {Cas{Onde::Carree, 440, 0.25, 1, 8192}, Cas{Onde::Triangle, 1000, 0.5, 0.5, 4096},
                         Cas{Onde::DentDeScie, 220, 1, 2, 16384}, Cas{Onde::Carree, 100, 0.1, 0.3, 2458}})
    {
        Ton ton;
        ton.onde = c.onde;
        ton.frequence = c.frequence;
        ton.duree = c.duree;
        ton.volume = c.volume;
        const auto e = Echantillons(Son(ton));
        const auto onde = static_cast<int>(c.onde);
        EXPECT_EQ(e.size(), 2 * static_cast<std::size_t>(std::lround(c.duree * 48000))) << onde;
        // Two crossings a period; a sawtooth's rise crosses once and its drop once too.
        EXPECT_NEAR(Croisements(e, 0), 2 * c.frequence * c.duree, 2) << onde;
        EXPECT_EQ(Crete(e, 0), c.crete) << onde;
        for (std::size_t i = 0; i < e.size(); i += 2)
            ASSERT_EQ(e[i], e[i + 1]) << "both channels alike, " << onde;
    }
}

// Each wave at known frames of a 750 Hz tone, whose period is 64 frames exactly.
TEST(SonTest, EachWaveHasItsShape)
{
    struct Cas
    {
        Onde onde;
        std::size_t trame;
        Sint16 valeur;
    };
    for (const Cas &c :
         {Cas{Onde::Carree, 0, 8192}, Cas{Onde::Carree, 31, 8192}, Cas{Onde::Carree, 32, -8192},
          Cas{Onde::Carree, 63, -8192}, Cas{Onde::Carree, 64, 8192}, Cas{Onde::Triangle, 0, -8192},
          Cas{Onde::Triangle, 8, -4096}, Cas{Onde::Triangle, 16, 0}, Cas{Onde::Triangle, 32, 8192},
          Cas{Onde::Triangle, 48, 0}, Cas{Onde::Triangle, 63, -7680}, Cas{Onde::DentDeScie, 0, -8192},
          Cas{Onde::DentDeScie, 32, 0}, Cas{Onde::DentDeScie, 63, 7936}, Cas{Onde::DentDeScie, 64, -8192}})
    {
        Ton ton;
        ton.onde = c.onde;
        ton.frequence = 750;
        const Son son(ton);
        ASSERT_EQ(son.Trames(), 12000u);
        EXPECT_EQ(son.Echantillons()[2 * c.trame], c.valeur)
            << "wave " << static_cast<int>(c.onde) << " at frame " << c.trame;
    }
}

// Bruit follows its 15-bit register, stepped `frequence` times a second, and repeats after
// its 32767 steps.
TEST(SonTest, NoiseFollowsItsRegister)
{
    Ton ton;
    ton.onde = Onde::Bruit;
    ton.frequence = 12000; // a step every 4 frames
    ton.duree = 3;
    const auto e = Echantillons(Son(ton));
    unsigned registre = 1;
    for (std::size_t pas = 0; pas < 32767 + 100; ++pas)
    {
        for (std::size_t i = 4 * pas; i < 4 * pas + 4; ++i)
            ASSERT_EQ(e[2 * i], (registre & 1) ? 8192 : -8192) << "frame " << i;
        const unsigned bit = (registre ^ (registre >> 1)) & 1;
        registre = (registre >> 1) | (bit << 14);
    }
    EXPECT_TRUE(std::equal(e.begin(), e.begin() + 2 * 4 * 1000, e.begin() + 2 * 4 * 32767));
    EXPECT_FALSE(std::equal(e.begin(), e.begin() + 2 * 4 * 1000, e.begin() + 2 * 4 * 32766));
}

// The attack rises from 0 and the release falls to 0, linearly, inside the tone's length.
TEST(SonTest, EnvelopeRisesAndFalls)
{
    Ton ton;
    ton.frequence = 0; // the phase stays at 0: a square's +A throughout
    ton.duree = 0.1;   // 4800 frames
    ton.attaque = 0.01;
    ton.relache = 0.02;
    const auto e = Echantillons(Son(ton));
    ASSERT_EQ(e.size(), 2 * 4800u);
    for (std::size_t i = 0; i < 4800; ++i)
    {
        const std::int64_t attendu = i < 480           ? 8192 * std::int64_t(i) / 480
                                     : i >= 4800 - 960 ? 8192 * std::int64_t(4799 - i) / 960
                                                       : 8192;
        ASSERT_EQ(e[2 * i], attendu) << "frame " << i;
    }
    // An envelope longer than the tone is cut to it: the attack first.
    ton.attaque = 1;
    const auto coupe = Echantillons(Son(ton));
    EXPECT_EQ(coupe[2 * 2400], 4096);
    EXPECT_EQ(coupe[2 * 4799], 8190);
}

// A tone's field out of its range, or not a number, is refused by name.
TEST(SonTest, ToneOutOfRangeIsRefused)
{
    struct Cas
    {
        const char *champ;
        Ton ton;
    };
    const double nan = std::nan("");
    for (const Cas &c :
         {Cas{"frequence", Ton{Onde::Carree, -1}}, Cas{"frequence", Ton{Onde::Carree, 24001}},
          Cas{"duree", Ton{Onde::Carree, 440, nan}}, Cas{"duree", Ton{Onde::Carree, 440, 601}},
          Cas{"attaque", Ton{Onde::Carree, 440, 1, -0.1}}, Cas{"relache", Ton{Onde::Carree, 440, 1, 0, 1e300}},
          Cas{"volume", Ton{Onde::Carree, 440, 1, 0, 0, 2.5}}})
    {
        try
        {
            Son{c.ton};
            ADD_FAILURE() << c.champ;
        }
        catch (const std::invalid_argument &e)
        {
            EXPECT_NE(std::string(e.what()).find(c.champ), std::string::npos) << e.what();
        }
    }
}

// Voices add up, and the sum is held at full scale where it would go past it.
TEST(SonTest, VoicesAddAndSaturate)
{
    interne::Mixeur mixeur;
    EXPECT_EQ(Mixe(mixeur, 4), std::vector<Sint16>(8, 0)) << "silence where no voice plays";
    EXPECT_EQ(mixeur.Joue(Constant(10, 20000, -20000), 1, 0, false), 1u);
    EXPECT_EQ(mixeur.Joue(Constant(10, 100, -100), 1, 0, false), 2u);
    EXPECT_EQ(mixeur.Joue(Constant(5, 20000, -20000), 1, 0, false), 3u);
    const auto e = Mixe(mixeur, 10);
    EXPECT_EQ(e[0], 32767);
    EXPECT_EQ(e[1], -32768);
    EXPECT_EQ(e[2 * 5], 20100);
    EXPECT_EQ(e[2 * 5 + 1], -20100);
    EXPECT_EQ(mixeur.Actives(), 0u) << "the voices that ended freed their places";
}

// Each side at volume x min(1, 1 -/+ pan), in 2^14ths rounded.
TEST(SonTest, PanSetsEachSide)
{
    struct Cas
    {
        double volume, pan;
        Sint16 gauche, droite;
    };
    for (const Cas &c : {Cas{1, 0, 8192, 8192}, Cas{1, -1, 8192, 0}, Cas{1, 1, 0, 8192}, Cas{1, 0.5, 4096, 8192},
                         Cas{1, -0.25, 8192, 6144}, Cas{2, 0, 16384, 16384}, Cas{0.5, 1, 0, 4096}, Cas{3, 7, 0, 16384},
                         Cas{std::nan(""), 0, 0, 0}, Cas{1, std::nan(""), 8192, 8192}})
    {
        interne::Mixeur mixeur;
        mixeur.Joue(Constant(3, 8192, 8192), c.volume, c.pan, false);
        const auto e = Mixe(mixeur, 1);
        EXPECT_EQ(e[0], c.gauche) << c.volume << " " << c.pan;
        EXPECT_EQ(e[1], c.droite) << c.volume << " " << c.pan;
    }
}

// A looping voice starts again at its end, mix after mix; one that does not is silent after.
TEST(SonTest, LoopStartsAgain)
{
    std::vector<Sint16> rampe;
    for (Sint16 i = 0; i < 7; ++i)
        rampe.insert(rampe.end(), {i, static_cast<Sint16>(-i)});
    const Son son{rampe};
    interne::Mixeur mixeur;
    mixeur.Joue(son, 1, 0, true);
    mixeur.Joue(son, 1, -1, false);
    std::vector<Sint16> entendu;
    for (int mix = 0; mix < 5; ++mix)
    {
        const auto e = Mixe(mixeur, 3);
        entendu.insert(entendu.end(), e.begin(), e.end());
    }
    for (std::size_t i = 0; i < 15; ++i)
    {
        EXPECT_EQ(entendu[2 * i], static_cast<Sint16>(i % 7 + (i < 7 ? i : 0))) << i;
        EXPECT_EQ(entendu[2 * i + 1], -static_cast<Sint16>(i % 7)) << i;
    }
    EXPECT_EQ(mixeur.Actives(), 1u);
}

// Voices are numbered from 1; one stopped, or all, is silent from the next mix; a new volume
// holds from the mix after the next (the step after the one that asked); a voice that has
// ended, or 0, is left alone.
TEST(SonTest, StopFromTheNextMixAndVolumeChangeFromTheOneAfter)
{
    interne::Mixeur mixeur;
    const Son son = Constant(100, 1000, 1000);
    const Voix a = mixeur.Joue(son, 1, -1, true);
    const Voix b = mixeur.Joue(son, 1, 1, true);
    ASSERT_EQ(a, 1u);
    ASSERT_EQ(b, 2u);
    mixeur.Volume(b, 0.5);
    EXPECT_EQ(Mixe(mixeur, 1), (std::vector<Sint16>{1000, 1000}));
    EXPECT_EQ(Mixe(mixeur, 1), (std::vector<Sint16>{1000, 500}));
    mixeur.Volume(b, 0.75);
    mixeur.Volume(b, 0.25);
    mixeur.Arrete(0);
    mixeur.Arrete(77);
    EXPECT_EQ(Mixe(mixeur, 1), (std::vector<Sint16>{1000, 500}));
    EXPECT_EQ(Mixe(mixeur, 1), (std::vector<Sint16>{1000, 250}));
    mixeur.Arrete(a);
    mixeur.Volume(a, 2);
    EXPECT_EQ(Mixe(mixeur, 1), (std::vector<Sint16>{0, 250}));
    mixeur.ArreteTout();
    EXPECT_EQ(Mixe(mixeur, 1), (std::vector<Sint16>{0, 0}));
    EXPECT_EQ(mixeur.Joue(son, 1, 0, false), 3u) << "numbers go on within a run";
    EXPECT_EQ(mixeur.Joue(Son(), 1, 0, false), 0u) << "a sound of no frame plays nothing";
}

// At most 32 voices at once: past them nothing more plays; a place is freed as a voice ends.
TEST(SonTest, ThirtyTwoVoicesAtOnce)
{
    interne::Mixeur mixeur;
    for (unsigned i = 0; i < 31; ++i)
        ASSERT_EQ(mixeur.Joue(Constant(10, 1, 1), 1, 0, true), i + 1);
    ASSERT_EQ(mixeur.Joue(Constant(2, 1, 1), 1, 0, false), 32u);
    EXPECT_EQ(mixeur.Joue(Constant(2, 1, 1), 1, 0, false), 0u);
    EXPECT_EQ(Mixe(mixeur, 1)[0], 32);
    EXPECT_EQ(mixeur.Joue(Constant(2, 1, 1), 1, 0, false), 0u);
    Mixe(mixeur, 1);
    EXPECT_EQ(mixeur.Joue(Constant(2, 1, 1), 1, 0, false), 33u);
}

// Outside a run nothing plays and every voice is 0.
TEST(SonTest, NothingPlaysOutsideARun)
{
    EXPECT_EQ(JoueSon(Son(Ton{})), 0u);
    EXPECT_EQ(JoueMusique(Musique::Ouvre(OGG)), 0u);
    ArreteSon(1);
    ArreteSons();
    VolumeSon(1, 0.5);
}

// WAV files of each kind: every SDL sample format to 16 bits, the first two channels kept
// (mono in both), the rate taken to 48,000 by linear interpolation.
TEST(SonTest, ReadsEveryKindOfWav)
{
    const std::string wav = FichierDuProcessus("SonTest-kinds.wav");
    // 8-bit unsigned, 16-bit, 24-bit (SDL gives it as 32), 32-bit, 32-bit float at 48,000 Hz:
    // the samples converted alone.
    struct Cas
    {
        const char *sorte;
        std::vector<unsigned char> fichier;
        std::vector<Sint16> attendu;
    };
    const auto flottant = [](std::vector<float> v) {
        std::vector<unsigned char> o;
        for (float f : v)
        {
            std::uint32_t bits;
            std::memcpy(&bits, &f, 4);
            Ajoute32(o, bits);
        }
        return o;
    };
    for (const Cas &c : {Cas{"8-bit mono",
                             Wav(1, 1, 48000, 8, {0x80, 0x8a, 0x00, 0xff}),
                             {0, 0, 2560, 2560, -32768, -32768, 32512, 32512}},
                         Cas{"16-bit stereo",
                             Wav(1, 2, 48000, 16, {0x01, 0x00, 0xff, 0xff, 0x00, 0x80, 0xff, 0x7f}),
                             {1, -1, -32768, 32767}},
                         Cas{"32-bit, 3 channels",
                             Wav(1, 3, 48000, 32, {0x78, 0x56, 0x34, 0x12, 0xff, 0xff, 0xff, 0xff, 1, 2, 3, 4}),
                             {0x1234, -1}},
                         Cas{"24-bit mono",
                             Wav(1, 1, 48000, 24, {0x56, 0x34, 0x12, 0x00, 0x00, 0x80}),
                             {0x1234, 0x1234, -32768, -32768}},
                         Cas{"float stereo",
                             Wav(3, 2, 48000, 32, flottant({0.5f, -1, 1.5f, std::nanf("")})),
                             {16384, -32768, 32767, 0}}})
    {
        Ecrit(wav, c.fichier);
        EXPECT_EQ(Echantillons(Son::Charge(wav)), c.attendu) << c.sorte;
    }
    // A ramp of 100 a frame at 22,050 and 44,100 Hz: interpolated, frame j is
    // round(100 x j x rate / 48000), the last frame held past the end.
    for (std::uint32_t frequence : {22050u, 44100u})
    {
        const std::size_t n = 300;
        std::vector<unsigned char> donnees;
        for (std::size_t k = 0; k < n; ++k)
            Ajoute16(donnees, static_cast<unsigned>(100 * k));
        Ecrit(wav, Wav(1, 1, frequence, 16, donnees));
        const auto e = Echantillons(Son::Charge(wav));
        const std::size_t m = (n * 48000 + frequence / 2) / frequence;
        ASSERT_EQ(e.size(), 2 * m) << frequence;
        for (std::size_t j = 0; j < m; ++j)
        {
            const std::int64_t attendu = std::min<std::int64_t>((100 * j * frequence + 24000) / 48000, 100 * (n - 1));
            ASSERT_EQ(e[2 * j], attendu) << frequence << " Hz, frame " << j;
            ASSERT_EQ(e[2 * j + 1], attendu) << frequence << " Hz, frame " << j;
        }
    }
    std::filesystem::remove(wav);
}

// The OGG file: its length taken to 48,000 Hz, each channel's pitch and loudness.
TEST(SonTest, ReadsOggVorbis)
{
    const auto e = Echantillons(Son::Charge(OGG));
    ASSERT_EQ(e.size(), 2 * 24000u);
    EXPECT_NEAR(Croisements(e, 0), 441, 3);
    EXPECT_NEAR(Croisements(e, 1), 882, 3);
    // Within what a lossy coding's ringing adds to a sine's peak.
    EXPECT_NEAR(Crete(e, 0), 8000, 800);
    EXPECT_NEAR(Crete(e, 1), 8000, 800);
}

// Music played is the file's frames as Son::Charge reads them, decoded as it is mixed a
// step at a time; looping, it starts again with the same frames.
TEST(SonTest, MusicIsTheFilesFrames)
{
    const std::string wav = FichierDuProcessus("SonTest-music.wav");
    std::vector<unsigned char> donnees;
    for (unsigned k = 0; k < 10000; ++k)
        Ajoute16(donnees, (k * 37) & 0xffff);
    Ecrit(wav, Wav(1, 1, 22050, 16, donnees));
    for (const std::string &chemin : {OGG, wav})
    {
        const auto attendu = Echantillons(Son::Charge(chemin));
        interne::Mixeur mixeur;
        const Musique musique = Musique::Ouvre(chemin);
        ASSERT_EQ(mixeur.Joue(musique, 1, true), 1u);
        std::vector<Sint16> entendu;
        while (entendu.size() < 2 * attendu.size() + 2 * 1000)
        {
            const auto e = Mixe(mixeur, 768);
            entendu.insert(entendu.end(), e.begin(), e.end());
        }
        EXPECT_TRUE(std::equal(attendu.begin(), attendu.end(), entendu.begin())) << chemin;
        EXPECT_TRUE(std::equal(attendu.begin(), attendu.begin() + 2 * 1000,
                               entendu.begin() + static_cast<std::ptrdiff_t>(attendu.size())))
            << chemin << ": looped";
        // Played once, it ends and frees its place.
        interne::Mixeur une_fois;
        une_fois.Joue(musique, 1, false);
        for (std::size_t trames = 0; trames <= attendu.size() / 2; trames += 768)
            Mixe(une_fois, 768);
        EXPECT_EQ(une_fois.Actives(), 0u) << chemin;
    }
    std::filesystem::remove(wav);
}

// Each bad file is refused by Son::Charge and Musique::Ouvre, naming the file and what is wrong.
TEST(SonTest, BadFilesAreRefused)
{
    const std::string chemin = FichierDuProcessus("SonTest-bad");
    const std::vector<unsigned char> ogg = Lit(OGG);
    std::vector<unsigned char> pas_vorbis = ogg;
    std::fill(pas_vorbis.begin() + 28, pas_vorbis.begin() + 40, 'x');
    struct Cas
    {
        const char *sorte;
        std::vector<unsigned char> octets;
        const char *message;
    };
    const std::vector<unsigned char> seize(400, 0);
    for (const Cas &c : {
             Cas{"empty", {}, "not a sound (shorter than a WAV or OGG file's header)"},
             Cas{"text", std::vector<unsigned char>(100, 'a'), "not a sound (neither a WAV nor an OGG file)"},
             Cas{"WAV cut short", Debut(Wav(1, 2, 44100, 16, seize), 10),
                 "truncated (its 'data' chunk declares 400 bytes, the file holds 390 after it)"},
             Cas{"WAV without data", Debut(Wav(1, 2, 44100, 16, {}), 8), "truncated (no data chunk)"},
             Cas{"WAV of 11 minutes", Wav(1, 1, 8000, 8, seize, 8000 * 660),
                 "longer than 10 minutes (its header declares 660 s)"},
             Cas{"WAV of no channel", Wav(1, 0, 8000, 8, seize), "not a sound SDL reads (no format"},
             Cas{"WAV SDL refuses", Wav(77, 1, 8000, 8, seize), "not a sound SDL reads ("},
             Cas{"OGG cut short", Debut(ogg, ogg.size() / 2),
                 "truncated (its last page is not a whole end-of-stream page)"},
             Cas{"OGG that is not Vorbis", pas_vorbis, "not an OGG Vorbis sound"},
             Cas{"OGG of 11 minutes", Lit(ONZE_MINUTES), "longer than 10 minutes (660 s)"},
         })
    {
        Ecrit(chemin, c.octets);
        const std::string charge = Refus([&] { Son::Charge(chemin); });
        EXPECT_EQ(charge.rfind("Son::Charge: " + chemin + ": " + c.message, 0), 0u) << c.sorte << ": " << charge;
        const std::string ouvre = Refus([&] { Musique::Ouvre(chemin); });
        EXPECT_EQ(ouvre.rfind("Musique::Ouvre: " + chemin + ": " + c.message, 0), 0u) << c.sorte << ": " << ouvre;
    }
    std::filesystem::remove(chemin);
    EXPECT_EQ(Refus([&] { Son::Charge(chemin); }), "Son::Charge: " + chemin + ": no such file");
    const std::string dossier = FichierDuProcessus("SonTest-folder");
    std::filesystem::create_directory(dossier);
    EXPECT_EQ(Refus([&] { Son::Charge(dossier); }), "Son::Charge: " + dossier + ": not a regular file");
    std::filesystem::remove(dossier);
}

// Music whose file has gone since it was opened is refused as it is played, naming the file.
TEST(SonTest, MusicWhoseFileHasGoneIsRefused)
{
    const std::string chemin = FichierDuProcessus("SonTest-gone.ogg");
    std::filesystem::copy_file(OGG, chemin, std::filesystem::copy_options::overwrite_existing);
    const Musique musique = Musique::Ouvre(chemin);
    std::filesystem::remove(chemin);
    interne::Mixeur mixeur;
    EXPECT_EQ(Refus([&] { mixeur.Joue(musique, 1, true); }), "JoueMusique: " + chemin + ": no such file");
    EXPECT_EQ(mixeur.Actives(), 0u);
}

// A file that cannot be read says why (not as root, who reads every file).
TEST(SonTest, UnreadableFileSaysWhy)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const std::string chemin = FichierDuProcessus("SonTest-unreadable.ogg");
    std::filesystem::copy_file(OGG, chemin, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(chemin, std::filesystem::perms::none);
    EXPECT_EQ(Refus([&] { Son::Charge(chemin); }), "Son::Charge: " + chemin + ": cannot be read (Permission denied)");
    std::filesystem::remove(chemin);
}
