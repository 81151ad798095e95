// The process settings of Linux and the other Unix systems.
//
// Decides: standard descriptors opened where a launcher closed them, Mesa's software
// rasteriser kept on the calling thread, no Compose table, no D-Bus autolaunch where no
// session bus exists, the allocator's and the timer's settings for a steady frame step.
// Systems: everything but Windows (windows.cpp); the allocator's settings with glibc only,
// the timer's slack and D-Bus on Linux only.
// Never: overrides a variable the user set, or touches what the game's own code will use
// of the C library beyond the allocator's thresholds.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "processus.h"

namespace tamsel::interne
{

namespace
{

// A launcher may start the program with standard descriptors closed. The display
// connection would then open on one of them and the trace be written into it.
void OuvreDescripteursStandard()
{
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", O_RDWR); // the lowest free descriptor: this one
}

} // namespace

void PrepareSysteme(bool texte)
{
    OuvreDescripteursStandard();
    // Where GL draws on Mesa's software rasteriser (llvmpipe), it would start a thread a
    // core and wake and wait for all of them in every frame: for the one 510 x 510 quad of a
    // frame that costs more than the drawing itself, done here on the calling thread
    // instead. Hardware drivers never read this; a value the user set stays.
    setenv("LP_NUM_THREADS", "0", 0);
    // When SDL opens the X display it opens an input method, and Xlib's parses the locale's
    // whole Compose table for it (9-16 ms of start-up with UTF-8 locales), on Wayland
    // xkbcommon likewise; the shell reads no text, only keys by scancode. An empty table
    // where the user chose none, unless the game reads typed text (dead keys, compose).
    if (!texte)
        setenv("XCOMPOSEFILE", "/dev/null", 0);
#ifdef __linux__
    // Where no session bus can be found, libdbus would fork and run dbus-launch to start one
    // while SDL connects for the screensaver's inhibition, which takes some milliseconds of
    // start-up and leaves a bus behind that nothing else uses. A bus the user has, named or
    // at its usual place, stays.
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string bus = runtime != nullptr && *runtime != '\0' ? std::string(runtime) + "/bus" : std::string();
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr && (bus.empty() || access(bus.c_str(), F_OK) != 0))
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
#endif
#ifdef __GLIBC__
    // Every frame copies the whole grid and has the renderer make a texture, then frees
    // both. With glibc's defaults that memory goes back to the system each frame (the
    // heap top trimmed, large blocks unmapped) and is faulted in again on the next:
    // hundreds of page faults a frame. Fixed thresholds keep it in the heap for reuse.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
#ifdef __linux__
    // The pacing sleeps to the millisecond; the default timer slack of 50 us would add
    // to every frame's oversleep and slow the loop below the requested rate.
    prctl(PR_SET_TIMERSLACK, 1UL);
#endif
}

} // namespace tamsel::interne
