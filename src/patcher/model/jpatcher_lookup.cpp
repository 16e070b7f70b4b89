// jpatcher_lookup.cpp: finding boxes by what names them: scripting names and ids with an instance
// suffix ("osc.2", the second instance of a poly~), name paths through nested patchers ("a::b",
// "parent::x", "::marker::knob"), box paths of ids, unique and forced names, monikers (small
// dictionaries naming a box, a cord or a patcher by ids) and cords by their ends.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/dictionary/dictionary_build.h"
#include "kernel/inout/inlet.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatcher_namenumbers.h"
#include "patcher/model/jpatchline_record.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Turns names, ids, paths and monikers into boxes, cords and patchers. A path is split into a
// null-terminated array of symbols, then walked one patcher at a time: each element but the last
// picks the next patcher, and the last names a box, an attribute or a parent. Names and ids share
// one rule for instance suffixes and differ in the finder passed to it. Symbols are interned, so
// names and classes are compared by pointer throughout. Monikers are written by
// jpatcher_monikerforobject and read back by jpatcher_objectformoniker, which must agree on their
// keys.
symbol *sym(const char *text) { return gensym(text); }

symbol *s_poly() { static symbol *const s = gensym("poly~"); return s; }
symbol *s_parent() { static symbol *const s = gensym("parent"); return s; }
symbol *s_global() { static symbol *const s = gensym("global"); return s; }

// A path with more elements than this is refused whole, not cut; the "global" element made from a
// leading colon counts too.
constexpr size_t kMaxElements = 255;
constexpr size_t kMaxElementBytes = 511;
constexpr size_t kMaxBaseBytes = 255;

bool is_patcher(object *x) { return x && object_classname(x) == _common_symbols->s_jpatcher; }

object *object_of(t_jbox *box) { return jbox_getobject(box); }

// The index counts from 0, and object_subpatcher gets the address of this function's own copy.
object *subpatcher_at(object *x, long index) { return object_subpatcher(x, &index, nullptr); }

// The patcher a box leads into: its object when that is a patcher, else the object's first subpatcher.
_jpatcher *inner_patcher(t_jbox *box)
{
    object *x = object_of(box);
    if (is_patcher(x))
        return reinterpret_cast<_jpatcher *>(x);
    // A path that goes through a poly~ without a suffix therefore continues in its first instance.
    object *first = subpatcher_at(x, 0);
    return is_patcher(first) ? reinterpret_cast<_jpatcher *>(first) : nullptr;
}

// A text "base.N" with N > 0, found from the right: the base and N; false when there is none.
bool split_instance_suffix(const char *text, std::string *base, long *instance)
{
    const size_t length = std::strlen(text);
    if (length < 2)
        return false;
    // The scan stops at 1 so that the base has at least one character. "osc.2" splits at index 3
    // into "osc" and 2; "v.1.2" splits at its last dot into "v.1" and 2. At the last character,
    // text[i + 1] is the terminator, which fails the digit test.
    for (size_t i = length - 1; i >= 1; --i) {
        if (text[i] != '.' || !(text[i + 1] >= '0' && text[i + 1] <= '9'))
            continue;
        const long n = std::strtol(text + i + 1, nullptr, 10);
        // A zero is no instance number, so the scan goes on to a dot further left.
        if (n <= 0)
            continue;
        // A base that is too long ends the search instead of trying an earlier dot.
        if (i > kMaxBaseBytes)
            return false;
        base->assign(text, i);
        *instance = n;
        return true;
    }
    return false;
}

bool is_poly(t_jbox *box) { return object_classname(object_of(box)) == s_poly(); }

using finder = t_jbox *(*)(_jpatcher *, symbol *);

