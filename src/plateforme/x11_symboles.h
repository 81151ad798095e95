// Every Xlib function the shell calls, in one table: name, result, arguments, and whether a
// definition in the process's global scope answers in its place (the tests preload an Xlib
// that says DRI3 is offered). SDL loads libX11.so.6 itself (the run-time name, all a player's
// machine has); the shell calls into that same copy through pointers looked up once, and links
// no X library of its own.
// Only included by x11.cpp.
TAMSEL_X11(XQueryExtension, int, (Display *, const char *, int *, int *, int *), true)
TAMSEL_X11(XSync, int, (Display *, int), false)
TAMSEL_X11(XSetErrorHandler, XErrorHandler, (XErrorHandler), false)
TAMSEL_X11(XGetErrorText, int, (Display *, int, char *, int), false)
TAMSEL_X11(XInternAtom, Atom, (Display *, const char *, int), false)
TAMSEL_X11(XGetWindowProperty, int,
           (Display *, Window, Atom, long, long, int, Atom, Atom *, int *, unsigned long *, unsigned long *,
            unsigned char **),
           false)
TAMSEL_X11(XFree, int, (void *), false)
TAMSEL_X11(XMapRaised, int, (Display *, Window), false)
TAMSEL_X11(XGetWindowAttributes, int, (Display *, Window, XWindowAttributes *), false)
TAMSEL_X11(XChangeProperty, int, (Display *, Window, Atom, Atom, int, int, const unsigned char *, int), false)
TAMSEL_X11(XFlush, int, (Display *), false)
