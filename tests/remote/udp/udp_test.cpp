// The UDP classes over the loopback interface: one receiver per port shared by its clients, every
// client handed every datagram, the receiver gone (and its port free) when its last client leaves, a
// port shared with another process; the sender's queue, its limits, its restarts and its refusals;
// and the datagram's buffer.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "remote/udp/udp_init.h"
#include "remote/udp/udpdatagram.h"
#include "remote/udp/udpreceiver.h"
#include "remote/udp/udpsender.h"
#include "support/kernel/core_double.h"
#include "support/objects/box_probe.h"
#include "support/platform/loopback_port.h"
#include "support/platform/peer_process.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// What a client was handed, waited for across the receiver's thread.
struct Inbox {
    object ob;  // only its address is used: clients are told apart by it
    // Guards datagrams, which take() fills on the receiver's thread while the test's thread reads
    // them.
    std::mutex lock;
    std::condition_variable arrived;
    std::vector<std::string> datagrams;

    // Returns a copy made under the lock. The count is a minimum: the call returns at once when
    // that many have already arrived, and more may be in the copy. After 10 seconds it returns
    // whatever is there, so a missing datagram shows up as a failed comparison and not as a hang.
    std::vector<std::string> wait_for(size_t count)
    {
        std::unique_lock held(lock);
        arrived.wait_for(held, std::chrono::seconds(10), [&] { return datagrams.size() >= count; });
        return datagrams;
    }
};

// The callback that add() registers. The client pointer is the address of Inbox::ob, so the cast
// back to Inbox holds only while ob stays the first member.
void take(object *client, _udpdatagram *datagram)
{
    auto *inbox = reinterpret_cast<Inbox *>(client);
    {
        const std::lock_guard held(inbox->lock);
        // The bytes are taken by length, so the text needs no terminator, and the inbox keeps its
        // own copy instead of a pointer into the datagram.
        inbox->datagrams.emplace_back(datagram->buffer, static_cast<size_t>(datagram->length));
    }
    // Notifying after the lock is released lets the woken waiter take it at once.
    inbox->arrived.notify_all();
}

// To 127.0.0.1, or to another address of the loopback network.
void send_to(long port, const std::string &text, uint32_t address = INADDR_LOOPBACK)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    // The address parameter is in host byte order, as INADDR_LOOPBACK is, and is converted here.
    to.sin_addr.s_addr = htonl(address);
    sendto(fd, text.data(), text.size(), 0, reinterpret_cast<sockaddr *>(&to), sizeof to);
    close(fd);
}

long count_of(const std::vector<std::string> &texts, const std::string &wanted)
{
    return std::count(texts.begin(), texts.end(), wanted);
}

class Udp : public testing::Test {
protected:
    void SetUp() override
    {
        builtin_classes_up();
        udp_init();
        // Cleared last, so that the posts a test counts do not include those of the setup or of an
        // earlier test.
        core_double().clear();
    }

    // The port and the flag travel through a variadic call, so they must be passed as long; a
    // plain int there would not match what is read.
    static object *receiver(long port, long quiet = 1)
    {
        return static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("udpreceiver"), port, quiet));
    }
    static _udpsender *sender(object *owner, const char *host, long port)
    {
        return static_cast<_udpsender *>(object_new(_common_symbols->s_nobox, gensym("udpsender"), owner, gensym(host), port));
    }
    // The 16 bytes are just a starting size: copyto enlarges the buffer for a longer text.
    static _udpdatagram *datagram(const std::string &text)
    {
        auto *d = static_cast<_udpdatagram *>(object_new(_common_symbols->s_nobox, gensym("udpdatagram"), 16L));
        object_method(d, gensym("copyto"), text.data(), static_cast<long>(text.size()));
        return d;
    }
    // The datagram is handed over to the sender; the tests do not touch or free it afterwards.
    static void enqueue(_udpsender *s, const std::string &text) { object_method(s, gensym("enqueue_dgram"), datagram(text)); }

    // The result is a long carried in a pointer. It is the client's place among the receiver's
    // clients: 0 for the first, 1 for the second, and again 0 when the first is added twice.
    static long add(object *r, Inbox &client)
    {
        return reinterpret_cast<long>(object_method(r, gensym("addclient"), &client.ob, as_method(take)));
    }
    static void remove(object *r, Inbox &client) { object_method(r, gensym("removeclient"), &client.ob); }
};

