// jnewobj_enter.cpp: what the object box does with the text the user typed into it. An object whose
// class takes new text in place (or a subpatcher typed again as one) keeps its box and is fed the text;
// anything else is a new box made from the text, which the patcher puts in the old box's place with its
// identity and cords, carrying over the box attributes the user changed and, through a symbol bound
// for the time of the swap, the old object's state for a constructor that takes it over.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "files/interface/interface_vorldb.h"
#include "kernel/inout/msg_stack.h"
#include "patcher/boxes/jbox_dictionary.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/boxes/jnewobj.h"
#include "patcher/boxes/jnewobj_substitute.h"
#include "patcher/boxes/jnewobj_uiclass.h"
#include "patcher/interface/interface_objectcollection.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_versions.h"
#include "patcher/model/symbol_binding.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace {

// The longest first word, and the longest text a prepended word may make: longer ones are refused, as a
// cut word would name another class.
constexpr size_t max_text_bytes = 1023;

symbol *sym(const char *text) { return gensym(text); }

std::string first_word_of(std::string_view text)
{
    return std::string(text.substr(0, std::min(text.find_first_of(" \t\r\n"), text.size())));
}

// The word a box puts before whatever is typed into it, or null.
symbol *prepended_word(t_jnewobj *x)
{
    object *word = nullptr;
    if (object_obex_lookup(x, sym("boxprepend"), &word) != 0 || !word)
        return nullptr;
    return reinterpret_cast<symbol *>(word);
}

// The database counts the use of the word and keeps it first in the history of typed objects.
void record_typed(symbol *word)
{
    static symbol *const object_kind = sym("object");
    interface_vorldb_object_typed(word);
    interface_userhistory_add(_common_symbols->s_newobj, word, object_kind, _common_symbols->s_empty);
}

// The whole text goes first into the recent object texts of the patcher's namespace.
void record_recent(t_jnewobj *x, const std::string &text)
{
    static symbol *const recent = sym("recent");
    auto *p = reinterpret_cast<_jpatcher *>(jbox_get_patcher(&x->box));
    interface_objectcollection_addtext(p ? p->classnamespace : nullptr, _common_symbols->s_newobj, recent,
                                       text.c_str());
}

bool in_use_by_debugger(t_jnewobj *x)
{
    return msg_stack_contains_object(&x->box.b_ob) || (x->box.object && msg_stack_contains_object(x->box.object));
}

// Whether the object takes the text in place: its class says so and the text still names it, unless
// the object declines this text; or a subpatcher is typed again as one.
bool retypes_in_place(t_jnewobj *x, symbol *old_first, symbol *first, std::string &text)
{
    static symbol *const noretype = sym("noretype");
    object *held = x->box.object;
    if (!held || held == &x->box.b_ob)
        return false;
    if (vorl::patcher::names_subpatcher(old_first) && vorl::patcher::names_subpatcher(first))
        return true;
    if (!(object_class(held)->flags & vorl::patcher::retype_class_flag) || first != object_classname(held))
        return false;
    return !zgetfn(held, noretype) || !object_method(held, noretype, text.data());
}

void retype(t_jnewobj *x, std::string &text)
{
    jbox_free_frozen_text(&x->box);
    char *chars = text.data();
    binbuf_text(x->box.text, &chars, static_cast<long>(text.size()));
    binbuf_eval(x->box.text, 0, nullptr, x->box.object);
    jbox_redraw(&x->box);
}

// The old object's state, for a new object of its kind to take over; null when it keeps none.
_dictionary *old_object_state(object *held)
{
    if (!held || !zgetfn(held, _common_symbols->s_appendtodictionary))
        return nullptr;
    _dictionary *state = dictionary_new();
    _dictionary *written = dictionary_new();
    object_method(held, _common_symbols->s_appendtodictionary, written);
    dictionary_appendsym(state, sym("newobj_old_object_classname"), object_classname(held));
    dictionary_appenddictionary(state, sym("newobj_old_object_dictionary"), reinterpret_cast<object *>(written));
    return state;
}

