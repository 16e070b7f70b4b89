// fill_saved.cpp: fills in saved box and patcher dictionaries, flattened into one key per entry
// ("bgfillcolor_type", "bgfillcolor_color1", ...), and restored from them; and the old default gradient
// that subpatcher templates carried, which must not replace a template's own fill.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "prefs/fills/fill.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/sysmem.h"

namespace {


// Saving and restoring both build their keys here, which keeps the two sides in step.
symbol *flat_key(symbol *attribute, symbol *entry)
{
    return gensym((std::string(attribute->name) + "_" + entry->name).c_str());
}

bool colour_near(_dictionary *d, const char *key, const double (&expected)[4])
{
    long ac = 0;
    atom *av = nullptr;
    // Anything but exactly four numbers is no match. Each may be off by up to 0.001, which allows
    // for rounding: against 0.376471, a saved 0.3768 passes and 0.3776 does not.
    if (dictionary_getatoms(d, gensym(key), &ac, &av) != 0 || ac != 4)
        return false;
    for (long i = 0; i < 4; ++i)
        if (std::fabs(atom_getfloat(av + i) - expected[i]) > 0.001)
            return false;
    return true;
}

}  // namespace

// The caller holds the object's attribute lock when the fill belongs to an object, since entries
// are read straight from it. A null fill adds nothing.
void fill_appendtodictionary(_dictionary *fill, symbol *attribute, _dictionary *d)
{
    static symbol *const dynamiccolor = gensym("dynamiccolor");
    if (!fill || !attribute || !d)
        return;
    long count = 0;
    symbol **keys = nullptr;
    if (dictionary_getkeys_ordered(fill, &count, &keys) != 0)
        return;
    for (long i = 0; i < count; ++i) {
        long ac = 0;
        atom *av = nullptr;
        // The "dynamiccolor" entry is left out of the saved form, as are entries without values.
        if (keys[i] == dynamiccolor || dictionary_getatoms(fill, keys[i], &ac, &av) != 0 || ac < 1)
            continue;
        // Single values stay single.
        symbol *key = flat_key(attribute, keys[i]);
        ac == 1 ? dictionary_appendatom(d, key, av) : dictionary_appendatoms(d, key, ac, av);
    }
    dictionary_freekeys(fill, count, keys);
}

void fill_jsave(object *x, _dictionary *d)
{
    static symbol *const jsave_internal = gensym("jsave_internal");
    if (!x || !d)
        return;
    // The class's own saving runs first, when it has one, and the fills are then added to the same
    // dictionary.
    if (zgetfn(x, jsave_internal))
        object_method(x, jsave_internal, d);
    long count = 0;
    symbol **names = nullptr;
    object_attr_getnames(x, &count, &names);
    // The names are copied so that the block can be freed at once. Sorting them makes the order of
    // the saved keys independent of the order in which attributes were declared.
    std::vector<symbol *> sorted(names, names + count);
    sysmem_freeptr(names);
    std::sort(sorted.begin(), sorted.end(), [](symbol *a, symbol *b) { return std::strcmp(a->name, b->name) < 0; });
    for (symbol *name : sorted) {
        // An inherited fill is its default.
        if (!object_attr_getfill(x, name) || object_attr_getinherited(x, name) || object_isdefaultattribute(x, name))
            continue;
        // Covers both fetching the fill and reading it, since another thread may swap it out as
        // soon as the lock is free.
        object_attr_lock(x);
        fill_appendtodictionary(vorl::prefs::current_fill(x, name), name, d);
        object_attr_unlock(x);
    }
}

// Answers 1 only when all five keys are present and match. The angle must be exactly 270, while
// the proportion may differ from 0.39 by about 0.01: 0.395 passes and 0.41 fails.
long fill_isvorl7default(_dictionary *d)
{
    static const double color1[4] = {0.376471, 0.384314, 0.4, 1.0};
    static const double color2[4] = {0.290196, 0.309804, 0.301961, 1.0};
    if (!d)
        return 0;
    symbol *type = nullptr;
    double angle = 0.0, proportion = 0.0;
    return dictionary_getsym(d, gensym("bgfillcolor_type"), &type) == 0 && type == gensym("gradient") &&
                   colour_near(d, "bgfillcolor_color1", color1) && colour_near(d, "bgfillcolor_color2", color2) &&
                   dictionary_getfloat(d, gensym("bgfillcolor_angle"), &angle) == 0 && angle == 270.0 &&
                   dictionary_getfloat(d, gensym("bgfillcolor_proportion"), &proportion) == 0 &&
                   std::fabs(proportion - 0.39) <= 0.01
               ? 1
               : 0;
}

void fill_fromdictionary(object *x, symbol *attribute, _dictionary *d, long checkdefault)
{
    static symbol *const bgfillcolor = gensym("bgfillcolor");
    static symbol *const subpatcher_template = gensym("subpatcher_template");
    if (!x || !attribute || !d)
        return;
    symbol *name = nullptr;
    // The old gradient is skipped only for "bgfillcolor", only when the caller asks for the check
    // and only when the dictionary names a template. Without a template name the same gradient is
    // restored like any other fill.
    if (checkdefault && attribute == bgfillcolor && dictionary_getsym(d, subpatcher_template, &name) == 0 && name &&
        *name->name && fill_isvorl7default(d))
        return;
    // Held over the whole restore, so other threads that take the lock don't see a half-restored
    // fill. The setter called in the loop takes the same lock again, so it must allow nesting.
    object_attr_lock(x);
    long count = 0;
    symbol **keys = nullptr;
    // The current fill decides which entries are looked for: a saved key whose entry this fill
    // lacks is not read, and an object without a fill restores nothing.
    _dictionary *fill = vorl::prefs::current_fill(x, attribute);
    // The entries are taken first: every set swaps the fill for a new one.
    if (fill && dictionary_getkeys_ordered(fill, &count, &keys) == 0) {
        const std::vector<symbol *> entries(keys, keys + count);
        dictionary_freekeys(fill, count, keys);
        for (symbol *entry : entries) {
            long ac = 0;
            atom *av = nullptr;
            // An entry with no saved key keeps its present value, so a partial dictionary changes
            // only what it holds.
            if (dictionary_getatoms(d, flat_key(attribute, entry), &ac, &av) == 0 && ac > 0)
                object_style_setfillattribute(x, attribute, entry, ac, av);
        }
    }
    object_attr_unlock(x);
}
