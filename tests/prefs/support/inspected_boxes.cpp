// inspected_boxes.cpp: the two inspected box classes and their patchers.
#include "prefs/support/inspected_boxes.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/model/jpatcher.h"
#include "support/patcher/patcher_run.h"
#include "support/patcher/self_box.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/style.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Defines two box classes over one shared struct and creates patchers and boxes of them.
// inspected_classes_up fills these two pointers on first use, and the constructors read them back
// to know which class to instantiate, so the classes must be up before a box is made;
// inspected_patcher takes care of that. Boxes are then created by name inside a patcher, and the
// remaining helpers turn attribute values and name lists into vectors that tests can compare.
vorlclass *s_dial = nullptr;
vorlclass *s_note = nullptr;

// The constructor receives only a symbol and atoms, not its class. Passing the address of the
// class pointer as a template argument gives each class its own function, and the pointer is read
// when a box is made, after make_class has set it.
template <vorlclass **Class>
void *inspected_new(symbol *, long argc, atom *argv)
{
    auto *x = new_self_box<inspected_box>(*Class, 0, argc, argv);
    if (x) {
        // The fourth component is alpha, so both colours start opaque.
        x->color[3] = 1;
        x->accent[3] = 1;
        // "accent" is registered with this field as its element count, so it has to be 4 for all
        // components to be reported.
        x->accent_count = 4;
        // Symbol attributes start as the empty symbol rather than null, so their names can be read
        // at once.
        x->tag = _common_symbols->s_empty;
        x->text = _common_symbols->s_empty;
        x->fontsize = 12;
        object_style_init(&x->box.b_ob);
    }
    return x;
}

// The fields beyond the box own no memory, symbols included, so releasing the box part is enough.
void inspected_free(inspected_box *x) { jbox_free(&x->box); }

