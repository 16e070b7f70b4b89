// The application as a server instance: the runtime started with "--sms" and without a display serves
// objects on its socket (ids from 1, no proxy for a name with nothing bound, results that are objects
// rebuilt here) and quits when told to; the runtime without "--sms" has no socket, the editor has one.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/support/vorl_process.h"
#include "files/json/json_text.h"
#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "remote/server/remoteobject.h"
#include "vorl/atomarray.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/remote.h"
#include "vorl/symbol.h"
#include "vorl/sysprocess.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

// This program reaches the instance's socket in the instance's runtime folder.
void reach_runtime_folder_of(const fs::path &home)
{
    // Runs once however many tests call this; the variable below is set on each call, because
    // every test has its own home.
    static const bool started = [] {
        obex_init();
        qnew_init();
        vorl::json::add_container_methods();
        vorlremote_init("", 0);
        return true;
    }();
    (void)started;
    setenv("XDG_RUNTIME_DIR", runtime_folder_of(home).c_str(), 1);
}

fs::path socket_of(const fs::path &home, pid_t pid)
{
    // The file is named after the process id's remote url, so the path can be worked out before
    // the socket exists and after it is gone.
    return runtime_folder_of(home) / "vorl" / vorlserver_getremoteurl(pid)->name;
}

// The instance's global object, asked for until it answers or the minute is up.
object *reach(pid_t pid)
{
    // A steady clock, so that a change of the system time neither shortens nor stretches the
    // minute. The instance needs a while to start, so a null answer means another try 50 ms later.
    // The caller frees the object returned.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        if (object *global = remote_object_get(vorlserver_getremoteurl(pid)->name, gensym("vorl")))
            return global;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return nullptr;
}

TEST(RuntimeServer, TheRuntimeWithSmsServesObjectsAndQuitsWhenTold)
{
    const fs::path home = fresh_home("rs");
    reach_runtime_folder_of(home);
    VorlProcess runtime(home, {"--sms"}, false, "vorl-runtime");
    object *global = reach(runtime.pid());
    ASSERT_NE(global, nullptr) << runtime.output();
    // The global object is the first one the server hands out, so it has id 1.
    EXPECT_EQ(reinterpret_cast<_remoteobject *>(global)->remoteid, 1);
    struct stat status {};
    ASSERT_EQ(stat(socket_of(home, runtime.pid()).c_str(), &status), 0);
    // The mask leaves the permission bits: only the owner may read and write the socket.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    EXPECT_EQ(remote_object_get(vorlserver_getremoteurl(runtime.pid())->name, gensym("nothing-bound-here")), nullptr);
    atom me;
    // The new object's one argument is this program's own process id, not the runtime's.
    atom_setlong(&me, sysprocess_getcurrentid());
    object *sync = remote_object_new_typed(vorlserver_getremoteurl(runtime.pid())->name, _common_symbols->s_nobox,
                                           gensym("remotevorlpathsync"), 1, &me);
    ASSERT_NE(sync, nullptr);
    // The global object has 1, and the lookup that found nothing came in between; had it used up
    // an id, this would be 3.
    EXPECT_EQ(reinterpret_cast<_remoteobject *>(sync)->remoteid, 2) << "the refused name took no id";
    atom result{};
    ASSERT_EQ(remote_object_method_typed(sync, gensym("getallpaths"), 0, nullptr, &result), 0);
    ASSERT_EQ(atom_gettype(&result), AT_OBJECT) << "the runtime's search path has folders";
    // The result is an ordinary atomarray in this process, so its size is read directly and it is
    // freed here like any local object.
    EXPECT_EQ(object_classname(atom_getobj(&result)), _common_symbols->s_atomarray);
    EXPECT_GT(atomarray_getsize(static_cast<_atomarray *>(atom_getobj(&result))), 0);
    object_free(atom_getobj(&result));
    object_free(sync);

    // Kept for the socket's path, which is checked again once the process has ended.
    const pid_t pid = runtime.pid();
    EXPECT_EQ(remote_object_method_typed(global, gensym("quit"), 0, nullptr, nullptr), 0);
    // The server has already been told to quit when this proxy goes, so it is detached before it
    // is freed.
    object_method(global, gensym("detach"));
    object_free(global);
    EXPECT_EQ(runtime.finish(), 0) << runtime.output();
    EXPECT_FALSE(fs::exists(socket_of(home, pid)));
}

// One program to start without "--sms": the name labels failures and the home folder, and serves
// says whether a socket is expected.
struct ServingCase {
    const char *name;
    const char *program;
    bool serves;
};

TEST(RuntimeServer, OnlyTheRuntimeWithoutSmsHasNoSocket)
{
    const ServingCase cases[] = {{"runtime", "vorl-runtime", false}, {"editor", "vorl", true}};
    for (const ServingCase &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path home = fresh_home(std::string("sk-") + c.name);
        VorlProcess process(home, {"--log"}, false, c.program);
        // The check for a missing socket would pass trivially on a program still starting, so the
        // test waits for the log line that ends the start-up; "--log" is there for that.
        ASSERT_TRUE(process.wait_for("<- vorl_startup")) << process.output();
        if (c.serves) {
            // Only for the program that serves: without a socket, reach would wait out its whole
            // minute.
            reach_runtime_folder_of(home);
            object *global = reach(process.pid());
            // Not an ASSERT, so that a failure still goes on to stop the process; hence the null
            // check before the free.
            EXPECT_NE(global, nullptr);
            if (global)
                object_free(global);
        }
        EXPECT_EQ(fs::exists(socket_of(home, process.pid())), c.serves);
        const pid_t pid = process.pid();
        // The status of 0 shows that the signal leads to an ordinary exit, one that also removes
        // the socket.
        process.signal(SIGTERM);
        EXPECT_EQ(process.finish(), 0);
        EXPECT_FALSE(fs::exists(socket_of(home, pid)));
    }
}

}  // namespace
}  // namespace vorl::test
