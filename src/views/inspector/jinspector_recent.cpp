// jinspector_recent.cpp: the attributes changed recently through an inspector, for its "Recent" view:
// four box attributes and ten attributes per class, newest first, for the whole process, and kept across
// runs in "inspector_recent.vorlpref" in the settings folder, which the preferences call this file's
// client to read after their restore and to write after each save.
#include <cstring>
#include <memory>
#include <string>

#include "kernel/base/owned_atoms.h"
#include "kernel/containers/fifo.h"
#include "views/inspector/jinspector.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/linklist.h"
#include "vorl/preferences.h"
#include "vorl/sysmem.h"

namespace ins = vorl::views::inspector;
using vorl::owned_atoms;

namespace {

constexpr const char *kFile = "inspector_recent.vorlpref";
constexpr long kBoxCapacity = 4;
constexpr long kClassCapacity = 10;
// What a file may bring, written by hand or by something else: at most this many names per list and
// lists, none longer than this.
constexpr long kFileNames = 64;
constexpr size_t kNameBytes = 255;

symbol *box_key() { return gensym("jboxattr"); }

fifo *&box_list()
{
    static fifo *list = nullptr;
    if (!list)
        list = fifo_new(kBoxCapacity);
    return list;
}

// Kept for the whole process, as the box list is: never destroyed, so that the lists stay reachable.
std::unordered_map<symbol *, fifo *> &class_lists()
{
    static auto *const lists = new std::unordered_map<symbol *, fifo *>;
    return *lists;
}

fifo *class_list(symbol *classname, bool make)
{
    auto &lists = class_lists();
    if (auto found = lists.find(classname); found != lists.end())
        return found->second;
    if (!make)
        return nullptr;
    fifo *made = fifo_new(kClassCapacity);
    lists[classname] = made;
    return made;
}

// Moves the name to the front; a full list drops its oldest name. (The fifo's own addition keeps the
// oldest and drops the one before it, which would lose a newer name.)
void add(fifo *list, symbol *name)
{
    const long at = linklist_objptr2index(list->items, name);
    if (at == 0)
        return;
    if (at > 0)
        linklist_chuckindex(list->items, at);
    linklist_insertindex(list->items, name, 0);
    while (linklist_getsize(list->items) > list->capacity)
        linklist_chuckindex(list->items, linklist_getsize(list->items) - 1);
}

// Adds names given newest first, so that the first ends in front.
void add_all(fifo *list, const std::vector<atom> &names)
{
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        add(list, atom_getsym(&*it));
}

std::vector<std::string> names_of(fifo *list)
{
    std::vector<std::string> out;
    for (long i = 0; list && i < fifo_getitemcount(list); ++i)
        out.emplace_back(static_cast<symbol *>(linklist_getindex(list->items, i))->name);
    return out;
}

void append(_dictionary *d, symbol *key, fifo *list)
{
    owned_atoms names;
    fifo_symbols_toatoms_newestfirst(list, &names.ac, &names.av);
    if (names.ac > 0)
        dictionary_appendatoms(d, key, names.ac, names.av);
}

// The symbol names of a key's atoms that a list may take, in their stored order.
std::vector<atom> acceptable(_dictionary *d, symbol *key)
{
    std::vector<atom> kept;
    long count = 0;
    atom *atoms = nullptr;
    if (dictionary_getatoms(d, key, &count, &atoms) != 0)
        return kept;
    for (long i = 0; i < count && static_cast<long>(kept.size()) < kFileNames; ++i)
        if (atom_gettype(atoms + i) == AT_SYMBOL && atom_getsym(atoms + i)->name[0] &&
            std::strlen(atom_getsym(atoms + i)->name) <= kNameBytes)
            kept.push_back(atoms[i]);
    return kept;
}

}  // namespace

namespace vorl::views::inspector {

bool recent_contains(t_attreditor *row)
{
    if (row->boxattr)
        return fifo_contains(box_list(), row->name) != 0;
    object *first = first_of(row);
    fifo *list = first ? class_list(object_classname(first), false) : nullptr;
    return list && fifo_contains(list, row->name);
}

}  // namespace vorl::views::inspector

void jinspector_addrecent(object *o, symbol *name, long box)
{
    if (!o || !name || !object_attr_inspectable(o, name))
        return;
    add(box ? box_list() : class_list(object_classname(o), true), name);
}

std::vector<std::string> jinspector_recentnames(symbol *classname)
{
    return names_of(classname ? class_list(classname, false) : box_list());
}

void jinspector_clearrecent()
{
    fifo_clear(box_list());
    for (auto &[name, list] : class_lists())
        object_free(list);
    class_lists().clear();
}

void jinspector_saverecent(short path)
{
    _dictionary *d = dictionary_new();
    append(d, box_key(), box_list());
    for (auto &[classname, list] : class_lists())
        append(d, classname, list);
    dictionary_write(d, kFile, path);
    object_free(d);
}

void jinspector_loadrecent(short path)
{
    _dictionary *d = nullptr;
    if (dictionary_read(kFile, path, &d) != 0 || !d)
        return;
    std::vector<atom> boxnames = acceptable(d, box_key());
    add_all(box_list(), boxnames);
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(d, &count, &keys);
    long lists = 0;
    for (long i = 0; i < count && lists < kFileNames; ++i) {
        if (keys[i] == box_key() || std::strlen(keys[i]->name) > kNameBytes)
            continue;
        std::vector<atom> names = acceptable(d, keys[i]);
        fifo *list = class_list(keys[i], true);
        fifo_clear(list);
        add_all(list, names);
        ++lists;
    }
    dictionary_freekeys(d, count, keys);
    object_free(d);
}

void jinspector_preferences(long kind, short path)
{
    if (kind == 1)
        jinspector_loadrecent(path);
    else if (kind == 2)
        jinspector_saverecent(path);
}
