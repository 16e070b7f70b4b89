// vorl_object_quit.cpp: the global object's quit messages. Quitting goes through the desktop's quit
// procedure, which asks the windows first; "quit" lets the current event end before it starts. A quit
// asked for while the application starts waits for the start-up's second phase, which serves it at the
// first turn of the main loop instead of starting the rest.
#include "app/core/vorl_object.h"
#include "app/core/vorl_object_messages.h"
#include "app/core/starting_quit.h"

#include "desktop/quit.h"
#include "kernel/base/method_cast.h"
#include "vorl/core.h"
#include "vorl/qelem.h"
#include "vorl/sysprocess.h"

namespace {

void vorl_doquit(t_vorl *, symbol *, long, atom *) { wind_quit(); }
void vorl_quit(t_vorl *x, symbol *, long, atom *)
{
    if (!vorl::app::keep_quit_for_startup())
        defer_low(x, vorl::as_method(vorl_doquit), nullptr, 0, nullptr);
}
void vorl_quitnow(t_vorl *x, symbol *, long, atom *) { vorl_doquit(x, nullptr, 0, nullptr); }
// The watcher's thread asks; the main thread quits.
void vorl_quitlow(void *x) { vorl_quit(static_cast<t_vorl *>(x), nullptr, 0, nullptr); }
void vorl_clean(t_vorl *) { wind_allclean(); }

void *free_watcher(void *watcher)
{
    object_free(watcher);
    return nullptr;
}

// The application quits when that process ends; the watcher ends with the application.
void vorl_quitonprocessclose(t_vorl *x, long pid)
{
    if (sysprocesswatcher *watcher = sysprocesswatcher_new(pid, vorl_quitlow, x))
        quittask_install(free_watcher, watcher);
}

}  // namespace

void vorl_add_quit_messages(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(vorl_quit), "quit", AT_VARARGS, 0);
    vorl_method_listed(c, "quit");
    class_addmethod(c, as_method(vorl_quitnow), "quitnow", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_clean), "clean", 0);
    vorl_method_listed(c, "clean");
    class_addmethod(c, as_method(vorl_quitonprocessclose), "quitonprocessclose", AT_LONG, 0);
}
