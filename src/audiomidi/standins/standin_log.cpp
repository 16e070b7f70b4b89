// standin_log.cpp: the audio stand-ins' message record. Messages may come from the scheduler's thread
// as well as the main thread, so the record is held under a lock.
#include "audiomidi/standins/standin_log.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "audiomidi/standins/audio_standins.h"
#include "vorl/symbol.h"

namespace vorl::audiomidi {

namespace {

std::mutex s_lock;
std::map<object *, std::vector<std::string>> s_messages;

std::string atom_text(const atom &a)
{
    char text[64];
    switch (atom_gettype(&a)) {
    case AT_LONG:
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(atom_getlong(&a)));
        return text;
    case AT_FLOAT:
        std::snprintf(text, sizeof text, "%g", atom_getfloat(&a));
        return text;
    case AT_SYMBOL:
        return atom_getsym(&a)->name;
    default:
        return "?";
    }
}

}  // namespace

void standin_record(object *x, symbol *selector, long argc, const atom *argv)
{
    std::string line = selector ? selector->name : "";
    for (long i = 0; i < argc; ++i)
        line += " " + atom_text(argv[i]);
    std::lock_guard held(s_lock);
    s_messages[x].push_back(std::move(line));
}

void standin_forget(object *x)
{
    std::lock_guard held(s_lock);
    s_messages.erase(x);
}

std::vector<std::string> standin_messages(object *x)
{
    std::lock_guard held(s_lock);
    auto found = s_messages.find(x);
    return found == s_messages.end() ? std::vector<std::string>{} : found->second;
}

void standin_clear(object *x)
{
    std::lock_guard held(s_lock);
    if (auto found = s_messages.find(x); found != s_messages.end())
        found->second.clear();
}

}  // namespace vorl::audiomidi
