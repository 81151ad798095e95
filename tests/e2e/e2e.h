#pragma once

// What the end-to-end tests share: a private X server for each test, the real program
// started on it, and what a person does with its window.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "processus.h"
#include "serveur_x.h"
#include "trace.h"

#ifndef TAMSEL_EXE
#error "TAMSEL_EXE names the program under test (tests/CMakeLists.txt sets it)"
#endif

const std::string TITRE = "Tamsel Alpha :3";

// Frames per second shown over the given time, from the trace.
inline double Rate(const Processus &p, std::chrono::milliseconds duree)
{
    const std::size_t avant = p.Images();
    std::this_thread::sleep_for(duree);
    return static_cast<double>(p.Images() - avant) * 1000.0 / static_cast<double>(duree.count());
}

class E2eTest : public ::testing::Test
{
protected:
    explicit E2eTest(OptionsX options = {}) : x(std::move(options)) {}

    // The program on this test's X server, with unbuffered output unless told otherwise,
    // so the trace can be watched frame by frame.
    std::unique_ptr<Processus> Lance(const char *programme = TAMSEL_EXE, bool sans_tampon = true,
                                     std::map<std::string, std::string> env = {}, Lancement lancement = {})
    {
        env.emplace("DISPLAY", x.Nom());
        env.insert(m_env.begin(), m_env.end());
        std::vector<std::string> argv{programme};
        if (sans_tampon)
            argv.insert(argv.begin(), {"stdbuf", "-o0"});
        return std::make_unique<Processus>(argv, env, lancement);
    }

    Window TrouveFenetre(const Processus &programme)
    {
        const Window trouvee = x.AttendsFenetre(TITRE, DELAI_ATTENTE);
        EXPECT_NE(trouvee, 0u) << "no window titled \"" << TITRE << "\"; output: " << programme.Sortie().substr(0, 300);
        return trouvee;
    }

    // Starts the program with unbuffered output and waits for its window and first frames.
    void Demarre(const char *programme = TAMSEL_EXE)
    {
        p = Lance(programme);
        w = TrouveFenetre(*p);
        ASSERT_NE(w, 0u);
        ASSERT_TRUE(p->AttendsImages(10, DELAI_ATTENTE));
    }

    // Sends the close request and expects a clean end in time.
    void Ferme()
    {
        x.DemandeFermeture(w);
        ASSERT_TRUE(p->AttendsFin(DELAI_ATTENTE))
            << "still running " << DELAI_ATTENTE.count() << " ms after the close request";
        ASSERT_TRUE(WIFEXITED(p->Statut()));
        EXPECT_EQ(WEXITSTATUS(p->Statut()), 0) << p->Erreurs();
    }

    ServeurX x;
    std::unique_ptr<Processus> p;
    Window w = 0;
    std::map<std::string, std::string> m_env; // given to every program the test starts, unless it says otherwise
};

// The paths a window is drawn on: the default one (SDL's software renderer on Xvfb, no GL
// loaded) and GL (OpenGL ES 2, on Mesa's software rasteriser here), which every machine
// with a GPU takes; the parameter is SDL_RENDER_DRIVER, nullptr for the default.
inline std::string NomDuChemin(const char *renderer)
{
    return renderer == nullptr ? "software" : renderer;
}
