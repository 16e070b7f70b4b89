// jpatcher_dictwrite.cpp: the "classnamespace" entry and the sorting of patcher dictionaries before
// they are saved. Sorting keeps "boxes" in box-list order (it carries the stacking order) and orders
// only the keys inside each box and cord and the cords among themselves, so that a saved file does not
// depend on the order in which its parts were made.
#include "patcher/jpatcher_dictwrite.h"

#include <atomic>

#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/symbol.h"

namespace {

std::atomic<long> g_sort_on_save{0};

_dictionary *dictionary_at(_dictionary *d, symbol *key)
{
    object *inner = nullptr;
    return dictionary_getdictionary(d, key, &inner) == 0 ? reinterpret_cast<_dictionary *>(inner) : nullptr;
}

_dictionary *dictionary_of(const atom *a)
{
    return atom_gettype(a) == AT_OBJECT ? reinterpret_cast<_dictionary *>(atom_getobj(a)) : nullptr;
}

// One end of a cord: the box id and the iolet number; no id when the entry lacks the array.
struct End {
    const char *id = nullptr;
    long number = 0;
};

End end_of(_dictionary *cord, symbol *key)
{
    long ac = 0;
    atom *av = nullptr;
    End end;
    if (cord && dictionary_getatoms(cord, key, &ac, &av) == 0 && ac >= 2 && av && atom_gettype(av) == AT_SYMBOL) {
        end.id = atom_getsym(av)->name;
        end.number = atom_getlong(av + 1);
    }
    return end;
}

// Whether cord entry a goes before cord entry b. Equal entries answer no, so the merge sort reverses
// their previous order; an entry missing an end never goes before another, so any complete entry
// goes before it.
long cord_goes_first(void *a, void *b)
{
    static symbol *const patchline = gensym("patchline");
    _dictionary *first = dictionary_at(static_cast<_dictionary *>(a), patchline);
    _dictionary *second = dictionary_at(static_cast<_dictionary *>(b), patchline);
    const End source_a = end_of(first, _common_symbols->s_source), source_b = end_of(second, _common_symbols->s_source);
    const End dest_a = end_of(first, _common_symbols->s_destination), dest_b = end_of(second, _common_symbols->s_destination);
    if (!source_a.id || !dest_a.id)
        return 0;
    if (!source_b.id || !dest_b.id)
        return 1;
    if (const long by_source = jpatcher_string_cmpfn(source_a.id, source_b.id))
        return by_source < 0;
    if (const long by_destination = jpatcher_string_cmpfn(dest_a.id, dest_b.id))
        return by_destination < 0;
    if (source_a.number != source_b.number)
        return source_a.number > source_b.number;
    return dest_a.number > dest_b.number;
}

void sort_keys(_dictionary *d) { linklist_sort(d->entries, object_sortdictionary_bykeys_cmpfn); }

// Reorders the atoms (object atoms of entry dictionaries) by the comparison, through the list sort.
void sort_entries(long count, atom *entries, linklist_cmp_fn goes_first)
{
    _linklist *list = linklist_new();
    if (!list)
        return;
    linklist_flags(list, 2);
    for (long i = 0; i < count; ++i)
        linklist_append(list, atom_getobj(entries + i));
    linklist_sort(list, goes_first);
    atom *next = entries;
    linklist_funall(list, [](void *item, void *at) -> long {
        atom_setobj((*static_cast<atom **>(at))++, item);
        return 0;
    }, &next);
    object_free(list);
}

}  // namespace

long jpatcher_string_cmpfn(const char *a, const char *b)
{
    for (; *a && *a == *b; ++a, ++b) {
    }
    return static_cast<long>(static_cast<signed char>(*a)) - static_cast<signed char>(*b);
}

long jpatcher_sortnameddictionary(_dictionary *d, symbol *key)
{
    static symbol *const boxes = gensym("boxes");
    static symbol *const lines = gensym("lines");
    static symbol *const box = gensym("box");
    static symbol *const patchline = gensym("patchline");
    if (!d || (key != boxes && key != lines))
        return -1;
    _dictionary *patcher = dictionary_at(d, _common_symbols->s_patcher);
    object *array = nullptr;
    if (!patcher || dictionary_getatomarray(patcher, key, &array) != 0 || !array)
        return 0;
    long count = 0;
    atom *entries = nullptr;
    atomarray_getatoms(reinterpret_cast<_atomarray *>(array), &count, &entries);
    for (long i = 0; i < count; ++i) {
        _dictionary *entry = dictionary_of(entries + i);
        _dictionary *inner = entry ? dictionary_at(entry, key == boxes ? box : patchline) : nullptr;
        if (!inner)
            continue;
        if (dictionary_at(inner, _common_symbols->s_patcher)) {
            jpatcher_sortnameddictionary(inner, boxes);
            jpatcher_sortnameddictionary(inner, lines);
        }
        sort_keys(inner);
    }
    if (key == lines && count > 1)
        sort_entries(count, entries, cord_goes_first);
    return 0;
}

long jpatcher_sortdictionary(_dictionary *d)
{
    if (!d)
        return -1;
    jpatcher_sortnameddictionary(d, gensym("boxes"));
    jpatcher_sortnameddictionary(d, gensym("lines"));
    return 0;
}

void jpatcher_setsortdictonsave(long on) { g_sort_on_save.store(on ? 1 : 0, std::memory_order_relaxed); }

long jpatcher_getsortdictonsave() { return g_sort_on_save.load(std::memory_order_relaxed); }

void jpatcher_appendclassnamespacetodictionary(_jpatcher *p, _dictionary *d)
{
    if (p && d)
        dictionary_appendsym(d, gensym("classnamespace"), p->classnamespace ? p->classnamespace : _common_symbols->s_box);
}
