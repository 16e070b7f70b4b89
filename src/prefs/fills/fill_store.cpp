// fill_store.cpp: an object's own fills and the fill layer under the style accessors. A stored fill is
// never changed in place: every change builds a new dictionary and swaps it in under the object's
// attribute lock, so that a reader holding the lock sees one whole fill. The replaced one goes at once
// on the main thread, where every handed-out fill is read; a swap on another thread retires it to the
// main thread.
#include "prefs/fills/fill.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/model/jpatcher_versions.h"
#include "prefs/styles/style_defaults.h"
#include "prefs/styles/style_values.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics_values.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/registry.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace {

using namespace vorl::prefs;


// Holds the object's attribute lock for a scope.
class AttrLock {
public:
    explicit AttrLock(object *x) : x_(x) { object_attr_lock(x_); }
    ~AttrLock() { object_attr_unlock(x_); }
    AttrLock(const AttrLock &) = delete;
    AttrLock &operator=(const AttrLock &) = delete;

private:
    object *x_;
};

void free_retired(object *fill, symbol *, short, atom *) { object_free(fill); }

void retire(object *fill)
{
    if (!fill)
        return;
    if (systhread_ismainthread())
        object_free(fill);
    else
        defer_low(fill, vorl::as_method(free_retired), nullptr, 0, nullptr);
}

// Makes the fill (a new dictionary, taken over) the object's own and the attribute own.
void store_own(object *x, symbol *attribute, _dictionary *fill)
{
    t_inheritab *table = inheritab_get(x, true);
    if (!table) {
        object_free(fill);
        return;
    }
    AttrLock lock(x);
    if (!table->fills)
        table->fills = hashtab_new(3);
    object *old = nullptr;
    if (hashtab_lookup(table->fills, attribute, &old) == 0 && old)
        hashtab_chuckkey(table->fills, attribute);
    hashtab_store(table->fills, attribute, &fill->ob);
    inheritab_setflag(x, attribute, INHERITAB_FLAG_OWN, 1, 0);
    retire(old);
}

bool is_colour_entry(symbol *entry)
{
    static symbol *const color = gensym("color"), *const color1 = gensym("color1"), *const color2 = gensym("color2");
    return entry == color || entry == color1 || entry == color2;
}

// Colour numbers beyond 0 to 1 and angles beyond a turn are brought back into range.
std::vector<atom> entry_value(symbol *entry, long ac, const atom *av)
{
    static symbol *const angle = gensym("angle");
    std::vector<atom> value(av, av + ac);
    for (atom &a : value) {
        if (atom_gettype(&a) != AT_LONG && atom_gettype(&a) != AT_FLOAT)
            continue;
        if (is_colour_entry(entry))
            atom_setfloat(&a, std::clamp(atom_getfloat(&a), 0.0, 1.0));
        else if (entry == angle) {
            const double turned = std::fmod(atom_getfloat(&a), 360.0);
            atom_setfloat(&a, turned < 0.0 ? turned + 360.0 : turned);
        }
    }
    return value;
}

// Stores one entry: several atoms as a list, one after its type (other types store nothing).
void put_entry(_dictionary *fill, symbol *entry, long ac, const atom *av)
{
    std::vector<atom> value = entry_value(entry, ac, av);
    if (ac > 1) {
        dictionary_appendatoms(fill, entry, ac, value.data());
        return;
    }
    switch (atom_gettype(value.data())) {
    case AT_SYMBOL: dictionary_appendsym(fill, entry, atom_getsym(value.data())); break;
    case AT_LONG: dictionary_appendlong(fill, entry, atom_getlong(value.data())); break;
    case AT_FLOAT: dictionary_appendfloat(fill, entry, atom_getfloat(value.data())); break;
    default: break;
    }
}

// The fill attribute whose "<attribute>_dictionary" this is.
symbol *fill_of_dictionary(symbol *dictattr)
{
    const std::string_view name = dictattr->name;
    return gensym(std::string(name.substr(0, name.size() - std::string_view("_dictionary").size())).c_str());
}

// The box dictionary being loaded has the attribute's "<attribute>_dictionary" key.
bool loading_box_has_dictionary(symbol *attribute)
{
    auto *d = static_cast<_dictionary *>(_common_symbols->s_pound_D->thing);
    return d && dictionary_hasentry(d, gensym((std::string(attribute->name) + "_dictionary").c_str()));
}

}  // namespace

namespace vorl::prefs {

_dictionary *own_fill(object *x, symbol *attribute)
{
    t_inheritab *table = x ? inheritab_get(x, false) : nullptr;
    object *fill = nullptr;
    if (!table || !table->fills || hashtab_lookup(table->fills, attribute, &fill) != 0)
        return nullptr;
    return reinterpret_cast<_dictionary *>(fill);
}

_dictionary *current_fill(object *x, symbol *attribute)
{
    long ac = 0;
    atom *av = nullptr;
    if (!x || object_attr_getvalueof(x, attribute, &ac, &av) != 0) {
        sysmem_freeptr(av);
        return nullptr;
    }
    _dictionary *fill = ac == 1 && atomisdictionary(av) ? static_cast<_dictionary *>(atom_getobj(av)) : nullptr;
    sysmem_freeptr(av);
    return fill;
}

}  // namespace vorl::prefs

