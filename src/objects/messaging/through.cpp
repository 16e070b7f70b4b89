// through.cpp: the class "through", the named distribution point of "send" and "receive". A master
// is bound to its name; each scheduler with receivers has a sub-point of the same name, listed in the
// master. Sending walks a copy of that list whose points it holds, so a receiver freed (or a receive
// renamed) during the delivery neither waits for the list's lock it would need nor frees a point that
// is still being walked.
#include "objects/messaging/through.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "kernel/inout/outlet_list_long.h"
#include "kernel/sched/scheduler.h"
#include "objects/messaging/messaging.h"
#include "vorl/class.h"
#include "vorl/clock.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace {

// One message waiting on the points of other schedulers: a single copy of the atoms, in the same block
// as the record, shared by every point that deferred it. The last release frees the copy and then runs
// the completion.
struct PendingSend {
    std::atomic<int> refs;
    symbol *s;
    long argc;
    void (*done)(void *);
    void *arg;

    atom *atoms() { return reinterpret_cast<atom *>(this + 1); }

    static PendingSend *make(symbol *s, long argc, const atom *argv, void (*done)(void *), void *arg)
    {
        void *block = ::operator new(sizeof(PendingSend) + static_cast<size_t>(argc) * sizeof(atom));
        auto *p = new (block) PendingSend{{1}, s, argc, done, arg};
        std::copy(argv, argv + argc, p->atoms());
        return p;
    }
};
static_assert(sizeof(PendingSend) % alignof(atom) == 0);

void pending_retain(PendingSend *p) { p->refs.fetch_add(1, std::memory_order_relaxed); }

void pending_release(PendingSend *p)
{
    if (p->refs.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    void (*done)(void *) = p->done;
    void *arg = p->arg;
    p->~PendingSend();
    ::operator delete(p);
    if (done)
        done(arg);
}

// What a point keeps beyond its object header: the pending sends of its scheduler, and in a master
// the list of subs with its lock and the lock of the shared value.
struct PointState {
    std::mutex value_mutex;
    std::mutex pending_mutex;
    std::vector<PendingSend *> pending;
    std::vector<PendingSend *> draining;  // the clock's own, so that both lists keep their room
    std::shared_mutex subs_mutex;
    std::vector<t_through *> subs;
};

}  // namespace

struct t_through {
    object ob;
    void *obex;
    outlet *out;
    symbol *name;
    std::atomic<int32_t> refcount;
    long valuecount;
    atom *value;
    scheduler *sched;  // null for a master
    vorlclock *clock;
    PointState *state;
};

