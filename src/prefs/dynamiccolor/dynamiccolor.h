// dynamiccolor.h: what the dynamic-colour files share: an object's run-time entries, the effective
// default of an attribute, whether an object counts as inside the partner host, and the per-object
// attribute-attributes through which the state is saved.
#pragma once

#include <vector>

#include "vorl/dynamiccolor.h"
#include "vorl/hashtab.h"
#include "vorl/jgraphics.h"

extern "C" {

// The inspector's "default" tool: the regular colour, the default id and 1 (6 atoms); -1 without a
// non-empty default.
long object_attr_dynamiccolor_getdefaultatoms(object *x, symbol *attribute, long *count, atom **atoms);
// The inspector cell's value: the plain value (4 atoms) without a default; with one but no per-object
// attribute-attributes yet, "dynamiccolor" alone for a fill, else the value and "dynamiccolor" (5);
// otherwise 12: regular (4), id, on, the theme colour now (4), its label or id, gradientstate.
long object_attr_dynamiccolor_getatomsforinspector(object *x, symbol *attribute, long *count, atom **atoms);

}  // extern "C"

namespace vorl::prefs::dynamic {

// The class flags the declarations set.
inline constexpr uint64_t k_class_dynamic = 0x1000000;
inline constexpr uint64_t k_class_all_possible = 0x2000000;
inline constexpr uint64_t k_class_host_only = 0x4000000;

// One dynamic colour attribute of an object.
struct Entry {
    bool on = false;
    symbol *name = nullptr;  // the theme colour id followed (or that would be)
    t_jrgba regular{};       // the colour while off
    long gradientstate = -1; // for a fill switched on: whether it was a gradient then
};

// The object's entry of the attribute: made with create when missing (unless the patcher's exception
// forbids it), else null; null for an attribute that may not be dynamic.
Entry *entry_of(object *x, symbol *attribute, bool create);
// The object's list, made once, on first need (while loading, from the saved dictionary).
void runtimelist_build(object *x, _dictionary *d);
// The attributes the list holds, with their entries (null for placeholders), in name order.
struct Listed {
    symbol *attribute;
    Entry *entry;
};
std::vector<Listed> listed(object *x);

// The class's table of the attributes it declared that may be dynamic, or of those whose default
// applies only inside the partner host; null before any was declared.
_hashtab *declared(vorlclass *c, bool host_only_ones);
// The class attribute's "dynamiccolor_default": has tells whether there is one.
symbol *class_default(object *x, symbol *attribute, bool *has);
// The default that applies: empty for a host-only attribute outside host mode (mode > 0 is host mode,
// -1 asks whether the object is inside the host) and for a name of a global-style colour.
symbol *effective_default(object *x, symbol *attribute, long mode = -1);
bool host_only(object *x, symbol *attribute);
bool in_host(object *x);
// A label's id, or the name itself.
symbol *resolve(symbol *name);
// The registry's colour of the id; zeros when it has none.
t_jrgba theme_colour(symbol *id);
// A new entry's state for the attribute's effective default.
Entry new_entry(object *x, symbol *attribute);

// Switches the entry's name, unlinking the attribute from the colour it followed.
void rename(object *x, symbol *attribute, Entry &e, symbol *name);
void switch_on(object *x, symbol *attribute, Entry &e, bool on);
// The per-object attribute-attributes "dynamiccolor" and "expression", once.
void attr_alloc(object *x, symbol *attribute);
bool has_attr_attrs(object *x, symbol *attribute);
// The extended accessors of attributes that may be dynamic: without per-object attribute-attributes
// the plain value, else the regular colour, the name and on (6 atoms); set with 4 (a regular colour,
// switching off), 6 (all three) or, for a fill, 1 atom (the fill, whose colour becomes regular).
long get_ext(object *x, void *attr, long *ac, atom **av);
long set_ext(object *x, void *attr, long ac, atom *av);
// Links while on; sets the regular colour while off.
long apply_impl(object *x, symbol *attribute);

}  // namespace vorl::prefs::dynamic
