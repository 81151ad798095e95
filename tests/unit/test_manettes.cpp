// Gamepads: numbered as they come, read as keys are, recorded and replayed, scripted in the
// kit; for real with SDL's virtual game controllers.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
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

// A virtual game controller of every button and axis plugged in, and opened.
void Branche(std::vector<SDL_Joystick *> &pads)
{
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int indice = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(indice, 0) << SDL_GetError();
    pads.push_back(SDL_JoystickOpen(indice));
    ASSERT_NE(pads.back(), nullptr) << SDL_GetError();
}

// What a pad does at a step of a game played (plugged in, taken away, pressed, moved), the
// pads plugged in so far in `pads`.
using Gestes = std::function<void(unsigned n, std::vector<SDL_Joystick *> &pads)>;

// What a game sees of pads 0 to 2 at each step (Vu), played through Joue headless while the pads
// do `gestes`, then replayed from its recording with no pad plugged in: the game ends itself
// at step `fin`, and draws what it sees, so that its replay matches only where it sees the same.
// What it saw when played, and when replayed.
std::pair<std::vector<std::vector<int>>, std::vector<std::vector<int>>> JoueEtRejoue(const std::string &nom,
                                                                                     unsigned fin, const Gestes &gestes)
{
    const std::string fichier = FichierDuProcessus(nom + ".tamsel");
    bool joue = true;
    std::vector<std::vector<int>> vus;
    std::vector<SDL_Joystick *> pads;
    const auto jeu = [&](Grille &image, const Entrees &e) {
        vus.push_back(Vu(e));
        const std::vector<int> &vu = vus.back();
        for (std::size_t i = 0; i < vu.size(); ++i)
            image[0][i] = Pixel{static_cast<Uint8>(vu[i]), static_cast<Uint8>(vu[i] >> 8), 0};
        if (e.Numero() == fin)
            Termine();
        if (joue) // the recording holds what the pads did
            gestes(e.Numero(), pads);
    };
    Reglages reglages;
    reglages.trace = false;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("TAMSEL_ENREGISTRE", fichier.c_str(), 1);
    EXPECT_EQ(Joue(jeu, reglages), 0);
    unsetenv("TAMSEL_ENREGISTRE");
    unsetenv("SDL_VIDEODRIVER");
    joue = false;
    const std::vector<std::vector<int>> joues = std::move(vus);
    vus.clear();
    EXPECT_TRUE(Essai(jeu, reglages).Rejoue(fichier));
    std::remove(fichier.c_str());
    return {joues, vus};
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
    const auto [joues, rejoues] = JoueEtRejoue("manettes", 12, [](unsigned n, std::vector<SDL_Joystick *> &pads) {
        if (n == 1 || n == 5 || n == 9)
            Branche(pads);
        if (n == 3)
            SDL_JoystickSetVirtualButton(pads[0], SDL_CONTROLLER_BUTTON_A, 1);
        if (n == 6)
            SDL_JoystickSetVirtualAxis(pads[1], SDL_CONTROLLER_AXIS_LEFTX, 12345);
        if (n == 7)
        {
            SDL_JoystickClose(pads[0]);
            SDL_JoystickDetachVirtual(0);
        }
    });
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
    EXPECT_EQ(joues, attendus);
    EXPECT_EQ(rejoues, attendus);
}

// Three pads plugged in (numbers 0, 1 and 2), the second taken away, another plugged in: the
// new one takes number 1, the lowest free, and its button is read there, while pad 2's stick
// stays pad 2's; the session replays so.
TEST(ManetteTest, ANewPadTakesTheLowestFreeNumberAndIsReadThere)
{
    const auto [joues, rejoues] = JoueEtRejoue("manette-libre", 8, [](unsigned n, std::vector<SDL_Joystick *> &pads) {
        if ((n >= 1 && n <= 3) || n == 5)
            Branche(pads);
        if (n == 4)
        {
            SDL_JoystickClose(pads[1]);
            SDL_JoystickDetachVirtual(1);
        }
        if (n == 6)
        {
            SDL_JoystickSetVirtualButton(pads[3], SDL_CONTROLLER_BUTTON_A, 1);
            SDL_JoystickSetVirtualAxis(pads[2], SDL_CONTROLLER_AXIS_LEFTX, 777);
        }
    });
    // Each seen at the step after it happened: plugged in at steps 1, 2 and 3, the second
    // taken away at step 4, another plugged in at step 5, its A pressed and pad 2's stick
    // moved at step 6.
    const std::vector<std::vector<int>> attendus{
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},   {1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0},   {2, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 1, 1, 0, 0, 0, 777}, {3, 0, 0, 0, 1, 0, 0, 0, 0, 777}};
    EXPECT_EQ(joues, attendus);
    EXPECT_EQ(rejoues, attendus);
}

// Events of a pad that is not connected (SDL 3's layer sends a held button's release with the
// pad's id -1 once the pad has gone): the input takes none of them, and the session records
// and replays as if they never came.
TEST(ManetteTest, EventsOfAPadNotConnectedAreNeitherTakenNorRecorded)
{
    const auto [joues, rejoues] = JoueEtRejoue("manette-absente", 4, [](unsigned n, std::vector<SDL_Joystick *> &) {
        if (n != 1)
            return;
        for (const SDL_JoystickID id : {-1, 99})
        {
            SDL_Event e{};
            e.type = SDL_CONTROLLERBUTTONUP;
            e.cbutton.which = id;
            SDL_PushEvent(&e);
            e = SDL_Event{};
            e.type = SDL_CONTROLLERAXISMOTION;
            e.caxis.which = id;
            e.caxis.value = 5;
            SDL_PushEvent(&e);
        }
    });
    EXPECT_EQ(joues, std::vector<std::vector<int>>(5, std::vector<int>(10, 0)));
    EXPECT_EQ(rejoues, joues);
}

} // namespace
