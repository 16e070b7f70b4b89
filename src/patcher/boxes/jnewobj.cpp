// jnewobj.cpp: the object box class "newobj": its registration with its attributes, and the messages
// that name the box, describe it for help and write its wrapped object's state when the box is saved.
// Making and freeing the box are in jnewobj_new.cpp, what it does with typed text in jnewobj_enter.cpp;
// its painting joins the class from the views.
#include "patcher/boxes/jnewobj.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/nametab/nametab.h"
#include "patcher/boxes/jnewobj_forward.h"
#include "patcher/boxes/jnewobj_substitute.h"
#include "patcher/model/attribute_answers.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

// The box flags of the class: box view, legacy colour, text justification, fixed width, colour and a
// text field.
constexpr long class_box_flags = 0xE82800;
constexpr long help_name_capacity = 256;

vorlclass *g_class = nullptr;

symbol *sym(const char *text) { return gensym(text); }

void attribute_attribute(vorlclass *c, const char *name, const char *key, symbol *type, const char *value)
{
    class_attr_addattr_parse(c, name, key, type, 0, value);
}

void long_attribute(vorlclass *c, const char *name, const char *key, const char *value)
{
    attribute_attribute(c, name, key, _common_symbols->s_long, value);
}

// The older default of an attribute, kept for boxes read from files saved before the current look:
// the class's "legacydefaults" table lists the attribute under its own key.
void legacy_default(vorlclass *c, const char *name, const char *value)
{
    static symbol *const table_key = sym("legacydefaults");
    attribute_attribute(c, name, "legacydefault", _common_symbols->s_float64, value);
    auto *table = static_cast<_hashtab *>(class_extra_lookup(c, table_key));
    if (!table) {
        table = hashtab_new(0);
        class_extra_store(c, table_key, reinterpret_cast<object *>(table));
    }
    hashtab_storesym(table, sym(name), sym(name));
}

long set_bgcolor(t_jnewobj *x, void *, long ac, atom *av)
{
    if (!av || ac < 3)
        return -1;
    x->bgcolor = {atom_getfloat(av), atom_getfloat(av + 1), atom_getfloat(av + 2), ac >= 4 ? atom_getfloat(av + 3) : 1.0};
    return 0;
}

// "boxprepend" is written only: a non-empty word is kept in the box's extension store.
long get_boxprepend(t_jnewobj *, void *, long *ac, atom **)
{
    *ac = 0;
    return 0;
}

long set_boxprepend(t_jnewobj *x, void *, long ac, atom *av)
{
    static symbol *const key = sym("boxprepend");
    if (ac < 1 || !av || atom_gettype(av) != AT_SYMBOL || !atom_getsym(av)->name[0])
        return 0;
    object_obex_storeflags(x, key, reinterpret_cast<object *>(atom_getsym(av)), HASHTAB_FLAG_NOT_OBJECT);
    return 0;
}

// The attribute attributes of the colour attributes: a long ('l') or a symbol ('s') each.
struct AttributeAttribute {
    const char *name;
    const char *key;
    char type;
    const char *value;
};

constexpr AttributeAttribute kColourAttributes[] = {
    {"bordercolor", "alias", 's', "color"},
    {"bordercolor", "save", 'l', "0"},
    {"bordercolor", "nodefaultname", 'l', "1"},
    {"bordercolor", "invisible", 'l', "1"},
    {"color", "label", 's', "\"Border Color\""},
    {"color", "msgattrname", 's', "bordercolor"},
    {"color", "preview", 's', "horizontal_lines"},
    {"textcolor", "preview", 's', "text_letter"},
    {"bgcolor", "paint", 'l', "1"},
    {"bgcolor", "style", 's', "rgba"},
    {"bgcolor", "label", 's', "\"Background Color\""},
    {"bgcolor", "save", 'l', "1"},
    {"bgcolor", "preview", 's', "rect_fill"},
    {"bgcolor", "category", 's', "Color"},
};

// "bordercolor" is a second name of the box's "color"; "bgcolor" is the fill kept in the record.
void add_colour_attributes(vorlclass *c)
{
    if (auto *copy = static_cast<_attr *>(object_clone(static_cast<object *>(class_attr_get(c, sym("color")))))) {
        attr_setname(copy, sym("bordercolor"));
        class_addattr(c, reinterpret_cast<object *>(copy));
    }
    class_addattr(c, static_cast<object *>(attr_offset_array_new("bgcolor", _common_symbols->s_float64, 4, 0, nullptr,
                                                                 as_method(set_bgcolor), 0, offsetof(t_jnewobj, bgcolor))));
    for (const AttributeAttribute &a : kColourAttributes)
        if (class_attr_get(c, sym(a.name)))
            attribute_attribute(c, a.name, a.key, a.type == 'l' ? _common_symbols->s_long : _common_symbols->s_symbol,
                                a.value);
    legacy_default(c, "textcolor", "0. 0. 0. 1.");
    legacy_default(c, "bgcolor", "1. 1. 1. 1.");
}