// Builds either class from the same struct. The attributes up to "default_fontsize" are common;
// the dial flag picks the constructor and decides whether the longer set or just "text" is added.
vorlclass *make_class(const char *name, vorlclass **slot, bool dial)
{
    const auto *cs = _common_symbols;
    vorlclass *c = class_new(name, dial ? vorl::as_method(inspected_new<&s_dial>) : vorl::as_method(inspected_new<&s_note>),
                             vorl::as_method(inspected_free), sizeof(inspected_box), nullptr, AT_VARARGS, 0);
    *slot = c;
    // The box's standard attributes go in before the class's own, and registration follows once
    // all are present.
    jbox_initclass(c, 0);
    class_addattr(c, static_cast<object *>(attr_offset_array_new("color", cs->s_float64, 4, 0, nullptr, nullptr, 0,
                                                                 offsetof(inspected_box, color))));
    class_attr_addattr_parse(c, "color", "style", cs->s_symbol, 0, "rgba");
    class_addattr(c, static_cast<object *>(attr_offset_new("weight", cs->s_long, 0, nullptr, nullptr,
                                                           offsetof(inspected_box, weight))));
    // The declared type must match the width of the field: char here, long for "weight" and
    // float32 for "ratio". A wider type would write over the neighbouring fields.
    class_addattr(c, static_cast<object *>(attr_offset_new("toggle", cs->s_char, 0, nullptr, nullptr,
                                                           offsetof(inspected_box, toggle))));
    class_attr_addattr_parse(c, "toggle", "style", cs->s_symbol, 0, "onoff");
    // The attribute name differs from the field name: "default_fontsize" reads and writes
    // fontsize, which starts at 12.
    class_addattr(c, static_cast<object *>(attr_offset_new("default_fontsize", cs->s_float64, 0, nullptr, nullptr,
                                                           offsetof(inspected_box, fontsize))));
    class_attr_addattr_parse(c, "default_fontsize", "style", cs->s_symbol, 0, "enum");
    if (dial) {
        class_addattr(c, static_cast<object *>(attr_offset_new("ratio", cs->s_float32, 0, nullptr, nullptr,
                                                               offsetof(inspected_box, ratio))));
        class_addattr(c, static_cast<object *>(attr_offset_array_new("pair", cs->s_long, 2, 0, nullptr, nullptr, 0,
                                                                     offsetof(inspected_box, pair))));
        class_addattr(c, static_cast<object *>(attr_offset_new("tag", cs->s_symbol, 0, nullptr, nullptr,
                                                               offsetof(inspected_box, tag))));
        class_attr_addattr_parse(c, "tag", "unique", cs->s_long, 0, "1");
        class_addattr(c, static_cast<object *>(attr_offset_new("secret", cs->s_long, 0, nullptr, nullptr,
                                                               offsetof(inspected_box, secret))));
        class_attr_addattr_parse(c, "secret", "invisible", cs->s_long, 0, "1");
        // Unlike the other arrays, this one passes the offset of a count field instead of 0, so
        // its length is stored per box and can be less than 4.
        class_addattr(c, static_cast<object *>(attr_offset_array_new("accent", cs->s_float64, 4, 0, nullptr, nullptr,
                                                                     offsetof(inspected_box, accent_count),
                                                                     offsetof(inspected_box, accent))));
        class_attr_addattr_parse(c, "accent", "style", cs->s_symbol, 0, "rgba");
        class_addattr(c, static_cast<object *>(attr_offset_array_new("shade", cs->s_float64, 4, 0, nullptr, nullptr, 0,
                                                                     offsetof(inspected_box, shade))));
        // "shade" is made a style attribute and then mapped, so styles reach it as "shadecolor"
        // while the box keeps calling it "shade".
        class_attr_setstyle(c, "shade");
        class_attr_stylemap(c, "shade", "shadecolor");
    } else {
        class_addattr(c, static_cast<object *>(attr_offset_new("text", cs->s_symbol, 0, nullptr, nullptr,
                                                               offsetof(inspected_box, text))));
    }
    class_register(cs->s_box, c);
    // Registration lets every colour follow dynamic colours; "color" stays a plain colour, "accent" does.
    object_deleteattr(class_attr_get(c, gensym("color")), gensym("dynamiccolor_default"));
    return c;
}

}  // namespace

void inspected_classes_up()
{
    patcher_classes_up();
    // Each pointer doubles as the sign that its class exists, so repeated calls register nothing
    // twice.
    if (!s_dial)
        make_class("inspect.dial", &s_dial, true);
    if (!s_note)
        make_class("inspect.note", &s_note, false);
}

object *inspected_patcher()
{
    inspected_classes_up();
    auto *p = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr));
    jpatcher_initstyle(p);
    return p;
}

// Expects classname to be registered already, which holds when the patcher came from
// inspected_patcher. The box is described by attribute text, and a failed creation gives null
// instead of an object.
object *inspected_box_in(object *patcher, const char *classname)
{
    t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher), "@vorlclass %s @patching_rect 0 0 20 20",
                                    classname);
    return box ? jbox_get_object(box) : nullptr;
}

std::vector<double> numbers_of(object *x, const char *attribute)
{
    long ac = 0;
    atom *av = nullptr;
    // The return code is not looked at: ac starts at zero, so a read that delivers nothing gives
    // an empty vector.
    object_attr_getvalueof(x, gensym(attribute), &ac, &av);
    std::vector<double> v;
    for (long i = 0; i < ac; ++i)
        v.push_back(atom_getfloat(av + i));
    sysmem_freeptr(av);
    return v;
}

std::vector<atom> float_atoms(const std::vector<double> &values)
{
    std::vector<atom> out(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        atom_setfloat(&out[i], values[i]);
    return out;
}

// The texts are copied, so the result stays valid after the caller frees the array, which this
// function leaves alone.
std::vector<std::string> names_text(long count, symbol **names)
{
    std::vector<std::string> out;
    for (long i = 0; i < count; ++i)
        out.emplace_back(names[i]->name);
    return out;
}

}  // namespace vorl::test
