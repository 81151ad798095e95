// The stand-in game for the kit's check against a real window, played by the game loop.

#include "jeu_temoin.h"

using namespace tamsel;

int main(int argc, char *argv[])
{
    (void)argc;
    (void)argv;
    return Joue(JeuTemoin{});
}
