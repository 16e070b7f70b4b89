// filewatcher.cpp: the "filewatcher" object. It hears of changes from an event watcher object that an
// extension supplies (the "nobox" class "fseventwatcher") when one is registered, and otherwise from the
// platform's folder notifications. Either source only moves the watcher's clock one second ahead, so a
// burst of events becomes one check; the check runs on the main thread and tells the owner.
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <string>

#include "files/filewatch/filewatcher_record.h"
#include "files/path/pathobject.h"
#include "kernel/base/method_cast.h"
#include "kernel/sched/clock.h"
#include "kernel/system/systime.h"
#include "logging/vorllog.h"
#include "platform/folderwatch.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

// Watches one file or folder and sends its owner "filechanged" after a change. Starting records
// the file's modification time as a baseline, then attaches one source of events: an event watcher
// object or a folder subscription. Both sources end in filewatcher_callback_fsevents, which sets
// the clock. When the clock runs, filewatcher_update compares the file's time with the baseline,
// stores the new one and calls the owner. Stopping detaches the source and unsets the clock;
// filewatcher_free does this first if the watch is still started.
constexpr double check_delay_ms = 1000.0;
constexpr long folder_modified = 1;

vorlclass *s_watcher_class = nullptr;

struct Symbols {
    symbol *filechanged = gensym("filechanged");
    symbol *fseventwatcher = gensym("fseventwatcher");
    symbol *setcallback = gensym("setcallback");
    symbol *setpath = gensym("setpath");
};

// The symbols are looked up on the first call rather than during static initialisation, so nothing
// here calls gensym while the program loads.
const Symbols &syms()
{
    static const Symbols s;
    return s;
}

// The native path of the watched object (the folder itself for an empty name); empty when the folder
// cannot be resolved.
std::string native_path(short path, const char *name)
{
    pathobject folder;
    if (path_resolve(path, &folder) != VORL_ERR_NONE || pathobject_fillname(&folder) != VORL_ERR_NONE)
        return {};
    std::string native = folder.name;
    // A folder that already ends in a slash gets no second one: "/" with "a.txt" gives "/a.txt",
    // and "/home" with "a.txt" gives "/home/a.txt".
    if (name && name[0])
        native += (native.ends_with('/') ? "" : "/") + std::string(name);
    return native;
}

// The watched file's modification time; false when it is gone.
bool read_modified(t_filewatcher *x, long *moddate, int64_t *ns)
{
    const std::string native = native_path(x->path, x->name);
    if (native.empty() || !vorl::platform::fs_modified_ns(native.c_str(), ns))
        return false;
    *moddate = static_cast<long>(*ns / 1000000000 + vorl::system::seconds_1904_to_1970);
    return true;
}

// Adapts the platform's one-argument callback: the pointer is the watcher that subscribe passed
// in, and folder_modified is the one message filewatcher_callback acts on.
void notification_arrived(void *watcher)
{
    filewatcher_callback(folder_modified, nullptr, static_cast<t_filewatcher *>(watcher));
}

void make_watcher_class()
{
    vorlclass *c = class_new("filewatcher", nullptr, as_method(filewatcher_free), sizeof(t_filewatcher), nullptr, 0);
    class_addmethod(c, as_method(filewatcher_start), "start", 0);
    class_addmethod(c, as_method(filewatcher_stop), "stop", 0);
    // The attributes are read from the record by offset, so the type named here must change
    // together with the field's type in t_filewatcher.
    class_addattr(c, static_cast<object *>(attr_offset_new("moddate", gensym("atom_long"), 0, nullptr, nullptr,
                                                           offsetof(t_filewatcher, moddate))));
    class_addattr(c, static_cast<object *>(attr_offset_new("started", gensym("char"), 514, nullptr, nullptr,
                                                           offsetof(t_filewatcher, started))));
    class_addattr(c, static_cast<object *>(attr_offset_new("path", gensym("filepath"), 514, nullptr, nullptr,
                                                           offsetof(t_filewatcher, path))));
    class_register(_common_symbols->s_nobox, c);
    s_watcher_class = c;
}

