// jpatcher_dictwrite.cpp: the "boxes" and "lines" arrays, the "classnamespace" entry and the sorting
// of patcher dictionaries before they are saved. Arrays are sized by a counting pass, so none grows
// while it is filled. Sorting keeps "boxes" in box-list order (it carries the stacking order) and orders
// only the keys inside each box and cord and the cords among themselves, so that a saved file does not
// depend on the order in which its parts were made.
#include "patcher/document/jpatcher_dictwrite.h"

#include <atomic>
#include <unordered_set>
#include <vector>

#include "kernel/dictionary/dictionary_build.h"
#include "patcher/boxes/jbox_dictionary.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatcher_marks.h"
#include "patcher/model/jpatchline_record.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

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

// Sorts the non-null objects of the atoms through a list and writes them back to the first places,
// null objects after them.
void sort_objects(long argc, atom *argv, linklist_cmp_fn goes_first)
{
    _linklist *list = linklist_new();
    if (!list)
        return;
    linklist_flags(list, 1);
    for (long i = 0; i < argc; ++i)
        if (atom_gettype(argv + i) == AT_OBJECT && atom_getobj(argv + i))
            linklist_append(list, atom_getobj(argv + i));
    linklist_sort(list, goes_first);
    atom *next = argv;
    linklist_funall(list, [](void *item, void *at) -> long {
        atom_setobj((*static_cast<atom **>(at))++, item);
        return 0;
    }, &next);
    for (; next < argv + argc; ++next)
        atom_setobj(next, nullptr);
    object_free(list);
}

void sort_keys(_dictionary *d) { linklist_sort(d->entries, object_sortdictionary_bykeys_cmpfn); }

symbol *s_box() { static symbol *const s = gensym("box"); return s; }
symbol *s_patchline() { static symbol *const s = gensym("patchline"); return s; }

// What the box or cord writes of itself into a new read-only dictionary: through its own
// "appendtodictionary" when it has one, else as the plain box or cord of its key; null when empty.
_dictionary *written(object *x, symbol *key)
{
    _dictionary *d = dictionary_new();
    if (!d)
        return nullptr;
    dictionary_readonly(d, 1);
    if (zgetfn(x, _common_symbols->s_appendtodictionary))
        object_method(x, _common_symbols->s_appendtodictionary, d);
    else if (key == s_box())
        jbox_appendtodictionary(reinterpret_cast<t_jbox *>(x), d);
    else
        jpatchline_appendtodictionary(reinterpret_cast<_jpatchline *>(x), d);
    if (dictionary_getentrycount(d) > 0)
        return d;
    object_free(d);
    return nullptr;
}

// The entry {key: inner} as a new read-only dictionary.
_dictionary *framed(symbol *key, _dictionary *inner)
{
    _dictionary *entry = dictionary_new();
    if (!entry) {
        object_free(inner);
        return nullptr;
    }
    dictionary_readonly(entry, 1);
    dictionary_appenddictionary(entry, key, &inner->ob);
    return entry;
}

// Adds the collected entries under the name as an atom array that owns them.
void append_collection(_dictionary *d, const char *name, const jpatcher_collection &c)
{
    _atomarray *array = atomarray_new(c.count, c.atoms);
    atomarray_flags(array, ATOMARRAY_FLAG_FREECHILDREN);
    dictionary_appendatomarray(d, gensym(name), reinterpret_cast<object *>(array));
}

// A collection with room for count entries (none when the room cannot be had).
jpatcher_collection collection_for(_jpatcher *p, symbol *key, long count)
{
    atom *atoms = count > 0 ? static_cast<atom *>(sysmem_newptr(static_cast<size_t>(count) * sizeof(atom))) : nullptr;
    return {p, key, 0, atoms, atoms ? count : 0};
}

