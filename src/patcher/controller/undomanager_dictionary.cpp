// undomanager_dictionary.cpp: the history as a dictionary under "undo", the form the crash-recovery
// log and a patcher saved with its history hold: the base serial number and the two stacks of commands,
// each command its name, serial number and the selectors and arguments of its two lists. The log's
// JSON text of the form is put together from each command's text, kept while the command is unchanged.
// Read back, only the controller's recorded edit messages are kept, and only commands whose calls hold
// what edits record: the dictionary comes from outside.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/jpatchercontroller_messages.h"
#include "patcher/controller/undoable_command.h"
#include "patcher/controller/undomanager.h"
#include "patcher/model/jpatcher.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/jsonwriter.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

struct Keys {
    symbol *undo = gensym("undo");
    symbol *savedserialnumber = gensym("savedserialnumber");
    symbol *undostack = gensym("undostack");
    symbol *redostack = gensym("redostack");
    symbol *name = gensym("name");
    symbol *serialnumber = gensym("serialnumber");
    symbol *do_invocations = gensym("do_invocations");
    symbol *undo_invocations = gensym("undo_invocations");
    symbol *message = gensym("message");
    symbol *arguments = gensym("arguments");
};

const Keys &k()
{
    static const Keys keys;
    return keys;
}

_atomarray *owning_array()
{
    _atomarray *a = atomarray_new(0, nullptr);
    atomarray_flags(a, ATOMARRAY_FLAG_FREECHILDREN);
    return a;
}

void append_object(_atomarray *a, void *o)
{
    atom item;
    atom_setobj(&item, o);
    atomarray_appendatom(a, &item);
}

_dictionary *invocation_dictionary(_invocation *inv)
{
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, k().message, inv->selector);
    long count = 0;
    atom *copy = nullptr;
    if (inv->argc > 0)
        cloneatoms(static_cast<long>(inv->argc), inv->argv, &count, &copy);
    _atomarray *args = atomarray_new(count, copy);
    atomarray_flags(args, ATOMARRAY_FLAG_FREECHILDREN);
    sysmem_freeptr(copy);
    dictionary_appendatomarray(d, k().arguments, reinterpret_cast<object *>(args));
    return d;
}

_atomarray *invocations_array(_linklist *list)
{
    _atomarray *a = owning_array();
    linklist_funall(list, [](void *item, void *array) -> long {
        append_object(static_cast<_atomarray *>(array), invocation_dictionary(static_cast<_invocation *>(item)));
        return 0;
    }, a);
    return a;
}

_dictionary *command_dictionary(_undoable_command *c)
{
    _dictionary *d = dictionary_new();
    dictionary_appendstring(d, k().name, c->name ? c->name : "");
    dictionary_appendlong(d, k().serialnumber, static_cast<long>(c->serialnumber));
    dictionary_appendatomarray(d, k().do_invocations, reinterpret_cast<object *>(invocations_array(c->dolist)));
    dictionary_appendatomarray(d, k().undo_invocations, reinterpret_cast<object *>(invocations_array(c->undolist)));
    return d;
}

// The commands a form holds: all of them, or those after the lower and up to the higher of the saved
// and the current serial numbers.
struct Kept {
    bool whole;
    int64_t lo;
    int64_t hi;
    bool holds(const _undoable_command *c) const { return whole || (c->serialnumber > lo && c->serialnumber <= hi); }
};

Kept kept_of(_undomanager *x, bool whole)
{
    auto *p = reinterpret_cast<_jpatcher *>(x->owner->patcher);
    const int64_t saved = p ? p->savedserialnumber : 0;
    const int64_t current = undomanager_topserialnumber(x);
    return {whole, std::min(saved, current), std::max(saved, current)};
}

// Calls f with each of the stack's commands the form holds, from the stack's front.
template <class F>
void for_each_kept(_linklist *stack, const Kept &kept, F f)
{
    struct Visit {
        const Kept &kept;
        F &f;
    } visit{kept, f};
    linklist_funall(stack, [](void *item, void *arg) -> long {
        auto *v = static_cast<Visit *>(arg);
        auto *c = static_cast<_undoable_command *>(item);
        if (v->kept.holds(c))
            v->f(c);
        return 0;
    }, &visit);
}

// The stack's commands that belong to the form written, as command dictionaries; null when none does.
_atomarray *stack_array(_linklist *stack, const Kept &kept)
{
    _atomarray *commands = owning_array();
    for_each_kept(stack, kept, [commands](_undoable_command *c) { append_object(commands, command_dictionary(c)); });
    if (atomarray_getsize(commands) > 0)
        return commands;
    object_free(commands);
    return nullptr;
}

