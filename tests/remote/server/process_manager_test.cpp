// The process manager of an instance (the remote host), which starts this same executable as its
// server instance, shares it, starts it again once it died, tells it to quit with its last client and
// when the instance that started it ends; and the search path mirrored between two instances.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/socket_folder.h"
#include "remote/support/remote_instance.h"
#include "vorl/atomarray.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/remote.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The system separates the words in this file with zero bytes, so getline splits at those and a
// word with blanks stays whole. For a process that is gone the result is empty.
std::vector<std::string> command_line_of(long pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::vector<std::string> words;
    for (std::string word; std::getline(file, word, '\0');)
        words.push_back(word);
    return words;
}

// Worked out from the pid alone, so it can be asked for after the process has ended.
std::string socket_of(long pid) { return vorl::platform::socket_folder() + "/" + vorlserver_getremoteurl(pid)->name; }

// Tests the condition before the clock, so it runs at least once even with no patience left, and
// then every 10 ms.
bool eventually(const std::function<bool()> &condition, std::chrono::seconds patience = std::chrono::seconds(15))
{
    const auto deadline = Clock::now() + patience;
    while (!condition()) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Asks for an object and does not just look for the socket file: a killed process cannot delete
// its file, so the file alone would not prove that anyone answers.
bool serves(long pid)
{
    object *global = remote_object_get(vorlserver_getremoteurl(pid)->name, gensym("vorl"));
    if (global)
        object_free(global);
    return global != nullptr;
}

// addclient answers the pid of the server process, which is how the test tells sharing (the same
// pid) from a restart (another one). removeclient gives -1 in all the cases here, so what it did
// has to be read from managedpid and from whether the server still answers.
TEST(ProcessManager, StartsSharesRestartsAndEndsTheServerInstance)
{
    RemoteHost manager;
    const atom key = sym_atom("engine");
    const long first = manager.ask("addclient", {key, long_atom(1)});
    ASSERT_GT(first, 0);
    EXPECT_EQ(command_line_of(first),
              (std::vector<std::string>{fs::canonical(remote_host_program()).string(), "--sms", "--log", "info"}));
    EXPECT_TRUE(serves(first));
    EXPECT_EQ(manager.ask("addclient", {key, long_atom(2)}), first);
    EXPECT_EQ(manager.ask("managedpid", {key}), first);

    // SIGKILL cannot be handled, so the server gets no chance to tidy up or to tell the manager.
    ASSERT_EQ(kill(static_cast<pid_t>(first), SIGKILL), 0);
    EXPECT_TRUE(eventually([&] { return !serves(first); }));
    // Nothing is started again on the death itself as far as this test relies on; adding client 3
    // has to bring a living server.
    const long second = manager.ask("addclient", {key, long_atom(3)});
    ASSERT_GT(second, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(manager.ask("logged", {sym_atom("relaunching, old process")}), 1);
    EXPECT_TRUE(serves(second));

    EXPECT_EQ(manager.ask("removeclient", {key, long_atom(99)}), -1);
    EXPECT_EQ(manager.ask("managedpid", {key}), second);
    EXPECT_TRUE(serves(second)) << "an unknown client changes nothing";
    // Clients 1 and 2 joined before the restart. Client 3 is still there after them, so the server
    // has to go on.
    for (long client : {1, 2})
        EXPECT_EQ(manager.ask("removeclient", {key, long_atom(client)}), -1);
    EXPECT_TRUE(serves(second));
    EXPECT_EQ(manager.ask("removeclient", {key, long_atom(3)}), -1);
    // Here the socket file is the right thing to watch: a server that quits in good order deletes
    // it.
    EXPECT_TRUE(eventually([&] { return !fs::exists(socket_of(second)); })) << "the last client's leaving quits it";
    EXPECT_EQ(manager.ask("managedpid", {key}), 0);
}

TEST(ProcessManager, TheServerInstanceQuitsWhenItsStarterEnds)
{
    long started = 0;
    {
        // The inner scope ends the manager's host without a removeclient, so the server can only
        // go because its starter did. The pid is kept outside to look for its socket afterwards.
        RemoteHost manager;
        started = manager.ask("addclient", {sym_atom("other"), long_atom(1)});
        ASSERT_GT(started, 0);
        EXPECT_TRUE(serves(started));
    }
    EXPECT_TRUE(eventually([&] { return !fs::exists(socket_of(started)); }));
}

// The local name of a path-sync object behind the proxy.
symbol *local_name(object *sync)
{
    // The symbol stays valid after the block of values is freed, because symbols live in the
    // symbol table and the atom only points to one. No value gives null.
    long count = 0;
    atom *values = nullptr;
    remote_object_attr_getvalueof(sync, gensym("localobjid"), &count, &values);
    symbol *name = count > 0 ? atom_getsym(values) : nullptr;
    if (values)
        sysmem_freeptr(values);
    return name;
}

// The two objects have to know each other, which takes three steps: B's is made with A's pid only,
// A's is made with B's pid and the name of B's object, and then B's is told the name of A's.
TEST(PathSync, APathAddedInOneInstanceJoinsThePeersSearchPathAndIsNotSentBack)
{
    RemoteHost a;
    RemoteHost b;
    atom peer = long_atom(a.pid());
    object *in_b = remote_object_new_typed(b.url().c_str(), _common_symbols->s_nobox, gensym("remotevorlpathsync"), 1, &peer);
    ASSERT_NE(in_b, nullptr);
    symbol *b_name = local_name(in_b);
    ASSERT_NE(b_name, nullptr);
    atom a_arguments[2] = {long_atom(b.pid()), sym_atom(b_name->name)};
    object *in_a =
        remote_object_new_typed(a.url().c_str(), _common_symbols->s_nobox, gensym("remotevorlpathsync"), 2, a_arguments);
    ASSERT_NE(in_a, nullptr);
    // B knows A's object too, so that only its own check keeps it from sending the change back.
    atom a_name = sym_atom(local_name(in_a)->name);
    ASSERT_EQ(remote_object_attr_setvalueof(in_b, gensym("remoteobjid"), 1, &a_name), 0);

    char pattern[] = "/tmp/vorl-ps-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    EXPECT_EQ(a.ask("addsearchpath", {sym_atom(folder)}), 0);
    atom result{};
    // Asked directly after the path was added, without waiting, so the change has to be in B by
    // the time A has answered.
    ASSERT_EQ(remote_object_method_typed(in_b, gensym("getallpaths"), 0, nullptr, &result), 0);
    ASSERT_EQ(atom_gettype(&result), AT_OBJECT);
    auto *pairs = static_cast<_atomarray *>(atom_getobj(&result));
    long count = 0;
    atom *atoms = nullptr;
    atomarray_getatoms(pairs, &count, &atoms);
    bool found = false;
    // The array holds two atoms per entry with the path first, so 4 atoms are looked at with i = 0
    // and 2. The bound i + 1 passes over an incomplete pair. Only the end of the path is compared,
    // so something may stand before it.
    for (long i = 0; i + 1 < count; i += 2)
        found = found || std::string(atom_getsym(atoms + i)->name).ends_with(folder);
    EXPECT_TRUE(found) << "the folder is on B's search path";
    object_free(pairs);
    // The log entry appears in an instance that turns to its peer's object: it has to be in A's
    // log and must not be in B's.
    EXPECT_EQ(a.ask("logged", {sym_atom("remotevorlpathsync_getremoteobject")}), 1);
    EXPECT_EQ(b.ask("logged", {sym_atom("remotevorlpathsync_getremoteobject")}), 0) << "B sent nothing back";
    // Both proxies are freed while their hosts still run; a and b end only when the test returns.
    object_free(in_a);
    object_free(in_b);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace vorl::test