// The patcher's cords as they are now, so that finding the cord each of many atoms names reads no list.
class PatcherCords {
public:
    explicit PatcherCords(_jpatcher *p) : p_(p)
    {
        const std::vector<void *> cords = jpatcher_listitems(p->lines);
        cords_.insert(cords.begin(), cords.end());
    }
    // The cord the atom names in the patcher (an object atom holding it or its moniker), or null.
    _jpatchline *named(atom *a) const
    {
        if (atom_gettype(a) != AT_OBJECT)
            return nullptr;
        object *x = jpatcher_objectformoniker(p_, static_cast<object *>(atom_getobj(a)));
        return x && cords_.contains(x) ? reinterpret_cast<_jpatchline *>(x) : nullptr;
    }

private:
    _jpatcher *p_;
    std::unordered_set<void *> cords_;
};

void collect_lines(_jpatcher *p, _dictionary *d, bool only_marked)
{
    const std::vector<void *> cords = jpatcher_listitems(p->lines);
    long count = 0;
    for (void *cord : cords)
        count += !only_marked || static_cast<_jpatchline *>(cord)->marked;
    jpatcher_collection c = collection_for(p, s_patchline(), count);
    // Oldest first, as the boxes: new cords are linked at the head of the list, and a patcher read
    // back makes them in the order written, so that a second save writes them as the first did.
    for (auto at = cords.rbegin(); at != cords.rend(); ++at) {
        if (only_marked)
            jpatcher_maybeappendlinetoatomarray(static_cast<_jpatchline *>(*at), &c);
        else
            jpatcher_appendobjtoatomarray(static_cast<object *>(*at), &c);
    }
    append_collection(d, "lines", c);
    sysmem_freeptr(c.atoms);
}

// The edge a box position sort compares, set for the one sort running on this thread.
struct Edge {
    bool presentation = false;
    bool top = false;
    bool ascending = true;
};
thread_local Edge t_edge;

double edge_of(void *box)
{
    const t_jbox *b = static_cast<t_jbox *>(box);
    const t_rect &r = t_edge.presentation ? b->presentation_rect : b->patching_rect;
    return t_edge.top ? r.y : r.x;
}

long edge_goes_first(void *a, void *b)
{
    return t_edge.ascending ? edge_of(a) <= edge_of(b) : edge_of(a) > edge_of(b);
}

long sort_by_edge(_jpatcher *p, symbol *rect, long ascending, long argc, atom *argv, bool top)
{
    t_edge = {rect != gensym("patching_rect"), top, ascending != 0};
    return jpatcher_sortboxes(p, argc, argv, edge_goes_first);
}

double leftmost_x(void *cord)
{
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    jpatchline_getstartpoint(static_cast<_jpatchline *>(cord), &x1, &y1);
    jpatchline_getendpoint(static_cast<_jpatchline *>(cord), &x2, &y2);
    return x1 < x2 ? x1 : x2;
}

}  // namespace

long jpatcher_sortboxes(_jpatcher *p, long argc, atom *argv, linklist_cmp_fn goes_first)
{
    if (!p || !argv || !goes_first)
        return -1;
    if (argc >= 2)
        sort_objects(argc, argv, goes_first);
    return 0;
}

long jpatcher_sortboxes_byxpos_sym(_jpatcher *p, symbol *rect, long ascending, long argc, atom *argv)
{
    return sort_by_edge(p, rect, ascending, argc, argv, false);
}

long jpatcher_sortboxes_byypos_sym(_jpatcher *p, symbol *rect, long ascending, long argc, atom *argv)
{
    return sort_by_edge(p, rect, ascending, argc, argv, true);
}

long jpatcher_sortlines(_jpatcher *, long argc, atom *argv)
{
    if (argv && argc >= 2)
        sort_objects(argc, argv, [](void *a, void *b) -> long { return leftmost_x(a) < leftmost_x(b); });
    return 0;
}

