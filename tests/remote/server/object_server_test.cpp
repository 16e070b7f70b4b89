// The object server of a second instance, the remote host started with "--sms" on a real local
// socket: ids, entries that own their objects or not, results that are objects, the request's content,
// the refusals, and the bounds on idle peers.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "remote/server/remoteobject.h"
#include "remote/support/remote_instance.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/remote.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Reads the server's id out of the proxy. Null gives -1, so a proxy that was not made fails the
// comparison of ids and does not crash the test.
int64_t remote_id(object *proxy) { return proxy ? reinterpret_cast<_remoteobject *>(proxy)->remoteid : -1; }

// Each get makes an entry with an id of its own, even for the same object: with n for the first,
// the second is n + 1. After the first is freed the third is n + 2 and not n again.
TEST(ObjectServer, NamesWithoutObjectsGiveNoProxyAndIdsAreNeverGivenTwice)
{
    RemoteHost host;
    // Has to be the first request to this host, since every later one would find the counter moved
    // on.
    EXPECT_EQ(host.first_id(), 1) << "the first request of a fresh server";
    const char *refused[] = {"nothing-bound-here", "##remotevorlpathsync_instance##", ""};
    for (const char *name : refused)
        EXPECT_EQ(host.get(name), nullptr) << name;
    object *first = host.get("remotetest");
    object *second = host.get("remotetest");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(remote_id(second), remote_id(first) + 1);
    object_free(first);
    object *third = host.get("remotetest");
    EXPECT_EQ(remote_id(third), remote_id(second) + 1) << "a freed id is not given again";
    object_free(second);
    object_free(third);
}

