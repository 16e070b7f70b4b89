// style_attributes.cpp: how classes declare style attributes: the style accessors put in place of an
// attribute's own (which are kept, to read and write the object's own value), the "style" and
// "parentstyle" attributes, mapped names and aliases; and what the other style files ask of an
// attribute or a class.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <string_view>
#include <unordered_map>

#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_vorlcore.h"
#include "patcher/model/jpatcher_versions.h"
#include "prefs/styles/style_values.h"
#include "prefs/translation/translation.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/sysmem.h"

namespace vorl::prefs {

namespace {

// Puts styles between an attribute and its readers by swapping the attribute's accessors for the
// style ones while its class is declared. Custom accessors are first saved in a table keyed by the
// attribute, shared by all threads under a reader-writer lock, and own_getter and own_setter
// return them, or the default for the attribute's kind, when the object's own value is wanted.
// Each class with a style attribute also gets "style", "parentstyle" and two lookup methods, by
// which a box leads to its patcher and a patcher to its override or the global style. Mapped names
// and aliases are stored as attributes of the attribute and looked up by name.
symbol *sym(const char *text) { return gensym(text); }

// The own accessors that the style accessors replaced, by attribute. Written while classes are
// declared, read at every style read from any thread.
struct Kept {
    method getter = nullptr;
    method setter = nullptr;
};

// A function's static is built on first use, so the lock exists even if a class is declared during
// static initialisation; the table below is held the same way.
std::shared_mutex &kept_mutex()
{
    static std::shared_mutex m;
    return m;
}

std::unordered_map<const void *, Kept> &kept()
{
    static std::unordered_map<const void *, Kept> table;
    return table;
}

// Returns a copy, so the lock is released before the accessor is called. An attribute without an
// entry gives two null methods, which the callers take as "use the default".
Kept kept_of(const void *attr)
{
    std::shared_lock lock(kept_mutex());
    const auto found = kept().find(attr);
    return found == kept().end() ? Kept{} : found->second;
}

}  // namespace

using vorl::as_method;

// Chooses by the class name of the attribute object itself; a kind not named here gets the plain
// attribute accessor. class_attr_setstyle also compares against this result to tell a custom
// getter from a stock one.
method default_getter(object *attr)
{
    const std::string_view kind = object_classname(attr)->name;
    if (kind == "attr_offset")
        return as_method(attr_offset_get);
    if (kind == "attr_offset_array")
        return as_method(attr_offset_array_get);
    if (kind == "attribute_threadspecific")
        return as_method(attribute_threadspecific_method_get);
    return as_method(attribute_method_get);
}

// Has to name the same kinds as default_getter, or an attribute would be read one way and written
// another.
method default_setter(object *attr)
{
    const std::string_view kind = object_classname(attr)->name;
    if (kind == "attr_offset")
        return as_method(attr_offset_set);
    if (kind == "attr_offset_array")
        return as_method(attr_offset_array_set);
    if (kind == "attribute_threadspecific")
        return as_method(attribute_threadspecific_method_set);
    return as_method(attribute_method_set);
}

// The accessor that reads or writes the object's own value of the attribute.
method own_getter(object *attr)
{
    const Kept k = kept_of(attr);
    return k.getter ? k.getter : default_getter(attr);
}

method own_setter(object *attr)
{
    // The two halves are independent: an attribute with a custom getter and a stock setter has
    // only the getter kept, and its setter comes from default_setter.
    const Kept k = kept_of(attr);
    return k.setter ? k.setter : default_setter(attr);
}

// The installed getter is itself the mark of a style attribute; there is no separate flag, so
// replacing the getter after class_attr_setstyle takes the attribute out of the styles.
bool reads_through_styles(object *attr)
{
    return attr && reinterpret_cast<_attr *>(attr)->getter == as_method(object_style_getter);
}

std::vector<symbol *> style_attribute_names(object *x)
{
    std::vector<symbol *> names;
    if (!x)
        return names;
    long count = 0;
    symbol **all = nullptr;
    object_attr_getnames(x, &count, &all);
    for (long i = 0; i < count; ++i)
        if (object_attr_isstyleattr(x, all[i]))
            names.push_back(all[i]);
    sysmem_freeptr(all);
    // Sorted by the bytes of the names, so capitals come before small letters and the order does
    // not depend on how the class declared its attributes.
    std::ranges::sort(names, [](symbol *a, symbol *b) { return std::strcmp(a->name, b->name) < 0; });
    return names;
}

bool is_patcher(object *x) { return x && object_classname(x) == _common_symbols->s_jpatcher; }

object *box_patcher(object *x)
{
    object *patcher = nullptr;
    if (x && object_obex_lookup(x, _common_symbols->s_pound_P, &patcher) == 0)
        return patcher;
    return nullptr;
}

}  // namespace vorl::prefs