// What the new box keeps of the old: its rectangles, the attributes the user changed, its texts for
// the user and what its views keep.
void append_kept_attributes(t_jnewobj *x, _dictionary *d)
{
    for (symbol *rect : {_common_symbols->s_patching_rect, _common_symbols->s_presentation_rect})
        dictionary_appendattribute(d, rect, rect, &x->box.b_ob);
    jnewobj_appendchangedattrs(x, d);
    if (const char *annotation = jbox_get_annotation(&x->box); *annotation)
        dictionary_appendstring(d, _common_symbols->s_annotation, annotation);
    if (const char *hint = jbox_get_hintstring(&x->box); *hint)
        dictionary_appendstring(d, _common_symbols->s_hint, hint);
    jbox_append_boxview_attributes(&x->box, d);
}

// The box goes: the patcher makes the new one in its place. Nothing of the box may be touched after.
void replace(t_jnewobj *x, symbol *first, std::string text, bool interface_box)
{
    static symbol *const old_object = sym("__newobj_old_object__");
    _dictionary *state = old_object_state(x->box.object);
    const vorl::patcher::Binding bound(old_object, state ? state : old_object->thing);
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, _common_symbols->s_vorlclass, _common_symbols->s_newobj);
    if (!interface_box)
        append_kept_attributes(x, d);
    if (std::optional<std::string> replacement = jnewobj_textsubstitution(first))
        text = std::move(*replacement);
    dictionary_appendstring(d, _common_symbols->s_text, text.c_str());
    _dictionary *outer = jnewobj_swap_dictionary(d);
    jbox_swapme(&x->box, outer);
    object_free(outer);
    if (state)
        object_free(state);
}

}  // namespace

void jnewobj_enter(t_jnewobj *x)
{
    if (!x)
        return;
    if (in_use_by_debugger(x)) {
        object_error(&x->box.b_ob, "object in use by debugger");
        return;
    }
    object *field = jbox_get_textfield(&x->box);
    if (!field) {
        object_error(&x->box.b_ob, "jnewobj_enter: no textfield!");
        return;
    }
    std::string text = interface_textfield_gettext(field);
    if (text.empty() && !x->box.object)
        return;
    const std::string typed_word = first_word_of(text);
    if (typed_word.size() > max_text_bytes) {
        object_error(&x->box.b_ob, "jnewobj_enter: first word longer than %zu bytes", max_text_bytes);
        return;
    }
    symbol *first = gensym(typed_word.c_str());
    record_typed(first);
    record_recent(x, text);
    if (!vorl::patcher::names_subpatcher(first)) {
        if (symbol *word = prepended_word(x)) {
            text = std::string(word->name) + " " + text;
            if (text.size() > max_text_bytes) {
                object_error(&x->box.b_ob, "jnewobj_enter: text longer than %zu bytes", max_text_bytes);
                return;
            }
            first = gensym(first_word_of(text).c_str());
        }
    }
    const bool interface_box = vorl::patcher::interface_class_named(_common_symbols->s_box, first) != nullptr;
    if (retypes_in_place(x, vorl::patcher::first_word(&x->box), first, text)) {
        retype(x, text);
        return;
    }
    replace(x, first, std::move(text), interface_box);
}

_dictionary *jnewobj_swap_dictionary(_dictionary *box)
{
    _dictionary *element = dictionary_new();
    dictionary_appenddictionary(element, _common_symbols->s_box, reinterpret_cast<object *>(box));
    atom a;
    atom_setobj(&a, element);
    _atomarray *boxes = atomarray_new(1, &a);
    atomarray_flags(boxes, ATOMARRAY_FLAG_FREECHILDREN);
    _dictionary *outer = dictionary_new();
    dictionary_appendatomarray(outer, sym("boxes"), reinterpret_cast<object *>(boxes));
    jpatcher_appendappversiontodictionary(outer);
    return outer;
}

void jnewobj_pupdate(t_jnewobj *x)
{
    if (!x)
        return;
    object *frozen = object_attr_get(x, _common_symbols->s_frozen_text)
                         ? object_attr_getobj(x, _common_symbols->s_frozen_text)
                         : nullptr;
    if (const char *typed = frozen ? string_getptr(reinterpret_cast<_string *>(frozen)) : nullptr)
        interface_textfield_settext(jbox_get_textfield(&x->box), typed);
    jnewobj_enter(x);
}