TEST_F(Udp, EveryClientOfAPortsOneReceiverGetsEveryDatagram)
{
    const long port = loopback_udp_port();
    object *r = receiver(port);
    ASSERT_TRUE(r);
    // The second request returns the existing object, so there is no extra receiver to release.
    EXPECT_EQ(receiver(port), r) << "one receiver per port";
    EXPECT_EQ(udpreceiver_count(), 1);
    Inbox first, second;
    EXPECT_EQ(add(r, first), 0);
    EXPECT_EQ(add(r, second), 1);
    EXPECT_EQ(add(r, first), 0) << "once is enough";
    send_to(port, "/volume 1");
    EXPECT_EQ(first.wait_for(1), std::vector<std::string>{"/volume 1"});
    EXPECT_EQ(second.wait_for(1), std::vector<std::string>{"/volume 1"});
    remove(r, first);
    send_to(port, "/volume 2");
    EXPECT_EQ(second.wait_for(2), (std::vector<std::string>{"/volume 1", "/volume 2"}));
    // The second client has received "/volume 2" by now, so the datagram has already passed
    // through the receiver when the first inbox is checked.
    EXPECT_EQ(first.wait_for(1), std::vector<std::string>{"/volume 1"}) << "a client that left hears nothing more";
    // Removing the last client frees the receiver, so r must not be used or freed after this.
    remove(r, second);
    EXPECT_EQ(udpreceiver_count(), 0) << "gone with its last client";
}

TEST_F(Udp, AReceiverGoneFreesItsPortForTheNext)
{
    const long port = loopback_udp_port();
    Inbox client;
    object *r = receiver(port);
    ASSERT_TRUE(r);
    add(r, client);
    remove(r, client);
    // The new receiver may lie at the old one's address, so the test does not compare the
    // pointers; it shows by traffic that the port works.
    object *again = receiver(port);
    ASSERT_TRUE(again) << "the port was given back";
    add(again, client);
    send_to(port, "/again");
    EXPECT_EQ(client.wait_for(1), std::vector<std::string>{"/again"});
    // A shutdown keeps the client list: "/after" reaches the client although it is not added again
    // after netset.
    object_method(again, gensym("shutdown"));
    EXPECT_EQ(reinterpret_cast<long>(object_method(again, gensym("netset"))), 1) << "binds again after a shutdown";
    send_to(port, "/after");
    EXPECT_EQ(client.wait_for(2), (std::vector<std::string>{"/again", "/after"}));
    remove(again, client);
    EXPECT_EQ(udpreceiver_count(), 0);
}

TEST_F(Udp, APortHeldByAnotherSocketLeavesTheReceiverWaitingForNetset)
{
    int taken = -1;
    // The socket returned in taken keeps the port occupied until it is closed below.
    const long port = loopback_udp_port(&taken);
    // The flag is 0 here because the test reads the messages that the failed bind posts.
    object *r = receiver(port, 0);
    ASSERT_TRUE(r) << "the receiver stays the port's, without thread";
    const std::vector<std::string> posted = posted_texts();
    EXPECT_EQ(count_of(posted, "binding to port " + std::to_string(port)), 1);
    EXPECT_EQ(count_of(posted, "bind to port " + std::to_string(port) + " unsuccessful."), 1);
    EXPECT_EQ(count_of(posted, "there is probably something already bound to this port."), 1);
    // While the port is held, netset answers -2 and the receiver survives, so the same object can
    // bind with result 1 once the other socket is closed.
    EXPECT_EQ(reinterpret_cast<long>(object_method(r, gensym("netset"))), -2);
    close(taken);
    EXPECT_EQ(reinterpret_cast<long>(object_method(r, gensym("netset"))), 1);
    Inbox client;
    add(r, client);
    send_to(port, "/now");
    EXPECT_EQ(client.wait_for(1), std::vector<std::string>{"/now"});
    remove(r, client);
    // These lie just outside the valid range of 1 to 65535, or below zero. A refused port gives
    // null and leaves no receiver behind, as the count afterwards confirms.
    for (long bad : {0L, -1L, 65536L})
        EXPECT_EQ(receiver(bad), nullptr) << bad;
    EXPECT_EQ(udpreceiver_count(), 0);
}