using namespace vorl::prefs;

namespace {

// "style": the object's style name, the empty symbol for none.
long style_get(object *x, void *, long *ac, atom **av)
{
    symbol *name = nullptr;
    if (object_obex_lookupsym(x, _common_symbols->s_style, &name) != 0 || !name)
        name = _common_symbols->s_empty;
    // The caller's buffer is used if it has room for one atom; otherwise a new one is allocated,
    // which is the caller's to free.
    if (!*av || *ac < 1)
        *av = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
    atom_setsym(*av, name);
    *ac = 1;
    return 0;
}


// "parentstyle": the parent of the object's style record, or the style name itself when no record is
// found, the empty symbol without a style.
long parentstyle_get(object *x, void *attr, long *ac, atom **av)
{
    // Runs first because it also settles the buffer: from here *av holds the style name, and it is
    // overwritten only when a record is found.
    style_get(x, attr, ac, av);
    symbol *name = atom_getsym(*av);
    if (*name->name)
        if (t_style *s = style_lookup(x, name))
            atom_setsym(*av, s->parentstyle);
    return 0;
}

void dumpstyle(object *x)
{
    symbol *name = object_attr_getsym(x, _common_symbols->s_style);
    t_style *s = name && *name->name ? style_lookup(x, name) : nullptr;
    style_dump(s ? &s->ob : x);
}

// Finds the object that holds the value: x itself when the value is its own, the record of its
// style when it is inherited. Null means that x lacks the attribute, or that it inherits without a
// style record to be found.
object *object_attrlookup(object *x, symbol *attribute)
{
    if (!object_attr_getinherited(x, attribute))
        return object_attr_get(x, attribute) ? x : nullptr;
    symbol *name = object_attr_getsym(x, _common_symbols->s_style);
    t_style *s = name && *name->name ? style_lookup(x, name) : nullptr;
    return s ? &s->ob : nullptr;
}

// For a box the next place to look is its patcher. Without one the call fails with -1 and leaves
// *parent as it was.
long object_getparent(object *x, object *, object **parent)
{
    object *p = box_patcher(x);
    if (!p)
        return -1;
    *parent = p;
    return 0;
}

long patcher_getparent(object *x, object *, object **parent)
{
    static symbol *const styleoverride = sym("styleoverride");
    // An override that is the patcher itself is passed over, since a walk up the parents would
    // otherwise stay on the same object.
    object *over = nullptr;
    if (object_obex_lookup(x, styleoverride, &over) == 0 && over && over != x)
        *parent = over;
    else
        *parent = &style_getglobal()->ob;
    return 0;
}

void translated(vorlclass *c, const char *attr, const char *key, const char *text)
{
    atom a;
    atom_setsym(&a, gensym(str_tr(text)));
    class_attr_addattr_atoms(c, attr, key, _common_symbols->s_symbol, 0, 1, &a);
}

// The alias reads and writes the attribute it stands for.
long alias_get(object *x, _attr *attr, long *ac, atom **av)
{
    // The target is looked up by name at each access, so an alias may be declared before its
    // attribute, and the read goes through the target's own getter, styles included.
    symbol *target = object_attr_attr_getsym(x, attr->name, sym("stylealias"));
    return target ? object_attr_getvalueof(x, target, ac, av) : -1;
}

long alias_set(object *x, _attr *attr, long ac, atom *av)
{
    // An ignored set returns 0, so the loader takes it as done, while a missing target returns -1.
    // Ignoring needs both marks on the alias, and class_attr_style_alias adds only "aliaslegacy".
    static symbol *const stylealias = sym("stylealias");
    symbol *target = object_attr_attr_getsym(x, attr->name, stylealias);
    if (!target)
        return -1;
    // An alias kept for old patchers ignores sets while a patcher of the modern form loads.
    if (object_attr_attr_getlong(x, attr->name, sym("aliaslegacy")) &&
        object_attr_attr_getlong(x, attr->name, sym("setlegacyonly")) && jpatcher_dictionary_modernui(nullptr))
        return 0;
    return object_attr_setvalueof(x, target, ac, av);
}

}  // namespace

