// patcherutils.cpp: the list of top-level patchers, kept in order of creation under a mutex of its own
// so that patchers may be made and freed on any thread; the list does not own its patchers. Also the
// generic question for the patchers an object holds, the walk over every patcher of every tree, two
// class tests, and whether a box under construction is made by a load, a user command or a load bang.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/patcherutils.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/eventcontext.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

struct TopLevelList {
    std::mutex mutex;
    std::vector<object *> patchers;
};

TopLevelList &toplevel()
{
    static TopLevelList list;
    return list;
}

}  // namespace

void patcherutils_init(void) { toplevel(); }

void patcherutils_addtoplevelpatcher(object *patcher)
{
    if (!patcher)
        return;
    TopLevelList &list = toplevel();
    std::scoped_lock lock(list.mutex);
    list.patchers.push_back(patcher);
}

void patcherutils_removetoplevelpatcher(object *patcher)
{
    TopLevelList &list = toplevel();
    std::scoped_lock lock(list.mutex);
    std::erase(list.patchers, patcher);
}

object *object_subpatcher(object *x, long *index, void *data)
{
    static symbol *const subpatcher = gensym("subpatcher");
    messlist *m = x && index ? object_mess(x, subpatcher) : nullptr;
    if (!m || !m->fn || m->sym != subpatcher)
        return nullptr;
    object *found = nullptr;
    if (m->type[0] == AT_VARARGS_RESULT) {
        atom question;
        atom_setlong(&question, *index);
        atom answer;
        atom_setlong(&answer, 0);
        object_method_typed(x, subpatcher, 1, &question, &answer);
        found = atom_gettype(&answer) == AT_OBJECT ? static_cast<object *>(atom_getobj(&answer)) : nullptr;
    } else {
        using direct = object *(*)(object *, long, void *);
        found = vorl::as_fn<direct>(m->fn)(x, *index, data);
    }
    ++*index;
    return found;
}

namespace {

symbol *s_getvnewobj() { static symbol *const s = gensym("getvnewobj"); return s; }
symbol *s_getparent() { static symbol *const s = gensym("getparent"); return s; }
symbol *s_traverseunique() { static symbol *const s = gensym("traverseunique"); return s; }

// What the object answers through an out pointer to a question without arguments.
object *asked(object *x, symbol *question)
{
    object *answer = nullptr;
    object_method(x, question, &answer);
    return answer;
}

std::vector<object *> toplevel_snapshot()
{
    TopLevelList &list = toplevel();
    std::scoped_lock lock(list.mutex);
    return list.patchers;
}

// The number a symbol reads as in decimal, with a warning when it is none.
bool symbol_nonzero(symbol *s)
{
    const char *text = s && s->name ? s->name : "";
    char *end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end) {
        post("%s: bad number", text);
        return false;
    }
    return value != 0.0;
}

}  // namespace

void patcher_eachdo(patcher_eachdo_fn fn, void *arg)
{
    if (!fn)
        return;
    jpatcher_visited visited;
    for (object *patcher : toplevel_snapshot()) {
        long index = 0;
        while (object *held = object_subpatcher(patcher, &index, nullptr)) {
            if (held == patcher && (asked(held, s_getvnewobj()) || asked(held, s_getparent())))
                continue;
            long answer = 0;
            object_method(held, s_traverseunique(), reinterpret_cast<void *>(fn), arg, &visited, &answer);
            if (answer)
                break;
        }
    }
}

long isbpatcher(object *x)
{
    static symbol *const bpatcher = gensym("bpatcher");
    if (object_isnogood(x)) {
        post("object_class_internal: bad object %x", static_cast<unsigned>(reinterpret_cast<uintptr_t>(x)));
        return 0;
    }
    return object_classname(x) == bpatcher ? 1 : 0;
}

long newex_knows(object *x, symbol *message)
{
    if (!x || object_classname(x) != _common_symbols->s_newobj)
        return 0;
    atom name;
    atom_setsym(&name, message);
    atom answer;
    atom_setlong(&answer, 0);
    if (object_method_typed(x, _common_symbols->s_understands, 1, &name, &answer) != 0)
        return 0;
    bool known = false;
    switch (atom_gettype(&answer)) {
    case AT_LONG:
        known = atom_getlong(&answer) != 0;
        break;
    case AT_FLOAT:
        known = atom_getfloat(&answer) != 0.0;
        break;
    case AT_SYMBOL:
        known = symbol_nonzero(atom_getsym(&answer));
        break;
    default:
        break;
    }
    return known ? -1 : 0;
}

long is_loading_patcher_or_in_ui_command(void)
{
    constexpr int64_t ui_kind = 2;
    constexpr int64_t ui_command = 256;
    constexpr int64_t loadbang_kind = 8;
    auto *d = static_cast<_dictionary *>(_common_symbols->s_pound_D->thing);
    object *patcher = nullptr;
    if (!d || dictionary_getobject(d, _common_symbols->s_pound_P, &patcher) != 0 || !patcher)
        return 0;
    if (object_classname(patcher) != _common_symbols->s_jpatcher)
        return 0;
    _jpatcher *top = jpatcher_gettoppatcher(reinterpret_cast<_jpatcher *>(patcher));
    if (!top->views || linklist_getsize(top->views) == 0)
        return 1;
    for (eventcontext *c = eventcontext_get(); c; c = c->previous)
        if ((c->kind == ui_kind && c->value == ui_command) || c->kind == loadbang_kind)
            return 1;
    return 0;
}

namespace vorl::patcher {

bool is_toplevel(object *patcher)
{
    TopLevelList &list = toplevel();
    std::scoped_lock lock(list.mutex);
    return std::ranges::find(list.patchers, patcher) != list.patchers.end();
}

}  // namespace vorl::patcher
