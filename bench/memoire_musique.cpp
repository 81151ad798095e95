// What a music costs in resident memory as it plays: the process's resident size while the
// mixer mixes silence, step after step, then its largest while it plays the file given (an
// OGG or a WAV) from its start to its end, a step of 768 frames at a time. Linux (/proc).
//
//     build/bench/tamsel_memoire_musique music.ogg
//
// A 5-minute OGG to measure with (44,100 Hz, stereo):
//     oggenc -Q -r -R 44100 -C 2 -B 16 -q 4 -o music.ogg music.raw

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "son.h"
#include "son/mixeur.h"

using namespace tamsel;

namespace
{

// The process's resident size in kB (VmRSS).
long Resident()
{
    std::ifstream etat("/proc/self/status");
    for (std::string ligne; std::getline(etat, ligne);)
        if (ligne.rfind("VmRSS:", 0) == 0)
            return std::stol(ligne.substr(6));
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: tamsel_memoire_musique music.ogg\n";
        return 2;
    }
    interne::Mixeur mixeur;
    std::vector<Sint16> sortie(2 * 768);
    for (int pas = 0; pas < 600; ++pas)
        mixeur.Mixe(sortie.data(), 768);
    const long silence = Resident();
    long plus_grand = silence;
    std::size_t trames = 0;
    {
        const Musique musique = Musique::Ouvre(argv[1]);
        mixeur.Joue(musique, 1, false);
        for (; mixeur.Actives() > 0; trames += 768)
        {
            mixeur.Mixe(sortie.data(), 768);
            if (trames % (768 * 60) == 0)
                plus_grand = std::max(plus_grand, Resident());
        }
    }
    std::printf("%zu frames played (%.1f s); resident: %ld kB in silence, at most %ld kB playing (+%ld kB)\n", trames,
                static_cast<double>(trames) / FREQUENCE_SON, silence, plus_grand, plus_grand - silence);
    return 0;
}