// What the JSON writer writes; empty when it fails.
template <class Write>
std::string written(Write write)
{
    t_jsonwriter *writer = jsonwriter_new();
    char **handle = nullptr;
    std::string text;
    if (writer && write(writer) == 0 && jsonwriter_getoutput(writer, &handle) == 0 && handle && *handle)
        text = *handle;
    if (writer)
        object_free(writer);
    return text;
}

// The log's text is the JSON writer's indented layout of a dictionary holding the form, spelled out
// here so that each command's part, written once, serves every later rewrite: a filed command does not
// change. These are the pieces around the commands; the test of the log holds them to the writer's.
constexpr std::string_view log_open = "{\n\t\"undo\" : \t{\n";
constexpr std::string_view log_close = "\n\t}\n\n}\n";

std::string member_start(symbol *key) { return std::string("\t\t\"") + key->name + "\" : "; }

// The command's part of the log, cut from the text of a form holding only that command and kept; null
// (nothing kept) when the writer fails.
const std::string *command_text(_undoable_command *c)
{
    if (c->logtext)
        return c->logtext;
    _atomarray *one = owning_array();
    append_object(one, command_dictionary(c));
    _dictionary *form = dictionary_new();
    dictionary_appendatomarray(form, k().undostack, reinterpret_cast<object *>(one));
    _dictionary *d = dictionary_new();
    dictionary_appenddictionary(d, k().undo, reinterpret_cast<object *>(form));
    const std::string text =
        written([d](t_jsonwriter *w) { return jsonwriter_writedictionary(w, reinterpret_cast<object *>(d)); });
    object_free(d);
    const std::string before = std::string(log_open) + member_start(k().undostack) + "[ ";
    const std::string after = std::string(" ]") + std::string(log_close);
    if (text.size() <= before.size() + after.size() || !text.starts_with(before) || !text.ends_with(after))
        return nullptr;
    c->logtext = new std::string(text, before.size(), text.size() - before.size() - after.size());
    return c->logtext;
}

std::vector<_dictionary *> dictionaries_in(_dictionary *d, symbol *key)
{
    std::vector<_dictionary *> found;
    long count = 0;
    atom *items = nullptr;
    if (!d || dictionary_getatoms(d, key, &count, &items) != 0)
        return found;
    for (long i = 0; i < count; ++i) {
        object *o = atom_gettype(items + i) == AT_OBJECT ? static_cast<object *>(atom_getobj(items + i)) : nullptr;
        if (o && object_classname(o) == gensym("dictionary"))
            found.push_back(reinterpret_cast<_dictionary *>(o));
    }
    return found;
}

// Whether a call read back holds only what the edits record: numbers, symbols, texts and dictionaries
// (monikers and box records). Anything else, an array or an endless number, no edit ever logged; the
// edit handlers would take it for what they expect there.
bool of_recorded_kinds(long count, const atom *args)
{
    return std::all_of(args, args + count, [](const atom &a) {
        switch (a.type) {
        case AT_LONG:
        case AT_SYMBOL:
            return true;
        case AT_FLOAT:
            return std::isfinite(a.value.floatval);
        case AT_OBJECT:
            return atomisdictionary(&a) || atomisstring(&a);
        default:
            return false;
        }
    });
}

// The edits that read a count of values among their arguments: where the count lies, and how many
// arguments must follow the values it counts. A count out of its range would have them read past the
// call's arguments.
struct CountedEdit {
    const char *selector;
    long count_at;
    long after;
};
constexpr CountedEdit counted_edits[] = {{"setattr", 2, 1}, {"setpatcherattr", 1, 0}};

bool counts_in_range(symbol *selector, long count, const atom *args)
{
    for (const CountedEdit &e : counted_edits) {
        if (selector != gensym(e.selector))
            continue;
        if (count <= e.count_at || args[e.count_at].type != AT_LONG)
            return false;
        const long values = args[e.count_at].value.longval;
        return values >= 0 && values <= count - e.count_at - 1 - e.after;
    }
    return true;
}

