// debug_fixture.h: what the debugger tests share: patchers whose "tracing" attribute chooses the
// debugger's behaviour and which answer "linefromobjects" with a cord object per pair of objects, cords
// that log how they pulsate, boxes that log the pending counts they are told, and an editor target.
#pragma once

#include <map>
#include <utility>

#include "kernel/core/init.h"
#include "kernel/inout/debugqueue.h"
#include "kernel/inout/inout_fixture.h"
#include "kernel/inout/msg_stack.h"
#include "kernel/inout/send.h"
#include "kernel/sched/scheduler.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/sched.h"

namespace vorl::test {

struct Cord {
    object ob;
    const char *name;
};

inline void *cord_pulsate(Cord *x, long how)
{
    call_log().push_back(std::string("cord ") + x->name + " pulsate " + std::to_string(how));
    return nullptr;
}

inline vorlclass *cord_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("corddouble", nullptr, nullptr, sizeof(Cord), nullptr, 0);
        class_addmethod(made, as_method(cord_pulsate), "pulsate", AT_DIRECT, 0);
        return made;
    }();
    return c;
}

// A patcher: its "tracing" byte, and one cord for each pair of objects it was told to have.
struct TracedPatcher {
    object ob;
    char tracing;
};

inline std::map<std::pair<object *, object *>, Cord *> &cords()
{
    static std::map<std::pair<object *, object *>, Cord *> map;
    return map;
}

inline void *patcher_linefromobjects(TracedPatcher *, object *src, object *dst, long, long)
{
    auto found = cords().find({src, dst});
    return found == cords().end() ? nullptr : found->second;
}

inline vorlclass *traced_patcher_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("tracedpatcher", nullptr, nullptr, sizeof(TracedPatcher), nullptr, 0);
        class_addmethod(made, as_method(patcher_linefromobjects), "linefromobjects", AT_DIRECT, 0);
        class_addattr(made, static_cast<object *>(attr_offset_new("tracing", _common_symbols->s_char, 0, nullptr,
                                                                  nullptr, offsetof(TracedPatcher, tracing))));
        return made;
    }();
    return c;
}

// A box logs the pending counts it is told, by outlet.
struct PendingBox {
    object ob;
};

inline std::vector<std::pair<outlet *, long>> &pending_log()
{
    static std::vector<std::pair<outlet *, long>> log;
    return log;
}

inline void *box_pending(PendingBox *, outlet *o, long count)
{
    pending_log().push_back({o, count});
    return nullptr;
}

inline vorlclass *pending_box_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("pendingbox", nullptr, nullptr, sizeof(PendingBox), nullptr, 0);
        class_addmethod(made, as_method(box_pending), "pending", AT_DIRECT, 0);
        return made;
    }();
    return c;
}

class DebugTest : public InoutTest {
protected:
    std::vector<object *> made;      // freed in order of making
    std::vector<object *> patchers;  // freed after everything placed in them
    int saved_flags = 0;

    void SetUp() override
    {
        InoutTest::SetUp();
        msg_stack_init();
        // With the global scheduler alone, everything is scheduled on the main thread: other threads
        // trace too.
        if (!g_global_scheduler)
            vorl::sched::make_global_scheduler();
        saved_flags = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        pending_log().clear();
        debugqueue_seteventcount(0);
    }

    void TearDown() override
    {
        g_vorl_trace = 0;
        core_double().clear();
        sched_dequeue();
        for (object *x : made)
            freeobject(x);
        for (object *x : patchers)
            freeobject(x);
        for (auto &entry : cords())
            freeobject(&entry.second->ob);
        cords().clear();
        vorl_target_flags_exchange(saved_flags);
        EXPECT_EQ(msg_debug_intraceloop(), 0);
        EXPECT_EQ(msg_stack_current()->top, nullptr);
        EXPECT_EQ(s_msg_debug_wantabort.load(), 0);
        EXPECT_EQ(debugqueue_size(), 0);
    }

    template <typename T>
    T *keep(T *x)
    {
        made.push_back(&x->ob);
        return x;
    }

    TracedPatcher *patcher(char tracing)
    {
        auto *p = static_cast<TracedPatcher *>(object_alloc(traced_patcher_class()));
        patchers.push_back(&p->ob);
        p->tracing = tracing;
        return p;
    }

    // A receiver placed in a patcher (and a box, when given).
    Receiver *in(TracedPatcher *p, Receiver *x, PendingBox *box = nullptr)
    {
        object_obex_store(&x->ob, _common_symbols->s_pound_P, &p->ob);
        if (box)
            object_obex_store(&x->ob, _common_symbols->s_pound_B, &box->ob);
        return x;
    }

    Receiver *receiver(const char *name, vorlclass *c = nullptr)
    {
        static vorlclass *const all = receiver_class("debugreceiver", M_ALL);
        return keep(new_receiver(c ? c : all, name));
    }
    Receiver *relay(const char *name) { return keep(new_relay(name)); }
    PendingBox *box() { return keep(static_cast<PendingBox *>(object_alloc(pending_box_class()))); }

    // Connects and gives the pair a cord the patchers find.
    Cord *cord(outlet *o, Receiver *from, Receiver *to, const char *name)
    {
        EXPECT_EQ(outlet_add(o, to), 0);
        auto *c = static_cast<Cord *>(object_alloc(cord_class()));
        c->name = name;
        cords()[{&from->ob, &to->ob}] = c;
        return c;
    }

    // A watchpoint on the connection from o to target.
    void watch(outlet *o, Receiver *target)
    {
        outlet_addmonitor(o, &target->ob, target, gensym("monitor"), 0x2);
    }

    // The log entries that are deliveries (not cord pulses).
    static std::vector<std::string> deliveries()
    {
        std::vector<std::string> out;
        for (const std::string &line : call_log())
            if (line.rfind("cord ", 0) != 0)
                out.push_back(line);
        return out;
    }

    static long debugqueue_size()
    {
        return reinterpret_cast<long>(call_method(debugqueue_getinstance(), gensym("getsize")));
    }
    static void debugqueue_seteventcount(int64_t n)
    {
        call_method(debugqueue_getinstance(), gensym("seteventcount"), n);
    }
};

}  // namespace vorl::test
