// undoable_command.cpp: invocations and undoable commands, and the recording of an invocation into a
// command with the merging that makes a run of changes to one thing a single pair of calls.
#include "patcher/controller/undoable_command.h"

#include <cstring>
#include <unordered_map>

#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::patcher {

// The earlier invocation recorded under each key of one list of a command.
struct InvocationKeys {
    std::unordered_map<void *, _invocation *> byKey;
};

}  // namespace vorl::patcher

namespace {

using vorl::patcher::InvocationKeys;

vorlclass *g_invocation_class = nullptr;
vorlclass *g_command_class = nullptr;

void free_atoms(int64_t argc, atom *argv)
{
    for (int64_t i = 0; argv && i < argc; ++i)
        if (atom_gettype(argv + i) == AT_OBJECT && atom_getobj(argv + i))
            object_free(atom_getobj(argv + i));
    sysmem_freeptr(argv);
}

char *copy_text(const char *text)
{
    const size_t n = text ? std::strlen(text) : 0;
    auto *copy = static_cast<char *>(sysmem_newptr(n + 1));
    if (copy) {
        if (n)
            std::memcpy(copy, text, n);
        copy[n] = 0;
    }
    return copy;
}

// Below this many invocations a list is searched from its start: a key table would cost more to make
// than the search it saves.
constexpr long keyed_list_size = 8;

// A new list owns its items: freeing or clearing it frees the invocations.
_linklist *owning_list() { return linklist_new(); }

long invoke_one(void *item, void *)
{
    invocation_invoke(static_cast<_invocation *>(item));
    return 0;
}

struct Search {
    invocation_match_fn match;
    _invocation *added;
};

long matches(void *item, void *arg)
{
    auto *s = static_cast<Search *>(arg);
    return s->match(static_cast<_invocation *>(item), s->added);
}

// A key table made for a list that holds invocations already (a command reopened to coalesce, whose
// tables were dropped when it was filed) knows them, the first of each key as a search would find it.
InvocationKeys *keys_of(_linklist *list, invocation_key_fn key)
{
    auto *table = new InvocationKeys;
    struct Fill {
        InvocationKeys *table;
        invocation_key_fn key;
    } fill{table, key};
    linklist_funall(list, [](void *item, void *arg) -> long {
        auto *f = static_cast<Fill *>(arg);
        auto *inv = static_cast<_invocation *>(item);
        f->table->byKey.emplace(f->key(inv), inv);
        return 0;
    }, &fill);
    return table;
}

void swap_contents(_invocation *a, _invocation *b)
{
    std::swap(a->target, b->target);
    std::swap(a->selector, b->selector);
    std::swap(a->argc, b->argc);
    std::swap(a->argv, b->argv);
}

vorlclass *make_invocation_class()
{
    vorlclass *c = class_new("invocation", vorl::as_method(invocation_new), vorl::as_method(invocation_free),
                             sizeof(_invocation), nullptr, AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(invocation_invoke), "invoke", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(invocation_clone), "object_clone", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

vorlclass *make_command_class()
{
    vorlclass *c = class_new("undoable_command", vorl::as_method(undoable_command_new),
                             vorl::as_method(undoable_command_free), sizeof(_undoable_command), nullptr, AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void invocation_initclass()
{
    static const bool made = [] {
        g_invocation_class = make_invocation_class();
        g_command_class = make_command_class();
        return true;
    }();
    (void)made;
}

_invocation *invocation_new(object *target, symbol *selector, long argc, const atom *argv)
{
    invocation_initclass();
    auto *x = static_cast<_invocation *>(object_alloc(g_invocation_class));
    if (!x)
        return nullptr;
    x->target = target;
    x->selector = selector;
    x->argc = argc > 0 && argv ? argc : 0;
    x->argv = nullptr;
    if (x->argc) {
        x->argv = static_cast<atom *>(sysmem_newptr(sizeof(atom) * static_cast<size_t>(x->argc)));
        if (x->argv)
            std::memcpy(x->argv, argv, sizeof(atom) * static_cast<size_t>(x->argc));
        else
            x->argc = 0;
    }
    return x;
}

void invocation_free(_invocation *x)
{
    free_atoms(x->argc, x->argv);
    x->argv = nullptr;
    x->argc = 0;
}

_invocation *invocation_clone(_invocation *x)
{
    if (!x)
        return nullptr;
    long count = 0;
    atom *copy = nullptr;
    if (x->argc && cloneatoms(static_cast<long>(x->argc), x->argv, &count, &copy) != 0)
        return nullptr;
    _invocation *made = invocation_new(x->target, x->selector, count, copy);
    sysmem_freeptr(copy);
    return made;
}

void invocation_invoke(_invocation *x)
{
    if (x && x->target && x->selector)
        object_method_typed(x->target, x->selector, static_cast<long>(x->argc), x->argv, nullptr);
}

_undoable_command *undoable_command_new(const char *name)
{
    invocation_initclass();
    auto *x = static_cast<_undoable_command *>(object_alloc(g_command_class));
    if (!x)
        return nullptr;
    x->name = copy_text(name);
    x->serialnumber = 0;
    x->dolist = owning_list();
    x->undolist = owning_list();
    x->dokeys = nullptr;
    x->undokeys = nullptr;
    x->category = _common_symbols->s_empty;
    x->logtext = nullptr;
    return x;
}

void undoable_command_free(_undoable_command *x)
{
    object_free(x->dolist);
    object_free(x->undolist);
    sysmem_freeptr(x->name);
    undoable_command_dropkeys(x);
    undoable_command_changed(x);
}

void undoable_command_setname(_undoable_command *x, const char *name)
{
    if (!x)
        return;
    sysmem_freeptr(x->name);
    x->name = copy_text(name);
    undoable_command_changed(x);
}

void undoable_command_changed(_undoable_command *x)
{
    delete x->logtext;
    x->logtext = nullptr;
}

void undoable_command_invokelist(_linklist *list) { linklist_funall(list, invoke_one, nullptr); }

void undoable_command_dropkeys(_undoable_command *x)
{
    delete x->dokeys;
    delete x->undokeys;
    x->dokeys = nullptr;
    x->undokeys = nullptr;
}

void undoable_command_add_invocation(_undoable_command *x, undoable_list list, long flags, _invocation *added,
                                     invocation_match_fn match, invocation_key_fn key)
{
    if (!x || !added)
        return;
    undoable_command_changed(x);
    const bool in_do = list == UNDOABLE_DOLIST;
    _linklist *target = in_do ? x->dolist : x->undolist;
    InvocationKeys *keys = nullptr;
    void *k = nullptr;
    _invocation *found = nullptr;
    bool search = match != nullptr;
    if (match && key) {
        InvocationKeys *&table = in_do ? x->dokeys : x->undokeys;
        if (!table && linklist_getsize(target) >= keyed_list_size)
            table = keys_of(target, key);
        keys = table;
    }
    if (keys) {
        k = key(added);
        if (const auto at = keys->byKey.find(k); at == keys->byKey.end()) {
            search = false;  // nothing under the key: the invocation is new
        } else if (match(at->second, added)) {
            found = at->second;
            search = false;
        }
    }
    if (search) {
        Search s{match, added};
        void *hit = nullptr;
        if (linklist_findfirst(target, &hit, matches, &s) >= 0)
            found = static_cast<_invocation *>(hit);
    }
    if (found) {
        if ((flags & UNDOABLE_REPLACE) || ((flags & UNDOABLE_REPLACE_IN_DO) && in_do))
            swap_contents(found, added);
        object_free(added);
        return;
    }
    if (in_do)
        linklist_append(target, added);
    else
        linklist_insertindex(target, added, 0);
    if (keys)
        keys->byKey[k] = added;
}
