// Status 0 when every call reached the game's own code and the kit ran its 30 steps.

#include <tamsel/essai.h>

#include <cstdio>

#include "noms.h"

using namespace tamsel;

int main(int argc, char *argv[])
{
    (void)argc;
    (void)argv;
    Essai essai([](Grille &image, const Entrees &) {
        // Only counts; the unqualified Termine() below is tamsel's, which ends the run.
        Partie::Termine();
        // The count has already risen, so the 30th step asks for the end.
        if (Partie::fois == 30)
            Termine();
        image[0][0] = Pixel{255, 0, 0};
    });
    // The limit of 100 leaves room for a Termine() without effect to show as a count other than
    // 30.
    const unsigned etapes = essai.Joue(100);
    std::string message;
    const unsigned echelle = Echelle::Choisit(1, nullptr, 4, message);
    const unsigned char octets[3] = {1, 2, 3};
    const std::string empreinte = Empreinte(octets, sizeof octets);
    std::printf("%u steps, Partie::Termine() called %d times; Echelle::Choisit: %u (%s); Empreinte: %s\n", etapes,
                Partie::fois, echelle, message.c_str(), empreinte.c_str());
    // 77 and both texts come from echelle.cpp; the 3 is sizeof octets.
    const bool bon = etapes == 30 && Partie::fois == 30 && echelle == 77 && message == "the game's own" &&
                     empreinte == "the game's own, 3 bytes";
    return bon ? 0 : 1;
}
