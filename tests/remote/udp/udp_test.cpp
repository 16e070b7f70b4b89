// The UDP sender and receiver over the loopback interface: one receiver per port shared by its clients,
// every client handed every datagram, the receiver gone (and its port free) when its last client
// leaves, and the sender connected to its destination.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "remote/udp/udpreceiver.h"
#include "remote/udp/udpsender.h"
#include "support/objects/box_probe.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// What a client was handed, waited for across the receiver's thread.
struct Inbox {
    object ob;  // only its address is used: clients are told apart by it
    std::mutex lock;
    std::condition_variable arrived;
    std::vector<std::string> datagrams;

    std::vector<std::string> wait_for(size_t count)
    {
        std::unique_lock held(lock);
        arrived.wait_for(held, std::chrono::seconds(10), [&] { return datagrams.size() >= count; });
        return datagrams;
    }
};

void take(object *client, const char *bytes, long length)
{
    auto *inbox = reinterpret_cast<Inbox *>(client);
    {
        const std::lock_guard held(inbox->lock);
        inbox->datagrams.emplace_back(bytes, static_cast<size_t>(length));
    }
    inbox->arrived.notify_all();
}

// A port nobody uses on the loopback interface (the system picks it), and an open socket on it when kept.
long free_port(int *kept = nullptr)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof local;
    if (bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr *>(&local), &size) != 0)
        ADD_FAILURE() << "no free port";
    if (kept)
        *kept = fd;
    else
        close(fd);
    return ntohs(local.sin_port);
}

void send_to(long port, const std::string &text)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sendto(fd, text.data(), text.size(), 0, reinterpret_cast<sockaddr *>(&to), sizeof to);
    close(fd);
}

class Udp : public testing::Test {
protected:
    void SetUp() override
    {
        builtin_classes_up();
        udpsender_initclass();
        udpreceiver_initclass();
        udpreceiver_setbindaddress("127.0.0.1");
    }

    static object *receiver(long port)
    {
        return static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("udpreceiver"), port, 1L));
    }

    static void add(object *r, Inbox &client) { object_method(r, gensym("addclient"), &client.ob, as_method(take)); }
    static void remove(object *r, Inbox &client) { object_method(r, gensym("removeclient"), &client.ob); }
};

TEST_F(Udp, EveryClientOfAPortsOneReceiverGetsEveryDatagram)
{
    const long port = free_port();
    object *r = receiver(port);
    ASSERT_TRUE(r);
    EXPECT_EQ(receiver(port), r) << "one receiver per port";
    EXPECT_EQ(udpreceiver_count(), 1);
    Inbox first, second;
    add(r, first);
    add(r, second);
    add(r, first);  // once is enough
    send_to(port, "/volume 1");
    EXPECT_EQ(first.wait_for(1), std::vector<std::string>{"/volume 1"});
    EXPECT_EQ(second.wait_for(1), std::vector<std::string>{"/volume 1"});
    remove(r, first);
    send_to(port, "/volume 2");
    EXPECT_EQ(second.wait_for(2), (std::vector<std::string>{"/volume 1", "/volume 2"}));
    EXPECT_EQ(first.wait_for(1), std::vector<std::string>{"/volume 1"}) << "a client that left hears nothing more";
    remove(r, second);
    EXPECT_EQ(udpreceiver_count(), 0) << "gone with its last client";
}

TEST_F(Udp, AReceiverGoneFreesItsPortForTheNext)
{
    const long port = free_port();
    Inbox client;
    object *r = receiver(port);
    ASSERT_TRUE(r);
    add(r, client);
    remove(r, client);
    object *again = receiver(port);
    ASSERT_TRUE(again) << "the port was given back";
    add(again, client);
    send_to(port, "/again");
    EXPECT_EQ(client.wait_for(1), std::vector<std::string>{"/again"});
    remove(again, client);
    EXPECT_EQ(udpreceiver_count(), 0);
}

TEST_F(Udp, APortThatCannotBeHadMakesNoReceiver)
{
    int taken = -1;
    const long port = free_port(&taken);
    EXPECT_EQ(receiver(port), nullptr) << "in use";
    close(taken);
    for (long bad : {0L, -1L, 65536L})
        EXPECT_EQ(receiver(bad), nullptr) << bad;
    EXPECT_EQ(udpreceiver_count(), 0);
}

TEST_F(Udp, TheSenderIsConnectedToItsDestination)
{
    int listening = -1;
    const long port = free_port(&listening);
    object owner{};
    auto *s = static_cast<_udpsender *>(
        object_new(_common_symbols->s_nobox, gensym("udpsender"), &owner, gensym("127.0.0.1"), port));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->owner, &owner);
    ASSERT_GE(s->socket, 0);
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    ASSERT_EQ(getpeername(s->socket, reinterpret_cast<sockaddr *>(&peer), &size), 0);
    EXPECT_EQ(ntohs(peer.sin_port), port);
    EXPECT_EQ(ntohl(peer.sin_addr.s_addr), INADDR_LOOPBACK);
    ASSERT_EQ(send(s->socket, "/x", 2, 0), 2);
    char received[8] = {};
    EXPECT_EQ(recv(listening, received, sizeof received, 0), 2);
    object_free(s);
    close(listening);
    for (long bad : {0L, 70000L})
        EXPECT_EQ(object_new(_common_symbols->s_nobox, gensym("udpsender"), &owner, gensym("127.0.0.1"), bad), nullptr);
}

}  // namespace
}  // namespace vorl::test
