// registration_style.cpp: what registration learns from the "style" of a box class's attributes:
// which of them take their values from styles, which one names the class's file, and which colour
// attributes follow a theme colour unless they say otherwise.
#include <cstring>

#include "kernel/interface/interface_vorlcore.h"
#include "kernel/class/class_internal.h"
#include "kernel/registration/registration_internal.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

namespace {

constexpr long stylenames_slots = 59;

symbol *sym(const char *name) { return gensym(name); }

// True when the first "file" in the text ends it ("file", "filefolder" does not).
bool names_a_file(const char *style)
{
    const char *found = std::strstr(style, "file");
    return found && !found[4];
}

void mark_style_attribute(vorlclass *c, symbol *name)
{
    static symbol *const stylenames = sym("stylenames");
    if (_hashtab *table = class_extra_subtable(c, stylenames, false, stylenames_slots))
        hashtab_storelong(table, name, 1);
}

// A colour attribute without an alias follows a theme colour; one with both an alias and a theme
// colour of its own loses the theme colour.
void settle_dynamic_colour(vorlclass *c, symbol *name, object *attr)
{
    static symbol *const dynamiccolor_default = sym("dynamiccolor_default");
    const bool aliased = object_attr_get(attr, _common_symbols->s_alias) != nullptr;
    const bool coloured = object_attr_getsym(attr, dynamiccolor_default) != nullptr;
    if (!aliased && !coloured)
        vorlcore_class_attr_dynamiccolor_flags(c, name->name);
    else if (aliased && coloured)
        object_deleteattr(attr, dynamiccolor_default);
}

}  // namespace

void class_collect_styles(vorlclass *c)
{
    static symbol *const parentstyle = sym("parentstyle");
    static symbol *const file = sym("file");
    const auto *cs = _common_symbols;
    long count = 0;
    symbol **names = nullptr;
    hashtab_getkeys(c->attributes, &count, &names);
    for (long i = 0; i < count; ++i) {
        symbol *name = names[i];
        object *attr = nullptr;
        hashtab_lookup(c->attributes, name, &attr);
        symbol *style = attr ? object_attr_getsym(attr, cs->s_style) : nullptr;
        if (!style)
            continue;
        if (name != cs->s_style && name != parentstyle && vorlcore_attribute_isstyleattr(attr))
            mark_style_attribute(c, name);
        if (names_a_file(style->name)) {
            class_extra_storeflags(c, file, reinterpret_cast<object *>(name), HASHTAB_FLAG_NOT_OBJECT);
            break;
        }
        if (style == cs->s_rgba)
            settle_dynamic_colour(c, name, attr);
    }
    sysmem_freeptr(names);
}
