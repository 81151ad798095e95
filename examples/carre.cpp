/*
 * Runs a default Carre through Joue, whose result becomes the exit status.
 */
#include "carre.h"

int main(int argc, char *argv[])
{
    (void)argc;
    (void)argv;
    return tamsel::Joue(Carre{});
}
