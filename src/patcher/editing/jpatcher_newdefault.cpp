// jpatcher_newdefault.cpp: the new default patcher of File > New Patcher. A default template opens
// as the template says; without one the patcher is empty, takes the next untitled name and opens
// unlocked, ready for the first box, at the default size.
#include "patcher/editing/jpatcher_newdefault.h"

#include "files/textfile/untitled.h"
#include "patcher/lifecycle/jpatcher_bangs.h"
#include "patcher/model/jpatcher_identity.h"
#include "patcher/prototypes/jpatcher_templates.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"

_jpatcher *jpatcher_newdefault()
{
    if (_jpatcher *templated = templates_loaddefault(_common_symbols->s_box))
        return templated;
    auto *x = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr));
    if (!x || object_classname(x) != _common_symbols->s_jpatcher)
        return nullptr;
    auto *p = reinterpret_cast<_jpatcher *>(x);
    jpatcher_setname(p, vorl::textfile::next_untitled_name());
    double rect[4] = {};
    if (object_attr_getdouble_array(x, _common_symbols->s_rect, 4, rect) == 4) {
        rect[2] = static_cast<double>(jpatcher_defaultsize().width);
        rect[3] = static_cast<double>(jpatcher_defaultsize().height);
        object_attr_setdouble_array(x, _common_symbols->s_rect, 4, rect);
    }
    object_attr_setlong(x, _common_symbols->s_locked, 0);
    object_method(x, _common_symbols->s_vis);
    jpatcher_loadbang(p);
    return p;
}

JpatcherDefaultSize &jpatcher_defaultsize()
{
    static JpatcherDefaultSize size;
    return size;
}
