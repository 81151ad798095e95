// The program as a package installs it: started by the command TAMSEL_PACKAGE_RUN names
// (make test-package: the desktop entry's Exec in a fresh system where the .deb was
// installed), on a private X server; run by `make test-package`, not by ctest.

#include <gtest/gtest.h>

#include <cstdlib>

#include "e2e.h"

namespace
{

TEST_F(E2eTest, InstalledProgramShowsItsWhiteWindowAndCloses)
{
    const char *lanceur = std::getenv("TAMSEL_PACKAGE_RUN");
    ASSERT_NE(lanceur, nullptr) << "TAMSEL_PACKAGE_RUN names the command that starts the installed program";
    p = Lance(lanceur, false);
    w = TrouveFenetre(*p);
    ASSERT_NE(w, 0u) << p->Erreurs();
    EXPECT_TRUE(CentreeEtBlanche(x, w));
    Ferme();
    EXPECT_TRUE(QueDesImages(p->Sortie())) << p->Sortie().substr(0, 300) << p->Erreurs();
}

} // namespace
