// filewatch_support.h: what the file-watching tests share: owners that record what they are told, a
// started scheduler whose main-thread queue the tests drain, waiting for the notification thread to
// move a watcher's clock, and firing that clock when it is due.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "files/filewatch/filewatcher_record.h"
#include "files/path/path_support.h"
#include "kernel/base/method_cast.h"
#include "kernel/sched/clock.h"
#include "kernel/oldstyle/qnew.h"
#include "kernel/sched/sched_fixture.h"
#include "support/files/watcher_clock.h"
#include "vorl/class.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {

// What an owner heard: the owner, and for a watcher's owner the name and path it was given.
struct Heard {
    object *owner;
    std::string name;
    short path;
    bool operator==(const Heard &) const = default;
};

inline std::vector<Heard> g_heard;

struct Owner {
    object ob;
};

inline void *owner_filechanged(Owner *x, char *name, short path)
{
    g_heard.push_back({&x->ob, name, path});
    return nullptr;
}

// An owner of a client: "filechanged" comes without arguments.
inline void *client_owner_filechanged(Owner *x)
{
    g_heard.push_back({&x->ob, "", 0});
    return nullptr;
}

class FileWatchTest : public PathTest {
protected:
    void SetUp() override
    {
        PathTest::SetUp();
        obex_init();
        qnew_init();
        sched_set_triggerscheddequeuemethod(count_wakeup);
        drain_main_queue();
        g_heard.clear();
    }
    void TearDown() override
    {
        for (void *x : made_)
            object_free(x);
        made_.clear();
        drain_main_queue();
        sched_set_triggerscheddequeuemethod(nullptr);
        g_heard.clear();
        PathTest::TearDown();
    }

    // An owner freed after the test (after the watchers made before it).
    object *new_owner()
    {
        static vorlclass *const c = [] {
            vorlclass *made = class_new("filewatchtestowner", nullptr, nullptr, sizeof(Owner), nullptr, 0);
            class_addmethod(made, as_method(owner_filechanged), "filechanged", AT_DIRECT, 0);
            return made;
        }();
        return keep(static_cast<object *>(object_alloc(c)));
    }
    object *new_client_owner()
    {
        static vorlclass *const c = [] {
            vorlclass *made = class_new("filewatchtestclientowner", nullptr, nullptr, sizeof(Owner), nullptr, 0);
            class_addmethod(made, as_method(client_owner_filechanged), "filechanged", 0);
            return made;
        }();
        return keep(static_cast<object *>(object_alloc(c)));
    }
    // Frees the object at the end of the test, in reverse order of keeping.
    template <class T>
    T *keep(T *x)
    {
        if (x)
            made_.insert(made_.begin(), static_cast<void *>(x));
        return x;
    }
    void forget(void *x) { std::erase(made_, x); }

    // The check's time (-1 when not set), and waiting until it is set later than after.
    static double due(t_filewatcher *x) { return filewatcher_due(x); }
    static bool wait_for_check(t_filewatcher *x, double after = -1.0) { return filewatcher_wait_due(x, after); }
    // Polls the global scheduler at the time given and runs what the main thread was handed.
    static void poll_at(double time)
    {
        sched_takepoll(1, time);
        drain_main_queue();
    }
    // Runs the watcher's check if its clock is set.
    static void fire(t_filewatcher *x)
    {
        if (const double time = due(x); time >= 0.0)
            poll_at(time);
    }

    std::vector<void *> made_;
};

}  // namespace vorl::test
