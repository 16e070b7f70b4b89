// The connection class on real local sockets and TCP: the bound on the path, the stale socket replaced
// and deleted, the socket's mode, the folder that keeps the remote layer off, the peer of another user,
// the TCP listener on 127.0.0.1 and the named pipe whose first byte the listener took.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kernel/base/method_cast.h"
#include "remote/protocol/local_stream_socket.h"
#include "remote/support/remote_instance.h"
#include "support/kernel/fresh_process.h"
#include "support/logging/log_capture.h"
#include "support/platform/child_process.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/remote.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

// Keeps every connection handed to it, from whichever thread.
struct sockethandler {
    // The object header comes first, since the same address serves as object and as sockethandler.
    // The lock and the list are pointers to members of the fixture because object_alloc is only
    // given a size, so no constructor would run for a mutex or a vector held here.
    object ob;
    std::mutex *lock;
    std::vector<object *> *taken;
};

// Takes over the connection: from here on the test or TearDown has to free it. The lock is needed
// because the test's own thread looks at the list while the listener is running.
void sockethandler_handleconnection(sockethandler *x, object *connection)
{
    std::lock_guard held(*x->lock);
    x->taken->push_back(connection);
}

class Sockets : public testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before the objects are made: the connection classes exist only once the
        // remote layer has started.
        start_remote_here();
        static vorlclass *const c = [] {
            vorlclass *made = class_new("sockethandler", nullptr, nullptr, sizeof(sockethandler), nullptr, 0);
            class_addmethod(made, as_method(sockethandler_handleconnection), "handleconnection", AT_DIRECT, 0);
            class_register(_common_symbols->s_nobox, made);
            return made;
        }();
        handler_ = static_cast<sockethandler *>(object_alloc(c));
        handler_->lock = &lock_;
        handler_->taken = &taken_;
        // mkdtemp writes the name into this array, so it cannot be a constant. The folder stands
        // directly under /tmp to stay short enough for a socket path and is made with mode 0700.
        char pattern[] = "/tmp/vorl-sk-XXXXXX";
        folder_ = mkdtemp(pattern);
    }
    // Goes through taken_ without the lock, which relies on the test having freed its listener by
    // now. The handler goes after the connections.
    void TearDown() override
    {
        for (object *connection : taken_)
            object_free(connection);
        object_free(handler_);
        // The overload with an error code keeps a failed removal from throwing out of TearDown.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // With wantsprefix at 0 a name is used as the path it is. Left on, the name is placed in the
    // vorl folder of the runtime folder, as the second instance's socket shows.
    object *connection(bool prefixed = false)
    {
        auto *x = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("tcpconnection")));
        if (!prefixed)
            object_attr_setlong(x, gensym("wantsprefix"), 0);
        return x;
    }
    // Atom 0 says where to listen, a symbol for a path or a long for a TCP port, and atom 1 is the
    // object that gets the connections.
    long listen_on(object *listener, const atom &where)
    {
        atom arguments[2] = {where};
        atom_setobj(arguments + 1, handler_);
        // The first name picks the method and the second is passed to it as its own argument. The
        // call is untyped, so the count 2 travels as a pointer and the result comes back as one.
        return reinterpret_cast<long>(object_method(listener, gensym("startlistening"), gensym("startlistening"),
                                                    reinterpret_cast<void *>(2L), arguments));
    }
    long listen_at(object *listener, const std::string &path)
    {
        atom where;
        atom_setsym(&where, gensym(path.c_str()));
        return listen_on(listener, where);
    }
    static long connect_to(object *client, const std::string &address)
    {
        return reinterpret_cast<long>(object_method(client, gensym("connect"), gensym(address.c_str())));
    }
    size_t taken_count()
    {
        std::lock_guard held(lock_);
        return taken_.size();
    }
    // Looks every 5 ms for at most 10 seconds. The last look after the loop still counts a
    // connection that came in just at the deadline.
    bool wait_for_taken(size_t count)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (taken_count() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return taken_count() >= count;
    }
    // A path in the folder of exactly the length.
    std::string path_of_length(size_t length) const { return folder_ + "/" + std::string(length - folder_.size() - 1, 'p'); }

    sockethandler *handler_ = nullptr;
    std::mutex lock_;
    // Guarded by lock_ as long as a listener may still hand over connections.
    std::vector<object *> taken_;
    std::string folder_;
};

TEST_F(Sockets, APathOf104BytesIsRefusedAndOneOf103Served)
{
    object *listener = connection();
    object *client = connection();
    // The folder's name has 19 characters, so a length of 104 means 19, a slash and 84 letters.
    // Both ends have to refuse such a path.
    EXPECT_EQ(listen_at(listener, path_of_length(104)), -1);
    EXPECT_EQ(connect_to(client, path_of_length(104)), -1);
    const std::string longest = path_of_length(vorl::net::kLongestSocketPath);
    ASSERT_EQ(listen_at(listener, longest), 0);
    EXPECT_EQ(connect_to(client, longest), 0);
    EXPECT_TRUE(wait_for_taken(1));
    object_free(client);
    object_free(listener);
}