// The box's look follows its style: its font and text justification, its fill, its bars (the style's
// accent colour) and its text (the style's text colour for dark backgrounds).
void add_style_attributes(vorlclass *c)
{
    for (const char *name : {"fontname", "fontface", "fontsize", "textjustification", "bgcolor", "color", "textcolor"})
        if (class_attr_get(c, sym(name)))
            vorlcore_make_style_attr(c, name);
    vorlcore_map_style_attr(c, "color", "accentcolor");
    vorlcore_map_style_attr(c, "textcolor", "textcolor_inverse");
}

void add_attributes(vorlclass *c)
{
    attribute_attribute(c, "patching_rect", "default", _common_symbols->s_float64, "0. 0. 100. 0.");
    add_colour_attributes(c);
    class_addattr(c, static_cast<object *>(attribute_new("boxprepend", _common_symbols->s_symbol, 0,
                                                         as_method(get_boxprepend), as_method(set_boxprepend))));
    long_attribute(c, "boxprepend", "invisible", "1");
    add_style_attributes(c);
}

void jnewobj_preset(t_jnewobj *) {}

// "substitute" applies the definitions without the "mfi" mark.
long jnewobj_substitute_message(t_jnewobj *x, binbuf *given, binbuf **out)
{
    return jnewobj_substitute(&x->box, given, out, 0);
}

// The messages other subsystems call directly; "preset" alone can be sent from a patcher.
void add_methods(vorlclass *c)
{
    class_addmethod(c, as_method(jnewobj_preset), "preset", 0);
    class_addmethod(c, as_method(jnewobj_jsave), "jsave", AT_DIRECT, 0);
    class_addmethod(c, as_method(jnewobj_postname), "postname", AT_DIRECT, 0);
    class_addmethod(c, as_method(jnewobj_firstname), "firstname", AT_DIRECT, 0);
    class_addmethod(c, as_method(jnewobj_appendchangedattrs), "appendchangedattrs", AT_DIRECT, 0);
    class_addmethod(c, as_method(jnewobj_instancehelpname), "instancehelpname", AT_DIRECT, 0);
    class_addmethod(c, as_method(jnewobj_enter), "enter", AT_DIRECT, 0);
    class_addmethod(c, as_method(jnewobj_pupdate), "pupdate", AT_DIRECT, 0);
    class_addmethod(c, as_method(jnewobj_updatetextmargins), "updatetextmargins", AT_DIRECT, 0);
    class_addmethod(c, as_method(jnewobj_substitute_message), "substitute", AT_DIRECT, 0);
    class_addmethod(c, as_method(jnewobj_cansubstitute), "cansubstitute", AT_DIRECT, 0);
    vorl::patcher::add_newobj_forwarding(c);
}

vorlclass *make_class()
{
    vorlclass *c = class_new("newobj", as_method(jnewobj_new), as_method(jnewobj_free), sizeof(t_jnewobj), nullptr,
                             AT_VARARGS, 0);
    if (!c)
        return nullptr;
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, class_box_flags);
    add_attributes(c);
    add_methods(c);
    run_class_registration(c);
    class_register(_common_symbols->s_box, c);
    class_alias(c, _common_symbols->s_newex);
    return c;
}

bool held_is(t_jnewobj *x, symbol *class_name) { return x->box.object && object_classname(x->box.object) == class_name; }

void append_buffer_of(object *held, symbol *selector, _dictionary *d)
{
    if (!zgetfn(held, selector))
        return;
    binbuf *b = binbuf_new();
    object_method(held, selector, b);
    dictionary_appendbinbuf(d, selector, b);
    object_free(b);
}

// The saved attribute attributes of the box's own attributes, under their own key so that those of
// the wrapped object keep "saved_attribute_attributes".
void append_box_attribute_attributes(t_jnewobj *x, _dictionary *d)
{
    static symbol *const saved = sym("saved_attribute_attributes");
    static symbol *const box_saved = sym("saved_newobj_attribute_attributes");
    _dictionary *scratch = dictionary_new();
    object_append_saved_attr_attributes(x, scratch);
    object *found = nullptr;
    if (dictionary_getdictionary(scratch, saved, &found) == 0 && found) {
        dictionary_chuckentry(scratch, saved);
        dictionary_appenddictionary(d, box_saved, found);
    }
    object_free(scratch);
}

}  // namespace