// Starts the extension's event watcher when its class is registered: whether it did.
bool start_eventwatcher(t_filewatcher *x)
{
    if (!class_getifloaded(_common_symbols->s_nobox, syms().fseventwatcher))
        return false;
    x->eventwatcher = object_new_typed(_common_symbols->s_nobox, syms().fseventwatcher, 0, nullptr);
    if (!x->eventwatcher)
        return false;
    object_method(x->eventwatcher, syms().setcallback, as_method(filewatcher_callback_fsevents), x);
    // The second argument is the first byte of the name: 0 for a folder watch, 97 for "a.txt". The
    // cast through unsigned char keeps bytes above 127 positive.
    object_method(x->eventwatcher, syms().setpath, reinterpret_cast<void *>(static_cast<long>(x->path)),
                  reinterpret_cast<void *>(static_cast<long>(static_cast<unsigned char>(x->name[0]))));
    return true;
}

// Subscribes to the watched folder's notifications. A folder that is not there is always reported; a
// refused subscription only when report is set, else its error number goes into *refused.
vorl_err subscribe(t_filewatcher *x, bool report, int *refused)
{
    const std::string folder = native_path(x->path, "");
    const char *shown = x->name[0] ? x->name : folder.c_str();
    if (folder.empty()) {
        object_error(&x->ob, "filewatcher: %s: can't reference file, error %d", shown, ENOENT);
        return VORL_ERR_GENERIC;
    }
    // The folder is subscribed to even when one file is watched, so changes to its neighbours
    // arrive too; filewatcher_update drops them because modified_ns has not moved.
    const int error = vorl::platform::folder_subscribe(folder, notification_arrived, x, &x->subscription);
    if (error == ENOENT || error == ENOTDIR) {
        object_error(&x->ob, "filewatcher: %s: can't reference file, error %d", shown, error);
        return VORL_ERR_GENERIC;
    }
    // An error other than a missing folder still returns VORL_ERR_NONE, so start goes on to set
    // started. A caller that passes refused can tell this case by a nonzero number.
    if (error && report)
        object_error(&x->ob, "filewatcher: %s: can't subscribe to file, error %d", shown, error);
    if (refused)
        *refused = error;
    return VORL_ERR_NONE;
}

vorl_err start(t_filewatcher *x, bool report, int *refused)
{
    // Cleared first, so it reads 0 after an early failure and when an event watcher is used
    // instead of a subscription.
    if (refused)
        *refused = 0;
    if (x->path > 0)
        return VORL_ERR_GENERIC;
    // Reading the time before the old watch is stopped means that a restart whose file is missing
    // fails with the running watch still in place. The time read is the baseline for the first
    // check. A folder watch needs none.
    if (x->name[0] && !read_modified(x, &x->moddate, &x->modified_ns))
        return VORL_ERR_GENERIC;
    if (x->started)
        filewatcher_stop(x);
    if (!start_eventwatcher(x) && subscribe(x, report, refused) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    x->started = 1;
    return VORL_ERR_NONE;
}

}  // namespace

void filewatcher_free(t_filewatcher *x)
{
    // Stopping frees the event watcher and nulls the pointer, so the test below does not free it
    // twice.
    if (x->started)
        filewatcher_stop(x);
    if (x->eventwatcher)
        object_free(x->eventwatcher);
    x->eventwatcher = nullptr;
    // The clock is still null when filewatcher_new gives up on a folder it cannot resolve.
    if (x->clock)
        clock_free(x->clock);
    x->clock = nullptr;
}

void filewatcher_initclasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        make_watcher_class();
        filewatchermanager_initclasses();
    });
}

