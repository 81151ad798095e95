/*
 * Runs an Xvfb process for the tests and drives it over one Xlib connection, opened by the
 * constructor and used by the other methods until the destructor closes it. Windows are found by
 * title, then looked at through properties and screen pixels and acted on with XTEST input or
 * client messages. Failed X requests are swallowed by an error handler that holds for the whole
 * process, so the code reads failure from return values and empty results. Waiting is done by
 * polling against a steady-clock deadline. The free functions at the end build on Geometrie and
 * Capture to wait for a picture, and bring gtest results back.
 */
#include "serveur_x.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <thread>
#include <utility>

ServeurX::ServeurX(OptionsX options) : m_options(std::move(options))
{
    // Carries the display number from Xvfb to this process. The write end becomes descriptor 3 in
    // the child, the one named after -displayfd.
    int tube[2];
    if (pipe(tube) != 0)
        throw std::runtime_error("pipe");
    // With the default options this gives "1280x1024x24".
    const std::string geometrie = std::to_string(m_options.largeur) + "x" + std::to_string(m_options.hauteur) + "x24";
    std::vector<std::string> arguments{"Xvfb", "-displayfd", "3", "-screen", "0", geometrie, "-nolisten", "tcp"};
    arguments.insert(arguments.end(), m_options.arguments.begin(), m_options.arguments.end());
    // These pointers lead into the strings of `arguments`, which must therefore be complete before
    // this loop and outlive the exec. Building them before the fork also leaves the child nothing
    // to allocate.
    std::vector<char *> argv;
    for (std::string &a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    m_pid = fork();
    if (m_pid < 0)
    {
        close(tube[0]);
        close(tube[1]);
        throw std::runtime_error("fork");
    }
    if (m_pid == 0)
    {
        // Xvfb picks a free display and writes its number to fd 3.
        close(tube[0]);
        dup2(tube[1], 3);
        const int nul = open("/dev/null", O_WRONLY);
        dup2(nul, STDOUT_FILENO);
        dup2(nul, STDERR_FILENO);
        execvp(argv[0], argv.data());
        // Reached only if the exec failed. _exit skips the parent's exit handlers and buffered
        // output, and the pipe closes with the child, so the parent reads end of file.
        _exit(127);
    }
    // The parent must drop its own write end, or the read below would never see end of file when
    // Xvfb dies without writing a number.
    close(tube[1]);
    std::string numero;
    char c;
    // Blocks with no time limit until a newline, end of file or a read error.
    while (read(tube[0], &c, 1) == 1 && c != '\n')
        numero += c;
    close(tube[0]);
    if (numero.empty())
    {
        // The destructor does not run for an object whose constructor throws, so the child is
        // stopped and reaped here.
        Arrete();
        throw std::runtime_error("Xvfb did not start");
    }
    m_nom = ":" + numero;
    // Windows come and go while the tree is walked (SDL makes short-lived ones while it
    // starts): a request on one that has just gone must not end the tests.
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    m_display = XOpenDisplay(m_nom.c_str());
    if (m_display == nullptr)
    {
        Arrete();
        throw std::runtime_error("cannot connect to " + m_nom);
    }
}

ServeurX::~ServeurX()
{
    if (m_display != nullptr)
    {
        // Detaching the shared image needs the connection, so it comes before the close. The
        // server is stopped last, because Xlib ends the whole process when it finds its connection
        // broken.
        LibereImageShm();
        XCloseDisplay(m_display);
    }
    Arrete();
}

// Stops the server and reaps it, waiting as long as it takes to exit. m_pid must be a real child
// here: kill with -1 would signal every process this user may signal, which is why a failed fork
// throws without calling this.
void ServeurX::Arrete()
{
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}

std::string ServeurX::Titre(Window fenetre)
{
    // _NET_WM_NAME in UTF-8, or the older WM_NAME where that is all a window sets.
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char *valeur = nullptr;
    std::string titre;
    // The length is in 32-bit units, so 1024 reads up to 4096 bytes of title. A property of
    // another type comes back with no items, which leaves the title empty and leads to WM_NAME.
    if (XGetWindowProperty(m_display, fenetre, XInternAtom(m_display, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(m_display, "UTF8_STRING", False), &type, &format, &n, &reste,
                           &valeur) == Success &&
        valeur != nullptr && format == 8)
        titre.assign(reinterpret_cast<const char *>(valeur), n);
    if (valeur != nullptr)
        XFree(valeur);
    if (!titre.empty())
        return titre;
    char *nom = nullptr;
    if (XFetchName(m_display, fenetre, &nom) != 0 && nom != nullptr)
        titre = nom;
    if (nom != nullptr)
        XFree(nom);
    // Empty when the window sets neither property or is already gone.
    return titre;
}

// The first viewable window with this title at or under this one: under a window
// manager, a program's window sits inside the frame the manager made for it.
Window ServeurX::Cherche(Window depuis, const std::string &titre, int profondeur)
{
    // Depth-first search. The title is compared for the children of `depuis`, not for `depuis`
    // itself; `profondeur` is the number of levels looked at, so 1 means the children alone.
    Window racine, parent, *enfants = nullptr;
    unsigned int n = 0;
    Window trouvee = 0;
    if (XQueryTree(m_display, depuis, &racine, &parent, &enfants, &n) == 0)
        return 0;
    for (unsigned int i = 0; i < n && trouvee == 0; ++i)
    {
        XWindowAttributes a;
        // A window destroyed since the tree was read fails here and is passed over. Skipping one
        // that is not viewable loses nothing beneath it, as a window is viewable only if all its
        // ancestors are mapped.
        if (XGetWindowAttributes(m_display, enfants[i], &a) == 0 || a.map_state != IsViewable)
            continue;
        // An empty `titre` would match the first viewable window that has no title.
        if (Titre(enfants[i]) == titre)
            trouvee = enfants[i];
        else if (profondeur > 1)
            trouvee = Cherche(enfants[i], titre, profondeur - 1);
    }
    if (enfants != nullptr)
        XFree(enfants);
    return trouvee;
}

Window ServeurX::AttendsFenetre(const std::string &titre, std::chrono::milliseconds delai)
{
    const auto fin = std::chrono::steady_clock::now() + delai;
    // The clock is tested before the search, so a delay of zero returns 0 without looking.
    while (std::chrono::steady_clock::now() < fin)
    {
        // Three levels: the root's children, which are the windows themselves without a manager,
        // then two levels inside a manager's frame.
        if (const Window trouvee = Cherche(DefaultRootWindow(m_display), titre, 3))
            return trouvee;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

// A missing property, another type, another format and a vanished window all give an empty vector,
// so callers check the size instead of an error.
std::vector<long> ServeurX::Valeurs32(Window fenetre, const char *propriete, Atom type_attendu, long combien)
{
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char *valeur = nullptr;
    std::vector<long> valeurs;
    if (XGetWindowProperty(m_display, fenetre, XInternAtom(m_display, propriete, False), 0, combien, False,
                           type_attendu, &type, &format, &n, &reste, &valeur) == Success &&
        valeur != nullptr && format == 32)
    {
        const long *v = reinterpret_cast<const long *>(valeur); // Xlib hands 32-bit items as longs
        // n counts items, not bytes. Where long is 64 bits each item takes 8 bytes in this buffer,
        // although the property's format says 32.
        valeurs.assign(v, v + n);
    }
    if (valeur != nullptr)
        XFree(valeur);
    return valeurs;
}

bool ServeurX::Icone(Window fenetre, long &largeur, long &hauteur)
{
    // The property starts with the width and height of its first picture, followed by the pixels;
    // asking for two items leaves the pixels on the server. On false the two outputs are left as
    // they were.
    const std::vector<long> taille = Valeurs32(fenetre, "_NET_WM_ICON", XA_CARDINAL, 2);
    if (taille.size() != 2)
        return false;
    largeur = taille[0];
    hauteur = taille[1];
    return true;
}

bool ServeurX::AttendsGestionnaire(std::chrono::milliseconds delai)
{
    // The check window comes first; the work area once the manager has loaded its theme and
    // set its screen up, just before it takes requests (a window mapped earlier would wait).
    const Window racine = DefaultRootWindow(m_display);
    const auto fin = std::chrono::steady_clock::now() + delai;
    while (std::chrono::steady_clock::now() < fin)
    {
        if (!Valeurs32(racine, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1).empty() &&
            !Valeurs32(racine, "_NET_WORKAREA", XA_CARDINAL, 4).empty())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool ServeurX::AttendsDebutGestionnaire(std::chrono::milliseconds delai)
{
    const Window racine = DefaultRootWindow(m_display);
    const auto fin = std::chrono::steady_clock::now() + delai;
    while (std::chrono::steady_clock::now() < fin)
    {
        if (!Valeurs32(racine, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1).empty())
            return true;
        // A much shorter pause than in AttendsGestionnaire, so that the caller gets control back
        // close to the moment the manager shows up.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void ServeurX::GestionnaireFige()
{
    // The server grants this mask on the root to one client at a time, and turns other clients'
    // map requests into events for its holder. Nothing here answers those events, so the windows
    // stay unmapped. If a manager already holds the mask the request is refused without a word, so
    // this has to come before any manager starts.
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureRedirectMask);
    XSync(m_display, False);
}

bool ServeurX::Panneau(int hauteur, std::chrono::milliseconds delai)
{
    // Created unmapped: the type and the reserved space are set before the first map, so that a
    // manager finds them when it takes the window in.
    const Window panneau =
        XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, static_cast<unsigned>(m_options.largeur),
                            static_cast<unsigned>(hauteur), 0, 0, 0);
    const Atom dock = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(m_display, panneau, XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(&dock), 1);
    // left, right, top, bottom, then the start and end of each along its edge
    const long reserve[12] = {0, 0, hauteur, 0, 0, 0, 0, 0, 0, m_options.largeur - 1, 0, 0};
    // For a height of 30 on a screen 1280 wide, the top reserve is 30 and runs from x = 0 to x =
    // 1279, both ends included. Format 32 makes Xlib read the array as longs.
    XChangeProperty(m_display, panneau, XInternAtom(m_display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(reserve), 12);
    // The older property holds just the first four values, for managers that do not read the
    // partial one.
    XChangeProperty(m_display, panneau, XInternAtom(m_display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(reserve), 4);
    // Mapped again every second until the work area leaves it out: a window manager still
    // starting may have let the first map through without managing the panel.
    const auto fin = std::chrono::steady_clock::now() + delai;
    for (int tour = 0; std::chrono::steady_clock::now() < fin; ++tour)
    {
        // 50 rounds of 20 ms make the second between two maps, starting with round 0.
        if (tour % 50 == 0)
        {
            // Mapping a window that is already mapped does nothing, so it is unmapped first to
            // make the manager see a new request.
            XUnmapWindow(m_display, panneau);
            XMapWindow(m_display, panneau);
            XSync(m_display, False);
        }
        const std::vector<long> zone = Valeurs32(DefaultRootWindow(m_display), "_NET_WORKAREA", XA_CARDINAL, 4);
        // The work area is x, y, width, height, so its y equals the panel's height once the space
        // is reserved: a panel of 30 gives a y of 30.
        if (zone.size() == 4 && zone[1] == hauteur)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The panel is not destroyed on failure either; it lasts until the connection closes.
    return false;
}

bool ServeurX::Cadre(Window fenetre, long &gauche, long &droite, long &haut, long &bas)
{
    const std::vector<long> e = Valeurs32(fenetre, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    if (e.size() != 4)
        return false;
    gauche = e[0];
    droite = e[1];
    haut = e[2];
    bas = e[3];
    return true;
}

void ServeurX::Geometrie(Window fenetre, int &x, int &y, int &largeur, int &hauteur)
{
    // Zeroed so that a window already gone reads as 0 x 0.
    XWindowAttributes a{};
    XGetWindowAttributes(m_display, fenetre, &a);
    Window enfant;
    // The attributes give a position relative to the parent, which may be a manager's frame.
    // Translating the window's own origin gives its place on the screen, frame excluded.
    XTranslateCoordinates(m_display, fenetre, DefaultRootWindow(m_display), 0, 0, &x, &y, &enfant);
    largeur = a.width;
    hauteur = a.height;
}

bool ServeurX::ZoneBlanche(int x, int y, int largeur, int hauteur)
{
    // The segment is kept between calls and remade only when the size changes, so polling one
    // rectangle costs no new allocation.
    if (m_image_shm == nullptr || m_image_shm->width != largeur || m_image_shm->height != hauteur)
    {
        LibereImageShm();
        const int ecran = DefaultScreen(m_display);
        m_image_shm = XShmCreateImage(m_display, DefaultVisual(m_display, ecran),
                                      static_cast<unsigned>(DefaultDepth(m_display, ecran)), ZPixmap, nullptr, &m_shm,
                                      static_cast<unsigned>(largeur), static_cast<unsigned>(hauteur));
        if (m_image_shm == nullptr)
            throw std::runtime_error("XShmCreateImage failed");
        // The size follows the row stride Xlib worked out: 510 x 510 at 32 bits per pixel takes
        // 2040 x 510 = 1,040,400 bytes.
        m_shm.shmid = shmget(IPC_PRIVATE,
                             static_cast<std::size_t>(m_image_shm->bytes_per_line) * static_cast<std::size_t>(hauteur),
                             IPC_CREAT | 0600);
        m_shm.shmaddr = m_image_shm->data = static_cast<char *>(shmat(m_shm.shmid, nullptr, 0));
        // Must follow our own shmat, which keeps the segment alive. Linux still lets the server
        // attach a segment marked this way by its identifier, and the memory goes away even if the
        // tests crash.
        shmctl(m_shm.shmid, IPC_RMID, nullptr); // freed once both sides have let go
        // The server writes the pixels into the segment, so it needs write access.
        m_shm.readOnly = False;
        XShmAttach(m_display, &m_shm);
    }
    // A rectangle that reaches off the screen is refused by the server and counts as not white.
    if (XShmGetImage(m_display, DefaultRootWindow(m_display), m_image_shm, x, y, AllPlanes) == False)
        return false;
    // White has every channel bit set, 0xffffff with three 8-bit masks. The remaining bits of the
    // 32 are padding and are masked out before the comparison.
    const unsigned long blanc = m_image_shm->red_mask | m_image_shm->green_mask | m_image_shm->blue_mask;
    if (m_image_shm->bits_per_pixel != 32)
        return false;
    for (int j = 0; j < hauteur; ++j)
    {
        // Rows are stepped by the image's stride, which may include padding, and not by width
        // times four.
        const auto *ligne = reinterpret_cast<const std::uint32_t *>(
            m_image_shm->data + static_cast<std::ptrdiff_t>(j) * m_image_shm->bytes_per_line);
        for (int i = 0; i < largeur; ++i)
            if ((ligne[i] & blanc) != blanc)
                return false;
    }
    return true;
}

void ServeurX::LibereImageShm()
{
    if (m_image_shm == nullptr)
        return;
    // The server lets go first, then the image structure, then our mapping. The null pointer at
    // the end makes a second call harmless and tells ZoneBlanche to build a new image.
    XShmDetach(m_display, &m_shm);
    XDestroyImage(m_image_shm); // frees the structure only: its data is the segment
    shmdt(m_shm.shmaddr);
    m_image_shm = nullptr;
}

Image ServeurX::Capture(Window fenetre)
{
    int x = 0, y = 0, l = 0, h = 0;
    Geometrie(fenetre, x, y, l, h);
    // Read from the root window, so whatever covers the window is in the picture too. A window
    // partly off the screen makes the request fail, and this throws.
    XImage *xi = XGetImage(m_display, DefaultRootWindow(m_display), x, y, static_cast<unsigned>(l),
                           static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (xi == nullptr)
        throw std::runtime_error("XGetImage failed");
    Image img(l, h);
    // A 24-bit TrueColor screen: each channel has its own mask in the pixel value.
    const auto canal = [](unsigned long pixel, unsigned long masque) {
        // Shifts the mask down to bit 0 and the pixel by as much: for mask 0xff00 and pixel
        // 0x123456 the shift is 8 and the result 0x34. The test for zero keeps an empty mask from
        // looping for ever.
        int decalage = 0;
        while (masque != 0 && (masque & 1) == 0)
        {
            masque >>= 1;
            ++decalage;
        }
        return static_cast<std::uint8_t>((pixel >> decalage) & masque);
    };
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < l; ++i)
        {
            // XGetPixel copes with the image's byte order and pixel size, at the price of a call
            // per pixel.
            const unsigned long p = XGetPixel(xi, i, j);
            std::uint8_t *d = img.Point(i, j);
            d[0] = canal(p, xi->red_mask);
            d[1] = canal(p, xi->green_mask);
            d[2] = canal(p, xi->blue_mask);
        }
    XDestroyImage(xi);
    return img;
}

KeyCode ServeurX::Code(const char *nom_keysym)
{
    const KeySym keysym = XStringToKeysym(nom_keysym);
    KeyCode code = XKeysymToKeycode(m_display, keysym);
    // A name Xlib does not know gives NoSymbol, which ends here instead of being bound to a key.
    if (code != 0 || keysym == NoSymbol)
        return code;
    // A keysym the server's keyboard lacks (a dead key on its US layout) is put on the
    // highest keycode that has none.
    int min = 0, max = 0, par_code = 0;
    XDisplayKeycodes(m_display, &min, &max);
    KeySym *table = XGetKeyboardMapping(m_display, static_cast<KeyCode>(min), max - min + 1, &par_code);
    for (int c = max; c >= min && code == 0; --c)
    {
        // The table holds par_code keysyms per keycode, beginning at min: with min 8 and 7 per
        // key, keycode 10 starts at index 14. A key is free only if all its entries are NoSymbol.
        const KeySym *syms = table + (c - min) * par_code;
        if (std::all_of(syms, syms + par_code, [](KeySym s) { return s == NoSymbol; }))
            code = static_cast<KeyCode>(c);
    }
    XFree(table);
    if (code == 0)
        throw std::runtime_error(std::string("no free keycode for ") + nom_keysym);
    KeySym nouveau = keysym;
    XChangeKeyboardMapping(m_display, code, 1, &nouveau, 1);
    // Clients are told of it with MappingNotify, which reaches them before any key sent after.
    XSync(m_display, False);
    return code;
}

void ServeurX::Touche(Window fenetre, const char *nom_keysym, const char *modificateur)
{
    // XTEST keys go to whichever window has the focus, so it is set before any key is sent.
    XSetInputFocus(m_display, fenetre, RevertToPointerRoot, CurrentTime);
    // Looked up before the modifier goes down, since this may change the keyboard mapping.
    const KeyCode code = Code(nom_keysym);
    // Unlike the main key, a modifier missing from the keyboard is not given a keycode: it yields
    // 0 and is left out.
    const KeyCode tenue = modificateur == nullptr ? 0 : XKeysymToKeycode(m_display, XStringToKeysym(modificateur));
    if (tenue != 0)
        XTestFakeKeyEvent(m_display, tenue, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    if (tenue != 0)
        XTestFakeKeyEvent(m_display, tenue, False, CurrentTime);
    XSync(m_display, False);
}

void ServeurX::DemandeFermeture(Window fenetre)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = fenetre;
    e.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window. The program decides what to do with it, so the window may still be there on return.
    XSendEvent(m_display, fenetre, False, NoEventMask, &e);
    XSync(m_display, False);
}

// Pointer moves and button changes, each given time to arrive, as a hand would.
void ServeurX::Pointe(Window fenetre, int x, int y)
{
    int fx = 0, fy = 0, l = 0, h = 0;
    Geometrie(fenetre, fx, fy, l, h);
    // The window's position is read again at each call, so the point follows a window that has
    // moved. For a window at (385, 257), the point (10, 20) is (395, 277) on the screen.
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), fx + x, fy + y, CurrentTime);
    XSync(m_display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void ServeurX::Redimensionne(Window fenetre, int largeur, int hauteur)
{
    // Under a window manager this becomes a request that it may alter or refuse, and the new size
    // may not be in place on return.
    XResizeWindow(m_display, fenetre, static_cast<unsigned>(largeur), static_cast<unsigned>(hauteur));
    XSync(m_display, False);
}

void ServeurX::Bouton(bool enfonce)
{
    XTestFakeButtonEvent(m_display, 1, enfonce ? True : False, CurrentTime);
    XSync(m_display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void ServeurX::EntreDans(Window fenetre)
{
    // The far corner must lie outside the window, or the move to its middle would not make the
    // pointer enter it.
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), m_options.largeur - 1, m_options.hauteur - 1,
                         CurrentTime);
    XSync(m_display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    int fx = 0, fy = 0, l = 0, h = 0;
    Geometrie(fenetre, fx, fy, l, h);
    Pointe(fenetre, l / 2, h / 2);
}

void ServeurX::Clique(Window fenetre, int x, int y)
{
    Pointe(fenetre, x, y);
    Bouton(true);
    Bouton(false);
}

void ServeurX::Glisse(Window fenetre, int x0, int y0, int x1, int y1, const char *touche_tenue)
{
    const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(touche_tenue));
    Pointe(fenetre, x0, y0);
    // The focus is not set here, unlike in Touche: the key goes to the window that already has it.
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    Bouton(true);
    // Four moves, so that the program sees a drag and not one jump. Multiplying before dividing
    // lands the last one exactly on the end: from 10 to 21 the stops are 12, 15, 18 and 21.
    for (int etape = 1; etape <= 4; ++etape)
        Pointe(fenetre, x0 + (x1 - x0) * etape / 4, y0 + (y1 - y0) * etape / 4);
    Bouton(false);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    XSync(m_display, False);
}

long ServeurX::ImagesMontrees(Window fenetre, std::chrono::milliseconds duree, long assez)
{
    int evenement_base = 0, erreur_base = 0;
    if (XDamageQueryExtension(m_display, &evenement_base, &erreur_base) == 0)
        throw std::runtime_error("no XDAMAGE on the X server");
    // This level reports only the passage from no damage to some, so updates that land before the
    // region is emptied again count as one.
    const Damage dommage = XDamageCreate(m_display, fenetre, XDamageReportNonEmpty);
    XSync(m_display, False);
    long images = 0;
    const auto fin = std::chrono::steady_clock::now() + duree;
    while (images < assez && std::chrono::steady_clock::now() < fin)
    {
        while (images < assez && XPending(m_display) > 0)
        {
            XEvent e;
            XNextEvent(m_display, &e);
            // Events of other kinds waiting on this connection are read and dropped.
            if (e.type == evenement_base + XDamageNotify)
            {
                ++images;
                // Emptied again, so the next update of the contents is reported anew.
                XDamageSubtract(m_display, dommage, None, None);
                XFlush(m_display);
            }
        }
        // The queue is empty at this point, so this sleeps until the server sends something, 5 ms
        // at most, and the deadline is then checked again.
        pollfd pfd{ConnectionNumber(m_display), POLLIN, 0};
        poll(&pfd, 1, 5);
    }
    XDamageDestroy(m_display, dommage);
    XSync(m_display, False);
    return images;
}

double ServeurX::ImagesParSeconde(Window fenetre, std::chrono::milliseconds duree)
{
    // The largest long as the limit leaves the time as the only thing that stops the count.
    const long images = ImagesMontrees(fenetre, duree, std::numeric_limits<long>::max());
    // 120 images in 2000 ms give 60.0. The duration must not be zero, as it is the divisor.
    return static_cast<double>(images) * 1000.0 / static_cast<double>(duree.count());
}

bool ServeurX::AttendsImagesMontrees(Window fenetre, long n, std::chrono::milliseconds delai)
{
    return ImagesMontrees(fenetre, delai, n) >= n;
}

::testing::AssertionResult CentreeEtBlanche(ServeurX &x, Window fenetre, std::chrono::milliseconds delai)
{
    const auto fin = std::chrono::steady_clock::now() + delai;
    // On the default 1280 x 1024 screen this expects (385, 257).
    const int attendu_x = (x.LargeurEcran() - 510) / 2, attendu_y = (x.HauteurEcran() - 510) / 2;
    for (;;)
    {
        int gx = 0, gy = 0, l = 0, h = 0;
        x.Geometrie(fenetre, gx, gy, l, h);
        const bool place = l == 510 && h == 510 && gx == attendu_x && gy == attendu_y;
        const auto reste =
            std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now());
        // Once the place is right, the colour gets whatever time remains. A remainder of zero
        // still allows one look, since AttendsImageQui captures before it reads the clock.
        if (place)
            return AttendsImage(x, fenetre, ImageUnie(510, 510, Pixel{255, 255, 255}),
                                std::max(reste, std::chrono::milliseconds(0)));
        if (reste.count() <= 0)
            return ::testing::AssertionFailure()
                   << l << " x " << h << " at (" << gx << ", " << gy << "), expected 510 x 510 at (" << attendu_x
                   << ", " << attendu_y << ")";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool AttendsImageQui(ServeurX &x, Window fenetre, const std::function<bool(const Image &)> &voulue,
                     std::chrono::milliseconds delai)
{
    const auto fin = std::chrono::steady_clock::now() + delai;
    for (;;)
    {
        // Looked at before the clock, so even a delay of zero examines one picture.
        if (voulue(x.Capture(fenetre)))
            return true;
        if (std::chrono::steady_clock::now() >= fin)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

::testing::AssertionResult AttendsImage(ServeurX &x, Window fenetre, const Image &attendue,
                                        std::chrono::milliseconds delai)
{
    // Keeps the last capture beyond the lambda, so that a failure reports the picture that was
    // really compared.
    Image vue;
    if (AttendsImageQui(
            x, fenetre, [&](const Image &image) { return (vue = image).rgb == attendue.rgb; }, delai))
        return ::testing::AssertionSuccess();
    return MemesPixels(vue, attendue);
}
