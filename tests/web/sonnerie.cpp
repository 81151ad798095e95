// The web tests' game with a sound, as a page.
#include "sonnerie.h"

int main()
{
    return tamsel::Joue(Sonnerie{});
}