long object_style_fill_getvalueof(object *x, symbol *attribute, long *ac, atom **av)
{
    if (!x || !ac || !av)
        return -1;
    AttrLock lock(x);
    _dictionary *fill = own_fill(x, attribute);
    if (!fill) {
        cpost("no fill dictionary\n");
        return -1;
    }
    if (*ac == 4 && *av) {
        t_jrgba colour{0.0, 0.0, 0.0, 1.0};
        const t_jrgba black = colour;
        dictionary_getdefjrgba(fill, _common_symbols->s_color, &colour, &black);
        jrgba_to_atoms(&colour, *av);
        return 0;
    }
    if (const vorl_err err = atom_alloc(ac, av, nullptr))
        return err;
    atom_setobj(*av, fill);
    *ac = 1;
    return 0;
}

long object_style_fill_setvalueof(object *x, symbol *attribute, long ac, atom *av)
{
    if (!x || !attribute || ac < 1 || !av)
        return 0;
    AttrLock lock(x);
    _dictionary *source = nullptr;
    if (ac == 2 && atom_gettype(av + 1) == AT_SYMBOL) {
        object *named = object_findregistered(gensym("dictionary"), atom_getsym(av + 1));
        if (!named || object_classname(named) != gensym("dictionary"))
            return 0;
        source = reinterpret_cast<_dictionary *>(named);
    } else if (ac == 1 && atomisdictionary(av)) {
        source = static_cast<_dictionary *>(atom_getobj(av));
    }
    if (source) {
        store_own(x, attribute, dictionary_clone(source));
        return 0;
    }
    // A colour the file also gives as a dictionary yields to the dictionary in files of the modern form.
    if (loading_box_has_dictionary(attribute) && jpatcher_dictionary_modernui(nullptr))
        return 0;
    _dictionary *own = own_fill(x, attribute);
    _dictionary *fill = own ? dictionary_clone(own) : style_default_gradient();
    dictionary_appendsym(fill, gensym("type"), _common_symbols->s_color);
    put_entry(fill, _common_symbols->s_color, std::min(ac, 4L), av);
    store_own(x, attribute, fill);
    return 0;
}

long object_style_setfillattribute(object *x, symbol *attribute, symbol *entry, long ac, atom *av)
{
    if (!x || !attribute || !entry || ac < 1 || !av)
        return 0;
    AttrLock lock(x);
    _dictionary *current = current_fill(x, attribute);
    _dictionary *fill = current ? dictionary_clone(current) : dictionary_new();
    put_entry(fill, entry, ac, av);
    store_own(x, attribute, fill);
    return 0;
}

long object_attr_getfilldictionary(object *x, void *attr, long *ac, atom **av)
{
    symbol *fillname = fill_of_dictionary(static_cast<_attr *>(attr)->name);
    AttrLock lock(x);
    _dictionary *fill = current_fill(x, fillname);
    if (!fill) {
        cpost("couldn't get a fill dictionary\n");
        return -1;
    }
    if (const vorl_err err = atom_alloc(ac, av, nullptr))
        return err;
    atom_setobj(*av, fill);
    *ac = 1;
    return 0;
}

namespace {

void replace_fill(object *x, symbol *dictattr, long, atom *av)
{
    symbol *fillname = fill_of_dictionary(dictattr);
    // An old file's colour wins over its dictionary.
    if (loading_box_has_dictionary(fillname) && !jpatcher_dictionary_modernui(nullptr))
        return;
    {
        AttrLock lock(x);
        store_own(x, fillname, dictionary_clone(static_cast<_dictionary *>(atom_getobj(av))));
    }
    object_notify(x, _common_symbols->s_attr_modified, object_attr_get(x, fillname));
}

void deferred_replace_fill(object *x, symbol *dictattr, long ac, atom *av)
{
    replace_fill(x, dictattr, ac, av);
    object_free(atom_getobj(av));
}

}  // namespace

long object_attr_setfilldictionary(object *x, void *attr, long ac, atom *av)
{
    if (!x || ac != 1 || !av || !atomisdictionary(av))
        return -1;
    symbol *name = static_cast<_attr *>(attr)->name;
    if (systhread_ismainthread()) {
        replace_fill(x, name, ac, av);
        return 0;
    }
    atom copy;
    atom_setobj(&copy, dictionary_clone(static_cast<_dictionary *>(atom_getobj(av))));
    defer(x, vorl::as_method(deferred_replace_fill), name, 1, &copy);
    return 0;
}
