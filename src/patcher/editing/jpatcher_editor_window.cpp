// jpatcher_editor_window.cpp: the patcher's messages for its view and window that may come before there
// is a view: "window" with the old window settings, "selectbox", and "select". What needs a view waits
// as invocations until the patcher is first shown with one (see jpatcher_vis.cpp).
#include <atomic>
#include <cmath>

#include "kernel/base/method_cast.h"
#include "patcher/controller/undoable_command.h"
#include "patcher/editing/jpatcher_editor.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/views/jpatcher_vis.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jfont.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Holds the function to ask, not an outlet, so the outlet is looked up afresh for each "getsize"
// reply. Null until set_window_outlet is called, and reply_size then sends nothing.
std::atomic<vorl::patcher::WindowOutlet> g_window_outlet{nullptr};

object *first_view(_jpatcher *p)
{
    return p->views && linklist_getsize(p->views) > 0 ? static_cast<object *>(linklist_getindex(p->views, 0)) : nullptr;
}

// "window setfont name [size]": the legacy font record, by the name given or its substitute.
void set_font(_jpatcher *p, long argc, atom *argv)
{
    static symbol *const sans_serif = gensym("Sans Serif");
    // argv still begins with the word "setfont", so the name is atom 1 and the size atom 2.
    if (argc < 2 || atom_gettype(argv + 1) != AT_SYMBOL || !p->legacyfont)
        return;
    symbol *name = atom_getsym(argv + 1);
    short number = 0;
    // "Sans Serif" stands for the patcher's own font here and skips the substitution table.
    if (name == sans_serif) {
        name = p->fontname ? p->fontname : _common_symbols->s_empty;
        number = fontinfo_getnumber(name);
        if (number == -1)
            number = -100;
    } else {
        char substituted = 0;
        symbol *mapped = fontmap_getmapping(name, &substituted);
        // A substituted name is stored with -200 and its number is not looked up; -100 marks a
        // name for which fontinfo_getnumber gave -1.
        if (substituted) {
            name = mapped;
            number = -200;
        } else {
            number = fontinfo_getnumber(name);
            if (number == -1)
                number = -100;
        }
    }
    p->legacyfont->name = name;
    p->legacyfont->number = number;
    // The size is optional and loses its fraction: 12.7 is stored as 12. Without a number the old
    // size code stays.
    if (argc > 2 && (atom_gettype(argv + 2) == AT_LONG || atom_gettype(argv + 2) == AT_FLOAT))
        p->legacyfont->sizecode = static_cast<int16_t>(atom_getfloat(argv + 2));
}

// "window getsize" without a view: the default rectangle out of the asking thispatcher, as the old
// "window size left top right bottom".
void reply_size(_jpatcher *p)
{
    static symbol *const window = gensym("window"), *const size = gensym("size");
    // Loaded once, so the test and the call use the same function even if another is set in
    // between.
    const vorl::patcher::WindowOutlet reply = g_window_outlet.load(std::memory_order_acquire);
    outlet *out = reply ? reply() : nullptr;
    if (!out)
        return;
    const t_rect &r = p->defrect;
    const long x = static_cast<long>(std::trunc(r.x)), y = static_cast<long>(std::trunc(r.y));
    atom words[5];
    atom_setsym(words, size);
    atom_setlong(words + 1, x);
    atom_setlong(words + 2, y);
    // Right and bottom are sums of parts already truncated: x 10.6 with width 100.6 gives 10 and
    // 110, not 111.
    atom_setlong(words + 3, x + static_cast<long>(std::trunc(r.width)));
    atom_setlong(words + 4, y + static_cast<long>(std::trunc(r.height)));
    outlet_anything(out, window, 5, words);
}

// The message, sent again to the patcher once it is first shown with a view.
void wait_for_view(_jpatcher *p, symbol *selector, long argc, atom *argv)
{
    long count = 0;
    atom *copy = nullptr;
    // If the atoms can't be cloned the message is dropped; without arguments it waits with a null
    // list.
    if (argc > 0 && cloneatoms(argc, argv, &count, &copy) != 0)
        return;
    _invocation *call = invocation_new(&p->p_ob, selector, count, copy);
    sysmem_freeptr(copy);
    jpatcher_addpendingview(p, &call->ob);
}

bool holds_word(long argc, atom *argv, symbol *word)
{
    for (long i = 0; i < argc; ++i)
        if (atom_gettype(argv + i) == AT_SYMBOL && atom_getsym(argv + i) == word)
            return true;
    return false;
}

}  // namespace

