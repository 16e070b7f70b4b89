// localize.cpp: the labels of interface elements, by class and element id, read once from
// "vorlelements.json" in the application's "interfaces" folder, each label translated as it is read.
#include <map>
#include <utility>

#include "prefs/translation/translation.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"

namespace {

// Class name → element id → translated label (null: the element has none).
std::map<symbol *, std::map<symbol *, symbol *>> s_labels;

// The class is checked before the cast, so an atom holding a number, a symbol or an object of
// another class gives null.
_dictionary *as_dictionary(const atom &a)
{
    auto *o = atom_gettype(&a) == AT_OBJECT ? static_cast<object *>(atom_getobj(&a)) : nullptr;
    return o && object_classname(o) == gensym("dictionary") ? reinterpret_cast<_dictionary *>(o) : nullptr;
}

// A key without an atom array leads to no call, and items that are not dictionaries are skipped,
// so one malformed item does not cost the rest.
template <class Each>
void each_dictionary(_dictionary *d, const char *key, Each each)
{
    object *array = nullptr;
    long count = 0;
    atom *items = nullptr;
    if (dictionary_getatomarray(d, gensym(key), &array) != VORL_ERR_NONE || !array ||
        atomarray_getatoms(reinterpret_cast<_atomarray *>(array), &count, &items) != VORL_ERR_NONE)
        return;
    for (long i = 0; i < count; ++i)
        if (_dictionary *item = as_dictionary(items[i]))
            each(item);
}

}  // namespace

void localize_init(void)
{
    short interfaces = 0;
    vorl::prefs::localize_read(path_sysnameinpath("interfaces", &interfaces) == VORL_ERR_NONE ? interfaces : 0);
}

void vorl::prefs::localize_read(short interfaces)
{
    // Cleared before anything can fail: a missing folder or unreadable file leaves no labels
    // rather than those of the previous read.
    s_labels.clear();
    _dictionary *file = nullptr;
    if (!interfaces || dictionary_read("vorlelements.json", interfaces, &file) != VORL_ERR_NONE || !file)
        return;
    each_dictionary(file, "vorlelements", [](_dictionary *entry) {
        symbol *name = nullptr;
        if (dictionary_getsym(entry, gensym("class"), &name) != VORL_ERR_NONE || !name)
            return;
        // Two entries for the same class share one inner map, so their elements merge. An entry
        // without elements still creates the class, with an empty map.
        std::map<symbol *, symbol *> &elements = s_labels[name];
        each_dictionary(entry, "elements", [&elements](_dictionary *element) {
            symbol *id = nullptr, *label = nullptr;
            if (dictionary_getsym(element, gensym("id"), &id) != VORL_ERR_NONE || !id)
                return;
            // A repeated id takes the later element's result, even when that is null for want of a
            // label.
            elements[id] = dictionary_getsym(element, gensym("label"), &label) == VORL_ERR_NONE && label
                               ? symbol_tr(label)
                               : nullptr;
        });
    });
    object_free(file);
}

// The id is written to the output before the search, so a caller that ignores the -1 still has a
// text to show. A class or id that is not found and an element stored with a null label all answer
// -1.
long localize_lookupstring(symbol *class_name, symbol *id, symbol **text)
{
    if (!text)
        return -1;
    *text = id;
    const auto cls = s_labels.find(class_name);
    if (cls == s_labels.end())
        return -1;
    const auto element = cls->second.find(id);
    if (element == cls->second.end() || !element->second)
        return -1;
    *text = element->second;
    return 0;
}
