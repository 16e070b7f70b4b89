// Two instances that call each other: this test program and the remote host. A main thread that
// waits for a response serves the requests that arrive meanwhile, except those flagged for the main
// pass, which wait until the response came and the main thread is back at its queue.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "kernel/base/method_cast.h"
#include "remote/support/remote_instance.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/remote.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using Clock = std::chrono::steady_clock;

// The object of this instance that the host calls back.
struct twoway_peer {
    object ob;
};
std::atomic<int> g_pings{0};

long twoway_ping(twoway_peer *, symbol *, long, atom *, atom *rv)
{
    ++g_pings;
    atom_setlong(rv, 5);
    return 0;
}

void bind_peer()
{
    static const bool bound = [] {
        vorlclass *c = class_new("twowaypeer", nullptr, nullptr, sizeof(twoway_peer), nullptr, 0);
        class_addmethod(c, as_method(twoway_ping), "ping", AT_VARARGS_RESULT, 0);
        class_register(_common_symbols->s_nobox, c);
        gensym("twowaypeer")->thing = object_alloc(c);
        return true;
    }();
    (void)bound;
}

std::vector<atom> callback_arguments()
{
    std::vector<atom> arguments(3);
    atom_setsym(&arguments[0], gensym(own_remote_url().c_str()));
    atom_setsym(&arguments[1], gensym("twowaypeer"));
    atom_setsym(&arguments[2], gensym("ping"));
    return arguments;
}

std::string order_of(object *tester)
{
    atom result{};
    remote_object_method_typed(tester, gensym("getorder"), 0, nullptr, &result);
    return atom_gettype(&result) == AT_SYMBOL ? atom_getsym(&result)->name : "?";
}

TEST(TwoInstances, MainThreadsThatCallEachOtherBothFinish)
{
    bind_peer();
    RemoteHost host;
    object *tester = host.get("remotetest");
    ASSERT_NE(tester, nullptr);
    std::vector<atom> arguments = callback_arguments();
    const auto start = Clock::now();
    atom result{};
    // This main thread waits for the host's, which calls this one back meanwhile.
    ASSERT_EQ(remote_object_method_typed(tester, gensym("callpeer"), 3, arguments.data(), &result), 0);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(atom_getlong(&result), 5);
    EXPECT_EQ(g_pings.load(), 1);
    EXPECT_EQ(order_of(tester), "returned");
    object_free(tester);
}

TEST(TwoInstances, AFlaggedRequestWaitsForTheAwaitedResponseAndTheQueue)
{
    bind_peer();
    RemoteHost host;
    object *waiting = host.get("remotetest");
    object *flagged = host.get("remotetest");
    object *plain = host.get("remotetest");
    ASSERT_TRUE(waiting && flagged && plain);
    std::vector<atom> arguments = callback_arguments();
    std::atomic<bool> returned{false}, flagged_ran{false}, plain_ran{false};
    // The host's main thread calls this instance, whose main thread does not serve until told to.
    std::thread caller([&] {
        atom result{};
        remote_object_method_typed(waiting, gensym("callpeer"), 3, arguments.data(), &result);
        returned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::thread first([&] {
        atom one;
        atom_setlong(&one, 1);
        remote_object_method_typed_flags(flagged, gensym("order"), 1, &one, nullptr, REMOTE_FLAG_MAINPASS_ONLY, 0,
                                         nullptr);
        flagged_ran = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::thread second([&] {
        atom two;
        atom_setlong(&two, 2);
        remote_object_method_typed(plain, gensym("order"), 1, &two, nullptr);
        plain_ran = true;
    });
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!plain_ran && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(plain_ran.load()) << "the waiting main thread serves an unflagged request";
    EXPECT_FALSE(flagged_ran.load());
    EXPECT_FALSE(returned.load());
    EXPECT_TRUE(pump_until([&] { return returned.load() && flagged_ran.load(); }));
    second.join();
    first.join();
    caller.join();
    EXPECT_EQ(order_of(plain), "2 returned 1");
    object_free(waiting);
    object_free(flagged);
    object_free(plain);
}

}  // namespace
}  // namespace vorl::test