namespace {

vorlclass *g_class = nullptr;
_hashtab *g_instances = nullptr;

symbol *sym_S()
{
    static symbol *const s = gensym("#S");
    return s;
}

void point_tick(t_through *x);

t_through *point_new(symbol *name, scheduler *s)
{
    auto *x = static_cast<t_through *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->out = outlet_new(x, nullptr);
    x->name = name;
    x->sched = s;
    x->state = new PointState;
    object_obex_store(x, sym_S(), reinterpret_cast<object *>(s));
    x->clock = clock_new_withscheduler(x, vorl::as_method(point_tick), s ? s : scheduler_fromobject(nullptr));
    return x;
}

void point_free(t_through *x)
{
    if (x->clock)
        object_free(x->clock);
    if (x->valuecount && x->value)
        sysmem_freeptr(x->value);
    if (!x->sched && x->name->thing == x) {
        x->name->thing = nullptr;
        hashtab_chuckkey(g_instances, x->name);
    }
    if (x->state) {
        // Subs whose receivers never left can no longer be reached once their master is gone.
        std::vector<t_through *> subs;
        {
            std::unique_lock lock(x->state->subs_mutex);
            subs.swap(x->state->subs);
        }
        for (t_through *sub : subs)
            object_free(sub);
        for (PendingSend *p : x->state->pending)
            pending_release(p);
        delete x->state;
    }
}

// Takes a reference unless the count has already fallen to 0 (the point is on its way out).
bool retain_if_alive(t_through *x)
{
    int32_t n = x->refcount.load(std::memory_order_acquire);
    while (n > 0)
        if (x->refcount.compare_exchange_weak(n, n + 1, std::memory_order_acq_rel))
            return true;
    return false;
}

// Drops a reference to a sub; the last one takes it out of the master's list and frees it.
void sub_release(t_through *master, t_through *sub)
{
    if (sub->refcount.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    {
        std::unique_lock lock(master->state->subs_mutex);
        std::erase(master->state->subs, sub);
    }
    object_free(sub);
}

// The live sub of the scheduler, held once more; null when there is none.
t_through *find_sub(t_through *master, scheduler *s)
{
    std::shared_lock lock(master->state->subs_mutex);
    for (t_through *sub : master->state->subs)
        if (sub->sched == s && retain_if_alive(sub))
            return sub;
    return nullptr;
}

void go_out(t_through *x, symbol *s, long argc, atom *argv)
{
    if (!s)
        return;
    if (s == _common_symbols->s_bang)
        outlet_bang(x->out);
    else if (s == _common_symbols->s_int)
        outlet_int(x->out, argc > 0 ? atom_getlong(argv) : 0);
    else if (s == _common_symbols->s_float)
        outlet_float(x->out, argc > 0 ? atom_getfloat(argv) : 0.0);
    else if (s == _common_symbols->s_list)
        outlet_list_long(x->out, nullptr, argc, argv);
    else
        outlet_anything_long(x->out, s, argc, argv);
}

void point_tick(t_through *x)
{
    std::vector<PendingSend *> &taken = x->state->draining;
    {
        std::lock_guard lock(x->state->pending_mutex);
        taken.swap(x->state->pending);
    }
    for (PendingSend *p : taken)
        go_out(x, p->s, p->argc, p->atoms());
    for (PendingSend *p : taken)
        pending_release(p);
    taken.clear();
}

struct SendRecord {
    scheduler *sender;
    long flags;
    symbol *s;
    long argc;
    atom *argv;
    void (*done)(void *);
    void *arg;
    PendingSend *pending;
};

bool both_chained_to_global(scheduler *a, scheduler *b)
{
    scheduler *global = scheduler_fromobject(nullptr);
    return vorl::sched::effective(a) == global && vorl::sched::effective(b) == global;
}

void pass_to(t_through *x, SendRecord &r)
{
    scheduler *receiver = x->sched;
    if (!r.sender || !receiver || r.sender == receiver || both_chained_to_global(r.sender, receiver)) {
        go_out(x, r.s, r.argc, r.argv);
        return;
    }
    if (r.flags & THROUGH_FLAG_NODEFER)
        return;
    if (!r.pending)
        r.pending = PendingSend::make(r.s, r.argc, r.argv, r.done, r.arg);
    pending_retain(r.pending);
    {
        std::lock_guard lock(x->state->pending_mutex);
        x->state->pending.push_back(r.pending);
    }
    double sender_time = 0;
    double receiver_time = 0;
    scheduler_gettime(r.sender, &sender_time);
    scheduler_gettime(receiver, &receiver_time);
    clock_fdelay(x->clock, sender_time > receiver_time ? sender_time - receiver_time : 0.0);
}

// The subs to pass a send to, each held: most names have a few schedulers at most, so the common case
// needs no allocation.
class HeldSubs {
public:
    HeldSubs(t_through *master) : master_(master)
    {
        std::shared_lock lock(master->state->subs_mutex);
        for (t_through *sub : master->state->subs)
            if (retain_if_alive(sub))
                push(sub);
    }
    ~HeldSubs()
    {
        for (size_t i = 0; i < count_; ++i)
            sub_release(master_, at(i));
    }
    HeldSubs(const HeldSubs &) = delete;
    HeldSubs &operator=(const HeldSubs &) = delete;
    size_t size() const { return count_; }
    t_through *at(size_t i) const { return i < inline_.size() ? inline_[i] : more_[i - inline_.size()]; }

private:
    void push(t_through *sub)
    {
        if (count_ < inline_.size())
            inline_[count_] = sub;
        else
            more_.push_back(sub);
        ++count_;
    }
    t_through *master_;
    std::array<t_through *, 8> inline_{};
    std::vector<t_through *> more_;
    size_t count_ = 0;
};

void through_send_message(t_through *x, symbol *s, long argc, atom *argv)
{
    scheduler *sender = systhread_ismainthread() ? nullptr : scheduler_get();
    through_scheduler_sendit(x, sender, nullptr, 0, s, argc, argv);
}

void through_bang(t_through *x) { through_send_message(x, _common_symbols->s_bang, 0, nullptr); }

void through_int(t_through *x, int64_t n)
{
    atom a;
    atom_setlong(&a, n);
    through_send_message(x, _common_symbols->s_int, 1, &a);
}

void through_float(t_through *x, double f)
{
    atom a;
    atom_setfloat(&a, f);
    through_send_message(x, _common_symbols->s_float, 1, &a);
}

void through_anything(t_through *x, symbol *s, long argc, atom *argv) { through_send_message(x, s, argc, argv); }

void through_dblclick(t_through *) {}

// The distribution point bound to the name, or null when something else is bound to it: a private
// name holds a hook or a value unless this class bound a point to it.
t_through *bound_through(symbol *name)
{
    long ours = 0;
    if (vorl::symbol_isprivate(name) && hashtab_lookuplong(g_instances, name, &ours) != VORL_ERR_NONE)
        return nullptr;
    auto *x = static_cast<object *>(name->thing);
    return vorl::object_isvalid(x) && object_class(x) == g_class ? reinterpret_cast<t_through *>(x) : nullptr;
}

}  // namespace

t_through *through_new(symbol *name)
{
    through_initclass();
    t_through *x = nullptr;
    if (name->thing) {
        x = bound_through(name);
        if (!x) {
            object_error(nullptr, "%s: already exists", name->name);
            return nullptr;
        }
    } else {
        x = point_new(name, nullptr);
        if (!x)
            return nullptr;
        name->thing = x;
        hashtab_storelong(g_instances, name, 1);
    }
    x->refcount.fetch_add(1, std::memory_order_acq_rel);
    return x;
}

long through_add(t_through *master, scheduler *s, void *receiver)
{
    if (!s) {
        if (!master) {
            object_bug(nullptr, "through_add: peer is NULL!");
            return 0;
        }
        outlet_add(master->out, receiver);
        return 0;
    }
    t_through *sub = find_sub(master, s);
    if (!sub) {
        sub = point_new(master->name, s);
        if (!sub)
            return -1;
        std::unique_lock lock(master->state->subs_mutex, std::try_to_lock);
        if (!lock.owns_lock()) {
            object_free(sub);
            return -1;
        }
        sub->refcount.store(1, std::memory_order_release);
        master->state->subs.push_back(sub);
    }
    outlet_add(sub->out, receiver);
    return 0;
}

void through_rm(t_through *master, scheduler *s, void *receiver)
{
    if (!master)
        return;
    if (!s) {
        outlet_rm(master->out, receiver);
        return;
    }
    t_through *sub = find_sub(master, s);
    if (!sub)
        return;
    outlet_rm(sub->out, receiver);
    sub_release(master, sub);  // the hold find_sub took
    sub_release(master, sub);  // the receiver's
}

void through_detach(t_through *master)
{
    if (master && master->refcount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        object_free(master);
}

void through_scheduler_sendit_extended(t_through *master, scheduler *sender, object *device, long flags, symbol *s,
                                       long argc, atom *argv, void (*done)(void *), void *arg)
{
    if (!master)
        return;
    // The master is held too: the last send or receive of the name may go during the delivery.
    master->refcount.fetch_add(1, std::memory_order_acq_rel);
    SendRecord record{systhread_ismainthread() ? nullptr : sender, flags, s, argc, argv, done, arg, nullptr};
    pass_to(master, record);
    {
        HeldSubs subs(master);
        for (size_t i = 0; i < subs.size(); ++i)
            pass_to(subs.at(i), record);
    }
    if (device)
        object_method(device, gensym("handlesend"), master->name, s, argc, argv);
    if (record.pending)
        pending_release(record.pending);
    else if (done)
        done(arg);
    through_detach(master);
}

void through_scheduler_sendit(t_through *master, scheduler *sender, object *device, long flags, symbol *s, long argc,
                              atom *argv)
{
    through_scheduler_sendit_extended(master, sender, device, flags, s, argc, argv, nullptr, nullptr);
}

void through_grab(t_through *master, scheduler *s, outlet *first, symbol *selector, short argc, atom *argv)
{
    if (!master)
        return;
    t_through *sub = s ? find_sub(master, s) : nullptr;
    outlet_fanmess(sub ? sub->out : master->out, first, selector, argc, argv);
    if (sub)
        sub_release(master, sub);  // the hold find_sub took
}

symbol *through_getname(const t_through *x) { return x->name; }

void through_setvalue(t_through *master, long argc, const atom *argv)
{
    if (!master || argc < 0)
        return;
    std::lock_guard lock(master->state->value_mutex);
    if (argc != master->valuecount) {
        auto *grown = argc ? static_cast<atom *>(sysmem_newptr(static_cast<size_t>(argc) * sizeof(atom))) : nullptr;
        if (argc && !grown)
            return;
        sysmem_freeptr(master->value);
        master->value = grown;
        master->valuecount = argc;
    }
    std::copy(argv, argv + argc, master->value);
}

long through_copyvalue(t_through *master, atom *out, long room)
{
    if (!master)
        return 0;
    std::lock_guard lock(master->state->value_mutex);
    if (master->valuecount <= room)
        std::copy(master->value, master->value + master->valuecount, out);
    return master->valuecount;
}

void through_initclass()
{
    static const bool made = [] {
        using vorl::as_method;
        vorlclass *c = class_new("through", nullptr, as_method(point_free), sizeof(t_through), nullptr, 0);
        class_obexoffset_set(c, offsetof(t_through, obex));
        class_addmethod(c, as_method(through_bang), "bang", 0);
        class_addmethod(c, as_method(through_int), "int", AT_LONG, 0);
        class_addmethod(c, as_method(through_float), "float", AT_FLOAT, 0);
        class_addmethod(c, as_method(through_anything), "list", AT_VARARGS, 0);
        class_addmethod(c, as_method(through_anything), "anything", AT_VARARGS, 0);
        class_addmethod(c, as_method(through_dblclick), "dblclick", AT_DIRECT, 0);
        g_instances = hashtab_new(0);
        class_extra_store(c, gensym("instancetab"), reinterpret_cast<object *>(g_instances));
        class_register(_common_symbols->s_nobox, c);
        g_class = c;
        return true;
    }();
    (void)made;
}
