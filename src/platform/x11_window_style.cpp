// x11_window_style.cpp: the window-type, state, transient-for and theme properties, written through a
// connection of our own to the display the toolkit uses (DISPLAY). Properties live on the server, so
// it does not matter which connection writes them; a sync makes sure they are there before the
// toolkit maps the window.
#include "platform/x11_window_style.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include <X11/Xatom.h>

#include "platform/x11_library.h"

namespace vorl::platform {

namespace {

struct Atoms {
    Atom type, normal, utility, state, above, variant, utf8;
};

Atoms atoms_of(const X11Library &x11, Display *d)
{
    auto atom = [&](const char *name) { return x11.internAtom(d, name, False); };
    return {atom("_NET_WM_WINDOW_TYPE"), atom("_NET_WM_WINDOW_TYPE_NORMAL"), atom("_NET_WM_WINDOW_TYPE_UTILITY"),
            atom("_NET_WM_STATE"),       atom("_NET_WM_STATE_ABOVE"),        atom("_GTK_THEME_VARIANT"),
            atom("UTF8_STRING")};
}

// The items of a property of 32-bit items (at most 64), empty when it is not set.
std::vector<Atom> atom_list(const X11Library &x11, Display *d, Window w, Atom property)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    std::vector<Atom> items;
    if (x11.getWindowProperty(d, w, property, 0, 64, False, AnyPropertyType, &actualType, &format, &count, &after,
                              &data) == Success &&
        data) {
        if (format == 32) {
            const auto *values = reinterpret_cast<const unsigned long *>(data);
            items.assign(values, values + count);
        }
        x11.free(data);
    }
    return items;
}

bool contains(const std::vector<Atom> &items, Atom a)
{
    return std::find(items.begin(), items.end(), a) != items.end();
}

// Adds a state to the window's list. The toolkit may have written states of its own (skip-taskbar,
// above): they are kept.
void add_state(const X11Library &x11, Display *d, Window w, Atom property, Atom state)
{
    std::vector<Atom> states = atom_list(x11, d, w, property);
    if (contains(states, state))
        return;
    states.push_back(state);
    x11.changeProperty(d, w, property, XA_ATOM, 32, PropModeReplace,
                       reinterpret_cast<const unsigned char *>(states.data()), static_cast<int>(states.size()));
}

}  // namespace

bool x11_keep_window_above(unsigned long window)
{
    const X11Library *x11 = x11_library();
    Display *d = x11 ? x11_connection() : nullptr;
    if (!d || window == 0)
        return false;
    const Atoms a = atoms_of(*x11, d);
    add_state(*x11, d, window, a.state, a.above);
    x11->sync(d, False);
    return true;
}

bool x11_set_window_style(unsigned long window, const X11WindowStyle &style)
{
    const X11Library *x11 = x11_library();
    Display *d = x11 ? x11_connection() : nullptr;
    if (!d || window == 0)
        return false;
    const Atoms a = atoms_of(*x11, d);
    const Window w = window;
    const Atom type = style.utility ? a.utility : a.normal;
    x11->changeProperty(d, w, a.type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char *>(&type), 1);
    if (style.above) {
        add_state(*x11, d, w, a.state, a.above);
        x11->setTransientForHint(d, w, DefaultRootWindow(d));
    } else {
        x11->deleteProperty(d, w, XA_WM_TRANSIENT_FOR);
    }
    if (style.dark) {
        static const char dark[] = "dark";
        x11->changeProperty(d, w, a.variant, a.utf8, 8, PropModeReplace, reinterpret_cast<const unsigned char *>(dark),
                            sizeof dark - 1);
    } else {
        x11->deleteProperty(d, w, a.variant);
    }
    x11->sync(d, False);
    return true;
}

X11WindowStyle x11_get_window_style(unsigned long window)
{
    const X11Library *x11 = x11_library();
    Display *d = x11 ? x11_connection() : nullptr;
    if (!d || window == 0)
        return {};
    const Atoms a = atoms_of(*x11, d);
    Window transientFor = None;
    X11WindowStyle style;
    const std::vector<Atom> types = atom_list(*x11, d, window, a.type);
    style.utility = !types.empty() && types.front() == a.utility;
    style.above = contains(atom_list(*x11, d, window, a.state), a.above) &&
                  x11->getTransientForHint(d, window, &transientFor) != 0 && transientFor != None;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    if (x11->getWindowProperty(d, window, a.variant, 0, 16, False, a.utf8, &actualType, &format, &count, &after,
                               &data) == Success &&
        data) {
        style.dark = format == 8 && count == 4 && std::string_view(reinterpret_cast<const char *>(data), 4) == "dark";
        x11->free(data);
    }
    return style;
}

}  // namespace vorl::platform
