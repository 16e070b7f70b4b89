// eventcontext.cpp: event contexts. Records come from a fixed pool of 256, taken and given back by
// compare-and-swap on their in-use word so that any thread can open one without a lock; when the pool
// is exhausted a record is allocated. Each thread's stack is linked through the records' previous
// pointers from its current context.
#include "kernel/sched/eventcontext.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "logging/vorllog.h"
#include "vorl/sysmem.h"

eventcontext g_eventcontextpool[EVENTCONTEXT_POOLSIZE];

namespace {

thread_local eventcontext *t_current = nullptr;
std::atomic<uint32_t> s_serial{0};

bool in_pool(const eventcontext *context)
{
    return context >= g_eventcontextpool && context < g_eventcontextpool + EVENTCONTEXT_POOLSIZE;
}

eventcontext *take_record()
{
    for (eventcontext &record : g_eventcontextpool) {
        // A plain read first: a locked exchange on every taken slot would make a full pool slow.
        std::atomic_ref inuse(record.inuse);
        int32_t expected = 0;
        if (inuse.load(std::memory_order_relaxed) == 0 &&
            inuse.compare_exchange_strong(expected, 1, std::memory_order_acquire))
            return &record;
    }
    return static_cast<eventcontext *>(sysmem_newptrclear(sizeof(eventcontext)));
}

// Every caller expects a record back and will close it; a context that was never opened would make
// that closing unwind the caller's own context instead. Without memory for a few words nothing can
// go on soundly, so the process stops with the reason.
[[noreturn]] void stop_without_record()
{
    constexpr const char *text = "eventcontext_begin: no memory for an event context";
    vorllogger_log(nullptr, VORLLOG_CRITICAL, "%s", text);
    std::fprintf(stderr, "%s\n", text);
    std::abort();
}

}  // namespace

void eventcontext_startup() { std::memset(g_eventcontextpool, 0, sizeof g_eventcontextpool); }

eventcontext *eventcontext_begin(int64_t kind, int64_t variant, int64_t value, void *data)
{
    eventcontext *context = take_record();
    if (!context)
        stop_without_record();
    context->kind = kind;
    context->variant = variant;
    context->value = value;
    context->object = data;
    context->id = s_serial.fetch_add(1, std::memory_order_relaxed) + 1;
    context->previous = t_current;
    t_current = context;
    return context;
}

void eventcontext_end_imp(eventcontext *context)
{
    if (!context) {
        t_current = nullptr;
        return;
    }
    t_current = context->previous;
    if (in_pool(context)) {
        int32_t expected = 1;
        std::atomic_ref(context->inuse).compare_exchange_strong(expected, 0, std::memory_order_release);
    } else {
        sysmem_freeptr(context);
    }
}

void eventcontext_end(void) { eventcontext_end_imp(t_current); }
void eventcontext_end_checked(void) { eventcontext_end_imp(t_current); }

eventcontext *eventcontext_get(void) { return t_current; }

eventcontext *eventcontext_set(eventcontext *context)
{
    eventcontext *previous = t_current;
    t_current = context;
    return previous;
}

long eventcontext_insideclass(int64_t kind)
{
    for (const eventcontext *context = t_current; context; context = context->previous)
        if (context->kind == kind)
            return 1;
    return 0;
}
