// key_commands.cpp: the key-command, instructions and object-insertion tables. Keys are defined and
// read on the main thread only.
#include "desktop/menus/key_commands.h"

#include <algorithm>
#include <map>
#include <strings.h>
#include <utility>
#include <vector>

#include "vorl/class.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::desktop::menus {

namespace {

// The atoms before the arguments and the spare ones after them.
constexpr long head_atoms = 3;
constexpr long spare_atoms = 2;

// The entry is laid out as argument count, a zero, the message, the arguments, then two zero
// atoms. With two arguments that is 3 + 2 + 2 = 7 atoms: entry[0] holds 2, the arguments sit at 3
// and 4, the spares at 5 and 6.
struct Definition {
    std::vector<atom> entry;
    symbol *instructions = nullptr;
};
using Context = std::map<symbol *, Definition>;

std::map<symbol *, Context> s_contexts;
std::map<symbol *, symbol *> s_inserted_by;  // class name to key

// Looks up without operator[], so asking about an unknown context or key adds nothing to the
// tables.
Definition *find(symbol *context, symbol *key)
{
    const auto c = s_contexts.find(context);
    if (c == s_contexts.end())
        return nullptr;
    const auto d = c->second.find(key);
    return d == c->second.end() ? nullptr : &d->second;
}

symbol *kind_of(const atom *entry) { return atom_getsym(entry + 2); }

}  // namespace

void keycommand_define(symbol *key, symbol *context, symbol *message, long argc, const atom *argv)
{
    if (!key || !context || !message)
        return;
    // A negative count would turn into a huge vector size below; as 0 it also keeps argv from
    // being read.
    argc = std::max(argc, 0L);
    std::vector<atom> entry(static_cast<size_t>(head_atoms + argc + spare_atoms));
    atom_setlong(&entry[0], argc);
    atom_setlong(&entry[1], 0);
    atom_setsym(&entry[2], message);
    std::copy(argv, argv + argc, entry.begin() + head_atoms);
    for (long i = 0; i < spare_atoms; ++i)
        atom_setlong(&entry[static_cast<size_t>(head_atoms + argc + i)], 0);
    // Replaces the whole definition: instructions set earlier for the key are dropped, so they
    // have to be set again after a redefinition.
    s_contexts[context][key] = Definition{std::move(entry), nullptr};
    static symbol *const insertobj = gensym("insertobj");
    // Reads argv because the entry has been moved from by now. When several keys insert the same
    // class, the one defined last is remembered, whatever its context.
    if (message == insertobj && argc > 0 && argv[0].type == AT_SYMBOL)
        s_inserted_by[atom_getsym(argv)] = key;
}

// The atoms stay owned by the table: the pointer holds until the key is redefined in this context
// or the tables are cleared. Defining other keys does not move them.
atom *keycommand_lookup(symbol *context, symbol *key)
{
    Definition *d = find(context, key);
    return d ? d->entry.data() : nullptr;
}

void keycommand_setinstructions(symbol *context, symbol *key, symbol *text)
{
    if (Definition *d = find(context, key))
        d->instructions = text;
}

symbol *keycommand_instructions(symbol *context, symbol *key)
{
    Definition *d = find(context, key);
    return d ? d->instructions : nullptr;
}

void keycommands_clear()
{
    s_contexts.clear();
    s_inserted_by.clear();
}

}  // namespace vorl::desktop::menus

using namespace vorl::desktop::menus;

void interface_getkeycommands(symbol *name_space, symbol *context, long *count, symbol ***keys,
                              symbol ***instructions)
{
    *count = 0;
    *keys = nullptr;
    *instructions = nullptr;
    const auto c = s_contexts.find(context);
    if (c == s_contexts.end())
        return;
    std::vector<std::pair<symbol *, symbol *>> listed;
    for (const auto &[key, d] : c->second)
        if (interface_keycommand_enabled(d.entry.data(), name_space))
            listed.emplace_back(key, d.instructions ? d.instructions : gensym(""));
    if (listed.empty())
        return;
    // The map orders keys by symbol address, so the listing is sorted by name here, ignoring case.
    std::sort(listed.begin(), listed.end(),
              [](const auto &a, const auto &b) { return strcasecmp(a.first->name, b.first->name) < 0; });
    const long bytes = static_cast<long>(listed.size() * sizeof(symbol *));
    *keys = static_cast<symbol **>(sysmem_newptr(bytes));
    *instructions = static_cast<symbol **>(sysmem_newptr(bytes));
    // One allocation can fail alone; both are then given up, so the caller sees a zero count with
    // two null arrays.
    if (!*keys || !*instructions) {
        sysmem_freeptr(*keys);
        sysmem_freeptr(*instructions);
        *keys = *instructions = nullptr;
        return;
    }
    for (const auto &[key, text] : listed) {
        (*keys)[*count] = key;
        (*instructions)[*count] = text;
        ++*count;
    }
}

// Menu and zoom keys count in every name space, and "box" accepts every kind. Elsewhere only an
// "insertobj" key passes, and only if its first argument names a class found in that name space.
long interface_keycommand_enabled(const atom *entry, symbol *name_space)
{
    static symbol *const menu = gensym("keycommandmenu");
    static symbol *const zoom = gensym("zoomkey");
    static symbol *const box = gensym("box");
    static symbol *const insertobj = gensym("insertobj");
    if (!entry)
        return 0;
    symbol *kind = kind_of(entry);
    if (kind == menu || kind == zoom || name_space == box)
        return 1;
    return kind == insertobj && atom_getlong(entry) > 0 && entry[3].type == AT_SYMBOL &&
           class_findbyname(name_space, atom_getsym(entry + 3));
}

symbol *interface_lookupinsertobj(symbol *class_name)
{
    const auto found = s_inserted_by.find(class_name);
    return found == s_inserted_by.end() ? nullptr : found->second;
}