// The instance-suffix rule shared by names and ids: the whole symbol first, then "base.N". A name finds
// its box whether or not the instance exists; an id needs the instance.
t_jbox *find_with_instance(_jpatcher *p, symbol *s, finder find, bool instance_required, object **instance)
{
    // A box that is really named "osc.2" wins over the second instance of "osc", and the instance
    // output is then left as the caller set it.
    if (t_jbox *box = find(p, s))
        return box;
    std::string base;
    long n = 0;
    if (!split_instance_suffix(s->name, &base, &n))
        return nullptr;
    t_jbox *box = find(p, gensym(base.c_str()));
    // For a box other than a poly~ the suffix is ignored: "dial.3" gives the box "dial", with no
    // instance, for names and ids alike.
    if (!box || !is_poly(box))
        return box;
    // Suffixes count from 1 and subpatchers from 0, so "osc.2" asks for index 1.
    object *found = subpatcher_at(object_of(box), n - 1);
    if (instance)
        *instance = found;
    // With four instances, "osc.9" as a name still gives the box with a null instance; as an id it
    // gives null.
    return found || !instance_required ? box : nullptr;
}

bool has_attribute(object *x, symbol *name) { return x && object_attr_get(x, name) != nullptr; }

_jpatcher *global_patcher(symbol *name)
{
    // The key must stay the one make_global_names registers the table under, or paths that begin
    // with a colon find nothing.
    auto *table = reinterpret_cast<_hashtab *>(object_findregistered(_common_symbols->s_nobox, sym("__pattr_marker_tab")));
    object *found = nullptr;
    if (!table || !name || hashtab_lookup(table, name, &found) != 0)
        return nullptr;
    return reinterpret_cast<_jpatcher *>(found);
}

_jpatcher *parent_of(_jpatcher *p)
{
    if (_jpatcher *parent = jpatcher_getparentpatcher(p))
        return parent;
    // An instance may have no parent of its own. The poly~ it is associated with is then asked for
    // the patcher around it, so "parent" leads out of the instance.
    if (p->assoc && object_classname(p->assoc) == s_poly()) {
        auto *holder = static_cast<object *>(object_method(p->assoc, _common_symbols->s_parentpatcher));
        return is_patcher(holder) ? reinterpret_cast<_jpatcher *>(holder) : nullptr;
    }
    return nullptr;
}

// Step 4 of resolving a name path: whether the last element names an attribute of the box rather
// than a box inside the patcher it leads into.
bool names_attribute(t_jbox *box, _jpatcher *next, symbol *last)
{
    if (!next)
        return has_attribute(object_of(box), last);
    // In this namespace a box inside comes before an attribute of the same name, and the attribute
    // is sought on the box itself, not on its object.
    if (next->classnamespace == _common_symbols->s_box) {
        if (jpatcher_getnamedbox(next, last))
            return false;
        return has_attribute(&box->b_ob, last);
    }
    // Here no inner box is looked for: an attribute of the object wins over a box of that name
    // inside it.
    return has_attribute(object_of(box), last);
}

long count_elements(symbol **elements)
{
    // A null array counts as empty, which is how a path that could not be split ends up resolving
    // to nothing.
    long n = 0;
    while (elements && elements[n])
        ++n;
    return n;
}

template <class Resolve>
auto with_path(symbol *path, Resolve resolve)
{
    symbol **elements = nullptr;
    jpatcher_namepath_symarray_new(path, &elements);
    // The array lives only for this call, so the result must not point into it; the symbols
    // themselves are interned and outlast it.
    auto result = resolve(elements);
    sysmem_freeptr(elements);
    return result;
}

long moniker_long(_dictionary *d, const char *key, long fallback)
{
    // The value starts as the fallback, which is what remains when the key is missing.
    long value = fallback;
    dictionary_getlong(d, sym(key), &value);
    return value;
}

symbol *moniker_sym(_dictionary *d, const char *key)
{
    symbol *value = nullptr;
    dictionary_getsym(d, sym(key), &value);
    return value;
}

bool is_dictionary(object *x) { return x && object_classname(x) == _common_symbols->s_dictionary; }

// The four values that identify a cord, bundled as the single argument a list search can pass on.
struct CordEnds {
    t_jbox *box1;
    long outlet;
    t_jbox *box2;
    long inlet;
};

long cord_has_ends(void *item, void *arg)
{
    const auto *x = static_cast<_jpatchline *>(item);
    const auto *e = static_cast<CordEnds *>(arg);
    return x->box1 == e->box1 && x->outletnum == e->outlet && x->box2 == e->box2 && x->inletnum == e->inlet;
}

}  // namespace

