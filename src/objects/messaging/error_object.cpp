// error_object.cpp: the error listeners and the "error" box, which listens and outputs each error line
// as the message "error" with the speaker's name and a colon, then the line's text as atoms.
#include "objects/messaging/messaging.h"

#include "kernel/base/method_cast.h"
#include "objects/messaging/listeners.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/strutil.h"
#include "vorl/symbol.h"

namespace {

// Turns a box's on/off number into membership of one process-wide listener list, shared with the
// exported subscribe calls. A line given to error_dispatch goes through that list to the "error"
// method of its listeners, which for a box is error_error and so its outlet.
vorl::objects::Listeners &error_listeners()
{
    // Never deleted, so an object freed during process exit can still unsubscribe.
    static vorl::objects::Listeners *const made = new vorl::objects::Listeners("error");
    return *made;
}

struct t_error {
    object ob;
    outlet *out;
    bool listening;
};

vorlclass *g_class = nullptr;

void error_listen(t_error *x, int64_t on)
{
    // Acts only on a change: 5 after 1 does not subscribe again.
    if (on && !x->listening)
        error_subscribe(&x->ob);
    else if (!on && x->listening)
        error_unsubscribe(&x->ob);
    x->listening = on != 0;
}

// The cast truncates toward zero, so 0.9 becomes 0 and stops listening.
void error_float(t_error *x, double f) { error_listen(x, static_cast<int64_t>(f)); }

void error_error(t_error *x, symbol *s, long argc, atom *argv)
{
    outlet_anything(x->out, s, static_cast<short>(argc), argv);
}

void error_assist(t_error *, void *, long io, long, char *text)
{
    strncpy_zero(text, io == 1 ? " 1 Turns Error Listening On, 0 Turns It Off" : " Error Message Output", 512);
}

void *error_new(int64_t listen)
{
    auto *x = static_cast<t_error *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->out = outlet_new(x, nullptr);
    // The outlet must exist first: once subscribed, a line posted on another thread can reach
    // error_error at once.
    error_listen(x, listen);
    return x;
}

// Leaves the list before the memory goes, since the list keeps plain pointers and would otherwise
// call a freed box.
void error_free(t_error *x) { error_listen(x, 0); }

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("error", as_method(error_new), as_method(error_free), sizeof(t_error), nullptr,
                             AT_LONG_OPT, 0);
    class_addmethod(c, as_method(error_listen), "int", AT_LONG, 0);
    class_addmethod(c, as_method(error_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(error_error), "error", AT_VARARGS, 0);
    class_addmethod(c, as_method(error_assist), "assist", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void error_subscribe(object *x) { error_listeners().subscribe(x); }

void error_unsubscribe(object *x) { error_listeners().unsubscribe(x); }

void error_dispatch(object *x, const char *name, const char *text) { error_listeners().dispatch(x, name, text); }

void error_initclass()
{
    static vorlclass *const made = make_class();
    g_class = made;
}