// A plain file stands in for the socket a dead listener left behind. The listener has to remove
// it, since binding a local socket to a path that already exists fails.
TEST_F(Sockets, AStaleSocketIsReplacedTheNewOneIsTheOwnersAndStoppingDeletesIt)
{
    const std::string path = folder_ + "/stale";
    std::ofstream(path) << "left by a listener that died";
    object *listener = connection();
    ASSERT_EQ(listen_at(listener, path), 0);
    struct stat status {};
    // lstat looks at the entry itself and would not follow a link.
    ASSERT_EQ(lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    object *client = connection();
    EXPECT_EQ(connect_to(client, path), 0);
    EXPECT_TRUE(wait_for_taken(1));
    // The path has to be gone after the stop alone, while the listener object still exists.
    EXPECT_EQ(reinterpret_cast<long>(object_method(listener, gensym("stoplistening"))), 0);
    EXPECT_FALSE(fs::exists(path));
    // A second instance listens under another name in the same folder.
    object *other = connection(true);
    ASSERT_EQ(listen_at(other, "vorl_second_instance"), 0);
    EXPECT_TRUE(fs::exists(remote_runtime_folder() + "/vorl/vorl_second_instance"));
    // Freed without a stoplistening before it, so the check below shows that freeing a listener
    // deletes its socket as well.
    object_free(other);
    EXPECT_FALSE(fs::exists(remote_runtime_folder() + "/vorl/vorl_second_instance"));
    object_free(client);
    object_free(listener);
}

// The folder is 0700 and the socket 0600, so the file modes alone would stop another user. They
// are opened up here so that the check of the peer's user is what does the refusing.
TEST_F(Sockets, APeerOfAnotherUserIsRefused)
{
    ASSERT_EQ(geteuid(), 0u) << "playing another user takes the superuser";
    // Reachable by the other user for this test only: the folder and the socket are opened up.
    chmod(folder_.c_str(), 0711);
    const std::string path = folder_ + "/peer";
    object *listener = connection();
    LogCapture log;
    ASSERT_EQ(listen_at(listener, path), 0);
    // Only possible after listening has begun, since that is what creates the socket.
    chmod(path.c_str(), 0666);
    // Runs the remote host as user and group 65534 without further groups, so no right of the
    // superuser's groups is left to it.
    const ProgramRun other = run_program({"setpriv", "--reuid", "65534", "--regid", "65534", "--clear-groups",
                                          remote_host_program(), "--peer", path});
    EXPECT_TRUE(other.succeeded()) << other.output;
    EXPECT_EQ(other.output, "refused\n");
    EXPECT_EQ(taken_count(), 0u);
    EXPECT_TRUE(log.contains("refused a connection of another user"));
    // The same peer as this user is taken (the handler here only closes it).
    const StartedProgram same = start_program({remote_host_program(), "--peer", path}, {});
    ASSERT_GT(same.pid, 0);
    EXPECT_TRUE(wait_for_taken(1));
    {
        // Freeing the connection closes it, and the peer prints "refused" for that as well; what
        // tells the two peers apart is whether the handler got a connection. The list is emptied
        // so that TearDown does not free the same objects again.
        std::lock_guard held(lock_);
        for (object *taken : taken_)
            object_free(taken);
        taken_.clear();
    }
    std::string output;
    read_until_end(same.pid, same.output, output, "peer", kToolPatience);
    close(same.output);
    EXPECT_EQ(output, "refused\n");
    object_free(listener);
}

// The port in the address is left at 0, so the system picks an unused one and getsockname reads it
// back. The socket never listens and is closed before the return, which leaves the port for the
// listener under test.
long free_tcp_port()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

// The local addresses of the listening TCP sockets of the port, as /proc/net/tcp gives them.
std::vector<std::string> tcp_listeners(long port)
{
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::vector<std::string> found;
    char wanted[16];
    // The table writes ports as four upper-case hex digits: 8080 is looked for as ":1F90".
    std::snprintf(wanted, sizeof wanted, ":%04lX", port);
    while (std::getline(table, line)) {
        char local[64] = {}, remote[64] = {}, state[8] = {};
        // The heading does not begin with a number and so gives fewer than 3 fields. The width of
        // 63 leaves room for the zero byte in the arrays of 64. State 0A is a listening socket,
        // and the first 8 characters of the local field are the address.
        if (std::sscanf(line.c_str(), "%*d: %63s %63s %7s", local, remote, state) == 3 &&
            std::string(local).ends_with(wanted) && std::string(state) == "0A")
            found.push_back(std::string(local).substr(0, 8));
    }
    return found;
}

TEST_F(Sockets, ATcpListenerTakesConnectionsOnTheLoopbackOnly)
{
    const long port = free_tcp_port();
    object *listener = connection();
    atom where;
    atom_setlong(&where, port);
    ASSERT_EQ(listen_on(listener, where), 0);
    EXPECT_EQ(tcp_listeners(port), std::vector<std::string>{"0100007F"});
    object *client = connection();
    ASSERT_EQ(connect_to(client, "tcp://127.0.0.1:" + std::to_string(port)), 0);
    // Asserted, since taken_[0] below exists only once the listener has handed the connection
    // over.
    ASSERT_TRUE(wait_for_taken(1));
    ASSERT_EQ(vorlremote_sendmessage(client, gensym("hello"), 0, nullptr, 0, 0, nullptr), 0);
    symbol *selector = nullptr;
    // Null for an output means the caller does not want it; only the selector is asked for here.
    EXPECT_EQ(vorlremote_doreadmessage(taken_[0], &selector, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(selector, gensym("hello"));
    object_free(client);
    object_free(listener);
}

TEST_F(Sockets, ANamedPipeClientReadsFirstTheByteTheListenerTook)
{
    auto *listener = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("namedpipeconnection")));
    ASSERT_NE(listener, nullptr);
    atom arguments[2];
    atom_setsym(arguments, gensym("testpipe"));
    atom_setobj(arguments + 1, handler_);
    ASSERT_EQ(reinterpret_cast<long>(object_method(listener, gensym("startlistening"), gensym("startlistening"),
                                                   reinterpret_cast<void *>(2L), arguments)),
              0);
    auto *client = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("namedpipewrapper")));
    long opened = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The listener may not have its pipes ready yet, so opening is tried again every 10 ms until
    // it works or 10 seconds are over.
    while (opened != 0 && std::chrono::steady_clock::now() < deadline) {
        opened = reinterpret_cast<long>(object_method(client, gensym("openexisting"), gensym("testpipe")));
        if (opened != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(opened, 0);
    struct stat status {};
    ASSERT_EQ(stat((remote_runtime_folder() + "/vorl/testpipe_in").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    const char line[] = "first line\n";
    // The text has 10 letters and blanks and a line feed, 11 bytes; the array's closing zero byte
    // is not sent.
    EXPECT_EQ(reinterpret_cast<long>(object_method(client, gensym("write"), const_cast<char *>(line),
                                                   reinterpret_cast<void *>(11L), reinterpret_cast<void *>(1000L))),
              11);
    // Waiting makes sense only after the write: the listener learns of a client by taking its
    // first byte.
    ASSERT_TRUE(wait_for_taken(1));
    char *read = nullptr;
    long length = 0;
    // The taken connection has to give that byte back at the front. Were it lost, the line would
    // read "irst line". The line feed is not part of the result.
    EXPECT_EQ(reinterpret_cast<long>(object_method(taken_[0], gensym("readline"), &read, &length)), 0);
    EXPECT_EQ(std::string(read ? read : ""), "first line");
    if (read)
        sysmem_freeptr(read);
    object_free(client);
    object_free(listener);
}

// The name is also what the test uses to decide which kind of folder to prepare; the reason is
// text expected in the log.
struct FolderCase {
    const char *name;
    const char *reason;
};

// Each case runs in a process of its own, because it changes XDG_RUNTIME_DIR and leaves the remote
// layer off, while the Sockets tests need it on.
TEST(SocketFolder, AFolderThatIsNotTheOwnersAloneKeepsTheRemoteLayerOff)
{
    const FolderCase cases[] = {{"open", "not mode 0700"}, {"theirs", "not owned by this user"}, {"link", "not a folder"}};
    for (const FolderCase &c : cases) {
        SCOPED_TRACE(c.name);
        in_fresh_process([&c] {
            char pattern[] = "/tmp/vorl-fo-XXXXXX";
            const std::string runtime = mkdtemp(pattern);
            const std::string folder = runtime + "/vorl";
            if (std::string(c.name) == "link") {
                fs::create_directory(runtime + "/elsewhere");
                // The link leads to an existing folder of this user, so it is the link itself that
                // is refused.
                fs::create_directory_symlink(runtime + "/elsewhere", folder);
            } else {
                fs::create_directory(folder);
                // Set explicitly because the mode at creation depends on the umask. The folder
                // called theirs gets the right mode 0700, so that only its owner can be the
                // reason; giving it away with chown takes the superuser.
                chmod(folder.c_str(), std::string(c.name) == "open" ? 0755 : 0700);
                if (std::string(c.name) == "theirs") {
                    ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
                }
            }
            // Has to be set before vorlremote_init, which is what looks at the folder.
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            LogCapture log;
            vorlremote_init("", 0);
            EXPECT_TRUE(log.contains("the remote layer is off")) << c.name;
            EXPECT_TRUE(log.contains(c.reason)) << c.name;
            // With the layer off its classes are not registered, so nothing in the process can
            // make a connection.
            EXPECT_EQ(class_findbyname(_common_symbols->s_nobox, gensym("tcpconnection")), nullptr);
            std::error_code ignored;
            fs::remove_all(runtime, ignored);
        });
    }
}

}  // namespace
}  // namespace vorl::test