t_jbox *jpatcher_getnamedbox_ex(_jpatcher *p, symbol *name, object **instance)
{
    if (!instance)
        return nullptr;
    *instance = nullptr;
    if (!p || !name)
        return nullptr;
    return find_with_instance(p, name, jpatcher_getnamedbox, false, instance);
}

t_jbox *jpatcher_getboxfromid_ex(_jpatcher *p, symbol *id, object **instance)
{
    if (instance)
        *instance = nullptr;
    if (!p || !id)
        return nullptr;
    object *found = nullptr;
    // The instance is required here, so an id whose suffix names no existing instance gives null,
    // unlike the same text used as a name.
    t_jbox *box = find_with_instance(p, id, jpatcher_getboxfromid, true, &found);
    if (instance && box)
        *instance = found;
    return box;
}

long jpatcher_namepath_symarray_new(symbol *path, symbol ***out)
{
    if (!out)
        return 0;
    *out = nullptr;
    const char *text = path ? path->name : "";
    std::vector<symbol *> elements;
    // "::marker::knob" becomes "global", "marker", "knob".
    if (text[0] == ':')
        elements.push_back(s_global());
    // Any run of colons separates, so "a:b" and "a::b" split alike and no element is empty.
    for (const char *c = text; *c;) {
        if (*c == ':') {
            ++c;
            continue;
        }
        const char *end = std::strchr(c, ':');
        const size_t length = end ? static_cast<size_t>(end - c) : std::strlen(c);
        // One element over the limit fails the whole path: the count is 0 and the output stays
        // null.
        if (length > kMaxElementBytes || elements.size() >= kMaxElements)
            return 0;
        elements.push_back(gensym(std::string(c, length).c_str()));
        c += length;
    }
    // The extra cleared slot is the null that count_elements stops at. An empty path still gets an
    // array, holding just that null.
    auto **array = static_cast<symbol **>(sysmem_newptrclear(static_cast<long>((elements.size() + 1) * sizeof(symbol *))));
    if (!array)
        return 0;
    std::copy(elements.begin(), elements.end(), array);
    *out = array;
    return static_cast<long>(elements.size());
}

t_jbox *jpatcher_resolvebox_symarray_ex(_jpatcher *p, symbol **elements, symbol **attribute, _jpatcher **holder)
{
    if (attribute)
        *attribute = nullptr;
    if (holder)
        *holder = nullptr;
    const long count = count_elements(elements);
    if (!p || count == 0)
        return nullptr;
    _jpatcher *current = p;
    // The last element is left for the end, since it may be a box, an attribute or "parent".
    for (long i = 0; i < count - 1; ++i) {
        symbol *element = elements[i];
        if (element == s_parent()) {
            current = parent_of(current);
        } else if (i == 0 && element == s_global()) {
            // The increment consumes the marker name with "global", so the loop goes on after
            // both. The loop condition guarantees that this element exists.
            _jpatcher *found = global_patcher(elements[++i]);
            // The path ends at the marker, so it names a patcher and no box; the holder output is
            // the only way to report it.
            if (i == count - 1) {
                if (holder)
                    *holder = found;
                return nullptr;
            }
            current = found;
        } else {
            object *instance = nullptr;
            t_jbox *box = jpatcher_getnamedbox_ex(current, element, &instance);
            if (!box)
                return nullptr;
            // With a suffix the path enters the named instance, otherwise the box's own or first
            // patcher.
            _jpatcher *next = is_patcher(instance) ? reinterpret_cast<_jpatcher *>(instance) : inner_patcher(box);
            // Just the last element can be an attribute, so this is tested one element before the
            // end. For "dial::size" the box "dial" is returned, with "size" as the attribute and
            // the patcher around "dial" as the holder.
            if (i + 1 == count - 1 && names_attribute(box, next, elements[i + 1])) {
                if (attribute)
                    *attribute = elements[i + 1];
                if (holder)
                    *holder = current;
                return box;
            }
            current = next;
        }
        // Reached with null when there is no parent, when the marker is unknown or when the box
        // leads into no patcher.
        if (!current)
            return nullptr;
    }
    symbol *last = elements[count - 1];
    object *instance = nullptr;
    t_jbox *box = jpatcher_getnamedbox_ex(current, last, &instance);
    // For a box the holder is the instance its suffix named, else the patcher it lies in. Without
    // a box it is set only for a final "parent", which lets jpatcher_resolvepatcher handle paths
    // such as "a::parent".
    if (holder)
        *holder = box ? (is_patcher(instance) ? reinterpret_cast<_jpatcher *>(instance) : current)
                      : (last == s_parent() ? parent_of(current) : nullptr);
    return box;
}

