// undomanager_logfile.cpp: the crash-recovery log. While a patcher has unsaved edits its controller
// keeps them in a JSON file, rewritten whole through a new file renamed over the old one once per pass
// of the main loop (the undo manager's qelem), and deleted when the patcher is back at its saved state
// or closes. After a crash the workspace restore reloads the log and replays the unsaved edits.
#include "patcher/controller/undomanager_logfile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undoable_command.h"
#include "patcher/controller/undomanager.h"
#include "patcher/interface/interface_preferences.h"
#include "patcher/model/jpatcher.h"
#include "patcher/views/jpatcher_errors.h"
#include "patcher/views/jpatcher_views.h"
#include "platform/file_replace.h"
#include "platform/folders.h"
#include "vorl/dictionary.h"
#include "vorl/jsonreader.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

std::time_t system_time() { return std::time(nullptr); }

vorl::patcher::LogNameClock g_clock = system_time;

constexpr unsigned log_mode = 0600;

_jpatcher *patcher_of(_jpatchercontroller *x) { return x ? reinterpret_cast<_jpatcher *>(x->patcher) : nullptr; }

bool never_logged()
{
    static symbol *const crashrecovery = gensym("crashrecovery");
    static symbol *const never = gensym("Never");
    return interface_preferences_getsym(crashrecovery) == never;
}

// The log is kept unless the preferences say never or the patcher's associated object says not to save.
bool log_wanted(_undomanager *x)
{
    static symbol *const nosave = gensym("nosave");
    if (!x || !x->owner || never_logged())
        return false;
    _jpatcher *p = patcher_of(x->owner);
    object *assoc = p ? p->assoc : nullptr;
    return !(assoc && zgetfn(assoc, nosave) && object_method(assoc, nosave));
}

void tell_workspace(_jpatchercontroller *x)
{
    static symbol *const notifyvorlworkspacechange = gensym("notifyvorlworkspacechange");
    if (_jpatcher *p = patcher_of(x))
        object_method(p, notifyvorlworkspacechange);
}

// Makes the file, failing when it exists.
bool create_new(const std::string &path)
{
    std::error_code ignored;
    std::filesystem::create_directories(logfile_folder(), ignored);
    FILE *f = std::fopen(path.c_str(), "wx");
    if (!f)
        return false;
    std::fclose(f);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 ignored);
    return true;
}

// The log's dictionary, or null when it cannot be read or parsed or is larger than the cap.
_dictionary *read_log(const std::string &path)
{
    std::error_code err;
    const auto size = std::filesystem::file_size(path, err);
    if (err || size > static_cast<std::uintmax_t>(logfile_cap_bytes))
        return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    t_jsonreader *reader = jsonreader_new();
    atom result;
    atom_setobj(&result, nullptr);
    const bool parsed = reader && jsonreader_parse(reader, text.str().c_str(), &result) == 0;
    if (reader)
        object_free(reader);
    object *o = parsed && atom_gettype(&result) == AT_OBJECT ? static_cast<object *>(atom_getobj(&result)) : nullptr;
    if (o && object_classname(o) != gensym("dictionary")) {
        object_free(o);
        o = nullptr;
    }
    return reinterpret_cast<_dictionary *>(o);
}

_undoable_command *front(_linklist *stack) { return static_cast<_undoable_command *>(linklist_getindex(stack, 0)); }

// Moves front commands from one stack to the other without replaying them while the test holds, and
// answers how many moved.
template <class Test>
long move_while(_undomanager *x, _linklist *from, _linklist *to, Test test)
{
    long moved = 0;
    while (_undoable_command *c = front(from)) {
        x->serialcounter = std::max(x->serialcounter, c->serialnumber);
        if (!test(c->serialnumber))
            break;
        linklist_chuckindex(from, 0);
        linklist_insertindex(to, c, 0);
        ++moved;
    }
    return moved;
}

}  // namespace

namespace vorl::patcher {

LogNameClock set_logname_clock(LogNameClock clock)
{
    const LogNameClock previous = g_clock == system_time ? nullptr : g_clock;
    g_clock = clock ? clock : system_time;
    return previous;
}

}  // namespace vorl::patcher

std::string logfile_folder() { return vorl::platform::state_folder(); }

bool logfile_isname(const char *name)
{
    static const std::regex pattern(R"(stack-\d{4,}-\d\d-\d\d_\d\d-\d\d-\d\d(\[[1-9]\d{0,8}\])?\.log)");
    return name && std::regex_match(name, pattern);
}

std::string logfile_path(const char *name) { return logfile_isname(name) ? logfile_folder() + "/" + name : ""; }

