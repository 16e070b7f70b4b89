// quit.cpp: quitting: the windows are asked to close (each dirty one asking whether to save); then the
// application object ends the main loop. The window class ("jwind") and the application object
// ("vorlapplication") live above this layer and are reached by name; so is the workspace store, which
// the global object "vorl" holds under "workspace" and which follows the quit to keep its data.
#include "desktop/quit.h"

#include "kernel/base/method_cast.h"
#include "kernel/inout/msg_stack.h"
#include "vorl/alert.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

bool s_quit_in_progress = false;

object *bound(const char *name) { return static_cast<object *>(gensym(name)->thing); }

// The method of the window class that acts on every window; null when either is missing.
method window_class_method(const char *name)
{
    vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym("jwind"));
    return c ? class_method(c, gensym(name)) : nullptr;
}

class Workspace {
public:
    Workspace()
    {
        if (object *global = bound("vorl"))
            object_obex_lookup(global, gensym("workspace"), &store_);
    }
    void tell(const char *message) const
    {
        if (store_)
            object_method(store_, gensym(message));
    }

private:
    object *store_ = nullptr;
};

void set_quitting(long value)
{
    if (object *global = bound("vorl"))
        object_attr_setlong(global, gensym("quitting"), value);
}

// Asks every window to close: whether one refused. Without windows there is nothing to refuse.
bool a_window_refuses()
{
    method closeall = window_class_method("closeall");
    return closeall && vorl::as_fn<long (*)()>(closeall)() != 0;
}

}  // namespace

void wind_quit()
{
    const Workspace workspace;
    if (s_quit_in_progress)
        return;
    s_quit_in_progress = true;
    if (msg_debug_intraceloop()) {
        advise_explain("Quitting is not possible now", "Before you can quit, you need to finish debugging", "OK",
                       nullptr, nullptr);
    } else {
        set_quitting(1);
        workspace.tell("notifymightquit");
        if (a_window_refuses()) {
            set_quitting(0);
        } else {
            g_vorl_quit.store(1, std::memory_order_relaxed);
            workspace.tell("notifywillquit");
            if (object *application = bound("vorlapplication"))
                object_method(application, gensym("quit"), reinterpret_cast<void *>(1));
        }
    }
    if (!g_vorl_quit.load(std::memory_order_relaxed))
        workspace.tell("notifyquitcancelled");
    s_quit_in_progress = false;
}

// A patcher's "dirty" follows its edit history and takes no value from outside: its "clean" marks the
// history saved.
void wind_clean(object *window)
{
    if (object *patcher = window ? object_attr_getobj(window, gensym("patcher")) : nullptr)
        object_method(patcher, gensym("clean"));
}

void *wind_allclean()
{
    method iterate = window_class_method("iterate");
    if (iterate)
        vorl::as_fn<long (*)(long (*)(object *, void *, object *), void *)>(iterate)(
            [](object *, void *, object *window) -> long {
                wind_clean(window);
                return 0;
            },
            nullptr);
    return nullptr;
}