t_jbox *jpatcher_resolvebox_ex(_jpatcher *p, symbol *path, symbol **attribute, _jpatcher **holder)
{
    if (attribute)
        *attribute = nullptr;
    if (holder)
        *holder = nullptr;
    if (!p || !path)
        return nullptr;
    // The whole text is tried as one name first, so a box whose name contains colons is found
    // before the path is split.
    if (t_jbox *box = jpatcher_getnamedbox(p, path)) {
        if (holder)
            *holder = p;
        return box;
    }
    return with_path(path, [&](symbol **elements) {
        return jpatcher_resolvebox_symarray_ex(p, elements, attribute, holder);
    });
}

t_jbox *jpatcher_resolvebox(_jpatcher *p, symbol *path, symbol **attribute)
{
    _jpatcher *holder = nullptr;
    return jpatcher_resolvebox_ex(p, path, attribute, &holder);
}

object *jpatcher_resolveobj(_jpatcher *p, symbol *path, symbol **attribute)
{
    t_jbox *box = jpatcher_resolvebox(p, path, attribute);
    return box ? object_of(box) : nullptr;
}

_jpatcher *jpatcher_resolvepatcher(_jpatcher *p, symbol *path)
{
    if (!p || !path)
        return nullptr;
    object *instance = nullptr;
    t_jbox *box = jpatcher_getnamedbox_ex(p, path, &instance);
    _jpatcher *holder = nullptr;
    if (!box) {
        box = with_path(path, [&](symbol **elements) {
            return jpatcher_resolvebox_symarray_ex(p, elements, nullptr, &holder);
        });
        // No box can still mean a patcher, when the path ended in "parent" or at a global marker.
        if (!box)
            return holder;
        // The holder is the instance patcher the last name led into, when it is not the box's own.
        if (holder && box->patcher != &holder->p_ob)
            instance = &holder->p_ob;
    }
    if (is_patcher(instance))
        return reinterpret_cast<_jpatcher *>(instance);
    return inner_patcher(box);
}

t_jbox *jpatcher_resolvebox_boxpath_symarray(_jpatcher *p, symbol **ids)
{
    const long count = count_elements(ids);
    _jpatcher *current = p;
    // Elements are read as ids only: "parent" and "global" have no special meaning here. A null
    // patcher or an empty array gives null.
    for (long i = 0; current && i < count; ++i) {
        object *instance = nullptr;
        t_jbox *box = jpatcher_getboxfromid_ex(current, ids[i], &instance);
        if (!box || i == count - 1)
            return box;
        current = is_patcher(instance) ? reinterpret_cast<_jpatcher *>(instance) : inner_patcher(box);
    }
    return nullptr;
}

t_jbox *jpatcher_resolvebox_boxpath(_jpatcher *p, symbol *path)
{
    if (!p || !path)
        return nullptr;
    if (t_jbox *box = jpatcher_getboxfromid(p, path))
        return box;
    return with_path(path, [&](symbol **ids) { return jpatcher_resolvebox_boxpath_symarray(p, ids); });
}

object *jpatcher_resolveobj_boxpath(_jpatcher *p, symbol *path)
{
    t_jbox *box = jpatcher_resolvebox_boxpath(p, path);
    return box ? object_of(box) : nullptr;
}

