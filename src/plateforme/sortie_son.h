#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

// The sound heard live: each step's frames handed to SDL's audio device, in the format of
// <tamsel/son.h> (48,000 frames a second, two signed 16-bit samples each).
//
// Decides: when the device is opened (at the first step that is not silent), how much of the
// device's queue is kept ahead of it, and how the pacing clock's drift from the device's clock
// is absorbed there (silence put in, frames left out) without changing any step's frames.
// Systems: all that SDL plays sound on; where no device can be opened, none.
// Never: opens a device or starts SDL's audio for a game that plays no sound, tries again once
// a device could not be opened, or lets the audio driver's own lines reach standard error.
namespace tamsel::interne
{

// What goes to the device's queue for one step: `silence` frames of silence first, then the
// step's first `trames` frames.
struct Dose
{
    std::size_t silence = 0;
    std::size_t trames = 0;
};

// The queue's policy. `en_file` frames are still queued when a step hands its `trames` frames
// (`silencieuse`: all of them 0), `etape` being a step's frames at the game's rate (768 at 60
// steps a second), what the device plays until the next step:
//   a silent step tops the queue up to `etape` frames and MARGE_SON more (silence only, none
//   of its frames counted, so nothing heard changes): where the queue holds more, the extra
//   silence is left out, where it ran low, more is put in;
//   a step with sound is queued after MARGE_SON frames of silence where the queue ran dry
//   (en_file 0: the device has been playing silence already), its last frames left out past
//   LIMITE_SON + `etape` frames queued (all of them at most): where more than LIMITE_SON were
//   still queued, or the step is longer than the queue may hold (a step after the game stalled).
// At 60 steps a second the queue so holds about 15 ms when a step comes (silence absorbs the
// drift), 50 ms at most, and 66 ms at most once fed, whatever a step's length.
Dose DoseSon(std::size_t en_file, std::size_t trames, std::size_t etape, bool silencieuse);
// 15 ms: what is kept queued ahead of the device, for a step late by that much.
constexpr std::size_t MARGE_SON = 720;
// 50 ms: past this, frames of sound are left out. A device held back for less (its thread kept
// waiting on a busy machine) loses none of them.
constexpr std::size_t LIMITE_SON = 2400;

// The device a window someone plays on sounds through: opened at the first step that is not
// silent (SDL's audio started then, its default device at 48,000 Hz, 16 bits, 2 channels, a
// buffer of 480 frames, 10 ms), fed a step at a time through SDL's queue (no callback) as
// DoseSon says. Where no device can be opened, one line says so on standard error and the game
// plays on silently; the audio driver's own messages while it starts and opens are kept off
// standard error. Destroying it closes the device and SDL's audio (before SDL_Quit).
class SortieSon
{
public:
    SortieSon() = default;
    ~SortieSon();
    SortieSon(const SortieSon &) = delete;
    SortieSon &operator=(const SortieSon &) = delete;

    // The step's frames (two samples each, left then right) to the device, opened first if this
    // is the first step that is not silent; `etape`: a step's frames at the game's rate.
    void Joue(const std::vector<Sint16> &echantillons, std::size_t etape);

private:
    // Opens the device; false, said once, where it cannot be.
    bool Ouvre();

    SDL_AudioDeviceID m_peripherique = 0;
    bool m_refusee = false;        // no device could be opened: silent from then on
    std::vector<Sint16> m_silence; // zeros, as many as a dose of silence needs
};

} // namespace tamsel::interne