TEST_F(Udp, AReceiverListensOn127001UnlessTheBindAddressIsWidened)
{
    constexpr uint32_t kOtherLoopback = 0x7f000002;  // 127.0.0.2: this machine, but not 127.0.0.1
    const struct {
        const char *bind_address;
        bool reached;
    } rows[] = {{nullptr, false}, {"0.0.0.0", true}};
    for (const auto &row : rows) {
        // The address is set before the receiver is created, because creation is what binds the
        // socket. Each row also takes a port of its own.
        udpreceiver_setbindaddress(row.bind_address);
        const long port = loopback_udp_port();
        object *r = receiver(port);
        ASSERT_TRUE(r);
        Inbox client;
        add(r, client);
        // The datagram that may be filtered goes first. In the default row the test waits for one
        // datagram, "/here", and an "/elsewhere" that had been let through would normally be in
        // the inbox before it.
        send_to(port, "/elsewhere", kOtherLoopback);
        send_to(port, "/here");
        const std::vector<std::string> got = client.wait_for(row.reached ? 2 : 1);
        EXPECT_EQ(count_of(got, "/here"), 1) << (row.bind_address ? row.bind_address : "default");
        EXPECT_EQ(count_of(got, "/elsewhere"), row.reached ? 1 : 0) << (row.bind_address ? row.bind_address : "default");
        remove(r, client);
    }
    // The setting belongs to the process and not to a receiver, so it is put back for the tests
    // that follow.
    udpreceiver_setbindaddress(nullptr);
}

TEST_F(Udp, AnotherProcessOnThePortStillLetsTheReceiverBind)
{
    const long port = loopback_udp_port();
    PeerProcess other({"python3", "-c",
                       "import socket, time\n"
                       "s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)\n"
                       "s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEPORT, 1)\n"
                       "s.bind(('127.0.0.1', " + std::to_string(port) + "))\n"
                       "print('bound', flush=True)\n"
                       "time.sleep(60)\n"});
    // The child prints only after its bind, and flushes because output to a pipe is buffered.
    // Waiting for the word ensures that the port is shared before the receiver tries it.
    ASSERT_TRUE(other.wait_for_output("bound", std::chrono::seconds(20))) << other.output();
    object *r = receiver(port);
    ASSERT_TRUE(r);
    EXPECT_EQ(reinterpret_cast<long>(object_method(r, gensym("netset"))), 1) << "bound beside the other process";
    Inbox client;
    // No datagram is sent, since the system delivers a unicast datagram to just one of the sockets
    // that share a port, possibly the other process's. The client is added and removed only to
    // free the receiver.
    add(r, client);
    remove(r, client);
}

TEST_F(Udp, TheSenderQueuesAndSendsToTheFirstAddressOfItsHost)
{
    const long port = loopback_udp_port();
    object *r = receiver(port);
    Inbox inbox;
    add(r, inbox);
    object owner{};
    _udpsender *s = sender(&owner, "localhost", port);
    ASSERT_TRUE(s);
    // The destination holds its address and port in network byte order, hence the conversions in
    // these checks.
    EXPECT_EQ(ntohl(s->destination.sin_addr.s_addr), INADDR_LOOPBACK);
    for (const char *text : {"/one", "/two", "/three"})
        enqueue(s, text);
    EXPECT_EQ(inbox.wait_for(3), (std::vector<std::string>{"/one", "/two", "/three"})) << "oldest first";

    // Refused ports change nothing; an accepted one restarts toward the same host.
    core_double().clear();
    for (long bad : {0L, 70000L})
        object_method(s, gensym("setport"), bad);
    EXPECT_EQ(count_of(posted_texts(), "port must be greater than 0 and less than 65536"), 2);
    EXPECT_EQ(s->port, port);
    // Both the port field and the destination must change. The queue is empty at this point, so
    // nothing is sent to port 9000.
    object_method(s, gensym("setport"), 9000L);
    EXPECT_EQ(s->port, 9000);
    EXPECT_EQ(ntohs(s->destination.sin_port), 9000);
    EXPECT_EQ(ntohl(s->destination.sin_addr.s_addr), INADDR_LOOPBACK);
    object_method(s, gensym("setport"), port);
    enqueue(s, "/back");
    // The count is four because the inbox still holds the three earlier datagrams.
    EXPECT_EQ(inbox.wait_for(4).back(), "/back");
    object_free(s);
    remove(r, inbox);

    // A sender whose host does not resolve is not created at all, unlike an existing one, which
    // survives a failed sethost.
    EXPECT_EQ(sender(&owner, "no.such.host.invalid", port), nullptr);
    EXPECT_EQ(count_of(posted_texts(), "unable to resolve host no.such.host.invalid."), 1);
}

