// Every Xlib function the shell calls, in one table: name, result, arguments. SDL loads
// libX11.so.6 itself (the run-time name, all a player's machine has); the shell calls into
// that same copy through pointers looked up once, and links no X library of its own.
// Only included by x11.cpp.
TAMSEL_X11(XQueryExtension, int, (Display *, const char *, int *, int *, int *))
TAMSEL_X11(XSync, int, (Display *, int))
TAMSEL_X11(XSetErrorHandler, XErrorHandler, (XErrorHandler))
TAMSEL_X11(XGetErrorText, int, (Display *, int, char *, int))
TAMSEL_X11(XInternAtom, Atom, (Display *, const char *, int))
TAMSEL_X11(XGetWindowProperty, int,
           (Display *, Window, Atom, long, long, int, Atom, Atom *, int *, unsigned long *, unsigned long *,
            unsigned char **))
TAMSEL_X11(XFree, int, (void *))
TAMSEL_X11(XMapRaised, int, (Display *, Window))
TAMSEL_X11(XGetWindowAttributes, int, (Display *, Window, XWindowAttributes *))
TAMSEL_X11(XChangeProperty, int, (Display *, Window, Atom, Atom, int, int, const unsigned char *, int))
TAMSEL_X11(XFlush, int, (Display *))