long jpatchercontroller_createlogfile(_jpatchercontroller *x)
{
    if (!x)
        return -1;
    if (x->logfile_name[0])
        return 0;
    const std::time_t now = g_clock();
    std::tm local{};
    localtime_r(&now, &local);
    char stem[64];
    std::snprintf(stem, sizeof stem, "stack-%d-%.2d-%.2d_%.2d-%.2d-%.2d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    for (long n = 0; n < 100000; ++n) {
        char name[sizeof x->logfile_name];
        if (n == 0)
            std::snprintf(name, sizeof name, "%s.log", stem);
        else
            std::snprintf(name, sizeof name, "%s[%ld].log", stem, n);
        if (std::filesystem::exists(logfile_path(name)))
            continue;
        if (!create_new(logfile_path(name)))
            return -1;
        std::snprintf(x->logfile_name, sizeof x->logfile_name, "%s", name);
        tell_workspace(x);
        return 0;
    }
    return -1;
}

void jpatchercontroller_deletelogfile(_jpatchercontroller *x)
{
    if (!x || !x->logfile_name[0])
        return;
    logfile_delete_named(x->logfile_name);
    x->logfile_name[0] = 0;
}

bool jpatchercontroller_adoptlogfile(_jpatchercontroller *x, const char *name)
{
    const std::string path = logfile_path(name);
    if (!x || path.empty() || !std::filesystem::is_regular_file(path))
        return false;
    std::snprintf(x->logfile_name, sizeof x->logfile_name, "%s", name);
    return true;
}

void logfile_delete_named(const char *name)
{
    if (const std::string path = logfile_path(name); !path.empty()) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
}

void undomanager_schedulelogupdate(_undomanager *x)
{
    if (log_wanted(x))
        qelem_set(x->logqelem);
}

void undomanager_doupdatelogfile(_undomanager *x)
{
    if (!log_wanted(x))
        return;
    _jpatchercontroller *c = x->owner;
    std::string text;
    if (undomanager_logtext(x, text) != 0) {
        if (c->logfile_name[0]) {
            jpatchercontroller_deletelogfile(c);
            tell_workspace(c);
        }
        return;
    }
    // A log that cannot be made or written is skipped: the next update tries again.
    if (text.empty() || static_cast<int64_t>(text.size()) > logfile_cap_bytes ||
        jpatchercontroller_createlogfile(c) != 0)
        return;
    vorl::platform::file_replace_contents(logfile_path(c->logfile_name), text, log_mode);
}

void undomanager_loadfromlogfile(_undomanager *x)
{
    if (!x || !x->owner || never_logged())
        return;
    x->restoring = 1;
    _jpatchercontroller *c = x->owner;
    if (c->logfile_name[0] && linklist_getsize(x->undostack) == 0 && linklist_getsize(x->redostack) == 0)
        if (_dictionary *d = read_log(logfile_path(c->logfile_name))) {
            undomanager_fromdictionary(x, d);
            object_free(d);
        }
    _jpatcher *p = patcher_of(c);
    const int64_t saved = p ? p->savedserialnumber : 0;
    // The patcher shows its saved state. Commands the user had undone past the save are taken back…
    for (long n = move_while(x, x->redostack, x->undostack, [saved](int64_t s) { return s <= saved; }); n > 0; --n)
        undomanager_undo(x);
    // …and the unsaved ones done again.
    for (long n = move_while(x, x->undostack, x->redostack, [saved](int64_t s) { return s > saved; }); n > 0; --n)
        undomanager_redo(x);
    // A history reloaded without its base takes the saved state's number for it, or, when the next
    // redo leads to the saved state, the number just below: the patcher then shows an unsaved state
    // and must read as dirty.
    if (x->baseserial == 0 && saved > 0) {
        _undoable_command *next = front(x->redostack);
        x->baseserial = next && next->serialnumber <= saved ? next->serialnumber - 1 : saved;
    }
    x->restoring = 0;
}

long jpatcher_notifyloadfinished_fun(_jpatcher *p, void *)
{
    static symbol *const unsaved_noshow = gensym("unsaved_noshow");
    if (!p || !p->controller || !jpatchercontroller_isdirty(p->controller))
        return 0;
    if (!jpatcher_getview(p, JPATCHER_GETVIEW_VISIBLE))
        jpatcher_vis(p);
    jpatcher_error_obtrusive(p, nullptr, "Unsaved changes were restored! Revert or undo to rollback.", nullptr, nullptr,
                             unsaved_noshow);
    return 0;
}
