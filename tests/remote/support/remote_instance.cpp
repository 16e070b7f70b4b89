// remote_instance.cpp: the program's own remote instance and the started host.
#include "remote/support/remote_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "files/json/json_text.h"
#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "platform/socket_folder.h"
#include "remote/server/remoteobject.h"
#include "support/platform/child_process.h"
#include "vorl/atom.h"
#include "vorl/remote.h"
#include "vorl/symbol.h"
#include "vorl/sysprocess.h"

namespace vorl::test {

namespace {

// mkdtemp writes the unique name over the six X characters, so the pattern must be a writable
// array, and the path is copied into a string before that array goes out of scope. A failure gives
// an empty string.
std::string make_runtime_folder()
{
    char pattern[] = "/tmp/vorl-rt-XXXXXX";
    const char *made = mkdtemp(pattern);
    return made ? std::string(made) : std::string();
}

}  // namespace

// The folder is made on the first call and the same path is returned afterwards, so the
// environment variable and the removal at exit agree on it.
const std::string &remote_runtime_folder()
{
    static const std::string folder = make_runtime_folder();
    return folder;
}

void start_remote_here()
{
    static const bool started = [] {
        // This comes before vorlremote_init so that the variable is already in place when the
        // remote layer starts. Hosts inherit it, because they are spawned with this program's
        // environ.
        setenv("XDG_RUNTIME_DIR", remote_runtime_folder().c_str(), 1);
        obex_init();
        qnew_init();
        vorl::json::add_container_methods();
        vorlremote_init("", 0);
        // Removed when the program ends, with whatever the hosts left in it.
        std::atexit([] {
            // The error_code overload keeps a failed removal from throwing inside an exit handler,
            // which would terminate the program. The folder string is still alive here: it was
            // constructed before this handler was registered, so it is destroyed after the handler
            // runs.
            std::error_code ignored;
            std::filesystem::remove_all(remote_runtime_folder(), ignored);
        });
        return true;
    }();
    (void)started;
    // This wait lies outside the once-only block, so a repeated call checks the socket file again
    // and returns at once when it exists.
    const std::string socket = vorl::platform::socket_folder() + "/" + own_remote_url();
    struct stat status {};
    EXPECT_TRUE(pump_until([&] { return stat(socket.c_str(), &status) == 0; })) << socket;
}

std::string own_remote_url() { return vorlserver_getremoteurl(sysprocess_getcurrentid())->name; }

atom long_atom(long value)
{
    atom a;
    atom_setlong(&a, value);
    return a;
}

atom sym_atom(const std::string &text)
{
    atom a;
    atom_setsym(&a, gensym(text.c_str()));
    return a;
}

std::string remote_host_program() { return std::string(VORL_BINARY_DIR) + "/tests/vorl_remote_host"; }

RemoteHost::RemoteHost(std::vector<std::string> arguments)
{
    start_remote_here();
    std::vector<std::string> words{remote_host_program()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv = pointers(words);
    if (posix_spawn(&pid_, words[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        // posix_spawn leaves the pid unspecified when it fails. Zero tells the destructor that
        // there is no child to end.
        pid_ = 0;
        ADD_FAILURE() << "the remote host could not be started";
        return;
    }
    // A host that does not serve cannot answer, so the constructor returns right after the spawn
    // and first_id_ stays 0.
    if (std::find(arguments.begin(), arguments.end(), "--sms") == arguments.end())
        return;
    object *reached = nullptr;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!reached && std::chrono::steady_clock::now() < deadline) {
        // A null proxy means that the host is not reachable yet; the attempt is repeated every 20
        // ms for up to 20 seconds.
        reached = get("vorl");
        if (!reached)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_NE(reached, nullptr) << "the remote host did not answer";
    if (reached) {
        // The id is read out of the proxy before the proxy is freed.
        first_id_ = static_cast<long>(reinterpret_cast<_remoteobject *>(reached)->remoteid);
        object_free(reached);
    }
}

RemoteHost::~RemoteHost()
{
    if (pid_ > 0)
        end_child(pid_, "remote host");
}

// The name is derived from the child's process id by the same function that names this program's
// own socket, so both sides arrive at it without exchanging anything.
std::string RemoteHost::url() const { return vorlserver_getremoteurl(pid_)->name; }

std::string RemoteHost::socket_file() const { return vorl::platform::socket_folder() + "/" + url(); }

object *RemoteHost::get(const char *name) const { return remote_object_get(url().c_str(), gensym(name)); }

// Each call uses a proxy of its own and frees it before returning. The value -1000 covers three
// cases: no proxy, a nonzero error, and a result that is not a long. A message under test should
// therefore not use -1000 as a real answer.
long RemoteHost::ask(const char *message, std::vector<atom> arguments) const
{
    object *tester = get("remotetest");
    if (!tester)
        return -1000;
    atom result{};
    const long err = remote_object_method_typed(tester, gensym(message), static_cast<long>(arguments.size()),
                                                arguments.data(), &result);
    object_free(tester);
    return err == 0 && atom_gettype(&result) == AT_LONG ? atom_getlong(&result) : -1000;
}

}  // namespace vorl::test
