// thispatcher.cpp: the "thispatcher" object. Every message it does not handle itself goes to its
// patcher's message table; the work on patchers and windows belongs to the main thread, so a message
// received elsewhere (from a clock, say) is queued there, and the messages that rebuild or close
// windows are always queued.
#include "objects/patchercontrol/patchercontrol.h"

#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_editor.h"
#include "patcher/jpatcher_messages.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/systhread.h"

namespace {

using vorl::as_method;

struct t_thispatcher {
    object ob;
    object *patcher;
    short savewindow;
    outlet *left;   // replies of window-information messages
    outlet *right;  // the patcher's path
};

vorlclass *g_class = nullptr;

// The thispatcher whose message this thread is handling.
thread_local t_thispatcher *t_current = nullptr;

symbol *s_pound_q() { static symbol *const s = gensym("#Q"); return s; }

void *thispatcher_new(symbol *, long, atom *)
{
    auto *x = static_cast<t_thispatcher *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->patcher = static_cast<object *>(_common_symbols->s_pound_P->thing);
    x->savewindow = 0;
    x->right = outlet_new(x, nullptr);
    x->left = outlet_new(x, nullptr);
    s_pound_q()->thing = &x->ob;
    return x;
}

// "end" (and freeing): "#Q" no longer names this object.
void thispatcher_end(t_thispatcher *x)
{
    if (s_pound_q()->thing == &x->ob)
        s_pound_q()->thing = nullptr;
}

void thispatcher_savewindow(t_thispatcher *x, long n) { x->savewindow = n != 0 ? 1 : 0; }

// Runs on the main thread: the message goes to the patcher with this object current meanwhile.
void forward_now(t_thispatcher *x, symbol *s, long ac, atom *av)
{
    if (!x->patcher)
        return;
    static symbol *const bgcolor = gensym("bgcolor");
    static symbol *const locked_bgcolor = gensym("locked_bgcolor");
    t_thispatcher *previous = t_current;
    t_current = x;
    object_method_typed(x->patcher, s == bgcolor ? locked_bgcolor : s, ac, av, nullptr);
    t_current = previous;
}

bool always_queued(t_thispatcher *x, symbol *s)
{
    static symbol *const window = gensym("window");
    static symbol *const replace = gensym("replace");
    static symbol *const patcher = gensym("patcher");
    static symbol *const wclose = gensym("wclose");
    if (s == window)
        return s_pound_q()->thing != &x->ob;
    return s == replace || s == patcher || s == wclose;
}

void thispatcher_anything(t_thispatcher *x, symbol *s, long ac, atom *av)
{
    if (always_queued(x, s))
        defer_low(x, as_method(forward_now), s, static_cast<short>(ac), av);
    else
        defer_medium(x, as_method(forward_now), s, static_cast<short>(ac), av);
}

// The patcher whose tabs the tab messages address.
object *tab_owner(object *p)
{
    static symbol *const showontab = gensym("showontab");
    if (object_attr_getlong(p, showontab) == 2)
        if (object *top = jpatcher_get_toppatcher(p))
            return top;
    object *parent = jpatcher_get_parentpatcher(p);
    return parent ? parent : p;
}

void activate_tab_now(t_thispatcher *x, symbol *, long ac, atom *av)
{
    if (!x->patcher || ac < 1 || !av)
        return;
    static symbol *const byindex = gensym("gettabpatcherbyindex");
    static symbol *const byname = gensym("gettabpatcherbyname");
    static symbol *const showtab = gensym("showtab");
    object *owner = tab_owner(x->patcher);
    object *tab = nullptr;
    if (atom_gettype(av) == AT_LONG && zgetfn(owner, byindex))
        tab = static_cast<object *>(object_method(owner, byindex, reinterpret_cast<void *>(atom_getlong(av))));
    else if (atom_gettype(av) == AT_SYMBOL && zgetfn(owner, byname))
        tab = static_cast<object *>(object_method(owner, byname, atom_getsym(av)));
    if (!tab)
        return;
    if (object *view = jpatcher_get_firstview(tab))
        object_method(view, showtab);
}

void thispatcher_setactivetab(t_thispatcher *x, symbol *s, long ac, atom *av)
{
    defer_medium(x, as_method(activate_tab_now), s, static_cast<short>(ac), av);
}

object *thispatcher_attr_target(t_thispatcher *x) { return x->patcher; }

// The older text form: the object, its window state when asked to keep it, and the end of its
// messages.
void thispatcher_save(t_thispatcher *x, binbuf *b)
{
    static symbol *const pound_n = gensym("#N");
    static symbol *const thispatcher = gensym("thispatcher");
    static symbol *const savewindow = gensym("savewindow");
    static symbol *const end = gensym("end");
    binbuf_vinsert(b, "ss", pound_n, thispatcher);
    if (x->savewindow) {
        if (x->patcher && zgetfn(x->patcher, savewindow))
            object_method(x->patcher, savewindow, b, s_pound_q());
        binbuf_vinsert(b, "ssl", s_pound_q(), savewindow, 1L);
    }
    binbuf_vinsert(b, "ss", s_pound_q(), end);
}

void thispatcher_assist(t_thispatcher *, void *, long m, long a, char *s)
{
    if (!s)
        return;
    const char *text = m == 1 ? " Messages (write,dispose,etc.) to Send to Patcher"
                       : a == 0 ? " Output From window info Messages"
                                : " Pathname If patcher Is a File";
    strncpy_zero(s, text, 512);
}

}  // namespace

outlet *thispatcher_getoutlet1() { return t_current ? t_current->left : nullptr; }
outlet *thispatcher_getoutlet2() { return t_current ? t_current->right : nullptr; }

void thispatcher_initclass()
{
    if (g_class)
        return;
    vorlclass *c = class_new("thispatcher", as_method(thispatcher_new), as_method(thispatcher_end),
                             sizeof(t_thispatcher), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(thispatcher_end), "end", 0);
    class_addmethod(c, as_method(thispatcher_savewindow), "savewindow", AT_LONG, 0);
    class_addmethod(c, as_method(thispatcher_save), "save", AT_DIRECT, 0);
    class_addmethod(c, as_method(thispatcher_assist), "assist", AT_DIRECT, 0);
    class_addmethod(c, as_method(thispatcher_setactivetab), "setactivetab", AT_VARARGS, 0);
    class_addmethod(c, as_method(thispatcher_attr_target), "attr_target", AT_DIRECT, 0);
    class_addmethod(c, as_method(thispatcher_anything), "anything", AT_VARARGS, 0);
    class_register(_common_symbols->s_box, c);
    // A patcher's "path" answers through the right outlet of the thispatcher that asked.
    vorl::patcher::set_path_outlet(thispatcher_getoutlet2);
    // "window getsize" to a patcher without a view answers through the left one.
    vorl::patcher::set_window_outlet(thispatcher_getoutlet1);
    g_class = c;
}