namespace vorl::patcher {

// Hands back the earlier function, so a caller can put it back when its own message is done.
WindowOutlet set_window_outlet(WindowOutlet outlet) { return g_window_outlet.exchange(outlet, std::memory_order_acq_rel); }

}  // namespace vorl::patcher

void jpatcher_window(_jpatcher *p, symbol *s, long argc, atom *argv)
{
    static symbol *const linecount = gensym("linecount"), *const setfont = gensym("setfont"),
                         *const getsize = gensym("getsize"), *const nogrow = gensym("nogrow");
    if (argc < 1 || !argv || atom_gettype(argv) != AT_SYMBOL)
        return;
    symbol *word = atom_getsym(argv);
    // "linecount" and "setfont" change the patcher's own fields, so they are handled before the
    // search for a view and behave the same with or without one.
    if (word == linecount) {
        if (argc > 1 && atom_gettype(argv + 1) == AT_LONG)
            p->linecount = atom_getlong(argv + 1);
        return;
    }
    if (word == setfont) {
        set_font(p, argc, argv);
        return;
    }
    // The first view gets the whole message, first word included; "getsize" is then its to answer.
    if (object *view = first_view(p)) {
        object_method_typed(view, s, argc, argv, nullptr);
        return;
    }
    // Answered at once instead of waiting, because the reply leaves through the outlet of the
    // thispatcher whose message is running now.
    if (word == getsize) {
        reply_size(p);
        return;
    }
    wait_for_view(p, s, argc, argv);
    // Reached only without a view. The word may stand anywhere in the message, and the bars go off
    // now, before the waiting message is sent.
    if (p->legacyformat && holds_word(argc, argv, nogrow))
        p->statusbarvisible = p->toolbarvisible = 0;
}

void jpatcher_selectbox(_jpatcher *p, symbol *s, long argc, atom *argv)
{
    static symbol *const begineditbox = gensym("begineditbox"),
                         *const seteditboxhighlightedregion = gensym("seteditboxhighlightedregion");
    t_jbox *box = argc > 0 && argv ? jpatcher_boxfromatom(p, argv) : nullptr;
    if (!box)
        return;
    object *view = first_view(p);
    if (!view) {
        // The box waits under a moniker, not as a pointer, and jpatcher_boxfromatom turns it back
        // into a box when the message returns here. With that one argument, the second pass
        // selects from 0 to -1.
        atom moniker;
        _dictionary *named = jpatcher_monikerforobject(p, &box->b_ob);
        if (!named)
            return;
        atom_setobj(&moniker, named);
        wait_for_view(p, s, 1, &moniker);
        object_free(named);
        return;
    }
    object_method(view, begineditbox, box);
    // A range needs both ends: "selectbox box 2 5" passes 2 and 5, while a start without an end is
    // ignored and gives 0 and -1.
    const long start = argc >= 3 ? static_cast<long>(atom_getlong(argv + 1)) : 0;
    const long end = argc >= 3 ? static_cast<long>(atom_getlong(argv + 2)) : -1;
    object_method(view, seteditboxhighlightedregion, reinterpret_cast<void *>(start), reinterpret_cast<void *>(end));
}

void jpatcher_select(_jpatcher *p)
{
    // The deferred call passes a symbol and atoms that jpatcher_doselect doesn't take, so the
    // lambda drops them; the plus sign makes it a plain function pointer for as_method.
    defer_low(p, vorl::as_method(+[](_jpatcher *x, symbol *, long, atom *) { jpatcher_doselect(x); }), nullptr, 0,
              nullptr);
}

// The active window's view, when that view shows this patcher, selects.
void jpatcher_doselect(_jpatcher *p)
{
    static symbol *const activewindow = gensym("activewindow"), *const getassoc = gensym("getassoc"),
                         *const patcher = gensym("patcher"), *const select = gensym("select");
    object *vorl = static_cast<object *>(gensym("vorl")->thing);
    object *window = vorl ? object_attr_getobj(vorl, activewindow) : nullptr;
    object *view = window && zgetfn(window, getassoc) ? static_cast<object *>(object_method(window, getassoc)) : nullptr;
    // The active window is looked up when the deferred call runs and may by then show another
    // patcher, hence the comparison.
    if (view && object_attr_getobj(view, patcher) == &p->p_ob)
        object_method(view, select);
}