symbol *jpatcher_uniqueboxname(_jpatcher *p, const char *name)
{
    if (!p || !name)
        return nullptr;
    // Longer names are cut to the limit before a suffix is added.
    const std::string given(name, strnlen(name, kMaxElementBytes));
    symbol *candidate = gensym(given.c_str());
    if (!jpatcher_getnamedbox(p, candidate))
        return candidate;
    // The first free number, as trying 1, 2, ... would find it; the numbers below the one the last
    // search ended at are still taken unless given up since (which lowers it again).
    long n = p->namenumbers ? p->namenumbers->first_untried(given) : 1;
    // With "dial" and "dial[1]" taken, the result is "dial[2]".
    for (;; ++n) {
        candidate = gensym((given + "[" + std::to_string(n) + "]").c_str());
        if (!jpatcher_getnamedbox(p, candidate))
            break;
    }
    // The next search for this name can begin at n. Nothing reserves the result, so n itself is
    // left to be tried again until a box takes the name.
    if (p->namenumbers)
        p->namenumbers->taken_below(given, n);
    return candidate;
}

void jpatcher_forceboxname(_jpatcher *p, t_jbox *box, symbol *name)
{
    if (!p || !box || !name)
        return;
    t_jbox *holder = jpatcher_getnamedbox(p, name);
    // The other holder gives up the name first, so the two boxes do not claim it together.
    if (holder && holder != box)
        object_attr_setsym(holder, _common_symbols->s_varname, _common_symbols->s_empty);
    object_attr_setsym(box, _common_symbols->s_varname, name);
}

t_jbox *jpatcher_getjboxfromobj(_jpatcher *, object *x)
{
    object *box = nullptr;
    if (!x || object_obex_lookup(x, _common_symbols->s_pound_B, &box) != 0)
        return nullptr;
    return reinterpret_cast<t_jbox *>(box);
}

_dictionary *jpatcher_monikerforobject(_jpatcher *p, object *x)
{
    if (!p || !x)
        return nullptr;
    _dictionary *d = dictionary_new();
    if (!d)
        return nullptr;
    // No other thread sees the moniker while it is filled: it is made read-only at once, so that it
    // never makes the locks it would drop.
    dictionary_readonly(d, 1);
    symbol *class_name = object_classname(x);
    if (class_name == _common_symbols->s_jpatchline) {
        auto *cord = reinterpret_cast<_jpatchline *>(x);
        dictionary_appendsym(d, _common_symbols->s_type, class_name);
        // A cord end without a box is written as the empty symbol, so the key is present either
        // way.
        dictionary_appendsym(d, sym("box1"), cord->box1 ? cord->box1->id : _common_symbols->s_empty);
        dictionary_appendlong(d, sym("outletnum"), static_cast<long>(cord->outletnum));
        dictionary_appendsym(d, sym("box2"), cord->box2 ? cord->box2->id : _common_symbols->s_empty);
        dictionary_appendlong(d, sym("inletnum"), static_cast<long>(cord->inletnum));
    } else if (class_name == _common_symbols->s_jpatcher) {
        dictionary_appendsym(d, _common_symbols->s_type, class_name);
        dictionary_appendsym(d, _common_symbols->s_id, reinterpret_cast<_jpatcher *>(x)->originid);
    } else {
        // One lookup: an object without the attribute reads as no id.
        symbol *id = object_attr_getsym(x, _common_symbols->s_id);
        t_jbox *box = id && id != _common_symbols->s_empty ? nullptr : jpatcher_getjboxfromobj(p, x);
        if (box)
            id = box->id;
        // Without an id nothing could find the object again, so the unfinished dictionary is freed
        // and no moniker is given.
        if (!id || id == _common_symbols->s_empty) {
            object_free(d);
            return nullptr;
        }
        // The type is "jbox" whatever the object's class, and the reader branches on exactly this
        // word.
        dictionary_appendsym(d, _common_symbols->s_type, sym("jbox"));
        dictionary_appendsym(d, _common_symbols->s_id, id);
        // Records that x was the object held in the box and not the box itself, so that reading
        // the moniker returns the object.
        if (box)
            dictionary_appendlong(d, sym("isfirstin"), 1);
    }
    return d;
}

