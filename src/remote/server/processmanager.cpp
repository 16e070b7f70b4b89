// processmanager.cpp: the process manager, which starts a server instance of this executable ("--sms"
// and the current log level) for a key, shares it among the key's clients, starts it again when it was
// found to have quit, and tells it to quit when its last client leaves. A new instance is asked for its
// global object every 100 ms, for 10 s at most.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "logging/vorllog.h"
#include "vorl/message.h"
#include "vorl/remote.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/sysprocess.h"

namespace {

constexpr auto kReachPeriod = std::chrono::milliseconds(100);
constexpr auto kReachPatience = std::chrono::seconds(10);

struct ManagedInstance {
    long pid = 0;
    object *proxy = nullptr;  // the instance's global object "vorl"
    std::vector<object *> clients;
};

struct ProcessManager {
    std::mutex lock;
    std::map<symbol *, ManagedInstance> by_key;
};

ProcessManager &manager()
{
    static ProcessManager made;
    return made;
}

// Asks the new instance for its global object until it answers or the patience runs out.
object *reach_instance(long pid)
{
    symbol *url = vorlserver_getremoteurl(pid);
    const auto give_up = std::chrono::steady_clock::now() + kReachPatience;
    for (;;) {
        if (object *proxy = remote_object_get(url->name, gensym("vorl")))
            return proxy;
        if (std::chrono::steady_clock::now() >= give_up || !sysprocess_isrunning(pid))
            return nullptr;
        std::this_thread::sleep_for(kReachPeriod);
    }
}

void launch_instance(ManagedInstance &instance)
{
    char *path = nullptr;
    sysprocess_getpath(sysprocess_getcurrentid(), &path);
    if (!path) {
        vorllogger_log(nullptr, VORLLOG_ERROR, "vorlprocessmanager_launch: unable to get vorl process path!");
        return;
    }
    char arguments[64];
    std::snprintf(arguments, sizeof arguments, "--sms --log %s", logging_getloglevel());
    vorllogger_log(nullptr, VORLLOG_TRACE, "vorlprocessmanager_launch: launching [%s]", path);
    const long pid = sysprocess_launch(path, arguments);
    vorllogger_log(nullptr, VORLLOG_INFO, "vorlprocessmanager_launch: launched \"%s %s\" -> pid [%d]", path, arguments,
                   static_cast<int>(pid));
    sysmem_freeptr(path);
    instance.pid = pid > 0 ? pid : 0;
    if (!instance.pid || instance.proxy)
        return;
    instance.proxy = reach_instance(instance.pid);
    if (!instance.proxy) {
        vorllogger_log(nullptr, VORLLOG_ERROR, "vorlprocessmanager_launch: the server instance (%d) did not answer",
                       static_cast<int>(instance.pid));
        return;
    }
    atom me;
    atom_setlong(&me, sysprocess_getcurrentid());
    remote_object_method_typed(instance.proxy, gensym("quitonprocessclose"), 1, &me, nullptr);
}

}  // namespace

long vorlprocessmanager_addclient(object *client, symbol *key)
{
    ProcessManager &all = manager();
    std::lock_guard held(all.lock);
    ManagedInstance &instance = all.by_key[key];
    if (instance.pid) {
        if (sysprocess_isrunning(instance.pid)) {
            instance.clients.push_back(client);
            return instance.pid;
        }
        vorllogger_log(nullptr, VORLLOG_WARN, "vorlprocessmanager_launch: relaunching, old process (%d) seems to have quit",
                       static_cast<int>(instance.pid));
        instance.pid = 0;
        if (instance.proxy) {
            // The instance is gone: its entry went with it.
            object_method(instance.proxy, gensym("detach"));
            object_free(instance.proxy);
            instance.proxy = nullptr;
        }
    }
    launch_instance(instance);
    instance.clients.push_back(client);
    return instance.pid;
}

long vorlprocessmanager_removeclient(object *client, symbol *key)
{
    ProcessManager &all = manager();
    std::lock_guard held(all.lock);
    const auto found = all.by_key.find(key);
    if (found == all.by_key.end())
        return -1;
    ManagedInstance &instance = found->second;
    const auto listed = std::find(instance.clients.begin(), instance.clients.end(), client);
    if (listed == instance.clients.end())
        return -1;
    instance.clients.erase(listed);
    if (!instance.clients.empty())
        return -1;
    if (instance.proxy) {
        remote_object_method_typed(instance.proxy, gensym("quit"), 0, nullptr, nullptr);
        // The instance quits: its entry goes with it, so the proxy asks nothing more of it.
        object_method(instance.proxy, gensym("detach"));
        object_free(instance.proxy);
    }
    all.by_key.erase(found);
    return -1;
}

long vorlprocessmanager_getpid(symbol *key)
{
    ProcessManager &all = manager();
    std::lock_guard held(all.lock);
    const auto found = all.by_key.find(key);
    return found == all.by_key.end() ? 0 : found->second.pid;
}
