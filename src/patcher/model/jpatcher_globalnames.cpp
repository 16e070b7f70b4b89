// jpatcher_globalnames.cpp: the global patcher-name table that the attribute "globalpatchername" keeps
// (global name to patcher, not owned), and the quit task that frees it, after which name changes do
// nothing.
#include "patcher/model/jpatcher_globalnames.h"

#include <atomic>
#include <string>

#include "patcher/model/jpatcher.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/object.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace {

// A single atomic pointer is all the state here. make_global_names publishes the table, lookups
// load the pointer afresh, and the quit task swaps in null before freeing, so later calls find no
// table and treat each name as free.
std::atomic<_hashtab *> g_global_names{nullptr};

}  // namespace

namespace vorl::patcher {

_hashtab *global_names() { return g_global_names.load(std::memory_order_acquire); }

void make_global_names()
{
    _hashtab *names = hashtab_new(497);
    hashtab_flags(names, HASHTAB_FLAG_NOT_OWNED);
    // Registering it under this name lets the path lookup in jpatcher_lookup.cpp find the same
    // table without calling global_names.
    object_register(_common_symbols->s_nobox, gensym("__pattr_marker_tab"), reinterpret_cast<object *>(names));
    g_global_names.store(names, std::memory_order_release);
}

void forget_globalpatchername(_jpatcher *p)
{
    _hashtab *table = g_global_names.load(std::memory_order_acquire);
    object *holder = nullptr;
    // The key goes only while it still leads to this patcher; an entry that another patcher holds
    // under the same name stays.
    if (table && p->globalpatchername && p->globalpatchername != _common_symbols->s_empty &&
        hashtab_lookup(table, p->globalpatchername, &holder) == 0 && holder == &p->p_ob)
        hashtab_chuckkey(table, p->globalpatchername);
}

}  // namespace vorl::patcher

symbol *jpatcher_uniqueglobalpatchername(_jpatcher *p, symbol *name)
{
    _hashtab *table = vorl::patcher::global_names();
    const auto held_by_other = [&](symbol *candidate) {
        object *holder = nullptr;
        return table && hashtab_lookup(table, candidate, &holder) == 0 && holder && holder != &p->p_ob;
    };
    // A name this patcher holds itself counts as free, so asking again does not add a suffix.
    if (!name || !held_by_other(name))
        return name;
    // With "synth" and "synth[1]" held by others, the answer is "synth[2]".
    for (long n = 1;; ++n) {
        const std::string candidate = std::string(name->name) + "[" + std::to_string(n) + "]";
        symbol *s = gensym(candidate.c_str());
        if (!held_by_other(s))
            return s;
    }
}

void jpatcher_quittask()
{
    _hashtab *table = g_global_names.exchange(nullptr, std::memory_order_acq_rel);
    if (table)
        object_free(table);
}