object *jpatcher_objectformoniker(_jpatcher *p, object *moniker)
{
    if (!p || !moniker)
        return nullptr;
    // Anything but a dictionary is taken to be the object itself and handed back.
    if (!is_dictionary(moniker))
        return moniker;
    auto *d = reinterpret_cast<_dictionary *>(moniker);
    symbol *type = moniker_sym(d, "type");
    if (type == sym("jbox")) {
        t_jbox *box = jpatcher_getboxfromid(p, moniker_sym(d, "id"));
        if (!box)
            return nullptr;
        return moniker_long(d, "isfirstin", 0) ? object_of(box) : &box->b_ob;
    }
    if (type == _common_symbols->s_jpatchline) {
        t_jbox *box1 = jpatcher_getboxfromid(p, moniker_sym(d, "box1"));
        t_jbox *box2 = jpatcher_getboxfromid(p, moniker_sym(d, "box2"));
        // A missing number reads as -1, so it is not mistaken for the first outlet or inlet, which
        // is 0.
        return box1 && box2 ? jpatcher_getpatchline(p, box1, moniker_long(d, "outletnum", -1), box2,
                                                     moniker_long(d, "inletnum", -1))
                            : nullptr;
    }
    if (type == _common_symbols->s_jpatcher) {
        // Origin ids are looked up process-wide, so the patcher found need not lie in p.
        _jpatcher *found = jpatcher_frompatcherid(moniker_sym(d, "id"));
        return found ? &found->p_ob : nullptr;
    }
    return nullptr;
}

long jpatcher_comparemonikers(void *, object *a, object *b)
{
    if (!a || !b)
        return 0;
    if (a == b)
        return 1;
    if (!is_dictionary(a) || !is_dictionary(b))
        return 0;
    auto *x = reinterpret_cast<_dictionary *>(a);
    auto *y = reinterpret_cast<_dictionary *>(b);
    symbol *type = moniker_sym(x, "type");
    if (!type || type != moniker_sym(y, "type"))
        return 0;
    if (type == sym("jbox")) {
        symbol *id = moniker_sym(x, "id");
        // "isfirstin" is not compared, so the monikers of a box and of the object in it count as
        // equal when they hold the same id.
        return id && id == moniker_sym(y, "id");
    }
    if (type == _common_symbols->s_jpatchline) {
        symbol *box1 = moniker_sym(x, "box1");
        symbol *box2 = moniker_sym(x, "box2");
        long outlets[2] = {0, 0};
        long inlets[2] = {0, 0};
        // A missing key makes the cords unequal, even when it is missing on both sides.
        return box1 && box2 && box1 == moniker_sym(y, "box1") && box2 == moniker_sym(y, "box2") &&
               dictionary_getlong(x, sym("outletnum"), &outlets[0]) == 0 &&
               dictionary_getlong(y, sym("outletnum"), &outlets[1]) == 0 &&
               dictionary_getlong(x, sym("inletnum"), &inlets[0]) == 0 &&
               dictionary_getlong(y, sym("inletnum"), &inlets[1]) == 0 && outlets[0] == outlets[1] &&
               inlets[0] == inlets[1];
    }
    return 0;
}

long jpatcher_compareboxatoms(void *, atom *a, atom *b)
{
    if (!a || !b)
        return 0;
    if (atom_gettype(a) == AT_OBJECT && atom_gettype(b) == AT_OBJECT) {
        auto *x = static_cast<object *>(atom_getobj(a));
        auto *y = static_cast<object *>(atom_getobj(b));
        // Unless both are dictionaries, only the very same object is equal; a moniker does not
        // match the object it describes.
        if (!is_dictionary(x) || !is_dictionary(y))
            return x == y;
        symbol *id = moniker_sym(reinterpret_cast<_dictionary *>(x), "id");
        return id && id == moniker_sym(reinterpret_cast<_dictionary *>(y), "id");
    }
    if (atom_gettype(a) == AT_SYMBOL && atom_gettype(b) == AT_SYMBOL)
        return atom_getsym(a) == atom_getsym(b);
    // Atoms of different types are unequal, even if one holds a box's id and the other its
    // moniker.
    return 0;
}

