// selection_watch.cpp: a connection of our own to the X display, with a hidden window that asks the
// XFixes extension for owner changes of the CLIPBOARD selection (counted whenever the count is asked)
// and receives the text another owner converts for us. The X libraries are loaded at run time, as the
// toolkit loads them, so that nothing here links the window system. Main thread only.
#include "platform/selection_watch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace vorl::platform {

namespace {

template <typename Fn>
Fn load(void *library, const char *name)
{
    return reinterpret_cast<Fn>(dlsym(library, name));
}

struct Watch {
    Display *display = nullptr;
    Window window = 0;
    Atom clipboard = 0, utf8 = 0, property = 0;
    Window own_owner = 0;
    int notify_event = 0;
    long changes = 0;

    int (*pending)(Display *) = nullptr;
    int (*next)(Display *, XEvent *) = nullptr;
    Window (*owner_of)(Display *, Atom) = nullptr;
    int (*convert)(Display *, Atom, Atom, Atom, Window, Time) = nullptr;
    Bool (*check_typed)(Display *, Window, int, XEvent *) = nullptr;
    int (*get_property)(Display *, Window, Atom, long, long, Bool, Atom, Atom *, int *, unsigned long *,
                        unsigned long *, unsigned char **) = nullptr;
    int (*free_data)(void *) = nullptr;
    int (*flush)(Display *) = nullptr;

    Watch()
    {
        const char *name = std::getenv("DISPLAY");
        void *x11 = name && *name ? dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL) : nullptr;
        void *xfixes = x11 ? dlopen("libXfixes.so.3", RTLD_NOW | RTLD_LOCAL) : nullptr;
        if (!xfixes)
            return;
        auto open = load<Display *(*)(const char *)>(x11, "XOpenDisplay");
        auto close = load<int (*)(Display *)>(x11, "XCloseDisplay");
        auto root = load<Window (*)(Display *)>(x11, "XDefaultRootWindow");
        auto create = load<Window (*)(Display *, Window, int, int, unsigned, unsigned, unsigned, unsigned long,
                                      unsigned long)>(x11, "XCreateSimpleWindow");
        auto intern = load<Atom (*)(Display *, const char *, Bool)>(x11, "XInternAtom");
        auto query = load<Bool (*)(Display *, int *, int *)>(xfixes, "XFixesQueryExtension");
        auto select = load<void (*)(Display *, Window, Atom, unsigned long)>(xfixes, "XFixesSelectSelectionInput");
        pending = load<decltype(pending)>(x11, "XPending");
        next = load<decltype(next)>(x11, "XNextEvent");
        owner_of = load<decltype(owner_of)>(x11, "XGetSelectionOwner");
        convert = load<decltype(convert)>(x11, "XConvertSelection");
        check_typed = load<decltype(check_typed)>(x11, "XCheckTypedWindowEvent");
        get_property = load<decltype(get_property)>(x11, "XGetWindowProperty");
        free_data = load<decltype(free_data)>(x11, "XFree");
        flush = load<decltype(flush)>(x11, "XFlush");
        if (!open || !close || !root || !create || !intern || !query || !select || !pending || !next || !owner_of ||
            !convert || !check_typed || !get_property || !free_data || !flush)
            return;
        Display *d = open(name);
        int event_base = 0, error_base = 0;
        if (d && !query(d, &event_base, &error_base)) {
            close(d);
            d = nullptr;
        }
        if (!d)
            return;
        window = create(d, root(d), 0, 0, 1, 1, 0, 0, 0);
        clipboard = intern(d, "CLIPBOARD", False);
        utf8 = intern(d, "UTF8_STRING", False);
        property = intern(d, "VORL_CLIPBOARD", False);
        select(d, window, clipboard, XFixesSetSelectionOwnerNotifyMask);
        flush(d);
        display = d;
        notify_event = event_base + XFixesSelectionNotify;
    }

    // Counts the owner changes queued so far.
    void drain()
    {
        while (pending(display) > 0) {
            XEvent event;
            next(display, &event);
            if (event.type == notify_event)
                changes += reinterpret_cast<XFixesSelectionNotifyEvent *>(&event)->owner != own_owner;
        }
    }
};

Watch &watch()
{
    static Watch w;
    return w;
}

}  // namespace

void clipboard_note_own_owner()
{
    Watch &w = watch();
    if (w.display) {
        w.drain();
        w.own_owner = w.owner_of(w.display, w.clipboard);
    }
}

long clipboard_owner_changes()
{
    Watch &w = watch();
    if (!w.display)
        return 0;
    w.drain();
    return w.changes;
}

std::optional<std::string> clipboard_foreign_text()
{
    Watch &w = watch();
    if (!w.display)
        return std::nullopt;
    const Window owner = w.owner_of(w.display, w.clipboard);
    if (owner == None || owner == w.own_owner)
        return std::nullopt;
    w.convert(w.display, w.clipboard, w.utf8, w.property, w.window, CurrentTime);
    w.flush(w.display);
    XEvent event;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    bool answered = false;
    while (!(answered = w.check_typed(w.display, w.window, SelectionNotify, &event)) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::string text;
    if (!answered || event.xselection.property == None)
        return text;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    // Up to 64 MiB (the length counts 32-bit units); larger texts are not taken.
    if (w.get_property(w.display, w.window, w.property, 0, 16L << 20, True, AnyPropertyType, &type, &format, &count,
                       &after, &data) == Success &&
        data && format == 8 && after == 0)
        text.assign(reinterpret_cast<const char *>(data), count);
    if (data)
        w.free_data(data);
    return text;
}

}  // namespace vorl::platform
