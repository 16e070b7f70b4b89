// style_values.h: what the style files share: the inheritance table of styled objects, the values of a
// style record by attribute and class key, the kinds of attribute accessors, and the value comparisons.
#pragma once

#include <vector>

#include "vorl/atom.h"
#include "vorl/style.h"

namespace vorl::prefs {

// The object's inheritance table, made when asked for; null for an object that cannot keep one.
struct t_inheritab {
    object ob;
    _hashtab *flags;  // attribute -> flag word
    _hashtab *fills;  // attribute -> the object's own fill dictionary
};
t_inheritab *inheritab_get(object *x, bool make);

// The style class (made by style_initclass) and whether an object is a style record.
vorlclass *style_class();
bool is_style(object *x);

// The class key a value of the class is kept under in the style.
symbol *style_classkey(const t_style *s, symbol *classname);
// The value under the attribute and class key (the style's own storage, valid until it changes): true
// when there is one. Without a value under the class key, a non-multi style answers its first one.
bool style_peekvalue(const t_style *s, symbol *attribute, symbol *classname, long &ac, atom *&av);
// style_getvalueof of an attribute the caller knows the style defines, without asking again.
long style_readvalue(t_style *s, symbol *attribute, symbol *ownname, symbol *classname, long *ac, atom **av,
                     object *x);
// Whether the style defines the attribute (bit 0 of its inheritance flags).
bool style_defines(t_style *s, symbol *attribute);
void style_markdefined(t_style *s, symbol *attribute);

// A value read into an owned vector (empty when there was none).
std::vector<atom> attribute_value(object *x, symbol *name);
// Same count and atoms; floats within 0.001.
bool values_equal(const std::vector<atom> &a, const std::vector<atom> &b);

// The accessor an attribute's kind reads and writes its value with when it has no custom one.
method default_getter(object *attr);
method default_setter(object *attr);
// The accessor that reads or writes the object's own value: the attribute's own custom one, kept
// when the style accessors replaced it, else its kind's.
method own_getter(object *attr);
method own_setter(object *attr);
// Whether the attribute reads through styles (the style getter, or the fill-dictionary getter).
bool reads_through_styles(object *attr);

// The style attribute names of the object's class ("stylenames" when registered, else found by
// looking at every attribute), in name order.
std::vector<symbol *> style_attribute_names(object *x);

// The names of the styles local to the object's context (of the library without one), sorted.
std::vector<symbol *> local_style_names(object *x);
// The patcher's boxes, in its order.
std::vector<object *> patcher_boxes(object *patcher);

// Removes a patcher's style that nothing can hold any more, and frees it now.
void style_discard(object *patcher, symbol *name, t_style *s);

// A patcher's local styles written back to its dictionary as "styles".
void jpatcher_styles_appendtodictionary(object *patcher, _dictionary *d);

// The patcher of a box ("#P" of its extension), or null.
object *box_patcher(object *x);
bool is_patcher(object *x);

// The "style" attribute's setter: names the object's style (see object_style_setname's effects in
// style_inherit.cpp).
long object_style_setname(object *x, void *attr, long ac, atom *av);
// "dumpcolors": the colour attributes of the patcher's boxes, into the named file or the console.
void style_dumpcolors(object *x, symbol *filename);

}  // namespace vorl::prefs
