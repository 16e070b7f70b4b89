// objectcollection.cpp: the object collections, one object of the class "objectcollection" per
// namespace and object kind, held in one process-wide table under "<namespace>|<kind>". A change sets
// the one save qelem, which saves every collection into the simple preferences at once.
#include "views/filebrowser/objectcollection.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/interface/interface_objectcollection.h"
#include "prefs/simpleprefs/simpleprefs.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

}  // namespace

struct t_objectcollection {
    object ob;
    _dictionary *entries;  // entry kind -> the texts as symbol atoms, most recent first
};

namespace {

constexpr long kRecentLimit = 20;

vorlclass *s_class = nullptr;
// Saves every collection at once, however many changed since.
qelem *s_save = nullptr;

std::unordered_map<symbol *, t_objectcollection *> &collections()
{
    static std::unordered_map<symbol *, t_objectcollection *> table;
    return table;
}

symbol *key_of(symbol *name_space, symbol *object_kind)
{
    char key[256];
    std::snprintf(key, sizeof key, "%s|%s", name_space ? name_space->name : "", object_kind ? object_kind->name : "");
    return gensym(key);
}

symbol *sym_objectcollection()
{
    static symbol *const s = gensym("objectcollection");
    return s;
}

// Every collection's non-empty lists, replacing what the simple preferences held.
void save_all(void *)
{
    _dictionary *saved = dictionary_new();
    for (const auto &[key, collection] : collections()) {
        _dictionary *lists = dictionary_new();
        long count = 0;
        symbol **kinds = nullptr;
        dictionary_getkeys(collection->entries, &count, &kinds);
        for (long i = 0; i < count; ++i) {
            long n = 0;
            atom *texts = nullptr;
            if (dictionary_getatoms(collection->entries, kinds[i], &n, &texts) == VORL_ERR_NONE && n > 0)
                dictionary_appendatoms(lists, kinds[i], n, texts);
        }
        dictionary_freekeys(collection->entries, count, kinds);
        dictionary_appenddictionary(saved, key, reinterpret_cast<object *>(lists));
    }
    dictionary_appenddictionary(simpleprefs_dictionary(), sym_objectcollection(), reinterpret_cast<object *>(saved));
}

void objectcollection_free(t_objectcollection *x) { object_free(x->entries); }

// Puts the text first in the entry kind's list: moved up when present, else added, dropping the last of
// a full "recent" list. True when the list changed.
bool insert_limited(t_objectcollection *x, symbol *entry_kind, symbol *text)
{
    static symbol *const recent = gensym("recent");
    if (!text->name[0])
        return false;
    long count = 0;
    atom *texts = nullptr;
    std::vector<atom> list;
    if (dictionary_getatoms(x->entries, entry_kind, &count, &texts) == VORL_ERR_NONE)
        list.assign(texts, texts + count);
    auto at = std::find_if(list.begin(), list.end(), [text](const atom &a) { return atom_getsym(&a) == text; });
    if (at == list.begin() && !list.empty())
        return false;
    if (at != list.end())
        list.erase(at);
    else if (entry_kind == recent && static_cast<long>(list.size()) >= kRecentLimit)
        list.pop_back();
    atom first;
    atom_setsym(&first, text);
    list.insert(list.begin(), first);
    dictionary_appendatoms(x->entries, entry_kind, static_cast<long>(list.size()), list.data());
    return true;
}

void add(symbol *name_space, symbol *object_kind, symbol *entry_kind, symbol *text)
{
    t_objectcollection *x = objectcollection_lookup(name_space, object_kind);
    if (x && entry_kind && insert_limited(x, entry_kind, text))
        qelem_set(s_save);
}

// The saved collections, each "<namespace>|<kind>" split at its first "|".
void restore()
{
    object *saved = nullptr;
    if (dictionary_getdictionary(simpleprefs_dictionary(), sym_objectcollection(), &saved) != VORL_ERR_NONE || !saved)
        return;
    auto *all = reinterpret_cast<_dictionary *>(saved);
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys(all, &count, &keys);
    for (long i = 0; i < count; ++i) {
        char key[256];
        std::snprintf(key, sizeof key, "%s", keys[i]->name);
        char *bar = std::strchr(key, '|');
        object *lists = nullptr;
        if (!bar || dictionary_getdictionary(all, keys[i], &lists) != VORL_ERR_NONE || !lists)
            continue;
        *bar = '\0';
        t_objectcollection *x = objectcollection_lookup(gensym(key), gensym(bar + 1));
        if (x)
            dictionary_clone_to_existing(reinterpret_cast<_dictionary *>(lists), x->entries);
    }
    dictionary_freekeys(all, count, keys);
}

void *clear_at_quit(void *)
{
    objectcollection_clear();
    return nullptr;
}

class CollectionsForThePatcher final : public interface_objectcollection {
public:
    void addtext(symbol *name_space, symbol *object_kind, symbol *entry_kind, const char *text) override
    {
        ::objectcollection_addtext(name_space, object_kind, entry_kind, text);
    }
    void addobject(symbol *name_space, symbol *entry_kind, t_jbox *box) override
    {
        ::objectcollection_addobject(name_space, entry_kind, box);
    }
};

}  // namespace