// Freeing a proxy ends its entry in the server. What happens to the object depends on how the
// entry came about: one made by a new is destroyed with it, one found by a get stays.
TEST(ObjectServer, AnEntryOfAGetLeavesItsObjectAndOneOfANewFreesIt)
{
    RemoteHost host;
    object *made = remote_object_new_typed(host.url().c_str(), _common_symbols->s_nobox, gensym("hostplain"), 0, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(host.ask("plainalive"), 1);
    object_free(made);
    EXPECT_EQ(host.ask("plainalive"), 0);

    object *got = host.get("remotetest");
    ASSERT_NE(got, nullptr);
    object_free(got);
    EXPECT_EQ(host.ask("plainalive"), 0) << "the object bound to the name is still there";

    // Neither an unknown class nor an empty name space gives a proxy; both answer null.
    EXPECT_EQ(remote_object_new_typed(host.url().c_str(), _common_symbols->s_nobox, gensym("nosuchclass"), 0, nullptr),
              nullptr);
    EXPECT_EQ(remote_object_new_typed(host.url().c_str(), _common_symbols->s_empty, gensym("hostplain"), 0, nullptr),
              nullptr);
}

// A dictionary is sent by its content and built again in this process, so the caller owns the
// result and frees it. Another object cannot be sent and arrives as the long 0, while the call
// itself still succeeds.
TEST(ObjectServer, ResultObjectsArriveRebuiltOrAsZeroAndTheServerFreesThem)
{
    RemoteHost host;
    object *tester = host.get("remotetest");
    ASSERT_NE(tester, nullptr);
    atom seven = long_atom(7);
    atom result{};
    ASSERT_EQ(remote_object_method_typed(tester, gensym("makedict"), 1, &seven, &result), 0);
    ASSERT_EQ(atom_gettype(&result), AT_OBJECT);
    auto *rebuilt = static_cast<_dictionary *>(atom_getobj(&result));
    EXPECT_EQ(object_classname(rebuilt), _common_symbols->s_dictionary);
    long answer = 0;
    EXPECT_EQ(dictionary_getlong(rebuilt, gensym("answer"), &answer), 0);
    EXPECT_EQ(answer, 7);
    object_free(rebuilt);

    ASSERT_EQ(remote_object_method_typed(tester, gensym("makeplain"), 0, nullptr, &result), 0);
    EXPECT_EQ(atom_gettype(&result), AT_LONG);
    EXPECT_EQ(atom_getlong(&result), 0);
    // Nobody here could free that object, as no proxy for it exists, so the server has to do it.
    EXPECT_EQ(host.ask("plainalive"), 0) << "the server freed the object it could not send";
    object_free(tester);
}

TEST(ObjectServer, TheRequestsContentIsReadOnlyWhileItRuns)
{
    // vorlserver_getcontent is called in this process too, not only in the host.
    start_remote_here();
    // Both outputs start with values other than the expected ones, so the checks show that the
    // failing call resets them to 0 and null.
    long length = 5;
    char *content = reinterpret_cast<char *>(&length);
    EXPECT_EQ(vorlserver_getcontent(&length, &content), -1);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(content, nullptr);
    EXPECT_EQ(vorlserver_getcontent(nullptr, &content), -1);

    RemoteHost host;
    object *tester = host.get("remotetest");
    ASSERT_NE(tester, nullptr);
    atom result{};
    EXPECT_EQ(remote_object_method_typed_flags(tester, gensym("contentlength"), 0, nullptr, &result, 0, 4, "abcd"), 0);
    EXPECT_EQ(atom_getlong(&result), 4);
    // The same message without content has to answer 0: the 4 bytes of the request before must not
    // linger.
    EXPECT_EQ(remote_object_method_typed(tester, gensym("contentlength"), 0, nullptr, &result), 0);
    EXPECT_EQ(atom_getlong(&result), 0);
    object_free(tester);
}

TEST(ObjectServer, AttributesAreSetAndReadAndUnknownIdsFail)
{
    RemoteHost host;
    // The temporary vector lives until the end of the whole expression, so its data stays valid
    // during the call.
    object *sync = remote_object_new_typed(host.url().c_str(), _common_symbols->s_nobox, gensym("remotevorlpathsync"), 1,
                                           std::vector<atom>{long_atom(1)}.data());
    ASSERT_NE(sync, nullptr);
    atom name;
    atom_setsym(&name, gensym("peername"));
    EXPECT_EQ(remote_object_attr_setvalueof(sync, gensym("remoteobjid"), 1, &name), 0);
    long count = 0;
    atom *values = nullptr;
    EXPECT_EQ(remote_object_attr_getvalueof(sync, gensym("remoteobjid"), &count, &values), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(atom_getsym(values), gensym("peername"));
    // The values came in a block allocated for the caller.
    sysmem_freeptr(values);

    // A proxy whose entry is gone answers -1 to everything.
    auto *x = reinterpret_cast<_remoteobject *>(sync);
    const int64_t kept = x->remoteid;
    // Changes the id by hand to one the server has not given out, in place of an entry that has
    // gone. An id of 0 is tried below as well, since a fresh server begins at 1.
    x->remoteid = kept + 1000;
    atom result{};
    EXPECT_EQ(remote_object_method_typed(sync, gensym("getallpaths"), 0, nullptr, &result), -1);
    EXPECT_EQ(remote_object_attr_setvalueof(sync, gensym("remoteobjid"), 1, &name), -1);
    x->remoteid = 0;
    EXPECT_EQ(remote_object_method_typed(sync, gensym("getallpaths"), 0, nullptr, &result), -1);
    // Put back before the free, so that the server is told about the right entry.
    x->remoteid = kept;
    object_free(sync);
}

// A peer that connects and sends nothing.
int idle_peer(const std::string &path)
{
    // Close-on-exec keeps a process started in the meantime from inheriting the descriptor and
    // holding the connection open. The caller closes it.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    EXPECT_EQ(connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    return fd;
}

// Whether the server closed the connection within the patience.
bool closed_within(int fd, std::chrono::seconds patience)
{
    // The end of the stream also makes a socket readable, and read then gives 0. A byte of data
    // would give 1 and count as not closed, and so does a poll that runs out of time and gives 0.
    pollfd ready{fd, POLLIN, 0};
    char byte = 0;
    return poll(&ready, 1, static_cast<int>(std::chrono::milliseconds(patience).count())) == 1 && read(fd, &byte, 1) == 0;
}

// The 32 idle connections take every place, so one more request can only be served once the server
// gives up on one of them. The length of its wait therefore shows the read time-out.
TEST(ObjectServer, IdlePeersHoldAtMost32ThreadsAndOnlyForTheReadTimeOut)
{
    RemoteHost host;
    object *tester = host.get("remotetest");
    ASSERT_NE(tester, nullptr);
    std::vector<int> idle;
    for (int i = 0; i < 32; ++i)
        idle.push_back(idle_peer(host.socket_file()));
    // Give the listener the time to hand all of them to threads of their own.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Taken after the pause, so the measured wait is at least half a second shorter than the time
    // the server gives an idle peer. The bounds of 8 and 20 seconds leave room for that.
    const auto start = std::chrono::steady_clock::now();
    // Starts at -2, which is neither the 0 nor the -1 the calls here answer, so a result that was
    // not stored would stand out.
    std::atomic<long> err{-2};
    std::thread client([&] {
        atom result{};
        err = remote_object_method_typed(tester, gensym("plainalive"), 0, nullptr, &result);
    });
    client.join();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(err.load(), 0);
    EXPECT_GE(waited, std::chrono::seconds(8)) << "the 33rd client waits for a place";
    EXPECT_LT(waited, std::chrono::seconds(20));
    for (int fd : idle) {
        EXPECT_TRUE(closed_within(fd, std::chrono::seconds(10))) << "an idle peer is let go";
        close(fd);
    }
    object_free(tester);
}

}  // namespace
}  // namespace vorl::test