t_jbox *jpatcher_boxfromatom(_jpatcher *p, atom *a)
{
    if (!p || !a)
        return nullptr;
    if (atom_gettype(a) == AT_OBJECT) {
        // Every box names itself under "#B", and an object held in a box (as a moniker of its first
        // inlet gives it) names its box there; an object without the entry is no box at all.
        return jpatcher_getjboxfromobj(p, jpatcher_objectformoniker(p, static_cast<object *>(atom_getobj(a))));
    }
    if (atom_gettype(a) == AT_SYMBOL)
        return jpatcher_getboxfromid(p, atom_getsym(a));
    return nullptr;
}

t_jbox *jpatcher_ownboxfromatom(_jpatcher *p, atom *a)
{
    t_jbox *box = jpatcher_boxfromatom(p, a);
    // An object atom or a patcher's moniker can lead to a box of another patcher, which this test
    // turns into null.
    return box && box->patcher == &p->p_ob ? box : nullptr;
}

object *jpatcher_getpatchline(_jpatcher *p, t_jbox *box1, long outletnum, t_jbox *box2, long inletnum)
{
    if (!p || !p->lines)
        return nullptr;
    CordEnds ends{box1, outletnum, box2, inletnum};
    void *found = nullptr;
    linklist_findfirst(p->lines, &found, cord_has_ends, &ends);
    return static_cast<object *>(found);
}

long jpatcher_getconnectedlines(_jpatcher *p, t_jbox *box, long index, long direction, long *count, atom **cords)
{
    if (count)
        *count = 0;
    if (cords)
        *cords = nullptr;
    // The outputs are cleared before this test. The result is 0 in every case, so callers must go
    // by the count.
    if (!p || !box || !count || !cords || !p->lines)
        return 0;
    struct Search {
        t_jbox *box;
        long index;
        bool leaving;
        std::vector<object *> found;
    } search{box, index, direction != 0, {}};
    linklist_funall(p->lines, [](void *item, void *arg) -> long {
        auto *x = static_cast<_jpatchline *>(item);
        auto *s = static_cast<Search *>(arg);
        // A non-zero direction matches cords leaving outlet index of the box, zero those entering
        // its inlet index.
        const bool match = s->leaving ? x->box1 == s->box && x->outletnum == s->index
                                      : x->box2 == s->box && x->inletnum == s->index;
        if (match)
            s->found.push_back(&x->ob);
        return 0;
    }, &search);
    if (search.found.empty())
        return 0;
    *cords = static_cast<atom *>(sysmem_newptr(static_cast<long>(search.found.size() * sizeof(atom))));
    // Without memory the count stays 0 and the array null, the same as when no cord matched.
    // Otherwise the array is the caller's to free.
    if (!*cords)
        return 0;
    for (size_t i = 0; i < search.found.size(); ++i)
        atom_setobj(*cords + i, search.found[i]);
    *count = static_cast<long>(search.found.size());
    return 0;
}

namespace vorl::patcher {

t_jbox *box_of_target(void *target)
{
    if (!target)
        return nullptr;
    // An inlet stands for the object that owns it; any other target is taken as the object.
    object *owner = is_inlet(target) ? static_cast<inlet *>(target)->owner : static_cast<object *>(target);
    object *box = nullptr;
    if (!owner || object_obex_lookup(owner, _common_symbols->s_pound_B, &box) != 0)
        return nullptr;
    return reinterpret_cast<t_jbox *>(box);
}

void keep_first_namings(std::vector<t_jbox *> &boxes)
{
    if (boxes.size() < 2)
        return;
    std::unordered_set<t_jbox *> seen;
    seen.reserve(boxes.size());
    // Inserting a box already seen reports false, so its later entries go and the order of the
    // first ones stays: a, b, a, c, b becomes a, b, c.
    std::erase_if(boxes, [&seen](t_jbox *box) { return !seen.insert(box).second; });
}

}  // namespace vorl::patcher