t_filewatcher *filewatcher_new(object *owner, short path, const char *name)
{
    filewatcher_initclasses();
    auto *x = static_cast<t_filewatcher *>(object_alloc(s_watcher_class));
    if (!x)
        return nullptr;
    // Fields not set in this function, such as started, subscription and eventwatcher, are taken
    // to be zero from object_alloc.
    x->path = path;
    if (name && name[0]) {
        fileref ref;
        // A name that turns out to be a plain folder becomes the path, and the name stays empty,
        // which is how the other functions recognise a folder watch. A package keeps its name and
        // is judged by its modification time, like a file. So does a name that cannot be resolved;
        // starting then fails until the file exists.
        if (fileref_frompath(&ref, path, name) == VORL_ERR_NONE && (ref.flags & FILEREF_FLAG_FOLDER) &&
            !fileref_ispackage(&ref)) {
            if (path_getpath(path, name, &x->path) != VORL_ERR_NONE) {
                vorllogger_log(nullptr, VORLLOG_ERROR, "filewatcher_new: error in path_getpath(), fatal.\n");
                object_free(x);
                return nullptr;
            }
        } else {
            std::strncpy(x->name, name, sizeof x->name - 1);
        }
    }
    x->clock = clock_new(x, as_method(filewatcher_update));
    clock_set_mainthread(x->clock, 1);
    x->owner = owner;
    return x;
}

vorl_err filewatcher_start_result(t_filewatcher *x) { return start(x, true, nullptr); }

vorl_err filewatcher_start_unreported(t_filewatcher *x, int *refused) { return start(x, false, refused); }

void filewatcher_start(t_filewatcher *x) { filewatcher_start_result(x); }

void filewatcher_stop(t_filewatcher *x)
{
    if (x->eventwatcher) {
        object_free(x->eventwatcher);
        x->eventwatcher = nullptr;
    } else {
        vorl::platform::folder_unsubscribe(x->subscription);
        x->subscription = 0;
    }
    x->started = 0;
    // The clock is unset after the source is detached; in the other order an event in between
    // could set it again. Without this a check already due would still run after the stop.
    clock_unset(x->clock);
}

void filewatcher_callback_fsevents(t_filewatcher *x)
{
    double now = 0.0;
    // The time comes from the clock's own scheduler, so that the sum below is on the same time
    // line. Events at 0, 300 and 900 ms leave one check, at 1900 ms.
    scheduler_gettime(x->clock->sched, &now);
    clock_fset(x->clock, now + check_delay_ms);
}

void filewatcher_callback(long message, void *, t_filewatcher *x)
{
    if (message == folder_modified)
        filewatcher_callback_fsevents(x);
}

void filewatcher_update(t_filewatcher *x)
{
    if (x->path > 0)
        return;
    long moddate = 0;
    int64_t ns = 0;
    if (x->name[0]) {
        // A file that is gone counts as time 0. Its disappearance is therefore reported once, and
        // the next check finds 0 equal to 0 and stays silent.
        if (!read_modified(x, &moddate, &ns))
            moddate = ns = 0;
        // Times of 1,500,000,000 and 1,900,000,000 ns fall in the same second of moddate but
        // differ here. A folder watch skips this test and reports each time the clock runs.
        if (ns == x->modified_ns)
            return;
    }
    // Stored before the owner is called, so the owner already sees the new date; x is not used
    // after the call.
    x->moddate = moddate;
    x->modified_ns = ns;
    if (method fn = x->owner ? getfn(x->owner, syms().filechanged) : nullptr)
        vorl::as_fn<void *(*)(object *, char *, short)>(fn)(x->owner, x->name, x->path);
}

void filewatcher_dump(long value)
{
    // The dump function is found through the symbol's thing pointer; while nothing is stored there
    // the call does nothing.
    if (void *dump = gensym("fseventstreams_dump")->thing)
        reinterpret_cast<void (*)(long)>(dump)(value);
}
