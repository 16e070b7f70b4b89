// server_requests.cpp: the server's requests, executed on the main thread: making and finding objects
// under ids that are never given twice, calling their methods and attributes, and sending back results
// that are objects in their serialised form. Only the six requests are executed, only on objects that are
// still bound, and never on the private names that begin with "##".
#include "remote/server/server_requests.h"

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/oldstyle.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/registry.h"
#include "vorl/remote.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

struct _vorlservercontext {
    object ob;
    object *connection;
    symbol *selector;
    long count;
    atom *atoms;
    int64_t flags;
    long contentlength;
    char *content;
    struct Completion {
        std::mutex lock;
        std::condition_variable done_signal;
        bool done = false;
    } *completion;
};

// One served object: the symbol it is bound to, its id and whether the server made (and owns) it.
struct _serverobject {
    object ob;
    symbol *bound;
    int64_t id;
    long owns;
};

namespace {

vorlclass *g_context_class = nullptr;
vorlclass *g_entry_class = nullptr;

// The served objects by id, and the id the next entry gets (main thread only).
struct ServedObjects {
    std::unordered_map<int64_t, _serverobject *> by_id;
    int64_t next_id = 1;
};

ServedObjects &served()
{
    static ServedObjects made;
    return made;
}

// The context being executed; nested executions see their own.
_vorlservercontext *g_current_context = nullptr;

void *context_new() { return object_alloc(g_context_class); }

void context_free(_vorlservercontext *x)
{
    if (x->connection)
        object_free(x->connection);
    if (x->atoms)
        sysmem_freeptr(x->atoms);
    if (x->content)
        sysmem_freeptr(x->content);
    delete x->completion;
}

void *entry_new() { return object_alloc(g_entry_class); }

void entry_free(_serverobject *x)
{
    if (x->owns && x->bound && x->bound->thing) {
        object *held = static_cast<object *>(x->bound->thing);
        x->bound->thing = nullptr;
        object_free(held);
    }
}

long store_entry(symbol *bound, bool owns, int64_t &id)
{
    auto *entry = static_cast<_serverobject *>(entry_new());
    if (!entry)
        return -4;
    ServedObjects &table = served();
    id = table.next_id++;
    entry->bound = bound;
    entry->id = id;
    entry->owns = owns ? 1 : 0;
    table.by_id[id] = entry;
    return 0;
}

// A valid object bound to the symbol, or null.
object *bound_object(symbol *s)
{
    auto *x = s ? static_cast<object *>(s->thing) : nullptr;
    return x && x->magic == OBJECT_MAGIC ? x : nullptr;
}

object *object_of_id(const atom *id)
{
    ServedObjects &table = served();
    const auto found = table.by_id.find(atom_getlong(id));
    _serverobject *entry = found == table.by_id.end() ? nullptr : found->second;
    object *x = entry ? bound_object(entry->bound) : nullptr;
    if (!x)
        vorlremote_cpost(0, "vorlserver_getobjectfromid: NULL object: so=%p bound_symbol=%s\n",
                         static_cast<void *>(entry), entry && entry->bound ? entry->bound->name : "(null)");
    return x;
}

bool usable_name(const atom *a)
{
    symbol *s = atom_gettype(a) == AT_SYMBOL ? atom_getsym(a) : nullptr;
    return s && s != _common_symbols->s_empty && s->name[0] && std::strncmp(s->name, "##", 2) != 0;
}

void respond(_vorlservercontext *x, long count, atom *atoms, long contentlength = 0, const char *content = nullptr)
{
    const std::string name = std::string(x->selector->name) + "_response";
    vorlremote_sendmessage(x->connection, gensym(name.c_str()), count, atoms, 0, contentlength, content);
}

void respond_error_and_id(_vorlservercontext *x, long err, int64_t id)
{
    atom out[2];
    atom_setlong(out, err);
    atom_setlong(out + 1, static_cast<long>(id));
    respond(x, 2, out);
}

void respond_error(_vorlservercontext *x, long err)
{
    atom out;
    atom_setlong(&out, err);
    respond(x, 1, &out);
}

// The object a request on an id and a name (the first two atoms) is sent to, logged with the format
// (the name, then the object); null, with the error answered, when there is none.
object *request_target(_vorlservercontext *x, long ac, atom *av, const char *format)
{
    object *target = ac >= 2 && atom_gettype(av + 1) == AT_SYMBOL ? object_of_id(av) : nullptr;
    if (!target)
        respond_error(x, -1);
    else
        vorlremote_cpost(0, format, atom_getsym(av + 1)->name, static_cast<void *>(target));
    return target;
}

long request_object_new_typed(_vorlservercontext *x, symbol *, long ac, atom *av, atom *)
{
    if (ac < 2 || !usable_name(av) || !usable_name(av + 1)) {
        respond_error_and_id(x, -1, 0);
        return 0;
    }
    symbol *name_space = atom_getsym(av);
    symbol *classname = atom_getsym(av + 1);
    object *made = object_new_typed(name_space, classname, ac - 2, av + 2);
    if (!made) {
        // The class may be the audio engine's, which is loaded with its first object.
        cpost("loading audio lib!");
        if (!gensym("dsp")->thing)
            if (void *loader = newinstance(gensym("cycle~"), 0, nullptr))
                object_free(loader);
        made = object_new_typed(name_space, classname, ac - 2, av + 2);
    }
    if (!made) {
        respond_error_and_id(x, -1, 0);
        return 0;
    }
    symbol *bound = symbol_unique();
    bound->thing = made;
    int64_t id = 0;
    const long err = store_entry(bound, true, id);
    respond_error_and_id(x, err, err == 0 ? id : 0);
    return 0;
}

long request_object_get(_vorlservercontext *x, symbol *, long ac, atom *av, atom *)
{
    int64_t id = 0;
    if (ac < 1 || !usable_name(av) || !bound_object(atom_getsym(av))) {
        respond_error_and_id(x, -1, 0);
        return 0;
    }
    const long err = store_entry(atom_getsym(av), false, id);
    respond_error_and_id(x, err, err == 0 ? id : 0);
    return 0;
}

long request_object_free(_vorlservercontext *x, symbol *, long ac, atom *av, atom *)
{
    ServedObjects &table = served();
    const auto found = ac >= 1 ? table.by_id.find(atom_getlong(av)) : table.by_id.end();
    if (found == table.by_id.end()) {
        respond_error(x, -1);
        return 0;
    }
    _serverobject *entry = found->second;
    table.by_id.erase(found);
    object_free(entry);
    respond_error(x, 0);
    return 0;
}

long request_object_method_typed(_vorlservercontext *x, symbol *, long ac, atom *av, atom *)
{
    object *target = request_target(x, ac, av, "vorlservercontext_object_method_typed: calling %s method on %p\n");
    if (!target)
        return 0;
    symbol *message = atom_getsym(av + 1);
    atom result[2];
    atom_setlong(result, -1);
    std::memset(result + 1, 0, sizeof(atom));
    const long err = object_method_typed(target, message, ac - 2, av + 2, result + 1);
    atom_setlong(result, err);
    long count = atom_gettype(result + 1) == AT_NONE ? 1 : 2;
    char **handle = nullptr;
    if (atom_gettype(result + 1) == AT_OBJECT) {
        auto *returned = static_cast<object *>(atom_getobj(result + 1));
        symbol *serialize = gensym("serializeblob");
        if (returned && returned->magic == OBJECT_MAGIC && zgetfn(returned, serialize)) {
            atom_setsym(result + 1, object_classname(returned));
            object_method(returned, serialize, &handle);
        } else {
            atom_setlong(result + 1, 0);
            cpost("vorlservercontext_object_method_typed: object atom but no serializeblob\n");
        }
        count = 2;
        // The result is the caller's to free; the object the request was sent to is not.
        if (returned && returned != target && returned->magic == OBJECT_MAGIC)
            object_free(returned);
    }
    respond(x, count, result, handle ? sysmem_handlesize(handle) : 0, handle ? *handle : nullptr);
    if (handle)
        sysmem_freehandle(handle);
    return 0;
}

long request_object_attr_setvalueof(_vorlservercontext *x, symbol *, long ac, atom *av, atom *)
{
    object *target = request_target(x, ac, av, "vorlservercontext_object_attr_setvalueof: attrname=%s and obj=%p\n");
    if (!target)
        return 0;
    respond_error(x, object_attr_setvalueof(target, atom_getsym(av + 1), ac - 2, av + 2));
    return 0;
}

long request_object_attr_getvalueof(_vorlservercontext *x, symbol *, long ac, atom *av, atom *)
{
    object *target = request_target(x, ac, av, "vorlservercontext_object_attr_getvalueof: attrname=%s obj=%p\n");
    if (!target)
        return 0;
    long count = 0;
    atom *values = nullptr;
    const long err = object_attr_getvalueof(target, atom_getsym(av + 1), &count, &values);
    std::vector<atom> out(1 + static_cast<size_t>(err == 0 && values ? count : 0));
    atom_setlong(out.data(), err);
    for (size_t i = 1; i < out.size(); ++i)
        out[i] = values[i - 1];
    respond(x, static_cast<long>(out.size()), out.data());
    if (values)
        sysmem_freeptr(values);
    return 0;
}

// The six requests, the only messages of a context that a request reaches.
const struct {
    method fn;
    const char *name;
} kRequests[] = {{vorl::as_method(request_object_new_typed), "object_new_typed"},
                 {vorl::as_method(request_object_get), "object_get"},
                 {vorl::as_method(request_object_free), "object_free"},
                 {vorl::as_method(request_object_method_typed), "object_method_typed"},
                 {vorl::as_method(request_object_attr_setvalueof), "object_attr_setvalueof"},
                 {vorl::as_method(request_object_attr_getvalueof), "object_attr_getvalueof"}};

bool is_request(symbol *s)
{
    for (const auto &request : kRequests)
        if (s == gensym(request.name))
            return true;
    return false;
}

vorlclass *make_context_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("vorlservercontext", as_method(context_new), as_method(context_free),
                             sizeof(_vorlservercontext), nullptr, 0);
    for (const auto &request : kRequests)
        class_addmethod(c, request.fn, request.name, AT_VARARGS_RESULT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

vorlclass *make_entry_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("serverobject", as_method(entry_new), as_method(entry_free), sizeof(_serverobject),
                             nullptr, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

void context_free_later(_vorlservercontext *x, symbol *, long, atom *) { object_free(x); }

}  // namespace

long vorlserver_getcontent(long *contentlength, char **content)
{
    if (!contentlength || !content)
        return -1;
    *contentlength = 0;
    *content = nullptr;
    if (!g_current_context)
        return -1;
    *contentlength = g_current_context->contentlength;
    *content = g_current_context->content;
    return 0;
}

namespace vorl::remote {

void servercontext_initclasses()
{
    static vorlclass *const context = make_context_class();
    static vorlclass *const entry = make_entry_class();
    g_context_class = context;
    g_entry_class = entry;
}

_vorlservercontext *servercontext_new(object *connection, symbol *selector, long count, atom *atoms, int64_t flags,
                                      long contentlength, char *content)
{
    auto *x = static_cast<_vorlservercontext *>(context_new());
    if (!x)
        return nullptr;
    x->connection = connection;
    x->selector = selector;
    x->count = count;
    x->atoms = atoms;
    x->flags = flags;
    x->contentlength = contentlength;
    x->content = content;
    x->completion = new _vorlservercontext::Completion;
    return x;
}

int64_t servercontext_flags(_vorlservercontext *context) { return context->flags; }

namespace {

void context_mark_done(_vorlservercontext *x)
{
    {
        std::lock_guard held(x->completion->lock);
        x->completion->done = true;
    }
    x->completion->done_signal.notify_all();
}

}  // namespace

void servercontext_abandon(_vorlservercontext *x) { context_mark_done(x); }

void servercontext_execute(_vorlservercontext *x)
{
    _vorlservercontext *previous = g_current_context;
    g_current_context = x;
    // A request of another name gets no response: the client's read ends when the connection does.
    if (is_request(x->selector)) {
        atom result{};
        object_method_typed(x, x->selector, x->count, x->atoms, &result);
    }
    g_current_context = previous;
    if (x->atoms)
        sysmem_freeptr(x->atoms);
    if (x->content)
        sysmem_freeptr(x->content);
    x->atoms = nullptr;
    x->count = 0;
    x->content = nullptr;
    x->contentlength = 0;
    context_mark_done(x);
}

void servercontext_wait(_vorlservercontext *x)
{
    std::unique_lock held(x->completion->lock);
    x->completion->done_signal.wait(held, [x] { return x->completion->done; });
}

void servercontext_release(_vorlservercontext *x)
{
    defer_low(x, vorl::as_method(context_free_later), nullptr, 0, nullptr);
}

}  // namespace vorl::remote
