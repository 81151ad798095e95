// The floor of showing the program's frame on X11: a raw Xlib program that keeps the
// same 510 x 510 RGB screen, expands it to the server's 32-bit pixels in every frame and
// puts it with MIT-SHM, paced to the same 16 ms budget, writing the same trace markers.
// With a whole scale k as its argument, each pixel is expanded to a k x k block in a window
// of 510 * k pixels a side, as a game's window shows it; a second argument is the rate, paced
// to a budget of 1000 / rate whole milliseconds as the program paces it (60 by default); a
// third and fourth, the picture's width and height (510 x 510 by default), as a game of its
// own size has it.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

int main(int argc, char *argv[])
{
    const int k = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const int cadence = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;
    const int L0 = argc > 4 ? std::max(1, std::atoi(argv[3])) : 510;
    const int H0 = argc > 4 ? std::max(1, std::atoi(argv[4])) : 510;
    const int L = L0 * k, H = H0 * k;
    const auto uL = static_cast<unsigned>(L), uH = static_cast<unsigned>(H);
    Display *d = XOpenDisplay(nullptr);
    if (d == nullptr || XShmQueryExtension(d) == False)
    {
        std::fputs("no display with MIT-SHM\n", stderr);
        return 1;
    }
    const int ecran = DefaultScreen(d);
    const Window w = XCreateSimpleWindow(d, RootWindow(d, ecran), (DisplayWidth(d, ecran) - L) / 2,
                                         (DisplayHeight(d, ecran) - H) / 2, uL, uH, 0, 0, 0);
    XStoreName(d, w, "Tamsel Alpha :3");
    Atom fermeture = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d, w, &fermeture, 1);
    XMapWindow(d, w);
    const GC gc = DefaultGC(d, ecran);

    XShmSegmentInfo shm{};
    XImage *img = XShmCreateImage(d, DefaultVisual(d, ecran), static_cast<unsigned>(DefaultDepth(d, ecran)), ZPixmap,
                                  nullptr, &shm, uL, uH);
    shm.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(img->bytes_per_line) * uH, IPC_CREAT | 0600);
    shm.shmaddr = img->data = static_cast<char *>(shmat(shm.shmid, nullptr, 0));
    shm.readOnly = False;
    XShmAttach(d, &shm);
    XSync(d, False);
    shmctl(shm.shmid, IPC_RMID, nullptr);

    const std::vector<std::uint8_t> rgb(static_cast<size_t>(L0) * static_cast<size_t>(H0) * 3, 255); // the raw screen
    auto fin_precedente = std::chrono::steady_clock::now();
    for (;;)
    {
        std::fputs("Deb. ActualiserEcran()Bp 2Bp 2.5 Bp3", stdout);
        // Each row of the picture expanded once, then copied to the k - 1 rows under it.
        for (int y = 0; y < H0; ++y)
        {
            const std::uint8_t *s = &rgb[static_cast<size_t>(y) * static_cast<size_t>(L0) * 3];
            char *ligne =
                img->data + static_cast<size_t>(y) * static_cast<size_t>(k) * static_cast<size_t>(img->bytes_per_line);
            auto *t = reinterpret_cast<std::uint32_t *>(ligne);
            if (k == 1)
                for (int x = 0; x < L0; ++x, s += 3)
                    t[x] = std::uint32_t{s[0]} << 16 | std::uint32_t{s[1]} << 8 | s[2];
            else
                for (int x = 0; x < L0; ++x, s += 3)
                    std::fill_n(t + x * k, k, std::uint32_t{s[0]} << 16 | std::uint32_t{s[1]} << 8 | s[2]);
            for (int r = 1; r < k; ++r)
                std::memcpy(ligne + static_cast<size_t>(r) * static_cast<size_t>(img->bytes_per_line), ligne,
                            static_cast<size_t>(L) * 4);
        }
        XShmPutImage(d, w, gc, img, 0, 0, 0, 0, uL, uH, False);
        XSync(d, False);
        std::fputs("Bp4", stdout);
        while (XPending(d) > 0)
        {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == ClientMessage && static_cast<Atom>(e.xclient.data.l[0]) == fermeture)
                return 0;
        }
        const auto budget = std::chrono::milliseconds(1000 / cadence);
        const auto ecoule = std::chrono::steady_clock::now() - fin_precedente;
        if (ecoule < budget)
            std::this_thread::sleep_for(budget - ecoule);
        fin_precedente = std::chrono::steady_clock::now();
    }
}
