// libFuzzer: the recording reader on any bytes. Whatever a file holds, the reader answers
// without a fault of memory or of behaviour (the sanitizers watch), refusing it with a
// reason of one line; a recording it takes is written anew with other fingerprints, which
// must keep all else, and read again.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "fichiers/enregistrement.h"

using tamsel::interne::Enregistrement;

namespace
{

// The file each input is written to, one a process, in the temporary folder; gone at exit.
const std::string &Chemin()
{
    static const std::string chemin = [] {
        const char *dossier = std::getenv("TMPDIR");
        std::string c = std::string(dossier != nullptr && *dossier != '\0' ? dossier : "/tmp") + "/tamsel-fuzz-" +
                        std::to_string(getpid()) + ".tamsel";
        std::atexit([] { std::remove(Chemin().c_str()); });
        return c;
    }();
    return chemin;
}

void Faute(const char *quoi, const std::string &erreur)
{
    std::fprintf(stderr, "%s: %s\n", quoi, erreur.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *donnees, std::size_t taille)
{
    const std::string &chemin = Chemin();
    std::FILE *f = std::fopen(chemin.c_str(), "wb");
    if (f == nullptr)
        Faute("the input cannot be written", chemin);
    if (taille != 0 && std::fwrite(donnees, 1, taille, f) != taille)
        Faute("the input cannot be written", chemin);
    std::fclose(f);

    Enregistrement e;
    std::string erreur;
    if (!Enregistrement::Lit(chemin, e, erreur))
    {
        if (erreur.empty() || erreur.find('\n') != std::string::npos)
            Faute("a refusal not said in one line", erreur);
        if (!e.etapes.empty() || !e.evenements.empty())
            Faute("a refused recording kept", erreur);
        return 0;
    }
    if (e.etapes.empty())
        Faute("a recording of no steps taken", chemin);
    if (e.termine >= 0 && static_cast<std::size_t>(e.termine) + 1 != e.etapes.size())
        Faute("the game's end not at the last step", chemin);
    for (const auto &[etape, evenement] : e.evenements)
        if (etape >= e.etapes.size())
            Faute("an event past the steps", chemin);

    const std::vector<std::string> empreintes(e.etapes.size(), "0123456789abcdef");
    // A sound for every other step; a recording of format 1 keeps none.
    std::vector<std::string> sons(e.etapes.size());
    for (std::size_t n = 0; n < sons.size(); n += 2)
        sons[n] = "fedcba9876543210";
    if (!Enregistrement::RecritEmpreintes(chemin, empreintes, sons, erreur))
        Faute("the fingerprints not written anew", erreur);
    Enregistrement relu;
    if (!Enregistrement::Lit(chemin, relu, erreur))
        Faute("the recording written anew not read", erreur);
    if (relu.graine != e.graine || relu.termine != e.termine || relu.etapes.size() != e.etapes.size() ||
        relu.evenements.size() != e.evenements.size())
        Faute("the recording written anew changed", chemin);
    for (std::size_t n = 0; n < relu.etapes.size(); ++n)
        if (relu.etapes[n].empreinte != empreintes[n] || relu.etapes[n].temps != e.etapes[n].temps ||
            relu.etapes[n].cadence != e.etapes[n].cadence || relu.etapes[n].son != (e.format >= 2 ? sons[n] : ""))
            Faute("a step written anew changed", chemin);
    return 0;
}
