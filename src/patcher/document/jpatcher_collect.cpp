// jpatcher_collect.cpp: collecting a patcher's externals, abstractions and data files into a folder:
// the per-object copy, the question an object answers about the files it uses, and the collector that
// the gathered file-usage messages reach through "#CX" while they are evaluated.
#include <atomic>
#include <cstring>
#include <initializer_list>
#include <string>

#include "kernel/interface/interface_dialog.h"
#include "patcher/document/jpatcher_collect.h"
#include "patcher/document/jpatcher_filelist.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/views/jpatcher_views.h"
#include "kernel/base/method_cast.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/fileformat.h"
#include "vorl/fileusage.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/systhread.h"

namespace {

// Collecting starts in jpatcher_collectfiles and makes two passes over the top patcher's tree. The
// first copies externals and patcher files directly through jpatcher_collectobject_cb. The second
// has objects write file-usage messages into one binbuf, and jpatcher_collect_evaluate runs that
// binbuf so that each "addfile" message ends in collector_addfile. The messages carry no
// destination, so the handler reads it from g_destination, which is non-zero only during
// evaluation. collector_initclass has to run first, since without the class no collector can be
// made and evaluation answers -1.
std::atomic<vorlclass *> g_collector_class{nullptr};
// The folder a collection copies into; 0 while none runs.
std::atomic<short> g_destination{0};

constexpr size_t longest_name = 255;

bool is_patcher(object *x) { return x && object_classname(x) == _common_symbols->s_jpatcher; }

// Skips null symbols and empty names alike, so the order of the arguments is the order of
// preference; null means that none was usable.
symbol *first_named(std::initializer_list<symbol *> names)
{
    for (symbol *s : names)
        if (s && s->name[0])
            return s;
    return nullptr;
}

// Adapts jpatcher_fileusage to the untyped first argument that jpatcher_iterate passes along.
long gather_fileusage(void *messages, object *x) { return jpatcher_fileusage(static_cast<binbuf *>(messages), x); }

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("collector", as_method(collector_new), nullptr, sizeof(object), nullptr, 0);
    class_addmethod(c, as_method(collector_addfile), "addfile", AT_SYMBOL, AT_LONG, 0);
    class_addmethod(c, as_method(collector_addfilename), "addfilename", AT_SYMBOL, 0);
    class_addmethod(c, as_method(collector_addfilename), "addpathname", AT_SYMBOL, 0);
    class_addmethod(c, as_method(collector_copyfolder), "copyfolder", AT_LONG, 0);
    class_addmethod(c, as_method(collector_makefolder), "makefolder", 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void collector_initclass()
{
    // Leaving here keeps g_collector_class null, which collector_new turns into a null collector.
    if (vorl_target_flags_get() & VORL_TARGET_RUNTIME)
        return;
    // The function-local static makes the class once however often this is called; later calls
    // only store the same pointer again.
    static vorlclass *const made = make_class();
    g_collector_class.store(made, std::memory_order_release);
}

object *collector_new()
{
    vorlclass *c = g_collector_class.load(std::memory_order_acquire);
    return c ? static_cast<object *>(object_alloc(c)) : nullptr;
}

void collector_addfile(object *, symbol *name, long path)
{
    if (!name)
        return;
    uint32_t type = 0;
    char file[longest_name + 1] = {};
    // strncpy writes no terminator when the name has 255 bytes or more; the zeroed 256th byte of
    // the buffer ends the text then.
    std::strncpy(file, name->name, longest_name);
    // A file whose type is known by its suffix alone may still be missing: a failed copy is reported too.
    const short destination = g_destination.load(std::memory_order_acquire);
    if (fileformat_filetype(file, static_cast<short>(path), &type, nullptr, 0, 1) &&
        path_copyfile(static_cast<short>(path), file, destination, file) == 0)
        return;
    // The comparison uses the full name, while the message shows the possibly shortened one.
    if (std::strcmp(name->name, "<none>") != 0)
        error("can't open %s to include", file);
}

// The collector takes these messages so that evaluating them is quiet; they copy nothing.
void collector_addfilename(object *, symbol *) {}
void collector_copyfolder(object *, long) {}
void collector_makefolder(object *) {}

long jpatcher_collect_evaluate(binbuf *messages, short destination)
{
    // "#CX" and the destination are bound for the whole process: a second thread would see, or undo,
    // the binding of the first.
    if (!systhread_ismainthread()) {
        cpost("collector: file-usage messages are evaluated on the main thread only\n");
        return -1;
    }
    object *collector = collector_new();
    // The collector is made before the arguments are checked, so a refusal has to free it.
    // Destination 0 is refused because it stands for no collection running.
    if (!messages || !collector || !destination) {
        if (collector)
            object_free(collector);
        return -1;
    }
    symbol *binding = gensym("#CX");
    void *saved = binding->thing;
    binding->thing = collector;
    g_destination.store(destination, std::memory_order_release);
    binbuf_eval(messages, 0, nullptr, nullptr);
    g_destination.store(0, std::memory_order_release);
    // The earlier binding goes back before the collector is freed, so "#CX" never points to a
    // freed object.
    binding->thing = saved;
    object_free(collector);
    return 0;
}

short jpatcher_collect_destination() { return g_destination.load(std::memory_order_acquire); }

long jpatcher_collectobject_cb(object *x, short destination)
{
    if (!x)
        return 0;
    if (!is_patcher(x)) {
        vorlclass *c = object_class(x);
        // A class path of 0 counts as no folder to copy from, and the object is passed over
        // without a message.
        const short from = c ? class_getpath(c) : 0;
        if (from) {
            const std::string bundle = std::string(c->name->name) + ".qjo";
            path_copyfile(from, bundle.c_str(), destination, bundle.c_str());
        }
        return 0;
    }
    auto *p = reinterpret_cast<_jpatcher *>(x);
    // The file name wins over the title: with an empty filename and the title "synth", the file
    // looked for is "synth" in the folder p->vol.
    symbol *name = first_named({p->filename, p->title, p->originalfilename});
    if (!name) {
        error("%s", gensym_tr("Could not collect a patcher (it might be unsaved)")->name);
        return 0;
    }
    path_copyfile(static_cast<short>(p->vol), name->name, destination, name->name);
    return 0;
}

long jpatcher_fileusage(binbuf *messages, object *x) { return fileutils_fileusage(messages, x, nullptr, nullptr); }

void jpatcher_collectfiles(_jpatcher *p)
{
    static symbol *const windsave = gensym("windsave");
    _jpatcher *top = jpatcher_gettoppatcher(p);
    if (!top)
        return;
    // Files are copied from disk, so unsaved edits would be missing from the collected patcher
    // unless it is saved first.
    if (jpatcher_get_dirty(&top->p_ob) && jpatcher_getview(top, JPATCHER_GETVIEW_VISIBLE))
        object_method(jpatcher_getfirstview(top), windsave);
    short destination = 0;
    if (interface_getfolder(&destination) != 0)
        return;

    _linklist *files = linklist_new();
    jpatcher_uniquelist(top, files);
    // The top patcher is added by hand so that its own file goes through the same copy step as the
    // rest.
    linklist_append(files, top);
    for (void *entry : jpatcher_listitems(files))
        jpatcher_collectobject_cb(static_cast<object *>(entry), destination);
    // The list only borrows its entries: top is one of them and is still used below, so they must
    // outlive the list.
    linklist_chuck(files);

    binbuf *messages = binbuf_new();
    // Messages of the whole tree are gathered before any is evaluated, so the process-wide binding
    // is held for a single evaluation rather than once per object.
    jpatcher_iterate(top, gather_fileusage, messages, JPATCHER_ITERATE_DESCEND | JPATCHER_ITERATE_SKIPNOOBJECT);
    if (top->snapshots)
        object_method(top->snapshots, gensym("fileusage"), messages);
    jpatcher_collect_evaluate(messages, destination);
    object_free(messages);
    post("%s", gensym_tr("Collect Externals and Subpatchers complete")->name);
}
