// reference_doubles.cpp: the recorded help subsystem and global object of the reference view tests.
#include "views/reference/reference_doubles.h"

#include "kernel/base/method_cast.h"
#include "support/files/json_text.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

// Two classes registered at run time do the listening here: one logs the messages sent to the
// object bound to "vorl", the other waits for a watched object's free notification. Each is built
// on first use and kept in a function static. The logged lines sit in one vector shared by the
// whole process and cleared whenever a DocumentMessages is made, so one instance at a time has a
// meaningful record. The help double and the message double both save what was installed before
// them and put it back, so nested instances must end in reverse order.
struct RecorderObject {
    object ob;
    std::vector<std::string> *heard;
};

std::vector<std::string> g_documents_heard;

void recorder_message(RecorderObject *x, symbol *s, long ac, atom *av)
{
    std::string line = s->name;
    // Only a leading symbol argument is kept: "showdoc" with the symbol foo is logged as "showdoc
    // foo", and with a number or nothing as plain "showdoc".
    if (ac > 0 && atom_gettype(av) == AT_SYMBOL)
        line += std::string(" ") + atom_getsym(av)->name;
    x->heard->push_back(line);
}

vorlclass *recorder_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("referencedocrecorder", nullptr, nullptr, sizeof(RecorderObject), nullptr, 0);
        for (const char *message : {"showdoc", "launchbrowser", "showuserguide"})
            class_addmethod(made, as_method(recorder_message), message, AT_VARARGS, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

struct WatcherObject {
    object ob;
    object *watched;
    long freed;
};

void watcher_notify(WatcherObject *x, symbol *, symbol *message, object *sender, void *)
{
    if (message == _common_symbols->s_free && sender == x->watched) {
        x->freed = 1;
        // Clearing watched after the detach keeps the destructor from detaching a second time from
        // an object that is gone.
        object_detach_byptr(&x->ob, sender);
        x->watched = nullptr;
    }
}

vorlclass *watcher_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("referencefreewatch", nullptr, nullptr, sizeof(WatcherObject), nullptr, 0);
        class_addmethod(made, as_method(watcher_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

}  // namespace

FreeWatch::FreeWatch(object *watched)
{
    auto *x = static_cast<WatcherObject *>(object_alloc(watcher_class()));
    x->watched = watched;
    object_attach_byptr_register(&x->ob, watched, _common_symbols->s_nobox);
    watcher = &x->ob;
}

FreeWatch::~FreeWatch()
{
    auto *x = reinterpret_cast<WatcherObject *>(watcher);
    if (x->watched)
        object_detach_byptr(watcher, x->watched);
    object_free(watcher);
}

bool FreeWatch::freed() const { return reinterpret_cast<WatcherObject *>(watcher)->freed != 0; }

ReferenceHelp::ReferenceHelp() : previous(set_help_interface(this)) {}

ReferenceHelp::~ReferenceHelp()
{
    // The previous interface goes back first, so no lookup arrives here while the dictionaries are
    // being freed.
    set_help_interface(previous);
    for (auto &[name, info] : infos)
        object_free(info);
}

void ReferenceHelp::supply(const char *classname, const std::string &json)
{
    // Text that gives no dictionary adds no entry, so class_info then answers null, as for a class
    // never supplied.
    if (_dictionary *d = json_dictionary(json))
        infos[gensym(classname)] = d;
}

_dictionary *ReferenceHelp::class_info(symbol *, symbol *classname)
{
    const auto found = infos.find(classname);
    return found == infos.end() ? nullptr : found->second;
}

long ReferenceHelp::openclasshelp(symbol *, const char *classname)
{
    helpOpened.push_back(classname ? classname : "");
    return -1;
}

DocumentMessages::DocumentMessages()
{
    auto *x = static_cast<RecorderObject *>(object_alloc(recorder_class()));
    x->heard = &g_documents_heard;
    g_documents_heard.clear();
    recorder = &x->ob;
    previous = gensym("vorl")->thing;
    gensym("vorl")->thing = recorder;
}

DocumentMessages::~DocumentMessages()
{
    gensym("vorl")->thing = previous;
    object_free(recorder);
}

std::vector<std::string> DocumentMessages::heard() const { return g_documents_heard; }

}  // namespace vorl::test
