// The program as a package installs it: started by the command TAMSEL_PACKAGE_RUN names
// (make test-package: the desktop entry's Exec in a fresh system where the .deb was
// installed), on a private X server; and the ball example built outside the tree against
// the installed package (TAMSEL_PACKAGE_JEU), a game of its own. Run by `make test-package`,
// not by ctest.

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

// Without libX11.so (only the -dev packages install it), an X error while GL is set up is
// still caught: the program says it and draws on (TAMSEL_PACKAGE_RUN_SANS_DEV: the same
// installed system with that link hidden, DRI3 said to be offered, GL unable to load its driver).
TEST_F(E2eTest, InstalledProgramSurvivesAnXErrorWithoutTheDevelopmentLink)
{
    const char *lanceur = std::getenv("TAMSEL_PACKAGE_RUN_SANS_DEV");
    ASSERT_NE(lanceur, nullptr) << "TAMSEL_PACKAGE_RUN_SANS_DEV names the command that starts it so";
    p = Lance(lanceur, false);
    w = TrouveFenetre(*p);
    ASSERT_NE(w, 0u) << p->Erreurs();
    ASSERT_TRUE(p->AttendsImages(10, DELAI_ATTENTE)) << p->Sortie().substr(0, 300) << p->Erreurs();
    EXPECT_EQ(p->Sortie().rfind("X error while making the renderer: ", 0), 0u) << p->Sortie().substr(0, 300);
    Ferme();
}

// Titled as it chose, writing nothing, surviving a drag out of its window with the button
// held, and ending itself on Escape with status 0.
TEST_F(E2eTest, InstalledGameHasItsTitleItsSilenceAndItsOwnEnd)
{
    const char *jeu = std::getenv("TAMSEL_PACKAGE_JEU");
    ASSERT_NE(jeu, nullptr) << "TAMSEL_PACKAGE_JEU names the game built against the installed package";
    p = Lance(jeu, false, {{"TAMSEL_ECHELLE", "1"}});
    w = x.AttendsFenetre("Balle", DELAI_ATTENTE);
    ASSERT_NE(w, 0u) << p->Erreurs();
    x.Pointe(w, 200, 200);
    x.Bouton(true);
    x.Pointe(w, -300, -200);
    x.Pointe(w, 900, 800);
    x.Bouton(false);
    EXPECT_FALSE(p->AttendsFin(std::chrono::milliseconds(300))) << "ended by the drag: " << p->Erreurs();
    x.Touche(w, "Escape");
    ASSERT_TRUE(p->AttendsFin(DELAI_ATTENTE));
    ASSERT_TRUE(WIFEXITED(p->Statut()));
    EXPECT_EQ(WEXITSTATUS(p->Statut()), 0);
    EXPECT_EQ(p->Sortie(), "");
}

} // namespace
