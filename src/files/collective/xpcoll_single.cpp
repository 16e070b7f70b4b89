// xpcoll_single.cpp: the runtime application run from its own collective: it is a standalone when a
// collective named after the application lies in its resources folder, and that collective is opened
// with loading once the application has started and kept for the application's life.
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "files/collective/xpcoll.h"
#include "files/path/appfolders.h"
#include "kernel/base/fourcc.h"
#include "vorl/fileformat.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

std::once_flag s_checked;
std::atomic<long> s_standalone{0};
std::atomic<bool> s_open{false};
xpcoll *s_collective = nullptr;

}  // namespace

long single_collectivename(const char *appfilename, char *name)
{
    if (!appfilename || !name)
        return -1;
    std::snprintf(name, VORL_PATH_CHARS, "%s", appfilename);
    const uint32_t application = vorl::fourcc("APPL");
    fileformat_stripsuffix(name, &application, 1);
    symbol *suffixes[FILEFORMAT_MAX_SUFFIXES] = {};
    long count = 0;
    fileformat_typetosuffix(vorl::fourcc("qj@c"), suffixes, &count);
    if (count < 1 || !suffixes[0])
        return -1;
    std::snprintf(name, VORL_PATH_CHARS, "%s%s", std::string(name).c_str(), suffixes[0]->name);
    return 0;
}

long single_check()
{
    std::call_once(s_checked, [] {
        char name[VORL_PATH_CHARS];
        const short resources = path_resourcespath();
        s_standalone.store(resources && single_collectivename(g_vorl_appfilename, name) == 0 &&
                                   path_exists(resources, name)
                               ? 1
                               : 0,
                           std::memory_order_release);
    });
    return s_standalone.load(std::memory_order_acquire);
}

void single_open() { s_open.store(single_check() != 0, std::memory_order_relaxed); }

void single_checkappforfiles()
{
    char name[VORL_PATH_CHARS];
    if (!s_open.load(std::memory_order_relaxed) || s_collective ||
        single_collectivename(g_vorl_appfilename, name) != 0)
        return;
    s_collective = xpcoll_open(name, path_resourcespath(), vorl::fourcc("qj@c"), 1, 0, nullptr);
    // Kept for the life of the application.
    xpcoll_reference(s_collective);
}
