// "ipcwrapper" against the toolkit's own inter-process connection server on 127.0.0.1: messages sent
// arrive whole, replies reach the owner as "handlemessage" on the main thread, a peer that went is
// connected to again, and a frame announcing more than 16 MiB ends the connection.
#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "remote/ipc/ipcwrapper.h"
#include "remote/ipc/wrapper_connection.h"
#include "support/objects/box_probe.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Runs an ipcwrapper against a JUCE connection server in the same process and compares what each
// end has collected. A text goes from send through the wrapper's socket to an EchoConnection,
// which records it in the server's list and answers. The answer comes back as a method call on the
// owner object, and owner_handlemessage adds it to one process-wide list, which SetUp empties for
// each test. Both tests wait by running the dispatch loop, since the callbacks arrive there. The
// second test puts a bare listening socket in the server's place, so that it can write a frame
// header by hand.
struct ipc_owner {
    object ob;
};

std::vector<std::string> &ipc_owner_messages()
{
    static std::vector<std::string> messages;
    return messages;
}

void owner_handlemessage(ipc_owner *, object *, const char *bytes, long count)
{
    // The count decides the length, so a closing zero byte is kept: the reply to "hello" is stored
    // as 11 bytes, five of "echo:", five of text and the zero.
    ipc_owner_messages().emplace_back(bytes, static_cast<size_t>(count));
}

vorlclass *ipc_owner_class()
{
    // The static's initialiser runs on the first call only, so the class is registered once
    // although each SetUp calls this.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("ipcowner", nullptr, nullptr, sizeof(ipc_owner), nullptr, 0);
        class_addmethod(made, vorl::as_method(owner_handlemessage), "handlemessage", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// The peer's side of a connection: it keeps what arrives and answers each message with "echo:" and it.
class EchoConnection : public juce::InterprocessConnection {
public:
    // With true, JUCE delivers the callbacks on the message thread, so the list needs no lock. The
    // number must equal the one the wrapper's frames begin with.
    explicit EchoConnection(std::vector<std::string> &received) : juce::InterprocessConnection(true, 0xf2b49e2c), received_(received) {}
    // JUCE needs the disconnect in the derived destructor: its reading thread must not call the
    // overrides once this part of the object is gone.
    ~EchoConnection() override { disconnect(); }
    void connectionMade() override {}
    void connectionLost() override {}
    void messageReceived(const juce::MemoryBlock &message) override
    {
        received_.emplace_back(static_cast<const char *>(message.getData()), message.getSize());
        const std::string reply = "echo:" + received_.back();
        sendMessage(juce::MemoryBlock(reply.data(), reply.size()));
    }

private:
    std::vector<std::string> &received_;
};

class EchoServer : public juce::InterprocessConnectionServer {
public:
    ~EchoServer() override
    {
        // The accepting thread calls createConnectionObject, which adds to the list, so it has to
        // end before the list is cleared.
        stop();
        connections.clear();
    }
    std::vector<std::string> received;
    std::vector<std::unique_ptr<EchoConnection>> connections;

private:
    juce::InterprocessConnection *createConnectionObject() override
    {
        // The list owns the connection and JUCE gets a plain pointer. That pointer stays valid
        // when the vector grows, since only the unique_ptrs move.
        connections.push_back(std::make_unique<EchoConnection>(received));
        return connections.back().get();
    }
};

int ipc_free_port()
{
    juce::StreamingSocket probe;
    probe.createListener(0, "127.0.0.1");
    return probe.getBoundPort();
}

class IpcWrapper : public testing::Test {
protected:
    void SetUp() override
    {
        builtin_classes_up();
        ipcwrapper_initclass();
        ipc_owner_class();
        juce::MessageManager::getInstance();
        ipc_owner_messages().clear();
        owner = static_cast<object *>(object_alloc(ipc_owner_class()));
    }
    void TearDown() override { object_free(owner); }

    static void run_main_thread_until(const std::function<bool()> &done, int ms = 10000)
    {
        // Running out of time is not reported, so callers check the condition again afterwards.
        for (int waited = 0; waited < ms && !done(); waited += 20)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    }
    _ipcwrapper *wrapper(int port)
    {
        return static_cast<_ipcwrapper *>(object_new(_common_symbols->s_nobox, gensym("ipcwrapper"), owner, static_cast<long>(port)));
    }
    static void send(_ipcwrapper *w, const char *text) { object_method(w, gensym("sendmessage"), text); }

    object *owner = nullptr;
};

TEST_F(IpcWrapper, MessagesGoAndRepliesComeBackAsHandlemessage)
{
    const int port = ipc_free_port();
    auto server = std::make_unique<EchoServer>();
    ASSERT_TRUE(server->beginWaitingForSocket(port, "127.0.0.1"));
    _ipcwrapper *w = wrapper(port);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->connection->connected()) << "connected when made";
    send(w, "hello");
    run_main_thread_until([] { return !ipc_owner_messages().empty(); });
    ASSERT_EQ(server->received.size(), 1u);
    EXPECT_EQ(server->received[0], std::string("hello\0", 6)) << "the text and its zero byte, as one message";
    EXPECT_EQ(ipc_owner_messages(), std::vector<std::string>{std::string("echo:hello\0", 11)});

    // The peer goes; once the loss is seen, the next message connects again to whoever listens.
    server.reset();
    run_main_thread_until([w] { return !w->connection->connected(); });
    EXPECT_FALSE(w->connection->connected());
    send(w, "nobody");  // nobody listens: dropped without a word
    server = std::make_unique<EchoServer>();
    ASSERT_TRUE(server->beginWaitingForSocket(port, "127.0.0.1"));
    send(w, "again");
    run_main_thread_until([] { return ipc_owner_messages().size() == 2; });
    // The new server has a list of its own; "nobody" is absent from it, so a dropped message is
    // not sent later.
    EXPECT_EQ(server->received, std::vector<std::string>{std::string("again\0", 6)});
    ASSERT_EQ(ipc_owner_messages().size(), 2u);
    object_method(w, gensym("disconnect"));
    EXPECT_FALSE(w->connection->connected());
    object_free(w);
}

TEST_F(IpcWrapper, AFrameAnnouncingMoreThan16MiBEndsTheConnection)
{
    juce::StreamingSocket listener;
    ASSERT_TRUE(listener.createListener(0, "127.0.0.1"));
    _ipcwrapper *w = wrapper(listener.getBoundPort());
    ASSERT_TRUE(w);
    std::unique_ptr<juce::StreamingSocket> peer(listener.waitForNextConnection());
    ASSERT_TRUE(peer);
    // Two little-endian words: the number from EchoConnection's constructor, then the length
    // 0x01000001, which is 16,777,217. No body follows, so the length alone must end the
    // connection.
    const unsigned char header[8] = {0x2c, 0x9e, 0xb4, 0xf2, 0x01, 0x00, 0x00, 0x01};  // 16 MiB and one byte
    ASSERT_EQ(peer->write(header, sizeof header), 8);
    run_main_thread_until([w] { return !w->connection->connected(); });
    EXPECT_FALSE(w->connection->connected());
    EXPECT_TRUE(ipc_owner_messages().empty());
    object_free(w);
}

}  // namespace
}  // namespace vorl::test
