// Preloaded into the program by the tests: its X server says it offers DRI3, as every
// server with a GPU driver does, whatever the server itself offers; every other question
// goes to Xlib.

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstring>

extern "C" int XQueryExtension(Display *affichage, const char *nom, int *code, int *evenement, int *erreur)
{
    if (std::strcmp(nom, "DRI3") == 0)
    {
        *code = 255;
        *evenement = 0;
        *erreur = 0;
        return True;
    }
    using Xlib = int (*)(Display *, const char *, int *, int *, int *);
    static const auto xlib = [] {
        // Next in the global scope, or, where Xlib was loaded into a scope of its own (SDL 3
        // loads it so), from that library itself.
        void *trouvee = dlsym(RTLD_NEXT, "XQueryExtension");
        if (trouvee == nullptr)
            if (void *bibliotheque = dlopen("libX11.so.6", RTLD_LAZY))
                trouvee = dlsym(bibliotheque, "XQueryExtension");
        return reinterpret_cast<Xlib>(trouvee);
    }();
    return xlib == nullptr ? False : xlib(affichage, nom, code, evenement, erreur);
}
