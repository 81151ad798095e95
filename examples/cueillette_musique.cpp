// Writes the Cueillette example's music as a WAV file: a 4-second loop of tones, a tune of
// sixteen notes (triangle waves, a quarter of a second each) over a bass of four (square
// waves, a second each), made with the library's own tones. Run once, encoded to OGG Vorbis
// at the lowest quality (oggenc of vorbis-tools 1.4.2, libvorbis 1.3.7: 18,642 bytes, about
// 29 kb/s), and the OGG committed beside the game:
//     build/examples/cueillette_musique musique.wav
//     oggenc -q -1 -o examples/cueillette.ogg musique.wav
#include <tamsel/bande.h>
#include <tamsel/son.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace tamsel;

namespace
{

// A note's frequency from its MIDI number (69 is the A of 440 Hz).
double Frequence(int note)
{
    return 440 * std::pow(2.0, (note - 69) / 12.0);
}

// Adds the notes, one each `duree` seconds from the start, into the samples.
void Ajoute(std::vector<Sint16> &echantillons, Ton ton, const std::vector<int> &notes)
{
    for (std::size_t n = 0; n < notes.size(); ++n)
    {
        ton.frequence = Frequence(notes[n]);
        const Son son(ton);
        const std::size_t debut = n * son.Trames() * 2;
        for (std::size_t i = 0; i < son.Trames() * 2 && debut + i < echantillons.size(); ++i)
            echantillons[debut + i] = static_cast<Sint16>(echantillons[debut + i] + son.Echantillons()[i]);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s MUSIC.wav\n", argv[0]);
        return 2;
    }
    constexpr std::size_t TRAMES = 4 * FREQUENCE_SON;
    std::vector<Sint16> echantillons(2 * TRAMES, 0);
    // Their peaks add up to 0.8 + 0.3 of a quarter of full scale: nothing clips.
    Ajoute(echantillons, Ton{Onde::Triangle, 0, 0.25, 0.01, 0.12, 0.8},
           {72, 76, 79, 76, 77, 81, 79, 76, 74, 77, 76, 72, 74, 71, 72, 67});
    Ajoute(echantillons, Ton{Onde::Carree, 0, 1, 0.01, 0.3, 0.3}, {48, 53, 55, 48});
    try
    {
        Bande(echantillons.data(), TRAMES).EcritWav(argv[1]);
    }
    catch (const std::runtime_error &e)
    {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
