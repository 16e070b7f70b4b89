// selection_watch.cpp: a connection of our own to the X display, with a hidden window asking the XFixes
// extension for owner changes of the CLIPBOARD selection; the events are counted whenever the count is
// asked. The X libraries are loaded at run time, as the toolkit loads them, so that nothing here links
// the window system.
#include "platform/selection_watch.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <dlfcn.h>

#include <cstdlib>

namespace vorl::platform {

namespace {

struct Watch {
    using pending_fn = int (*)(Display *);
    using next_fn = int (*)(Display *, XEvent *);

    Display *display = nullptr;
    pending_fn pending = nullptr;
    next_fn next = nullptr;
    int notify_event = 0;
    long changes = 0;

    Watch()
    {
        const char *name = std::getenv("DISPLAY");
        void *x11 = name && *name ? dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL) : nullptr;
        void *xfixes = x11 ? dlopen("libXfixes.so.3", RTLD_NOW | RTLD_LOCAL) : nullptr;
        if (!xfixes)
            return;
        auto open = reinterpret_cast<Display *(*)(const char *)>(dlsym(x11, "XOpenDisplay"));
        auto root = reinterpret_cast<Window (*)(Display *)>(dlsym(x11, "XDefaultRootWindow"));
        auto create = reinterpret_cast<Window (*)(Display *, Window, int, int, unsigned, unsigned, unsigned,
                                                  unsigned long, unsigned long)>(dlsym(x11, "XCreateSimpleWindow"));
        auto intern = reinterpret_cast<Atom (*)(Display *, const char *, Bool)>(dlsym(x11, "XInternAtom"));
        auto flush = reinterpret_cast<int (*)(Display *)>(dlsym(x11, "XFlush"));
        auto query = reinterpret_cast<Bool (*)(Display *, int *, int *)>(dlsym(xfixes, "XFixesQueryExtension"));
        auto select = reinterpret_cast<void (*)(Display *, Window, Atom, unsigned long)>(
            dlsym(xfixes, "XFixesSelectSelectionInput"));
        pending = reinterpret_cast<pending_fn>(dlsym(x11, "XPending"));
        next = reinterpret_cast<next_fn>(dlsym(x11, "XNextEvent"));
        if (!open || !root || !create || !intern || !flush || !query || !select || !pending || !next)
            return;
        Display *d = open(name);
        int event_base = 0, error_base = 0;
        if (!d || !query(d, &event_base, &error_base))
            return;  // without the extension the connection stays idle; it is the process's only one
        const Window window = create(d, root(d), 0, 0, 1, 1, 0, 0, 0);
        select(d, window, intern(d, "CLIPBOARD", False), XFixesSetSelectionOwnerNotifyMask);
        flush(d);
        display = d;
        notify_event = event_base + XFixesSelectionNotify;
    }
};

}  // namespace

long clipboard_owner_changes()
{
    static Watch watch;
    if (!watch.display)
        return 0;
    while (watch.pending(watch.display) > 0) {
        XEvent event;
        watch.next(watch.display, &event);
        watch.changes += event.type == watch.notify_event;
    }
    return watch.changes;
}

}  // namespace vorl::platform