// Reads the calls of one list; false, with the list as far as it was read, at a call of the wrong kinds.
bool read_invocations(_undomanager *x, _dictionary *d, symbol *key, _linklist *list)
{
    for (_dictionary *entry : dictionaries_in(d, key)) {
        symbol *selector = nullptr;
        if (dictionary_getsym(entry, k().message, &selector) != 0 || !jpatchercontroller_isrecordededit(selector))
            continue;
        long count = 0;
        atom *args = nullptr;
        if (dictionary_getatoms(entry, k().arguments, &count, &args) != 0)
            count = 0;
        if (!of_recorded_kinds(count, args) || !counts_in_range(selector, count, args)) {
            error("crash-recovery log: \"%s\" with arguments no edit records: its edit is not replayed",
                  selector->name);
            return false;
        }
        long copied = 0;
        atom *copy = nullptr;
        if (count > 0)
            cloneatoms(count, args, &copied, &copy);
        if (_invocation *inv = invocation_new(&x->owner->ob, selector, copied, copy))
            linklist_append(list, inv);
        sysmem_freeptr(copy);
    }
    return true;
}

void read_stack(_undomanager *x, _dictionary *d, symbol *key, _linklist *stack)
{
    for (_dictionary *entry : dictionaries_in(d, key)) {
        const char *name = "";
        dictionary_getstring(entry, k().name, &name);
        _undoable_command *c = undoable_command_new(name);
        if (!c)
            continue;
        long serial = 0;
        dictionary_getlong(entry, k().serialnumber, &serial);
        c->serialnumber = serial;
        const bool whole = read_invocations(x, entry, k().do_invocations, c->dolist) &&
                           read_invocations(x, entry, k().undo_invocations, c->undolist);
        // A command with nothing left to do is none: the history never files such a command.
        if (!whole || linklist_getsize(c->dolist) == 0) {
            object_free(c);
            continue;
        }
        x->serialcounter = std::max<int64_t>(x->serialcounter, serial);
        linklist_append(stack, c);
    }
}

}  // namespace

long undomanager_appendtodictionary(_undomanager *x, _dictionary *d, long whole)
{
    if (!x || !d)
        return -1;
    const Kept kept = kept_of(x, whole != 0);
    _atomarray *undo = stack_array(x->undostack, kept);
    _atomarray *redo = stack_array(x->redostack, kept);
    if (!undo && !redo)
        return -1;
    _dictionary *form = dictionary_new();
    dictionary_appendlong(form, k().savedserialnumber, static_cast<long>(x->baseserial));
    if (undo)
        dictionary_appendatomarray(form, k().undostack, reinterpret_cast<object *>(undo));
    if (redo)
        dictionary_appendatomarray(form, k().redostack, reinterpret_cast<object *>(redo));
    dictionary_appenddictionary(d, k().undo, reinterpret_cast<object *>(form));
    return 0;
}

long undomanager_logtext(_undomanager *x, std::string &text)
{
    text.clear();
    if (!x)
        return -1;
    const Kept kept = kept_of(x, false);
    atom base;
    atom_setlong(&base, static_cast<long>(x->baseserial));
    text = std::string(log_open) + member_start(k().savedserialnumber) +
           written([&base](t_jsonwriter *w) { return jsonwriter_writeatom(w, &base); });
    bool any = false;
    bool failed = false;
    // Named copies rather than a structured binding, which a lambda may not capture in every compiler
    // the project builds with.
    for (const auto &named_stack : {std::pair{k().undostack, x->undostack}, std::pair{k().redostack, x->redostack}}) {
        const auto key = named_stack.first;
        bool first = true;
        for_each_kept(named_stack.second, kept, [&](_undoable_command *c) {
            const std::string *part = command_text(c);
            failed = failed || !part;
            if (first)
                text += ",\n" + member_start(key) + "[ ";
            else
                text += ", ";
            if (part)
                text += *part;
            first = false;
        });
        if (!first)
            text += " ]";
        any = any || !first;
    }
    text += log_close;
    if (failed)
        text.clear();
    return any ? 0 : -1;
}

long undomanager_fromdictionary(_undomanager *x, _dictionary *d)
{
    object *found = nullptr;
    if (!x || !d || dictionary_getdictionary(d, k().undo, &found) != 0 || !found)
        return -1;
    undomanager_fromform(x, reinterpret_cast<_dictionary *>(found));
    return 0;
}

void undomanager_fromform(_undomanager *x, _dictionary *form)
{
    if (!x || !form)
        return;
    long base = 0;
    dictionary_getlong(form, k().savedserialnumber, &base);
    x->baseserial = base;
    x->serialcounter = base;
    linklist_clear(x->undostack);
    linklist_clear(x->redostack);
    read_stack(x, form, k().undostack, x->undostack);
    read_stack(x, form, k().redostack, x->redostack);
}

bool undomanager_holdsform(_dictionary *d) { return d && dictionary_hasentry(d, k().undo); }
