// style_support.cpp: the styled test class and its objects.
#include "prefs/styles/style_support.h"

#include <cstddef>
#include <map>
#include <string>

#include "files/filetypes/filetypes.h"
#include "kernel/object/object_test_support.h"
#include "prefs/styles/style_library.h"
#include "support/patcher/patcher_run.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/obex.h"
#include "vorl/sysmem.h"

namespace vorl::test {

// Builds the objects the style tests work on: classes with style attributes, instances placed in a
// patcher, patchers with style state, and style records filled with values. A styled object gets
// its class from a static map that registers each name once, since the class pointers are reused
// for the whole process. Patchers have to come first when an object is to live in one, because the
// object stores the patcher pointer at creation.
vorlclass *styled_class(const char *name)
{
    static std::map<std::string, vorlclass *> made;
    if (auto found = made.find(name); found != made.end())
        return found->second;
    const auto *cs = _common_symbols;
    vorlclass *c = class_new(name, nullptr, nullptr, sizeof(StyledThing), nullptr, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("fontsize", cs->s_float64, 0, nullptr, nullptr,
                                                           offsetof(StyledThing, fontsize))));
    class_addattr(c, static_cast<object *>(attr_offset_array_new("bgcolor", cs->s_float64, 4, 0, nullptr, nullptr, 0,
                                                                 offsetof(StyledThing, bgcolor))));
    class_addattr(c, static_cast<object *>(attr_offset_array_new("color", cs->s_float64, 4, 0, nullptr, nullptr, 0,
                                                                 offsetof(StyledThing, color))));
    for (const char *attribute : {"fontsize", "bgcolor", "color"})
        class_attr_setstyle(c, attribute);
    // Styles supply this attribute under the name "accentcolor", so a style that sets "color" is
    // not what feeds it.
    class_attr_stylemap(c, "color", "accentcolor");
    class_register(cs->s_nobox, c);
    made[name] = c;
    return c;
}

object *styled_new(const char *classname, object *patcher)
{
    auto *x = static_cast<object *>(object_alloc(styled_class(classname)));
    // The inheritance table is set up before the object is tied to its patcher or given any value.
    object_style_init(x);
    if (patcher)
        object_obex_store(x, _common_symbols->s_pound_P, patcher);
    return x;
}

void style_sets_emptied()
{
    // The kernel objects come up first, then the file formats are restarted, and the three sets
    // are cleared last so that nothing left by earlier steps remains in them.
    objects_up();
    fileformat_shutdown();
    fileformat_init();
    for (vorl::prefs::StyleSet set :
         {vorl::prefs::StyleSet::library, vorl::prefs::StyleSet::factory, vorl::prefs::StyleSet::greenroom})
        hashtab_clear(vorl::prefs::style_settable(set));
}

object *styled_patcher()
{
    // Both calls are made for every patcher, so they run many times in one process.
    patcher_classes_up();
    style_initclass();
    _dictionary *d = dictionary_new();
    atom a;
    atom_setobj(&a, d);
    auto *p = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 1, &a));
    // The empty dictionary is only the construction argument; it stays owned here and is released
    // once the patcher exists.
    object_free(d);
    jpatcher_initstyle(p);
    return p;
}

std::vector<double> numbers(object *x, const char *attribute)
{
    long ac = 0;
    atom *av = nullptr;
    std::vector<double> values;
    // A failed read gives an empty vector, so a comparison with expected numbers fails instead of
    // reading stale atoms.
    if (object_attr_getvalueof(x, gensym(attribute), &ac, &av) == 0)
        for (long i = 0; i < ac; ++i)
            values.push_back(atom_getfloat(av + i));
    sysmem_freeptr(av);
    return values;
}

void set_numbers(object *x, const char *attribute, const std::vector<double> &values)
{
    std::vector<atom> atoms(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        atom_setfloat(&atoms[i], values[i]);
    object_attr_setvalueof(x, gensym(attribute), static_cast<long>(atoms.size()), atoms.data());
}

t_style *style_with(const char *name, const std::vector<std::pair<const char *, std::vector<double>>> &values,
                    symbol *classname)
{
    t_style *s = style_new(gensym(name));
    // The flag has to agree with the key used below: a multi style is asked by class, so its
    // values must be filed under that class.
    if (classname)
        s->multi = 1;
    for (const auto &[attribute, numbers_of] : values) {
        std::vector<atom> atoms(numbers_of.size());
        for (size_t i = 0; i < numbers_of.size(); ++i)
            atom_setfloat(&atoms[i], numbers_of[i]);
        style_setvalueof(s, gensym(attribute), classname, static_cast<long>(atoms.size()), atoms.data());
        // Setting the value is followed by marking the attribute as the style's own, which makes
        // it count as defined in the record.
        inheritab_setflag(&s->ob, gensym(attribute), INHERITAB_FLAG_OWN, 1, 0);
    }
    return s;
}

}  // namespace vorl::test
