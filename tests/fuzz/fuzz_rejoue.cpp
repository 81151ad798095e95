// libFuzzer: a replay of any bytes, the reader's path into the frame step: whatever a file
// holds, Rejoue answers 0, 1 or 2 with one line, without a fault of memory or of behaviour
// (the sanitizers watch). The game reads every input the recording can carry (each key,
// the mouse, each button and its clicks, the step's time, rate and seed) and draws it, so
// that each reaches its picture; inputs of odd length are replayed with TAMSEL_MAJ=1 (the
// whole replay run, its fingerprints written anew), the others checked step by step.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "jeu.h"

using namespace tamsel;

namespace
{

// The folder each input is written to, one a process, in the temporary folder; gone at exit.
const std::filesystem::path &Dossier()
{
    static const std::filesystem::path dossier = [] {
        const char *tmp = std::getenv("TMPDIR");
        std::filesystem::path d = std::filesystem::path(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") /
                                  ("tamsel-fuzz-rejoue-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        std::atexit([] {
            std::error_code code;
            std::filesystem::remove_all(Dossier(), code);
        });
        return d;
    }();
    return dossier;
}

void Lit(Grille &image, const Entrees &e)
{
    unsigned tenues = 0;
    for (int t = 0; t < SDL_NUM_SCANCODES; ++t)
        tenues +=
            (e.Tenue(static_cast<SDL_Scancode>(t)) ? 1u : 0u) + (e.Appuyee(static_cast<SDL_Scancode>(t)) ? 2u : 0u);
    unsigned boutons = 0;
    int clics = 0;
    for (Uint8 b = 1; b <= 32; ++b)
    {
        boutons += (e.BoutonTenu(b) ? 1u : 0u) + (e.Clic(b) ? 2u : 0u);
        if (e.Clic(b))
            clics += e.ClicX(b) + e.ClicY(b);
    }
    const int x = e.SourisX();
    const int y = e.SourisY();
    const auto octet = [](auto v) { return static_cast<Uint8>(static_cast<unsigned>(v) & 0xff); };
    image[e.Numero() % 510][0] = Pixel{octet(tenues), octet(boutons), octet(clics)};
    image[e.Numero() % 510][1] = Pixel{octet(e.Temps()), octet(e.Cadence()), octet(e.Graine())};
    image[e.Numero() % 510][2] = Pixel{octet(x), octet(y), octet(e.SourisDedans() ? 1 : 0)};
    // The mouse's own pixel, which must be one of the grid.
    image[static_cast<std::size_t>(y) % 510][static_cast<std::size_t>(x) % 510] = Pixel{255, 255, 255};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *donnees, std::size_t taille)
{
    const std::string chemin = (Dossier() / "session.tamsel").string();
    std::FILE *f = std::fopen(chemin.c_str(), "wb");
    if (f == nullptr || (taille != 0 && std::fwrite(donnees, 1, taille, f) != taille))
        std::abort();
    std::fclose(f);
    if (taille % 2 == 1)
        setenv("TAMSEL_MAJ", "1", 1);
    else
        unsetenv("TAMSEL_MAJ");
    const int statut = Rejoue(Lit, Reglages{}, chemin);
    if (statut < 0 || statut > 2)
        std::abort();
    // What the replay wrote beside it (a differing step's picture) goes, to keep each input apart.
    for (const auto &entree : std::filesystem::directory_iterator(Dossier()))
        std::filesystem::remove(entree.path());
    return 0;
}