// The attribute must already be declared; an unknown name is ignored. A colour should have its
// "style" set to "rgba" before this call, because the dynamic colour set-up at the end depends on
// it. Calling it again for the same attribute keeps the accessors saved the first time.
void class_attr_setstyle(vorlclass *c, const char *attrname)
{
    using vorl::as_method;
    auto *attr = static_cast<_attr *>(class_attr_get(c, gensym(attrname)));
    if (!attr)
        return;
    Kept k;
    // An accessor is kept only if it is custom and has no filter on its side. The style getter
    // must never be kept as the object's own, or reading the own value would lead back into the
    // style lookup without end.
    if (!attr->get_filter && attr->getter && attr->getter != default_getter(&attr->ob) &&
        attr->getter != as_method(object_style_getter))
        k.getter = attr->getter;
    if (!attr->set_filter && attr->setter && attr->setter != default_setter(&attr->ob) &&
        attr->setter != as_method(object_style_setter))
        k.setter = attr->setter;
    {
        std::unique_lock lock(kept_mutex());
        Kept &held = kept()[attr];
        // Only empty halves are filled, so a later call, which finds the style accessors installed
        // and has nothing to keep, cannot erase the saved ones.
        if (!held.getter)
            held.getter = k.getter;
        if (!held.setter)
            held.setter = k.setter;
    }
    // Installed after the table is written, so a read that arrives through the style getter
    // already finds the attribute's own accessor.
    attr->getter = as_method(object_style_getter);
    attr->setter = as_method(object_style_setter);
    const auto *cs = _common_symbols;
    class_attr_addattr_parse(c, attrname, "paint", cs->s_long, 0, "1");
    // A "save" set earlier by the class stands, which lets a class keep a style attribute out of
    // its saved ones.
    if (!class_attr_attr_get(c, attr->name, cs->s_save))
        class_attr_addattr_parse(c, attrname, "save", cs->s_long, 0, "1");
    if (!class_attr_get(c, cs->s_style))
        class_addstyleattr(c);
    static symbol *const dynamiccolor_default = sym("dynamiccolor_default");
    // This "style" belongs to the attribute and says how it is edited, such as "rgba" or "onoff";
    // it is not the object's style name, though both use the same symbol.
    void *style = class_attr_attr_get(c, attr->name, cs->s_style);
    long ac = 0;
    atom *av = nullptr;
    const bool rgba = style && class_attr_attr_getvalueof(c, attr->name, cs->s_style, &ac, &av) == 0 && ac > 0 &&
                      atom_getsym(av) == cs->s_rgba;
    sysmem_freeptr(av);
    // A colour without a dynamic default gets its own name as one: "bgcolor" defaults to the style
    // colour "bgcolor". A default already declared is left alone.
    if (rgba && !class_attr_attr_get(c, attr->name, dynamiccolor_default)) {
        atom self;
        atom_setsym(&self, attr->name);
        class_attr_addattr_atoms(c, attrname, "dynamiccolor_default", cs->s_symbol, 0, 1, &self);
        vorlcore_class_attr_dynamiccolor_init(c, attr->name, 0);
    }
}

// Records the pair in both directions. After mapping attribute "slidercolor" to style name
// "color", object_attr_stylemapname turns "slidercolor" into "color", and
// object_attr_attrname_forstylemap turns "color" back into "slidercolor".
void class_attr_stylemap(vorlclass *c, const char *attrname, const char *stylename)
{
    static symbol *const stylemaptab = sym("stylemaptab");
    static symbol *const dynamiccolor_default = sym("dynamiccolor_default");
    const auto *cs = _common_symbols;
    symbol *name = gensym(attrname);
    if (!class_attr_get(c, name))
        return;
    atom mapped;
    atom_setsym(&mapped, gensym(stylename));
    class_attr_addattr_atoms(c, attrname, "stylemap", cs->s_symbol, 0, 1, &mapped);
    auto *table = static_cast<_hashtab *>(class_extra_lookup(c, stylemaptab));
    // One table per class, made at its first mapping and stored with the class, where
    // object_attr_attrname_forstylemap finds it.
    if (!table) {
        table = hashtab_new(0);
        hashtab_readonly(table, 1);
        class_extra_store(c, stylemaptab, &table->ob);
    }
    hashtab_storesym(table, gensym(stylename), name);
    long ac = 0;
    atom *av = nullptr;
    const bool rgba = class_attr_attr_getvalueof(c, name, cs->s_style, &ac, &av) == 0 && ac > 0 &&
                      atom_getsym(av) == cs->s_rgba;
    sysmem_freeptr(av);
    if (!rgba)
        return;
    // Has to be read before the next line, which adds the default and would make the answer true
    // every time. If class_attr_setstyle has already set up the dynamic colour, only its default
    // changes, from the attribute's name to the style's.
    const bool had = class_attr_attr_get(c, name, dynamiccolor_default) != nullptr;
    class_attr_addattr_atoms(c, attrname, "dynamiccolor_default", cs->s_symbol, 0, 1, &mapped);
    if (!had)
        vorlcore_class_attr_dynamiccolor_init(c, name, 0);
}