TEST_F(Udp, AFullQueueDropsAndSaysSoOnce)
{
    const long port = loopback_udp_port();
    object *r = receiver(port);
    Inbox inbox;
    add(r, inbox);
    object owner{};
    _udpsender *s = sender(&owner, "127.0.0.1", port);
    ASSERT_TRUE(s);
    // A host that does not resolve stops the sending thread: what is queued waits.
    object_method(s, gensym("sethost"), gensym("no.such.host.invalid"));
    // With the thread stopped nothing leaves the queue, so the drop count does not depend on
    // timing. The 513th datagram is still accepted with 512 waiting; the 514th finds 513 and is
    // dropped.
    for (int i = 1; i <= 514; ++i)
        enqueue(s, "/n " + std::to_string(i));
    EXPECT_EQ(s->dropped, 1) << "513 wait with the default limit of 512";
    // The drop is reported through the scheduler's queue, so the queue is run a few times before
    // the message is counted.
    for (int i = 0; i < 4; ++i)
        sched_dequeue();
    EXPECT_EQ(count_of(posted_texts(), "Dropped packet. Total dropped packets:1"), 1);
    // A host that resolves starts the sending again. The queue survives the restart while the drop
    // counter does not.
    object_method(s, gensym("sethost"), gensym("127.0.0.1"));
    EXPECT_EQ(s->dropped, 0) << "cleared by the restart";
    EXPECT_EQ(inbox.wait_for(1).front(), "/n 1") << "the waiting datagrams go out, oldest first";
    object_free(s);
    remove(r, inbox);
}

TEST_F(Udp, TheMaximumPacketSizeSetsTheSendBuffer)
{
    const long port = loopback_udp_port();
    object *r = receiver(port);
    Inbox inbox;
    add(r, inbox);
    object owner{};
    _udpsender *s = sender(&owner, "127.0.0.1", port);
    ASSERT_TRUE(s);
    EXPECT_EQ(reinterpret_cast<long>(object_method(s, gensym("getmaxpacketsize"))), 5096);
    // What the system reads back for a send buffer set to the size (Linux doubles it, with a floor).
    auto read_back_for = [](int size) {
        const int probe = socket(AF_INET, SOCK_DGRAM, 0);
        setsockopt(probe, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
        int got = 0;
        socklen_t length = sizeof got;
        getsockopt(probe, SOL_SOCKET, SO_SNDBUF, &got, &length);
        close(probe);
        return got;
    };
    // The rows fit a buffer of twice the stored size, kept between 512 and 65536: 20000 gives
    // 40000, 100 would give 200 and is raised to 512, and 65536 would give 131072 and is cut to
    // 65536. The stored size itself is capped at 65536, as the request for 100000 shows.
    const struct {
        long asked;
        long stored;
        int buffer;
    } rows[] = {{100000, 65536, 65536}, {100, 100, 512}, {20000, 20000, 40000}};
    size_t sent = 0;
    for (const auto &row : rows) {
        object_method(s, gensym("setmaxpacketsize"), row.asked);
        EXPECT_EQ(reinterpret_cast<long>(object_method(s, gensym("getmaxpacketsize"))), row.stored);
        enqueue(s, "/sized");
        // Waiting for the datagram ensures that the sender has sent with the new size before its
        // socket is queried.
        ASSERT_EQ(inbox.wait_for(++sent).size(), sent);
        int buffer = 0;
        socklen_t length = sizeof buffer;
        getsockopt(s->socket, SOL_SOCKET, SO_SNDBUF, &buffer, &length);
        EXPECT_EQ(buffer, read_back_for(row.buffer)) << row.asked;
    }
    EXPECT_EQ(read_back_for(65536), 131072) << "Linux reads the buffer back doubled";
    object_free(s);
    remove(r, inbox);
}

TEST_F(Udp, ADatagramGrowsToWhatIsCopiedIntoIt)
{
    auto *d = static_cast<_udpdatagram *>(object_new(_common_symbols->s_nobox, gensym("udpdatagram"), 4L));
    ASSERT_TRUE(d);
    auto ask = [d](const char *message) { return reinterpret_cast<long>(object_method(d, gensym(message))); };
    EXPECT_EQ(ask("getsize"), 4);
    EXPECT_EQ(ask("getlen"), 0);
    const std::string text = "/a longer datagram";
    // The text has 18 characters, so the buffer grows from 4 to 18 bytes and the length goes from
    // 0 to 18.
    object_method(d, gensym("copyto"), text.data(), static_cast<long>(text.size()));
    EXPECT_EQ(ask("getsize"), static_cast<long>(text.size()));
    EXPECT_EQ(ask("getlen"), static_cast<long>(text.size()));
    EXPECT_EQ(std::string(static_cast<char *>(object_method(d, gensym("getbuf"))), text.size()), text);
    object_method(d, gensym("setlen"), 2L);
    EXPECT_EQ(ask("getlen"), 2);
    // A length of 1000 is cut to the 18 bytes of the buffer. Getting 18 and not 2 also shows that
    // the earlier, shorter length did not shrink the buffer.
    object_method(d, gensym("setlen"), 1000L);
    EXPECT_EQ(ask("getlen"), static_cast<long>(text.size())) << "never beyond the buffer";
    object_free(d);
}

}  // namespace
}  // namespace vorl::test