namespace vorl::patcher {

std::vector<atom> buffer_atoms(binbuf *b)
{
    std::vector<atom> atoms;
    long type_index = 0;
    long value_offset = 0;
    atom a;
    while (b && binbuf_getatom(b, &type_index, &value_offset, &a) == 0)
        atoms.push_back(a);
    return atoms;
}

symbol *first_word(t_jbox *box)
{
    long type_index = 0;
    long value_offset = 0;
    atom a;
    if (!box || !box->text || binbuf_getatom(box->text, &type_index, &value_offset, &a) != 0)
        return nullptr;
    return atom_gettype(&a) == AT_SYMBOL ? atom_getsym(&a) : nullptr;
}

bool names_subpatcher(symbol *word) { return word && (word == _common_symbols->s_p || word == _common_symbols->s_patcher); }

}  // namespace vorl::patcher

void jnewobj_initclass()
{
    static vorlclass *const made = make_class();
    g_class = made;
    substitute_init();
}

vorlclass *jnewobj_class() { return g_class; }

void jnewobj_postname(t_jnewobj *x, symbol **out)
{
    if (!x || !out)
        return;
    if (x->box.bogus) {
        symbol *word = vorl::patcher::first_word(&x->box);
        *out = word ? word : _common_symbols->s_empty;
        return;
    }
    *out = jbox_getclassname(&x->box);
}

symbol *jnewobj_firstname(t_jnewobj *x)
{
    symbol *word = x ? vorl::patcher::first_word(&x->box) : nullptr;
    return word ? word : _common_symbols->s_empty;
}

void jnewobj_jsave(t_jnewobj *x, _dictionary *d)
{
    object *held = x ? x->box.object : nullptr;
    if (!held || !d || held == &x->box.b_ob)
        return;
    // An abstraction's contents belong to its file; only a subpatcher typed as one saves them.
    if (held_is(x, _common_symbols->s_jpatcher) && !vorl::patcher::names_subpatcher(vorl::patcher::first_word(&x->box)))
        return;
    append_buffer_of(held, _common_symbols->s_save, d);
    append_buffer_of(held, _common_symbols->s_save2, d);
    if (zgetfn(held, _common_symbols->s_appendtodictionary))
        object_method(held, _common_symbols->s_appendtodictionary, d);
    object_appendobjectattributes(held, d, _common_symbols->s_save, 0, _common_symbols->s_saved_object_attributes);
    object_appendobjectattributes(held, d, _common_symbols->s_frozen, 1, _common_symbols->s_frozen_object_attributes);
    object_append_saved_attr_attributes(held, d);
    append_box_attribute_attributes(x, d);
}

void jnewobj_appendchangedattrs(t_jnewobj *x, _dictionary *d)
{
    if (!x || !d)
        return;
    dictionary_appendlong(d, _common_symbols->s_linecount, -1);
    dictionary_appendlong(d, _common_symbols->s_presentation_linecount, -1);
    for (const char *name : {"fontname", "fontsize", "fontface", "textjustification", "color", "bgcolor", "textcolor",
                             "style"}) {
        symbol *s = sym(name);
        if (object_attr_get(x, s) && !object_isdefaultattribute(x, s))
            dictionary_appendattribute(d, s, s, &x->box.b_ob);
    }
    for (symbol *s : {_common_symbols->s_background, _common_symbols->s_hidden, _common_symbols->s_ignoreclick})
        dictionary_appendattribute(d, s, s, &x->box.b_ob);
    if (x->box.varname && x->box.varname->name[0])
        dictionary_appendsym(d, _common_symbols->s_varname, x->box.varname);
}

void jnewobj_instancehelpname(t_jnewobj *x, object *held, const char *suffix, char *out)
{
    if (!x || !out)
        return;
    symbol *word = vorl::patcher::first_word(&x->box);
    if (!word)
        word = _common_symbols->s_empty;
    if (held && word == object_classname(held))
        return;
    char name[help_name_capacity];
    if (!nametab_helpname(name, word))
        strncpy_zero(name, word->name, help_name_capacity);
    if (suffix && suffix[0]) {
        const std::string file = std::string(name) + suffix;
        if (file.size() >= VORL_PATH_CHARS)
            return;
        char lookup[VORL_PATH_CHARS];
        strncpy_zero(lookup, file.c_str(), VORL_PATH_CHARS);
        short path = 0;
        uint32_t type = 0;
        if (locatefile_extended(lookup, &path, &type, nullptr, 0) != 0)
            return;
    }
    strncpy_zero(out, name, help_name_capacity);
}
