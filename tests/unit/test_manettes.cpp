// Gamepads: numbered as they come, read as keys are, recorded and replayed, scripted in the
// kit; for real with SDL's virtual game controllers.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "essai.h"
#include "fichier.h"
#include "jeu.h"

using namespace tamsel;

namespace
{

// What a game sees of pads 0 to 2 at a step: how many, A held and pressed, the left stick's x.
std::vector<int> Vu(const Entrees &e)
{
    std::vector<int> vu{e.Manettes()};
    for (int m = 0; m < 3; ++m)
    {
        vu.push_back(e.ManetteTenue(SDL_CONTROLLER_BUTTON_A, m) ? 1 : 0);
        vu.push_back(e.ManetteAppuyee(SDL_CONTROLLER_BUTTON_A, m) ? 1 : 0);
        vu.push_back(e.ManetteAxe(SDL_CONTROLLER_AXIS_LEFTX, m));
    }
    return vu;
}

// Scripted pads reach the game a step later, as keys do; a pad that is not there answers
// nothing, whatever number is asked.
TEST(ManetteTest, ScriptedPadsAreSeenAStepLater)
{
    std::vector<std::vector<int>> vus;
    Essai essai([&](Grille &, const Entrees &e) {
        vus.push_back(Vu(e));
        EXPECT_FALSE(e.ManetteTenue(SDL_CONTROLLER_BUTTON_A, -1));
        EXPECT_FALSE(e.ManetteTenue(SDL_CONTROLLER_BUTTON_A, 99));
        EXPECT_FALSE(e.ManetteTenue(SDL_CONTROLLER_BUTTON_INVALID, 0));
        EXPECT_EQ(e.ManetteAxe(SDL_CONTROLLER_AXIS_INVALID, 0), 0);
    });
    essai.AppuieManette(1, SDL_CONTROLLER_BUTTON_A, 1); // pads 0 and 1 connected at step 1
    essai.AxeManette(2, SDL_CONTROLLER_AXIS_LEFTX, -32768, 0);
    essai.RelacheManette(3, SDL_CONTROLLER_BUTTON_A, 1);
    essai.AppuieManette(3, SDL_CONTROLLER_BUTTON_A, 0);
    essai.RelacheManette(3, SDL_CONTROLLER_BUTTON_A, 0); // a tap within the step
    ASSERT_EQ(essai.Joue(5), 5u);
    const std::vector<std::vector<int>> attendus{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                                 {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                                 {2, 0, 0, 0, 1, 1, 0, 0, 0, 0},
                                                 {2, 0, 0, -32768, 1, 0, 0, 0, 0, 0},
                                                 {2, 0, 1, -32768, 0, 0, 0, 0, 0, 0}};
    EXPECT_EQ(vus, attendus);
}

// Real pads, SDL's virtual game controllers plugged in and out by the game itself while it is
// played through Joue (headless): numbered as they come, player 2 keeping its number when
// player 1's pad goes, a new pad taking the lowest free one; the session recorded, and
// replayed exactly with no pad plugged in.
TEST(ManetteTest, VirtualPadsPlayedRecordedAndReplayed)
{
    const std::string fichier = FichierDuProcessus("manettes.tamsel");
    bool joue = true;
    std::vector<std::vector<int>> vus;
    std::vector<SDL_Joystick *> pads;
    const auto branche = [&pads] {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        const int indice = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(indice, 0) << SDL_GetError();
        pads.push_back(SDL_JoystickOpen(indice));
        ASSERT_NE(pads.back(), nullptr) << SDL_GetError();
    };
    const auto jeu = [&](Grille &image, const Entrees &e) {
        vus.push_back(Vu(e));
        const std::vector<int> vu = Vu(e);
        for (std::size_t i = 0; i < vu.size(); ++i)
            image[0][i] = Pixel{static_cast<Uint8>(vu[i]), static_cast<Uint8>(vu[i] >> 8), 0};
        const unsigned n = e.Numero();
        if (n == 12)
            Termine();
        if (!joue)
            return; // the recording holds what the pads did
        if (n == 1 || n == 5 || n == 9)
            branche();
        if (n == 3)
            SDL_JoystickSetVirtualButton(pads[0], SDL_CONTROLLER_BUTTON_A, 1);
        if (n == 6)
            SDL_JoystickSetVirtualAxis(pads[1], SDL_CONTROLLER_AXIS_LEFTX, 12345);
        if (n == 7)
        {
            SDL_JoystickClose(pads[0]);
            SDL_JoystickDetachVirtual(0);
        }
    };
    Reglages reglages;
    reglages.trace = false;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("TAMSEL_ENREGISTRE", fichier.c_str(), 1);
    ASSERT_EQ(Joue(jeu, reglages), 0);
    unsetenv("TAMSEL_ENREGISTRE");
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_EQ(vus.size(), 13u);
    // Each seen at the step after it happened, as keys are: plugged in at steps 1, 5 and 9, A
    // pressed on pad 0 at step 3, pad 1's stick moved at step 6, pad 0 taken away at step 7.
    const std::vector<std::vector<int>> attendus{
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
        {1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {2, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {2, 1, 0, 0, 0, 0, 12345, 0, 0, 0},
        // player 2 keeps its number when player 1's pad goes; the new pad takes number 0
        {1, 0, 0, 0, 0, 0, 12345, 0, 0, 0},
        {1, 0, 0, 0, 0, 0, 12345, 0, 0, 0},
        {2, 0, 0, 0, 0, 0, 12345, 0, 0, 0},
        {2, 0, 0, 0, 0, 0, 12345, 0, 0, 0},
        {2, 0, 0, 0, 0, 0, 12345, 0, 0, 0}};
    EXPECT_EQ(vus, attendus);

    joue = false;
    const auto jouees = vus;
    vus.clear();
    EXPECT_TRUE(Essai(jeu, reglages).Rejoue(fichier));
    EXPECT_EQ(vus, jouees);
    std::remove(fichier.c_str());
}

} // namespace
