#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "son.h"
#include "son/conversion.h"

namespace tamsel::interne
{

// A run's sound: the voices playing and their mix, a given number of frames at a time, in
// whole numbers. Each side of a voice has a gain of round(volume x min(1, 1 -/+ pan) x 2^13);
// a sample s adds (s x gain + 2^12) / 2^13 rounded down, and each frame's sums are held within
// -32768..32767 once every voice is added.
class Mixeur
{
public:
    // How many voices play at once.
    static constexpr std::size_t VOIX_MAX = 32;

    Mixeur();

    // Plays the sound from the next mix's first frame, as JoueSon says; 0 when it has no frame
    // or VOIX_MAX voices play.
    Voix Joue(const Son &son, double volume, double pan, bool boucle);
    // Plays the music from the next mix's first frame, centred, decoding it as it is mixed;
    // 0 for Musique() or when VOIX_MAX voices play. Throws as Musique::Ouvre when its file
    // can no longer be read.
    Voix Joue(const Musique &musique, double volume, bool boucle);
    // Stops the voice; nothing for one that has ended, or 0.
    void Arrete(Voix voix);
    // Stops every voice.
    void ArreteTout();
    // The voice's volume from the mix after the next one on (a run mixes each step's frames once
    // the game's step has run: a volume asked in a step holds from the next step, as VolumeSon
    // says); nothing for one that has ended. The last asked before a mix counts.
    void Volume(Voix voix, double volume);
    // How many voices play.
    std::size_t Actives() const;

    // Writes the next `trames` frames of every voice mixed into `sortie` (2 x trames samples;
    // silence where none plays); a voice that ends there frees its place.
    void Mixe(Sint16 *sortie, std::size_t trames);

private:
    struct Piste
    {
        Voix voix = 0; // 0: a free place
        Son son;       // its frames, or none for music
        std::unique_ptr<Conversion> musique;
        std::size_t position = 0; // the sound's next frame
        bool boucle = false;
        double pan = 0;
        Sint16 gauche = 0, droite = 0; // gains, 2^13 for 1
        bool volume_change = false;    // a volume asked, to hold after the next mix
        double volume_suivant = 1;
    };

    Voix Suivante();
    Piste *Libre();
    Piste *Trouve(Voix voix);
    static void Regle(Piste &piste, double volume);
    // Adds the voice's next `trames` frames into m_sommes; false when it has ended there.
    bool Ajoute(Piste &piste, std::size_t trames);

    std::array<Piste, VOIX_MAX> m_pistes;
    Voix m_derniere = 0;
    std::vector<std::int32_t> m_sommes; // a mix's sums, 2 a frame
    std::vector<Sint16> m_decodees;     // a music's frames, decoded a few at a time
};

// The current run's mix, for JoueSon and the calls beside it; nullptr outside a run (the frame
// step's, boucle.cpp).
Mixeur *MixeurCourant();

} // namespace tamsel::interne
