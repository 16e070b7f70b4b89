// jnewobj_uiclass.cpp: turning an object box into a box of the interface class its text names. The new
// box is made by the patcher from a dictionary of that class: the attributes typed after the name, then
// whatever the object box's own dictionary said of its place, identity and drawing order, then the
// class's defaults. Plain arguments have no meaning for an interface box and are dropped.
#include "patcher/boxes/jnewobj_uiclass.h"

#include <string>

#include "kernel/interface/interface_vorlcore.h"
#include "patcher/boxes/jnewobj_substitute.h"
#include "patcher/model/atoms_text.h"
#include "patcher/model/jpatcher.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

symbol *sym(const char *text) { return gensym(text); }

// A position from its own key, else the first two numbers of the rectangle.
void copy_position(_dictionary *to, _dictionary *from, symbol *position, symbol *rect)
{
    if (dictionary_hasentry(to, position))
        return;
    long count = 0;
    atom *values = nullptr;
    if ((dictionary_getatoms(from, position, &count, &values) == 0 && values && count > 0) ||
        (dictionary_getatoms(from, rect, &count, &values) == 0 && values && count > 0))
        dictionary_appendatoms(to, position, count < 2 ? count : 2, values);
}

void copy_if_missing(_dictionary *to, _dictionary *from, symbol *key)
{
    long count = 0;
    atom *values = nullptr;
    if (!dictionary_hasentry(to, key) && dictionary_getatoms(from, key, &count, &values) == 0 && values && count > 0)
        dictionary_appendatoms(to, key, count, values);
}

// What the object box's dictionary says of where the box is, who it is and where it stands in the order.
void copy_place_and_identity(_dictionary *to, _dictionary *from)
{
    copy_position(to, from, _common_symbols->s_patching_position, _common_symbols->s_patching_rect);
    copy_position(to, from, sym("presentation_position"), _common_symbols->s_presentation_rect);
    for (symbol *key : {_common_symbols->s_id, _common_symbols->s_varname, _common_symbols->s_hidden, sym("orderfront"),
                        sym("orderbefore"), _common_symbols->s_presentation})
        copy_if_missing(to, from, key);
    const char *text = nullptr;
    if (!dictionary_hasentry(to, sym("boxtext")) && dictionary_getstring(from, _common_symbols->s_text, &text) == 0 && text)
        dictionary_appendstring(to, sym("boxtext"), text);
}

// A "text" typed as several atoms, or as one that is not a word, becomes one text.
void text_as_one_string(_dictionary *d)
{
    long count = 0;
    atom *values = nullptr;
    if (dictionary_getatoms(d, _common_symbols->s_text, &count, &values) != 0 || !values ||
        (count == 1 && atom_gettype(values) == AT_SYMBOL))
        return;
    const std::string text = vorl::patcher::atoms_text(count, values, 0).value_or(std::string());
    dictionary_deleteentry(d, _common_symbols->s_text);
    dictionary_appendstring(d, _common_symbols->s_text, text.c_str());
}

}  // namespace

namespace vorl::patcher {

vorlclass *interface_class_named(symbol *name_space, symbol *word)
{
    vorlclass *c = word ? class_findbyname_casefree(name_space, word) : nullptr;
    return c && class_is_ui(c) ? c : nullptr;
}

t_jbox *jnewobj_become_interface_box(t_jnewobj *x, _dictionary *given, std::span<const atom> typed)
{
    auto *p = reinterpret_cast<_jpatcher *>(x->box.patcher);
    symbol *name = !typed.empty() && atom_gettype(typed.data()) == AT_SYMBOL ? atom_getsym(typed.data()) : nullptr;
    symbol *name_space = p && p->classnamespace ? p->classnamespace : _common_symbols->s_box;
    vorlclass *c = interface_class_named(name_space, name);
    _dictionary *d = c ? dictionary_new() : nullptr;
    object_free(&x->box.b_ob);
    if (!d || !p)
        return nullptr;
    dictionary_appendsym(d, _common_symbols->s_vorlclass, name);
    for (const auto &[key, values] : attribute_groups(typed.subspan(1)))
        dictionary_appendatoms(d, key, static_cast<long>(values.size()), values.data());
    if (given)
        copy_place_and_identity(d, given);
    text_as_one_string(d);
    vorlcore_dictionary_copyunique_defaults(d, c);
    atom in;
    atom made;
    atom_setobj(&in, d);
    atom_setobj(&made, nullptr);
    object_method_typed(p, _common_symbols->s_newobject, 1, &in, &made);
    object_free(d);
    return atom_gettype(&made) == AT_OBJECT ? static_cast<t_jbox *>(atom_getobj(&made)) : nullptr;
}

}  // namespace vorl::patcher
