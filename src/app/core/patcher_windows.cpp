// patcher_windows.cpp: finding patchers through the windows that show them.
#include "app/core/patcher_windows.h"

#include <cstring>

#include "app/console/vorlwindowcontroller.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/views/jpatcher_views.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jwind.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

// The view's "patcher", when it is a patcher.
_jpatcher *patcher_of_view(object *view)
{
    // Looked up once and kept, since gensym gives the same symbol for the same name every time.
    static symbol *const patcher = gensym("patcher");
    object *p = view ? object_attr_getobj(view, patcher) : nullptr;
    // The check comes before the cast, so an object of another class under the attribute gives
    // null, which both callers treat as no patcher.
    return p && jpatcher_is_patcher(p) ? reinterpret_cast<_jpatcher *>(p) : nullptr;
}

}  // namespace

_jpatcher *jpatcher_windowalreadyopen(const char *filename, short path)
{
    if (!filename)
        return nullptr;
    for (long i = 0; i < jwind_getcount(); ++i) {
        object *window = jwind_getat(i);
        _jpatcher *p = window ? patcher_of_view(object_attr_getobj(window, gensym("assoc"))) : nullptr;
        // Passes over windows without a patcher, patchers inside a box and patchers without a file
        // name; the names are compared as text, so case counts.
        if (!p || p->box || !p->filename || std::strcmp(p->filename->name, filename) != 0)
            continue;
        // Path 0 accepts any folder: with path 5, a patcher of the right name whose vol is 3 is
        // passed over and the search goes on.
        if (path == 0 || p->vol == path)
            return p;
    }
    return nullptr;
}

_jpatcher *jpatcher_frontmost_or_vorlwindow()
{
    static symbol *const activewindow = gensym("activewindow"), *const getassoc = gensym("getassoc"),
                         *const visible = gensym("visible");
    auto *vorl = static_cast<object *>(gensym("vorl")->thing);
    object *window = vorl ? object_attr_getobj(vorl, activewindow) : nullptr;
    // zgetfn asks first whether the window has the method, so a window of another kind leaves
    // assoc null.
    object *assoc = window && zgetfn(window, getassoc) ? static_cast<object *>(object_method(window, getassoc)) : nullptr;
    if (_jpatcher *p = patcher_of_view(assoc)) {
        object *first = jpatcher_getfirstview(p);
        if (first && object_attr_getlong(first, visible) != 0)
            return p;
    }
    // Reached with no active window, a window without a patcher, or a hidden first view.
    vorlwindowcontroller_doshowstandalone(0);
    return reinterpret_cast<_jpatcher *>(vorlwindowcontroller_getstandalonepatcher());
}