long jpatcher_appendobjtoatomarray(object *x, jpatcher_collection *c)
{
    if (!x || !c)
        return 0;
    _dictionary *inner = written(x, c->key);
    if (!inner)
        return 0;
    if (c->count >= c->capacity) {
        object_bug(nullptr, "jpatcher_appendobjtoatomarray: overflow");
        object_free(inner);
        return 0;
    }
    if (_dictionary *entry = framed(c->key, inner))
        atom_setobj(c->atoms + c->count++, entry);
    return 0;
}

long jpatcher_maybeappendboxtoatomarray(t_jbox *box, jpatcher_collection *c)
{
    if (box && c && jpatcher_box_checktemp(c->patcher, box))
        jpatcher_appendobjtoatomarray(&box->b_ob, c);
    return 0;
}

long jpatcher_maybeappendlinetoatomarray(_jpatchline *line, jpatcher_collection *c)
{
    if (line && c && line->marked)
        jpatcher_appendobjtoatomarray(reinterpret_cast<object *>(line), c);
    return 0;
}

void jpatcher_doappendboxestodictionary(_jpatcher *p, _dictionary *d, long onlymarked)
{
    if (!p || !d)
        return;
    std::vector<void *> boxes = jpatcher_listitems(p->boxes);
    long count = 0;
    for (void *box : boxes)
        count += !onlymarked || jpatcher_box_checktemp(p, static_cast<t_jbox *>(box)) != 0;
    jpatcher_collection c = collection_for(p, s_box(), count);
    const vorl::patcher::BoxWriting writing;
    // Oldest first: new boxes are linked at the head of the list.
    for (auto at = boxes.rbegin(); at != boxes.rend(); ++at) {
        if (onlymarked)
            jpatcher_maybeappendboxtoatomarray(static_cast<t_jbox *>(*at), &c);
        else
            jpatcher_appendobjtoatomarray(static_cast<object *>(*at), &c);
    }
    append_collection(d, "boxes", c);
    sysmem_freeptr(c.atoms);
}

void jpatcher_appendboxestodictionary(_jpatcher *p, _dictionary *d, long argc, atom *argv)
{
    if (!p || !d || jpatcher_box_pushtemp(p) != 0)
        return;
    jpatcher_box_cleartemp(p);
    jpatcher_box_marktemp(p, argc, argv);
    jpatcher_doappendboxestodictionary(p, d, 1);
    jpatcher_box_poptemp(p);
}

void jpatcher_doappendlinestodictionary(_jpatcher *p, _dictionary *d)
{
    if (p && d)
        collect_lines(p, d, false);
}

void jpatcher_appendlinestodictionary(_jpatcher *p, _dictionary *d, long argc, atom *argv)
{
    if (!p || !d)
        return;
    for (void *cord : jpatcher_listitems(p->lines))
        static_cast<_jpatchline *>(cord)->marked = 0;
    const PatcherCords cords(p);
    for (long i = 0; i < argc && argv; ++i)
        if (_jpatchline *cord = cords.named(argv + i))
            cord->marked = 1;
    collect_lines(p, d, true);
}

long jpatcher_linestodictionaries(_jpatcher *p, long argc, atom *argv, atom **out)
{
    if (!p || !argv || !out || argc <= 0)
        return -1;
    *out = static_cast<atom *>(sysmem_newptrclear(static_cast<size_t>(argc) * sizeof(atom)));
    if (!*out)
        return -1;
    // Slots whose atom names no cord stay empty atoms.
    const PatcherCords cords(p);
    for (long i = 0; i < argc; ++i) {
        _jpatchline *cord = cords.named(argv + i);
        _dictionary *inner = cord ? written(reinterpret_cast<object *>(cord), s_patchline()) : nullptr;
        if (_dictionary *entry = inner ? framed(s_patchline(), inner) : nullptr)
            atom_setobj(*out + i, entry);
    }
    return 0;
}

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
        sort_objects(count, entries, cord_goes_first);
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
