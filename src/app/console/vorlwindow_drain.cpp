// vorlwindow_drain.cpp: the console's two sides of its post queue. Posting threads make rows and queue
// them; the main thread takes them in slices, attaches to their sources, merges partial lines and tells
// the viewers. The overflow of a burst is claimed by one post, which has its notice shown once.
#include <cstdint>

#include "app/console/object_reveal.h"
#include "app/console/postsource.h"
#include "app/console/vorlwindow.h"
#include "app/console/vorlwindow_internal.h"
#include "kernel/base/method_cast.h"
#include "kernel/inout/msg_stack.h"
#include "objects/print/print.h"
#include "prefs/translation/translation.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysqelem.h"

namespace {

using namespace vorl::console;

constexpr long kKindOnBehalf = 4;  // posted for another source, which "info" names

enum : uint8_t { kComplete = 0x1, kPartial = 0x2, kShowNow = 0x4, kNewRowForOther = 0x8 };

// While the debugger traces, the main queue is held, so the drain runs from the system queue.
void schedule(t_vorlwindow *x)
{
    if (g_vorl_trace.load(std::memory_order_relaxed)) {
        sysqelem_set(x->system_qelem);
        return;
    }
    qelem_set(x->rows_qelem);
    qelem_set(x->view_qelem);
}

// The row's name: what the source calls itself, a patcher being a "patcher".
symbol *row_name(object *source)
{
    symbol *name = vorl::objects::post_source_name(source);
    static symbol *const jpatcher = gensym("jpatcher");
    static symbol *const patcher = gensym("patcher");
    return name == jpatcher ? patcher : name;
}

void notify_overflow(t_vorlwindow *x, symbol *, long, atom *)
{
    Postsource *source = x->overflow_source;
    x->overflow_source = nullptr;
    if (object *o = postsource_settle(source))
        object_error_obtrusive(o, str_tr("Too many lines (more than %ld) were posted to the Vorl Console at once; "
                                         "output truncated."),
                               static_cast<long>(x->queue->capacity()));
    postsource_release(source);
    x->overflow_pending.store(false, std::memory_order_release);
}

// Sources are the same when both are valid and equal, or both are missing.
bool same_source(const Postrow &a, const Postrow &b)
{
    return postsource_object(a.source) == postsource_object(b.source);
}

void append(t_vorlwindow *x, PostrowPtr row)
{
    if (Postsource *s = row->source; postsource_object(s) && s->classname)
        ++s->rows;
    x->rows->push_back(std::move(row));
}

// The row that partial posts extend: owned while unshown, the last of the rows once shown.
Postrow *pending_row(t_vorlwindow *x)
{
    if (x->pending_shown)
        return x->rows->back().get();
    return x->pending->get();
}

void forget_pending(t_vorlwindow *x)
{
    x->pending->reset();
    x->pending_shown = false;
}

// The pending row with the other row's text after its own, where it stands.
void grow_pending(t_vorlwindow *x, const Postrow &other)
{
    PostrowPtr &pending = x->pending_shown ? x->rows->back() : *x->pending;
    pending = postrow_appendtext(std::move(pending), other);
}

// A row whose source was freed before the console could attach keeps its name and text only.
void settle(Postrow &row)
{
    if (row.source && !postsource_settle(row.source)) {
        postsource_release(row.source);
        row.source = nullptr;
    }
}

// The merging rules for one row; true when the rows changed.
bool merge(t_vorlwindow *x, PostrowPtr row)
{
    const Postrow *pending = pending_row(x);
    const uint8_t flags = row->flags;
    if (flags & kComplete) {
        if (pending && same_source(*pending, *row)) {
            grow_pending(x, *row);
            if (!x->pending_shown)
                append(x, std::move(*x->pending));
        } else {
            append(x, std::move(row));
        }
        forget_pending(x);
        return true;
    }
    if ((flags & kNewRowForOther) && pending && !same_source(*pending, *row)) {
        forget_pending(x);
        append(x, std::move(row));
        return true;
    }
    bool changed = false;
    if (flags & kPartial) {
        if (pending) {
            grow_pending(x, *row);
            changed = true;
        } else {
            *x->pending = std::move(row);
        }
    }
    if ((flags & kShowNow) && *x->pending) {
        append(x, std::move(*x->pending));
        x->pending_shown = true;
        changed = true;
    }
    return changed;
}

}  // namespace

void vorlwindow_drain(t_vorlwindow *x)
{
    postsource_collect();
    std::vector<PostrowPtr> rows = x->queue->dequeue(vorl::console::dequeue_size());
    if (rows.empty())
        return;
    if (vorlwindow_addrows(x, rows))
        object_notify(x, gensym("add"), nullptr);
    if (x->queue->ready() > 0)
        schedule(x);
}

namespace vorl::console {

// Main thread only, like the drain that reads it.
static int s_dequeue_size = kDequeueSize;

int dequeue_size() { return s_dequeue_size; }
void set_dequeue_size(int size) { s_dequeue_size = size; }

void vorlwindow_sysqfn(void *x, sysqelem *) { vorlwindow_drain(static_cast<t_vorlwindow *>(x)); }

void vorlwindow_pvqfn(t_vorlwindow *x)
{
    const auto count = static_cast<int64_t>(x->rows->size());
    if (count == x->rows_noticed)
        return;
    const int64_t errors = x->errors.load(std::memory_order_relaxed);
    const int64_t warnings = x->warnings.load(std::memory_order_relaxed);
    intptr_t data = 1;
    if (errors != x->errors_noticed)
        data = -1;
    else if (warnings != x->warnings_noticed)
        data = -2;
    x->rows_noticed = count;
    x->errors_noticed = errors;
    x->warnings_noticed = warnings;
    object_notify(x, gensym("vorlwindow_updated"), reinterpret_cast<void *>(data));
}

}  // namespace vorl::console

void vorlwindow_poststring(t_vorlwindow *x, object *source, long kind, long flags, const char *text)
{
    int64_t badge = 0;
    if (kind == kKindOnBehalf) {
        static symbol *const info = gensym("info");
        object *real = source;
        long number = 0;
        if (source && !object_isnogood(source) && object_getmethod(source, info))
            object_method(source, info, &real, &number);
        source = real;
        badge = number;
        kind = POST_KIND_POST;
    }
    if (kind == POST_KIND_ERROR || kind == POST_KIND_BUG)
        x->errors.fetch_add(1, std::memory_order_relaxed);
    else if (kind == POST_KIND_WARNING)
        x->warnings.fetch_add(1, std::memory_order_relaxed);
    Postsource *s = postsource_of(source);
    PostrowPtr row = postrow_new(s, row_name(source), kind, flags, text ? text : "", badge,
                                 std::atomic_ref(x->loop).load(std::memory_order_relaxed));
    if (x->queue->enqueue({&row, 1})) {
        x->dropped.fetch_add(1, std::memory_order_relaxed);
        if (!x->overflow_pending.exchange(true, std::memory_order_acq_rel)) {
            postsource_retain(s);
            x->overflow_source = s;
            defer_low(x, vorl::as_method(notify_overflow), nullptr, 0, nullptr);
        }
    }
    schedule(x);
}

bool vorlwindow_addrows(t_vorlwindow *x, std::span<PostrowPtr> rows)
{
    bool changed = false;
    for (PostrowPtr &row : rows) {
        settle(*row);
        if (row->flags & (kComplete | kPartial | kShowNow))
            changed = merge(x, std::move(row)) || changed;
    }
    return changed;
}