void class_addstyleattr(vorlclass *c)
{
    using vorl::as_method;
    const auto *cs = _common_symbols;
    class_addattr(c, static_cast<object *>(attribute_new("style", cs->s_symbol, 0, as_method(style_get),
                                                         as_method(object_style_setname))));
    class_attr_addattr_parse(c, "style", "style", cs->s_symbol, 0, "style");
    class_attr_addattr_parse(c, "style", "paint", cs->s_long, 0, "1");
    translated(c, "style", "label", "Style");
    translated(c, "style", "category", "Appearance");
    class_attr_addattr_parse(c, "style", "save", cs->s_long, 0, "1");
    // The default matches what style_get reports for an object without a style.
    atom empty;
    atom_setsym(&empty, cs->s_empty);
    class_attr_addattr_atoms(c, "style", "default", cs->s_symbol, 0, 1, &empty);
    class_addattr(c, static_cast<object *>(attribute_new("parentstyle", cs->s_symbol, 0x302,
                                                         as_method(parentstyle_get), nullptr)));
    translated(c, "parentstyle", "category", "Appearance");
    class_attr_addattr_parse(c, "parentstyle", "paint", cs->s_long, 0, "1");
    translated(c, "parentstyle", "label", "Parent Style");
    class_addmethod(c, as_method(style_dumpcolors), "dumpcolors", AT_SYMBOL_OPT, 0);
    class_addmethod(c, as_method(dumpstyle), "dumpstyle", 0);
    // Decides which parent method the class gets, since a patcher has no enclosing patcher to ask
    // and goes to its override or the global style.
    const bool patcher = class_nameget(c) == cs->s_jpatcher;
    class_addmethod(c, as_method(object_attrlookup), "style_attrlookup", AT_DIRECT, 0);
    class_addmethod(c, patcher ? as_method(patcher_getparent) : as_method(object_getparent), "style_getparent",
                    AT_DIRECT, 0);
}

// The alias has its own getter, not the style one, so it does not count as a style attribute and
// style_attribute_names leaves it out.
void class_attr_style_alias(vorlclass *c, const char *stylename, const char *aliasname, long legacy)
{
    using vorl::as_method;
    const auto *cs = _common_symbols;
    class_addattr(c, static_cast<object *>(attribute_new(aliasname, cs->s_atom, 0, as_method(alias_get),
                                                         as_method(alias_set))));
    atom target;
    atom_setsym(&target, gensym(stylename));
    class_attr_addattr_atoms(c, aliasname, "stylealias", cs->s_symbol, 0, 1, &target);
    if (legacy)
        class_attr_addattr_parse(c, aliasname, "aliaslegacy", cs->s_long, 0, "1");
}

long attribute_isstyleattr(object *attr)
{
    if (!attr)
        return 0;
    symbol *name = reinterpret_cast<_attr *>(attr)->name;
    // The two names are excluded explicitly because they choose the style, and are not values that
    // a style supplies.
    return name != _common_symbols->s_style && name != gensym("parentstyle") && reads_through_styles(attr);
}

long object_attr_isstyleattr(object *x, symbol *attribute)
{
    return x && attribute_isstyleattr(static_cast<object *>(object_attr_get(x, attribute)));
}

symbol *object_attr_attrname_forstylemap(object *x, symbol *stylename)
{
    static symbol *const stylemaptab = sym("stylemaptab");
    auto *table = x ? static_cast<_hashtab *>(class_extra_lookup(object_class(x), stylemaptab)) : nullptr;
    symbol *mapped = nullptr;
    // Without a table or a mapping the style's name comes back unchanged, so callers can use the
    // result as an attribute name either way.
    return table && hashtab_lookupsym(table, stylename, &mapped) == 0 && mapped ? mapped : stylename;
}

symbol *object_attr_stylemapname(object *x, symbol *attribute)
{
    static symbol *const stylemap = sym("stylemap");
    return x ? object_attr_attr_getsym(x, attribute, stylemap) : nullptr;
}
