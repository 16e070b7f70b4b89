// error_object.cpp: the error listeners and the "error" box. The console hands each error line to
// error_dispatch on the posting thread; every listener, in the order it started listening, gets the
// message "error" with the speaker's name and a colon, then the line's text as atoms.
#include "objects/messaging/messaging.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include "kernel/base/method_cast.h"
#include "vorl/atomformat.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/strutil.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// The listeners, made on first use. The lock is held while they are called, so that a listener that
// stops listening on another thread is not called after it has gone; an error posted by a listener
// while it is called comes back on the same thread, hence a recursive lock.
struct Listeners {
    std::recursive_mutex mutex;
    std::vector<object *> objects;
};

Listeners &listeners()
{
    static Listeners *const made = new Listeners;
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
    if (on && !x->listening)
        error_subscribe(&x->ob);
    else if (!on && x->listening)
        error_unsubscribe(&x->ob);
    x->listening = on != 0;
}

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
    error_listen(x, listen);
    return x;
}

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

void error_subscribe(object *x)
{
    Listeners &all = listeners();
    std::lock_guard lock(all.mutex);
    if (std::find(all.objects.begin(), all.objects.end(), x) == all.objects.end())
        all.objects.push_back(x);
}

void error_unsubscribe(object *x)
{
    Listeners &all = listeners();
    std::lock_guard lock(all.mutex);
    std::erase(all.objects, x);
}

void error_dispatch(object *x, const char *name, const char *text)
{
    Listeners &all = listeners();
    std::lock_guard lock(all.mutex);
    if (all.objects.empty())
        return;
    long count = 0;
    atom *parsed = nullptr;
    atom_setparse(&count, &parsed, text ? text : "");
    std::vector<atom> message;
    if (x) {
        char speaker[512];
        std::snprintf(speaker, sizeof speaker, "%s:", name ? name : "");
        atom a;
        atom_setsym(&a, gensym(speaker));
        message.push_back(a);
    }
    message.insert(message.end(), parsed, parsed + count);
    sysmem_freeptr(parsed);
    static symbol *const error_selector = gensym("error");
    // A listener may make others stop or start listening while it is called: the walk is over a copy,
    // and each listener is still asked for before it is called.
    const std::vector<object *> called = all.objects;
    for (object *listener : called)
        if (std::find(all.objects.begin(), all.objects.end(), listener) != all.objects.end())
            object_method_typed(listener, error_selector, static_cast<long>(message.size()), message.data(),
                                nullptr);
}

void error_initclass()
{
    static vorlclass *const made = make_class();
    g_class = made;
}
