// vorlapplication.cpp: the object "vorlapplication", its handlers' periods (the global object's
// "eventinterval" for the queue and the poll, 1000 / "refreshrate" for the system queue, re-read when
// "vorl" says either attribute changed) and its nested loops.
#include "app/core/vorlapplication.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <iterator>

#include <juce_events/juce_events.h>

#include "app/core/main_thread_handlers.h"
#include "kernel/base/method_cast.h"
#include "logging/vorllog.h"
#include "remote/web/web_hooks.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

vorlclass *s_class = nullptr;
symbol *s_vorl = nullptr;
symbol *s_eventinterval = nullptr;
symbol *s_refreshrate = nullptr;
// Written on the main thread only; the hooks read it from any thread.
std::atomic<t_vorlapplication *> s_the_app{nullptr};

object *global_object() { return s_vorl ? static_cast<object *>(s_vorl->thing) : nullptr; }

void update_event_interval(t_vorlapplication *x)
{
    const double period = static_cast<double>(object_attr_getlong(global_object(), s_eventinterval));
    x->queue->setPeriod(period);
    x->poll->setPeriod(period);
}

// Below one frame a second (or at a rate that is no number) the system queue still runs thirty times a
// second.
void update_refresh_rate(t_vorlapplication *x)
{
    const double rate = object_attr_getfloat(global_object(), s_refreshrate);
    x->sysqueue->setPeriod(rate >= 1 ? 1000.0 / rate : 1000.0 / 30.0);
}

t_vorlapplication *vorlapplication_new()
{
    auto *x = static_cast<t_vorlapplication *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    x->depth = 0;
    x->queue = new vorl::app::QueueHandler;
    x->sysqueue = new vorl::app::SysqueueHandler;
    x->poll = new vorl::app::SchedPollHandler;
    _common_symbols->s_vorlapplication->thing = &x->ob;
    if (object *vorl = global_object())
        object_attach_byptr(&x->ob, vorl);
    return x;
}

void vorlapplication_delete(t_vorlapplication *x)
{
    if (object *vorl = global_object())
        object_detach_byptr(&x->ob, vorl);
    if (_common_symbols->s_vorlapplication->thing == &x->ob)
        _common_symbols->s_vorlapplication->thing = nullptr;
    delete x->queue;
    delete x->sysqueue;
    delete x->poll;
}

long vorlapplication_notify(t_vorlapplication *x, symbol *, symbol *message, object *sender, void *data)
{
    if (message != _common_symbols->s_attr_modified || sender != global_object() || !data)
        return 0;
    auto *name = static_cast<symbol *>(object_method(data, _common_symbols->s_getname));
    if (name == s_eventinterval)
        update_event_interval(x);
    else if (name == s_refreshrate)
        update_refresh_rate(x);
    return 0;
}

// The toolkit's loop on Linux looks for its quit message only after a turn that it saw dispatch
// something, and a turn that ran a nested loop (the save question of a window that the quit closed)
// can end looking as if it dispatched nothing: the loop then sleeps with the quit message handled and,
// no window being left, nothing to wake it. A descriptor of its own, made readable once the quit is
// asked for, gives the loop that one more turn, which ends it.
void wake_the_loop_for_its_end()
{
    static const int fd = [] {
        const int made = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (made >= 0)
            juce::LinuxEventLoop::registerFdCallback(made, [](int ready) {
                uint64_t count = 0;
                [[maybe_unused]] const ssize_t got = read(ready, &count, sizeof count);
            });
        return made;
    }();
    const uint64_t one = 1;
    if (fd >= 0)
        [[maybe_unused]] const ssize_t put = write(fd, &one, sizeof one);
}

void vorlapplication_finishquit()
{
    vorllogger_log(nullptr, VORLLOG_TRACE, "vorlapplication_finishquit");
    juce::JUCEApplicationBase::quit();
    wake_the_loop_for_its_end();
}

void vorlapplication_initclass()
{
    if (s_class)
        return;
    using vorl::as_method;
    vorlclass *c = class_new("vorlapplication", as_method(vorlapplication_new), as_method(vorlapplication_delete),
                             sizeof(t_vorlapplication), nullptr, 0);
    class_addmethod(c, as_method(vorlapplication_run), "run", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorlapplication_quit), "quit", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorlapplication_notify), "notify", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    s_class = c;
    s_vorl = gensym("vorl");
    s_eventinterval = gensym("eventinterval");
    s_refreshrate = gensym("refreshrate");
}

}  // namespace

void vorlapplication_init()
{
    vorlapplication_initclass();
    auto *x = static_cast<t_vorlapplication *>(object_new_imp(_common_symbols->s_nobox, gensym("vorlapplication"),
                                                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                              nullptr, nullptr));
    if (!x)
        return;
    s_the_app.store(x, std::memory_order_release);
    update_event_interval(x);
    update_refresh_rate(x);
    x->queue->triggerEvent();
    x->sysqueue->triggerEvent();
}

t_vorlapplication *vorlapplication_get() { return s_the_app.load(std::memory_order_acquire); }

void vorlapplication_free()
{
    if (t_vorlapplication *x = s_the_app.exchange(nullptr, std::memory_order_acq_rel))
        object_free(x);
}

void vorlapplication_triggerscheddequeue()
{
    if (t_vorlapplication *x = vorlapplication_get())
        x->queue->triggerEvent();
}

void vorlapplication_triggersysqelemdequeue()
{
    if (t_vorlapplication *x = vorlapplication_get())
        x->sysqueue->triggerEvent();
}

void vorlapplication_triggerschedpoll()
{
    if (t_vorlapplication *x = vorlapplication_get(); x && x->poll)
        x->poll->triggerEvent();
}

namespace {

// A nested loop may start inside a handler's run (a queue element that runs one); the handlers' runs
// it was started from count as over while it runs, or it could never serve the queues that started it.
class HandlersServedMeanwhile {
public:
    explicit HandlersServedMeanwhile(t_vorlapplication *x)
        : handlers_{x->queue, x->sysqueue, x->poll},
          suspended_{x->queue->suspendRun(), x->sysqueue->suspendRun(), x->poll->suspendRun()}
    {
    }
    ~HandlersServedMeanwhile()
    {
        for (size_t i = 0; i < std::size(handlers_); ++i)
            handlers_[i]->resumeRun(suspended_[i]);
    }
    HandlersServedMeanwhile(const HandlersServedMeanwhile &) = delete;
    HandlersServedMeanwhile &operator=(const HandlersServedMeanwhile &) = delete;

private:
    vorl::app::MainThreadEventHandler *handlers_[3];
    bool suspended_[3];
};

}  // namespace

long vorlapplication_run(t_vorlapplication *x)
{
    const HandlersServedMeanwhile served(x);
    const int64_t depth = ++x->depth;
    auto *messages = juce::MessageManager::getInstance();
    while (messages->runDispatchLoopUntil(10)) {
        juce::Timer::callPendingTimersSynchronously();
        if (x->depth != depth)
            break;
    }
    return 0;
}

long vorlapplication_quit(t_vorlapplication *x, long flag)
{
    vorllogger_log(nullptr, VORLLOG_TRACE, "vorlapplication_quit");
    if (static_cast<int16_t>(flag) && x->depth <= 0)
        vorl_cef_preparetoquit([](long) { vorlapplication_finishquit(); });  // the web engine first
    else if (x->depth > 0)
        --x->depth;
    return 0;
}
