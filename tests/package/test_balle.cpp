// The ball's own test, as a game's CI would run it with the kit: status 0 when the
// pictures are the pinned ones and the trace is whole.

#include <tamsel/essai.h>

#include <cstdio>

#include "balle.h"

using namespace tamsel;

int main(int argc, char *argv[])
{
    (void)argc;
    (void)argv;
    Essai essai{Balle{}};
    essai.Clique(20, 300, 400);
    int fautes = 0;
    const unsigned etapes = essai.Joue(30, [&](unsigned etape, const Ecran &ecran) {
        if (etape == 21 && !ecran.Verifie("5b392ce97b6f5fed", "balle-21.ppm"))
        {
            std::printf("step 21: %s, written to balle-21.ppm\n", ecran.Empreinte().c_str());
            ++fautes;
        }
    });
    if (etapes != 30 || essai.Trace().size() != 30 * std::string("Deb. ActualiserEcran()Bp 2Bp 2.5 Bp3Bp4").size())
    {
        std::printf("%u steps, a trace of %zu bytes\n", etapes, essai.Trace().size());
        ++fautes;
    }
    std::printf(fautes == 0 ? "kit test passed\n" : "kit test FAILED\n");
    return fautes == 0 ? 0 : 1;
}
