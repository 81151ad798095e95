#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tamsel
{

namespace interne
{
class FichierSon;
class Mixeur;
} // namespace interne

// The one format of every sound, of the mix and of what is heard: 48,000 frames a second,
// each two signed 16-bit samples, left then right.
constexpr unsigned FREQUENCE_SON = 48000;

// A sound's shape, for a Ton.
enum class Onde
{
    Carree,
    Triangle,
    DentDeScie,
    Bruit
};

// A tone: a sound effect made without a file (Son(const Ton &) says exactly which frames).
struct Ton
{
    Onde onde = Onde::Carree;
    double frequence = 440; // hertz, 0 to 24000
    double duree = 0.25;    // seconds, 0 to 600
    double attaque = 0;     // seconds of linear rise at the start, 0 or more
    double relache = 0;     // seconds of linear fall at the end, 0 or more
    double volume = 1;      // 0 to 2; 1 is a quarter of full scale
};

// A sound held whole in the format above: frames of two samples (left, right) end to end.
// Copies share their frames, which no one changes.
class Son
{
public:
    // The longest sound read from a file: 10 minutes.
    static constexpr unsigned SECONDES_MAX = 600;

    // No frame.
    Son() = default;
    // The frames given, left and right interleaved; a last odd sample is dropped.
    explicit Son(std::vector<Sint16> echantillons);
    // The tone's frames, exactly (all divisions below are whole-number divisions rounding
    // down, on 64-bit numbers):
    //   n = round(duree x 48000) frames;
    //   at frame i the phase is p = (i x d) modulo 2^32, with d = round(frequence x 2^32 / 48000);
    //   the amplitude is A = round(volume x 8192), a quarter of full scale, so that four
    //   tones at full volume never clip;
    //   Carree:     +A while p < 2^31, then -A;
    //   Triangle:   -A + 2A x p / 2^31 while p < 2^31, then +A - 2A x (p - 2^31) / 2^31;
    //   DentDeScie: -A + 2A x p / 2^32;
    //   Bruit:      a 15-bit linear-feedback register r, 1 at frame 0, stepped once each
    //               time the phase passes 2^32 (frequence times a second): with
    //               b = (r xor r / 2) and 1, r becomes r / 2 + b x 2^14 (its period is
    //               32767 steps); the sample is +A where r is odd, -A where even.
    // Then the envelope: with a = round(attaque x 48000) and r = round(relache x 48000)
    // frames, a taken at most n and r at most n - a, the sample v of frame i is
    // v x i / a for i < a (rising from 0), v x (n - 1 - i) / r for i >= n - r (falling to 0
    // at the last frame), these two divisions rounding towards 0. Both channels alike.
    // Throws std::invalid_argument naming the field for a value outside its range or not
    // a number.
    explicit Son(const Ton &ton);

    // Reads a WAV file (whatever SDL_LoadWAV reads: PCM of 8, 16, 24 or 32 bits, 32-bit
    // float, A-law, mu-law, ADPCM) or an OGG Vorbis file, converted once to the format
    // above by the library's own whole-number code, so that a file gives the same frames
    // everywhere: the first two channels kept (a mono sound in both), every sample taken
    // to 16 bits (8-bit x 256, 32-bit / 65536 rounding down, float x 32768 rounded and
    // held within -32768..32767), the rate taken to 48,000 by linear interpolation: n
    // frames at rate f give round(n x 48000 / f) frames, frame j the source's frames k
    // and k + 1 (the last held past the end) weighed at j x f / 48000 = k + t / 48000,
    // s[k] + (s[k+1] - s[k]) x t / 48000 rounded half up.
    // Throws std::runtime_error whose message names the file and says what is wrong when
    // it is missing, not a regular file, not a WAV or OGG Vorbis sound, truncated, or
    // longer than SECONDES_MAX (refused from what its header declares, before its samples
    // are read).
    static Son Charge(const std::string &chemin);

    // How many frames; 0 for Son().
    std::size_t Trames() const { return m_echantillons ? m_echantillons->size() / 2 : 0; }
    // The samples, 2 x Trames() of them, left then right; nullptr when there is no frame.
    const Sint16 *Echantillons() const;

private:
    std::shared_ptr<const std::vector<Sint16>> m_echantillons;
};

// Music: a WAV or OGG Vorbis file played as it is decoded, in bounded buffers, not held
// whole, converted as Son::Charge converts it (the frames heard are Son::Charge's).
// Copies share the file.
class Musique
{
public:
    // No music: JoueMusique plays nothing of it.
    Musique() = default;
    // Opens the file and checks it as Son::Charge does, throwing as it does. An OGG file
    // is decoded from its file while it plays, each voice opening it again (a 5-minute one
    // playing costs about 1 MB of resident memory); a WAV file is held as SDL reads it
    // (whole), its samples converted as they play, shared by the copies.
    static Musique Ouvre(const std::string &chemin);

private:
    friend class interne::Mixeur;
    std::shared_ptr<const interne::FichierSon> m_fichier;
};

// A sound playing: numbered from 1 in each run, so that a run's numbers repeat; 0 is none.
using Voix = unsigned;

// Plays the sound from this step's first frame, on the current run's mix, and answers its
// voice: volume 0 to 2 (1 plays its samples as they are), pan -1 (left only) to +1 (right
// only), each side at volume x min(1, 1 -/+ pan) (a value past its range taken at its
// end, one that is not a number as 0); from its start again at its end when `boucle`.
// At most 32 voices play at once (sounds and music): past that, or for a sound of no
// frame, nothing more plays and the answer is 0; a voice that ends frees its place.
// Outside a run it does nothing and answers 0.
Voix JoueSon(const Son &son, double volume = 1, double pan = 0, bool boucle = false);
// Plays the music as JoueSon plays a sound (centred), decoding it as it plays; throws as
// Musique::Ouvre when its file can no longer be read.
Voix JoueMusique(const Musique &musique, double volume = 1, bool boucle = true);
// Stops the voice; nothing for a voice that has ended, 0, or outside a run.
void ArreteSon(Voix voix);
// Stops every voice of the run.
void ArreteSons();
// The voice's volume, as JoueSon takes it, from the next step on (a fade is a game's steps
// calling it); nothing for a voice that has ended.
void VolumeSon(Voix voix, double volume);

} // namespace tamsel