t_objectcollection *objectcollection_new(symbol *name_space, symbol *object_kind)
{
    if (!s_class)
        return nullptr;
    auto *x = static_cast<t_objectcollection *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    x->entries = dictionary_new();
    symbol *key = key_of(name_space, object_kind);
    if (auto earlier = collections().find(key); earlier != collections().end())
        object_free(earlier->second);
    collections()[key] = x;
    return x;
}

t_objectcollection *objectcollection_lookup(symbol *name_space, symbol *object_kind)
{
    auto found = collections().find(key_of(name_space, object_kind));
    return found != collections().end() ? found->second : objectcollection_new(name_space, object_kind);
}

void objectcollection_initclass()
{
    if (!s_class) {
        s_class = class_new("objectcollection", nullptr, vorl::as_method(objectcollection_free),
                            sizeof(t_objectcollection), nullptr, 0);
        class_register(_common_symbols->s_nobox, s_class);
        s_save = qelem_new(nullptr, vorl::as_method(save_all));
        quittask_install(clear_at_quit, nullptr);
    }
    static CollectionsForThePatcher table;
    set_objectcollection_interface(&table);
    restore();
}

void objectcollection_addtext(symbol *name_space, symbol *object_kind, symbol *entry_kind, const char *text)
{
    if (text)
        add(name_space, object_kind, entry_kind, gensym(text));
}

void objectcollection_addobject(symbol *name_space, symbol *entry_kind, t_jbox *box)
{
    if (!box)
        return;
    symbol *classname = object_classname(box);
    symbol *text =
        classname == _common_symbols->s_newobj ? gensym(vorl::patcher::box_text(box).c_str()) : classname;
    add(name_space, _common_symbols->s_newobj, entry_kind, text);
}

long objectcollection_itemsforkind(symbol *name_space, symbol *object_kind, symbol *entry_kind, long *count,
                                   symbol ***items)
{
    long n = 0;
    atom *texts = nullptr;
    t_objectcollection *x = objectcollection_lookup(name_space, object_kind);
    if (!x || dictionary_getatoms(x->entries, entry_kind, &n, &texts) != VORL_ERR_NONE)
        n = 0;
    if (count)
        *count = n;
    if (items) {
        *items = nullptr;
        if (n > 0) {
            *items = static_cast<symbol **>(sysmem_newptr(n * static_cast<long>(sizeof(symbol *))));
            for (long i = 0; i < n; ++i)
                (*items)[i] = atom_getsym(texts + i);
        }
    }
    return n;
}

void objectcollection_clear()
{
    // What is forgotten is not saved as an empty table afterwards.
    if (s_save)
        qelem_unset(s_save);
    for (auto &[key, collection] : collections())
        object_free(collection);
    collections().clear();
}
