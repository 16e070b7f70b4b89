// view_double.cpp: the stand-in patcher view of the patcher tests.
#include "patcher/support/view_double.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace vorl::test {

namespace {

void *getholder(view_double *x) { return x->holder; }

// Keeps the first argument when it is a symbol and drops the rest, including the selector. Both
// notification messages share this method, so the list mixes them in order of arrival without
// telling which was which.
void heard(view_double *x, symbol *, long argc, atom *argv)
{
    if (argc > 0 && argv && atom_gettype(argv) == AT_SYMBOL)
        x->heard->push_back(atom_getsym(argv)->name);
}

void view_free(view_double *x) { delete x->heard; }

vorlclass *view_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("testview", nullptr, as_method(view_free), sizeof(view_double), nullptr, 0);
        // Attributes read and write the struct at the given offset, with no accessor between, so a
        // test can use the fields directly. A count above 1 makes an array attribute, as for the
        // four doubles of "rect".
        const auto add = [made](const char *name, symbol *type, long offset, long count = 1) {
            void *attr = count > 1 ? attr_offset_array_new(name, type, count, 0, nullptr, nullptr, 0, offset)
                                   : attr_offset_new(name, type, 0, nullptr, nullptr, offset);
            class_addattr(made, static_cast<object *>(attr));
        };
        add("locked", _common_symbols->s_char, offsetof(view_double, locked));
        add("presentation", _common_symbols->s_char, offsetof(view_double, presentation));
        add("zoomfactor", _common_symbols->s_float64, offsetof(view_double, zoomfactor));
        add("rect", _common_symbols->s_float64, offsetof(view_double, rect), 4);
        add("viewownswindow", _common_symbols->s_char, offsetof(view_double, viewownswindow));
        class_addmethod(made, as_method(getholder), "getholder", AT_DIRECT, 0);
        class_addmethod(made, as_method(heard), "patchernotify", AT_VARARGS, 0);
        class_addmethod(made, as_method(heard), "linenotify", AT_VARARGS, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

}  // namespace

// The list must exist before the view is linked, because heard() appends to it without a null
// check.
view_double *link_view(_jpatcher *p)
{
    auto *x = static_cast<view_double *>(object_alloc(view_class()));
    x->zoomfactor = 1.0;
    x->heard = new std::vector<std::string>;
    jpatcher_linkview(p, &x->ob);
    return x;
}

// Unlinking comes first so that the patcher does not hold a freed view.
void unlink_view(_jpatcher *p, view_double *view)
{
    jpatcher_unlinkview(p, &view->ob);
    object_free(view);
}

}  // namespace vorl::test
