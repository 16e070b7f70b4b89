// patcher_events.cpp: "active", "freebang" and "savebang". The patcher view sends "int" 1 or 0 to the
// "active" boxes of the patcher it shows; the patcher sends "freebang" and "savebang" to its boxes when
// it is freed and saved. "bang" and the editor's double-click bang by hand.
#include "objects/events/events.h"

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/outlet.h"
#include "vorl/strutil.h"
#include "vorl/symbol.h"

namespace {

struct t_event_bang {
    object ob;
    outlet *out;
};

vorlclass *g_active = nullptr;
vorlclass *g_freebang = nullptr;
vorlclass *g_savebang = nullptr;

void *active_new()
{
    auto *x = static_cast<t_event_bang *>(object_alloc(g_active));
    if (x)
        x->out = outlet_new(x, "int");
    return x;
}

void active_int(t_event_bang *x, int64_t n) { outlet_int(x->out, n != 0 ? 1 : 0); }

void active_assist(t_event_bang *, void *, long, long n, char *text)
{
    vorl::objects::assist_index0(n, " 1 When Window Active, O When Window Inactive", text);
}

void *event_bang_new(vorlclass *c)
{
    auto *x = static_cast<t_event_bang *>(object_alloc(c));
    if (x)
        x->out = outlet_new(x, "bang");
    return x;
}

void *freebang_new() { return event_bang_new(g_freebang); }
void *savebang_new() { return event_bang_new(g_savebang); }

void event_bang(t_event_bang *x) { outlet_bang(x->out); }

void freebang_assist(t_event_bang *, void *, long, long n, char *text)
{
    vorl::objects::assist_index0(n, " Sends bang When Patcher Is Freed", text);
}

void savebang_assist(t_event_bang *, void *, long, long n, char *text)
{
    vorl::objects::assist_index0(n, " Sends bang When Patcher Is Saved", text);
}

vorlclass *make_active_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("active", as_method(active_new), nullptr, sizeof(t_event_bang), nullptr, 0);
    class_addmethod(c, as_method(active_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(active_assist), "assist", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    return c;
}

// "freebang" and "savebang": the event of the class's name and its hand-made forms bang alike.
vorlclass *make_event_bang_class(const char *name, method maker, method assist)
{
    using vorl::as_method;
    vorlclass *c = class_new(name, maker, nullptr, sizeof(t_event_bang), nullptr, 0);
    class_addmethod(c, as_method(event_bang), "bang", 0);
    class_addmethod(c, as_method(event_bang), name, AT_DIRECT, 0);
    vorl::objects::add_retrigger(c, as_method(event_bang));
    class_addmethod(c, assist, "assist", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

namespace vorl::objects {

void assist_index0(long n, const char *text, char *out)
{
    if (n == 0)
        strncpy_zero(out, text, assist_size);
}

}  // namespace vorl::objects

void active_initclass()
{
    static vorlclass *const made = make_active_class();
    g_active = made;
}

void freebang_initclass()
{
    static vorlclass *const made =
        make_event_bang_class("freebang", vorl::as_method(freebang_new), vorl::as_method(freebang_assist));
    g_freebang = made;
}

void savebang_initclass()
{
    static vorlclass *const made =
        make_event_bang_class("savebang", vorl::as_method(savebang_new), vorl::as_method(savebang_assist));
    g_savebang = made;
}
