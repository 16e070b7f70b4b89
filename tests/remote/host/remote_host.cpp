// remote_host.cpp: the small server instance the remote tests start: a process with the kernel, the
// file layer's search path and the remote layer, started as a runtime is (so that it serves only with
// "--sms"), whose main loop runs the main queue until it is told to quit. Its global object "vorl"
// answers "quit" and "quitonprocessclose", and the object bound to "remotetest" offers what the tests
// drive from outside: results that are objects, the request's content, calls back to a peer from the
// main thread, the order in which requests ran, the process manager, the search path and its log.
// Started with "--peer <socket path>" it is instead a client that sends one request there and says
// whether it was answered.
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "files/json/json_text.h"
#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "files/path/appfolders.h"
#include "files/path/path_lists.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "kernel/core/quittask.h"
#include "remote/server/remotevorlpathsync.h"
#include "support/files/files_double.h"
#include "support/kernel/main_queue.h"
#include "support/logging/log_capture.h"
#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/sched.h"
#include "vorl/remote.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/sysprocess.h"

namespace {

std::atomic<bool> g_quit{false};

// The main loop sleeps until work is queued for it, as the application's queue handler does.
struct MainWake {
    std::mutex lock;
    std::condition_variable queued;
    bool pending = false;
};
// Never destroyed: connection threads that outlive the loop may still wake it as the process ends.
MainWake &g_wake = *new MainWake;
// The watchers of the processes whose end quits the host, freed before it ends.
std::vector<sysprocesswatcher *> g_watchers;

void wake_main()
{
    {
        std::lock_guard held(g_wake.lock);
        g_wake.pending = true;
    }
    g_wake.queued.notify_one();
}
vorl::test::LogCapture *g_log = nullptr;

struct host_vorl {
    object ob;
};

struct host_test {
    object ob;
    std::vector<std::string> *order;
};

// Objects of this class answer no "serializeblob"; the tests count the live ones.
struct host_plain {
    object ob;
};
std::atomic<long> g_plain_alive{0};

vorlclass *g_vorl_class = nullptr;
vorlclass *g_test_class = nullptr;
vorlclass *g_plain_class = nullptr;

void host_quit(host_vorl *)
{
    g_quit.store(true);
    wake_main();
}
void host_quit_when_gone(void *)
{
    g_quit.store(true);
    wake_main();
}
void host_quitonprocessclose(host_vorl *, long pid)
{
    if (sysprocesswatcher *watcher = sysprocesswatcher_new(pid, host_quit_when_gone, nullptr))
        g_watchers.push_back(watcher);
}

void *plain_new()
{
    ++g_plain_alive;
    return object_alloc(g_plain_class);
}
void plain_free(host_plain *) { --g_plain_alive; }

long test_makedict(host_test *, symbol *, long ac, atom *av, atom *rv)
{
    _dictionary *d = dictionary_new();
    dictionary_appendlong(d, gensym("answer"), ac > 0 ? atom_getlong(av) : 42);
    atom_setobj(rv, d);
    return 0;
}

long test_makeplain(host_test *, symbol *, long, atom *, atom *rv)
{
    atom_setobj(rv, object_new(_common_symbols->s_nobox, gensym("hostplain")));
    return 0;
}

long test_plainalive(host_test *, symbol *, long, atom *, atom *rv)
{
    atom_setlong(rv, g_plain_alive.load());
    return 0;
}

long test_contentlength(host_test *, symbol *, long, atom *, atom *rv)
{
    long length = 0;
    char *content = nullptr;
    const long err = vorlserver_getcontent(&length, &content);
    atom_setlong(rv, err == 0 ? length : -1);
    return 0;
}

// From the main thread: asks the peer's object (url, name) for the message and notes the return.
long test_callpeer(host_test *x, symbol *, long ac, atom *av, atom *rv)
{
    if (ac < 3)
        return -1;
    object *peer = remote_object_get(atom_getsym(av)->name, atom_getsym(av + 1));
    atom result{};
    const long err = peer ? remote_object_method_typed(peer, atom_getsym(av + 2), ac - 3, av + 3, &result) : -1;
    if (peer)
        object_free(peer);
    x->order->push_back("returned");
    atom_setlong(rv, err == 0 ? atom_getlong(&result) : -1000);
    return 0;
}

long test_order(host_test *x, symbol *, long ac, atom *av, atom *rv)
{
    x->order->push_back(std::to_string(ac > 0 ? atom_getlong(av) : 0));
    atom_setlong(rv, 0);
    return 0;
}

long test_getorder(host_test *x, symbol *, long, atom *, atom *rv)
{
    std::string text;
    for (const std::string &entry : *x->order)
        text += (text.empty() ? "" : " ") + entry;
    atom_setsym(rv, gensym(text.c_str()));
    x->order->clear();
    return 0;
}

long test_addclient(host_test *, symbol *, long ac, atom *av, atom *rv)
{
    if (ac < 2)
        return -1;
    // Clients are told apart by address: the test's numbers stand for them.
    atom_setlong(rv, vorlprocessmanager_addclient(reinterpret_cast<object *>(atom_getlong(av + 1)), atom_getsym(av)));
    return 0;
}

long test_removeclient(host_test *, symbol *, long ac, atom *av, atom *rv)
{
    if (ac < 2)
        return -1;
    atom_setlong(rv,
                 vorlprocessmanager_removeclient(reinterpret_cast<object *>(atom_getlong(av + 1)), atom_getsym(av)));
    return 0;
}

long test_managedpid(host_test *, symbol *, long ac, atom *av, atom *rv)
{
    atom_setlong(rv, ac > 0 ? vorlprocessmanager_getpid(atom_getsym(av)) : 0);
    return 0;
}

long test_addsearchpath(host_test *, symbol *, long ac, atom *av, atom *rv)
{
    if (ac < 1)
        return -1;
    path_addnamed(1, atom_getsym(av)->name, 0);
    atom_setlong(rv, 0);
    return 0;
}

long test_logged(host_test *, symbol *, long ac, atom *av, atom *rv)
{
    atom_setlong(rv, ac > 0 && g_log && g_log->contains(atom_getsym(av)->name) ? 1 : 0);
    return 0;
}

void make_host_classes()
{
    using vorl::as_method;
    g_vorl_class = class_new("hostvorl", nullptr, nullptr, sizeof(host_vorl), nullptr, 0);
    class_addmethod(g_vorl_class, as_method(host_quit), "quit", 0);
    class_addmethod(g_vorl_class, as_method(host_quitonprocessclose), "quitonprocessclose", AT_LONG, 0);
    class_register(_common_symbols->s_nobox, g_vorl_class);
    g_plain_class = class_new("hostplain", as_method(plain_new), as_method(plain_free), sizeof(host_plain), nullptr, 0);
    class_register(_common_symbols->s_nobox, g_plain_class);
    g_test_class = class_new("hosttest", nullptr, nullptr, sizeof(host_test), nullptr, 0);
    const struct {
        method fn;
        const char *name;
    } methods[] = {
        {as_method(test_makedict), "makedict"},       {as_method(test_makeplain), "makeplain"},
        {as_method(test_plainalive), "plainalive"},   {as_method(test_contentlength), "contentlength"},
        {as_method(test_callpeer), "callpeer"},       {as_method(test_order), "order"},
        {as_method(test_getorder), "getorder"},       {as_method(test_addclient), "addclient"},
        {as_method(test_removeclient), "removeclient"}, {as_method(test_managedpid), "managedpid"},
        {as_method(test_addsearchpath), "addsearchpath"}, {as_method(test_logged), "logged"},
    };
    for (const auto &m : methods)
        class_addmethod(g_test_class, m.fn, m.name, AT_VARARGS_RESULT, 0);
    class_register(_common_symbols->s_nobox, g_test_class);
}

// Only the flag: the loop looks at it at least every 100 ms.
void end_on_signal(int) { g_quit.store(true); }

// A peer that sends one request to the socket at the path and says whether an answer came.
int peer_request(const char *path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path);
    if (fd < 0 || connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        std::printf("unreachable\n");
        return 1;
    }
    const char request[] = "remote message object_get \"vorl\"\r\n";
    send(fd, request, sizeof request - 1, MSG_NOSIGNAL);
    char byte = 0;
    std::printf(read(fd, &byte, 1) == 1 ? "answered\n" : "refused\n");
    close(fd);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--peer") == 0)
        return peer_request(argv[2]);
    static vorl::test::FilesDouble double_;
    double_.install();
    vorl_core_init_base();
    utils_init();
    obex_init();
    qnew_init();
    vorl::json::add_container_methods();
    path_getboot();
    vorl::test::LogCapture log;
    g_log = &log;
    signal(SIGTERM, end_on_signal);
    make_host_classes();
    auto *global = static_cast<host_vorl *>(object_alloc(g_vorl_class));
    gensym("vorl")->thing = global;
    auto *tester = static_cast<host_test *>(object_alloc(g_test_class));
    std::vector<std::string> order;
    tester->order = &order;
    gensym("remotetest")->thing = tester;
    remotevorlpathsync_initclass();
    std::string commandline;
    for (int i = 1; i < argc; ++i)
        commandline += (i > 1 ? " " : "") + std::string(argv[i]);
    vorlremote_init(commandline.c_str(), 2);
    sched_set_triggerscheddequeuemethod(wake_main);
    while (!g_quit.load()) {
        vorl::test::drain_main_queue();
        std::unique_lock held(g_wake.lock);
        g_wake.queued.wait_for(held, std::chrono::milliseconds(100), [] { return g_wake.pending; });
        g_wake.pending = false;
    }
    quittask_exec();
    for (sysprocesswatcher *watcher : g_watchers)
        object_free(watcher);
    // With "--log", what it logged is shown by whoever reads its standard error.
    if (commandline.find("--log") != std::string::npos)
        for (const std::string &line : log.texts())
            std::fprintf(stderr, "remote host %ld: %s\n", static_cast<long>(getpid()), line.c_str());
    return 0;
}
