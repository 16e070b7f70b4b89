// jnewobj_new.cpp: making and freeing object boxes. An object box is made from its box dictionary:
// the header first, then the object its text names, made through the patcher's class factory (or a
// subpatcher for "p" and "patcher", or the older saved form), then what the dictionary saved of that
// object. A box whose text makes nothing holds a placeholder and keeps its text; a box whose text names
// an interface class becomes a box of that class.
#include <atomic>
#include <vector>

#include "kernel/dictionary/dictionary_build.h"
#include "kernel/oldstyle/qnew.h"
#include "patcher/boxes/jbox_dictionary.h"
#include "patcher/boxes/jnewobj.h"
#include "patcher/boxes/jnewobj_substitute.h"
#include "patcher/boxes/jnewobj_uiclass.h"
#include "patcher/boxes/jpatcher_classfactory.h"
#include "patcher/cords/jbogus_iolets.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/symbol_binding.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/eventcontext.h"
#include "vorl/inlet.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::patcher::Binding;

// The header's flags: no frame, a text buffer and field, inlets shown when locked, a filled frame.
constexpr long header_flags = 0x1C802;
// Saved attributes are applied inside an event context of this kind and code, so that what they set
// is known to come from a file.
constexpr int64_t saved_attributes_context = 8;
constexpr int64_t saved_attributes_code = 0x2000;
// Message buffers take at most this many atoms per append.
constexpr long append_chunk = 32767;

symbol *sym(const char *text) { return gensym(text); }

symbol *s_fresh_box() { static symbol *const s = gensym("##fresh_#B##"); return s; }
symbol *s_pound_box() { static symbol *const s = gensym("###box###"); return s; }
symbol *s_subpatcher_template() { static symbol *const s = gensym("newobj_subpatcher_template"); return s; }
symbol *s_editwhenunlocked() { static symbol *const s = gensym("editwhenunlocked"); return s; }
symbol *s_tallnewobj() { static symbol *const s = gensym("tallnewobj"); return s; }

_jpatcher *patcher_of(t_jnewobj *x) { return reinterpret_cast<_jpatcher *>(x->box.patcher); }

object *newest() { return g_vorl_newest.load(std::memory_order_acquire); }
void set_newest(object *x) { g_vorl_newest.store(x, std::memory_order_release); }

// The object allocated next records the box being built ("#B") as its box; an allocation takes the
// mark away, and the box takes it away once its object is made.
void mark_fresh_box(bool fresh)
{
    std::atomic_ref<void *>(s_fresh_box()->thing).store(fresh ? reinterpret_cast<void *>(1) : nullptr,
                                                       std::memory_order_release);
}

// A message buffer of saved atoms; a ";" or "," symbol becomes that separator again.
binbuf *buffer_of(long count, atom *atoms)
{
    binbuf *b = binbuf_new();
    for (long done = 0; b && done < count; done += append_chunk) {
        const long n = count - done < append_chunk ? count - done : append_chunk;
        binbuf_append(b, nullptr, static_cast<short>(n), atoms + done);
    }
    return b;
}

// Evaluates the buffer, passed through the object definitions first, with the receiver. Its "$" arguments
// are the patcher's arguments as they are, numbered from 0 like the placeholders of its boxes (the
// loader has padded them); without any, the evaluation's own.
void evaluate_substituted(t_jnewobj *x, binbuf *b, const std::vector<atom> &arguments, void *receiver)
{
    binbuf *substituted = nullptr;
    if (jnewobj_substitute(&x->box, b, &substituted, 0) != 0)
        return;
    if (arguments.empty())
        binbuf_eval(substituted, 0, nullptr, receiver);
    else
        binbuf_make(substituted, static_cast<long>(arguments.size()), const_cast<atom *>(arguments.data()), receiver);
    if (substituted != b)
        object_free(substituted);
}

// The older saved forms ("save" before the object is made, "save2" after): evaluated with no receiver,
// their "$" arguments standing for the owning patcher's arguments.
bool evaluate_saved(t_jnewobj *x, _dictionary *d, symbol *key)
{
    long count = 0;
    atom *atoms = nullptr;
    if (dictionary_getatoms(d, key, &count, &atoms) != 0 || !atoms || count <= 0)
        return false;
    binbuf *b = buffer_of(count, atoms);
    if (!b)
        return false;
    evaluate_substituted(x, b, vorl::patcher::patcher_arguments(patcher_of(x)), nullptr);
    object_free(b);
    return true;
}

bool has_separator(const std::vector<atom> &text)
{
    for (const atom &a : text)
        if (atom_gettype(&a) == AT_COMMA || atom_gettype(&a) == AT_SEMICOLON)
            return true;
    return false;
}

// The placeholder an object box holds when its text makes nothing, made by the default factory.
object *make_placeholder()
{
    mark_fresh_box(true);
    object *made = object_new_typed(_common_symbols->s_box, _common_symbols->s_jbogus, 0, nullptr);
    set_newest(made);
    return made;
}

// A subpatcher made from the box's embedded contents, or a new empty one shown at once.
void make_subpatcher(t_jnewobj *x, _dictionary *d)
{
    _jpatcher *owner = patcher_of(x);
    object *contents = nullptr;
    const bool embedded = dictionary_getdictionary(d, _common_symbols->s_patcher, &contents) == 0 && contents;
    _dictionary *inner = embedded ? reinterpret_cast<_dictionary *>(contents) : dictionary_sprintf("@visible 1 @locked 0");
    if (!inner)
        return;
    if (embedded) {
        const std::vector<atom> arguments = vorl::patcher::patcher_arguments(owner);
        if (!arguments.empty())
            dictionary_appendatoms(inner, _common_symbols->s_arguments, static_cast<long>(arguments.size()),
                                   arguments.data());
        dictionary_appendlong(inner, _common_symbols->s_vol, 0);
    } else {
        dictionary_readonly(inner, 1);
        if (owner && owner->subpatcher_template && owner->subpatcher_template->name[0])
            dictionary_appendsym(inner, s_subpatcher_template(), owner->subpatcher_template);
    }
    dictionary_appendobject_flags(inner, s_pound_box(), &x->box.b_ob, DICTIONARY_ENTRY_BORROWED);
    atom a;
    atom_setobj(&a, inner);
    set_newest(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 1, &a));
    dictionary_deleteentry(inner, _common_symbols->s_arguments);
    dictionary_chuckentry(inner, s_pound_box());
    if (!embedded)
        object_free(inner);
}

// Step 5: the wrapped object, left as the newest object. True when the box asked for the placeholder
// of an empty box.
bool make_object(t_jnewobj *x, _dictionary *d, long donewobj, symbol *name_space)
{
    _jpatcher *p = patcher_of(x);
    long noeval = 0;
    dictionary_getlong(d, _common_symbols->s_noeval, &noeval);
    if (!donewobj && vorl::patcher::names_subpatcher(vorl::patcher::first_word(&x->box)) &&
        name_space == _common_symbols->s_box) {
        make_subpatcher(x, d);
        return false;
    }
    if (evaluate_saved(x, d, _common_symbols->s_save))
        return false;
    if (donewobj)
        return false;
    // The text is read once for both questions: nothing between them changes it.
    const std::vector<atom> text = vorl::patcher::buffer_atoms(x->box.text);
    if (has_separator(text)) {
        object_error(&x->box.b_ob, "%s", gensym_tr("object box has comma or semicolon")->name);
        return false;
    }
    if (!noeval && !text.empty()) {
        x->box.bogus = 1;
        evaluate_substituted(x, x->box.text, {}, jpatcher_getclassfactory(p));
        x->box.bogus = 0;
        return false;
    }
    make_placeholder();
    return true;
}

// Applies a saved set of attribute values: "parameter_enable" is left for last, and outside the frozen
// set an attribute marked "dontsave" is not restored. True when the set held "parameter_enable" 1.
bool apply_saved_set(object *held, _dictionary *set, bool frozen)
{
    long count = 0;
    symbol **keys = nullptr;
    long parameter_enable = 0;
    dictionary_getlong(set, _common_symbols->s_parameter_enable, &parameter_enable);
    if (dictionary_getkeys_ordered(set, &count, &keys) != 0 || !keys)
        return parameter_enable == 1;
    for (long i = 0; i < count; ++i) {
        symbol *key = keys[i];
        void *attribute = object_attr_get(held, key);
        if (key == _common_symbols->s_parameter_enable || !attribute)
            continue;
        if (!frozen && object_attr_getlong(attribute, _common_symbols->s_dontsave))
            continue;
        dictionary_getattribute(set, key, key, held);
        if (frozen)
            object_attr_freeze(held, key, 1);
    }
    sysmem_freeptr(keys);
    return parameter_enable == 1;
}

_dictionary *sub_dictionary(_dictionary *d, symbol *key)
{
    object *found = nullptr;
    return dictionary_getdictionary(d, key, &found) == 0 && found ? reinterpret_cast<_dictionary *>(found) : nullptr;
}

// The box's own saved attribute attributes are kept under their own key; they are applied as the
// kernel applies the usual key, from a dictionary that lends them under it.
void apply_box_attribute_attributes(t_jnewobj *x, _dictionary *d)
{
    static symbol *const saved = sym("saved_attribute_attributes");
    _dictionary *own = sub_dictionary(d, sym("saved_newobj_attribute_attributes"));
    if (!own)
        return;
    _dictionary *lender = dictionary_new();
    dictionary_appendobject_flags(lender, saved, reinterpret_cast<object *>(own), DICTIONARY_ENTRY_BORROWED);
    object_process_saved_attr_attributes(x, lender);
    dictionary_chuckentry(lender, saved);
    object_free(lender);
}

// What the dictionary saved of the object, applied once it is held.
void restore_saved_state(t_jnewobj *x, object *held, _dictionary *d)
{
    evaluate_saved(x, d, _common_symbols->s_save2);
    bool parameter = false;
    if (_dictionary *saved = sub_dictionary(d, _common_symbols->s_saved_object_attributes)) {
        eventcontext_begin(saved_attributes_context, saved_attributes_code, 0, held);
        parameter = apply_saved_set(held, saved, false);
        eventcontext_end();
    }
    if (_dictionary *frozen = sub_dictionary(d, _common_symbols->s_frozen_object_attributes))
        parameter = apply_saved_set(held, frozen, true) || parameter;
    object_process_saved_attr_attributes(held, d);
    apply_box_attribute_attributes(x, d);
    if (parameter)
        object_attr_setlong(held ? held : &x->box.b_ob, _common_symbols->s_parameter_enable, 1);
}

// An interface object cannot sit in an object box: when the text made one, it is freed. True then.
bool drop_interface_object()
{
    object *made = newest();
    if (!made || !class_is_ui(object_class(made)))
        return false;
    object_free(made);
    set_newest(nullptr);
    return true;
}

// The box text as the object definitions rewrite it.
std::vector<atom> substituted_text(t_jnewobj *x)
{
    binbuf *substituted = nullptr;
    if (jnewobj_substitute(&x->box, x->box.text, &substituted, 0) != 0)
        return {};
    std::vector<atom> atoms = vorl::patcher::buffer_atoms(substituted);
    if (substituted != x->box.text)
        object_free(substituted);
    // A rewritten message ends with a semicolon; the text is the message without it.
    if (!atoms.empty() && atom_gettype(&atoms.back()) == AT_SEMICOLON)
        atoms.pop_back();
    return atoms;
}

symbol *first_symbol(const std::vector<atom> &atoms)
{
    return !atoms.empty() && atom_gettype(atoms.data()) == AT_SYMBOL ? atom_getsym(atoms.data()) : nullptr;
}

// Step 7: the newest object becomes the box's wrapped object.
void hold_newest(t_jnewobj *x, _dictionary *d, bool empty_box)
{
    object *held = newest();
    if (!held && !empty_box) {
        held = make_placeholder();
        x->box.bogus = 1;
    }
    set_newest(nullptr);
    if (!held)
        return;
    jbox_setinlet(&x->box, held);
    object_obex_store(held, _common_symbols->s_pound_B, &x->box.b_ob);
    object *placed = nullptr;
    if (x->box.patcher && (object_obex_lookup(held, _common_symbols->s_pound_P, &placed) != 0 || !placed))
        object_obex_store(held, _common_symbols->s_pound_P, x->box.patcher);
    if (x->box.bogus)
        jbogus_makeiolets(&x->box, d);
    if (empty_box) {
        inlet_append(held, held, nullptr, nullptr);
        outlet_new(held, nullptr);
        jbox_io(&x->box);
    }
    restore_saved_state(x, held, d);
}

// The text field edits in place while unlocked, sizes itself to the text, does not start editing on
// the first click and ends editing on Return; its margins follow the patcher's "tallnewobj".
void configure_text_field(t_jnewobj *x)
{
    object *field = x->box.textfield;
    if (!field)
        return;
    // Setting an attribute the field lacks changes nothing (the field is no box that could pass it on),
    // so each is set without asking first whether the field has it.
    const common_symbols_table &s = *_common_symbols;
    object_attr_setlong(field, s_editwhenunlocked(), 1);
    object_attr_setlong(field, s.s_autofixwidth, 1);
    object_attr_setlong(field, s.s_editonclick, 0);
    object_attr_setlong(field, s.s_wantsreturn, 0);
    jnewobj_updatetextmargins(x, x->box.patcher);
}

}  // namespace

void jnewobj_updatetextmargins(t_jnewobj *x, object *patcher)
{
    object *field = x ? x->box.textfield : nullptr;
    if (!field || !object_attr_get(field, _common_symbols->s_textmargins))
        return;
    const double vertical = patcher && object_attr_getlong(patcher, s_tallnewobj()) ? 6.0 : 4.0;
    textfield_set_textmargins(field, 4.0, vertical, 4.0, vertical);
}

void *jnewobj_new(symbol *, long argc, atom *argv)
{
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    vorlclass *c = jnewobj_class();
    if (!d || !c)
        return nullptr;
    long donewobj = 0;
    dictionary_getlong(d, _common_symbols->s_donewobj, &donewobj);
    auto *x = static_cast<t_jnewobj *>(object_alloc(c));
    if (!x)
        return nullptr;
    const Binding box(_common_symbols->s_pound_B, x);
    x->bgcolor = {1.0, 1.0, 1.0, 1.0};
    jbox_processlegacydefaults(&x->box, d, 0);
    if (jbox_new(&x->box, header_flags, argc, argv) == 0) {
        _jpatcher *p = patcher_of(x);
        symbol *name_space = p && p->classnamespace ? p->classnamespace : _common_symbols->s_box;
        if (!donewobj)
            set_newest(nullptr);
        // A name typed by the user goes straight to its interface box; while a patcher loads, the
        // object made from the text shows whether its class is one.
        if (!donewobj && g_jpatcher_loaddepth == 0 &&
            vorl::patcher::interface_class_named(name_space, vorl::patcher::first_word(&x->box)))
            return vorl::patcher::jnewobj_become_interface_box(x, d, vorl::patcher::buffer_atoms(x->box.text));
        bool empty_box = false;
        // A definition may name an interface class; when it does not, the text is tried once more, and a
        // second interface object leaves the box with a placeholder rather than trying without end.
        for (int attempt = 0; attempt < 2; ++attempt) {
            mark_fresh_box(true);
            empty_box = make_object(x, d, donewobj, name_space);
            mark_fresh_box(false);
            if (!drop_interface_object())
                break;
            const std::vector<atom> substituted = substituted_text(x);
            if (attempt == 0 && vorl::patcher::interface_class_named(name_space, first_symbol(substituted)))
                return vorl::patcher::jnewobj_become_interface_box(x, d, substituted);
        }
        hold_newest(x, d, empty_box);
        mark_fresh_box(false);
    }
    attr_dictionary_process(x, d);
    configure_text_field(x);
    object *held = x->box.object;
    if (held && object_classname(held) == _common_symbols->s_jpatcher &&
        vorl::patcher::names_subpatcher(vorl::patcher::first_word(&x->box)))
        binbuf_eval(x->box.text, 0, nullptr, held);
    jbox_ready(&x->box);
    return x;
}

void jnewobj_free(t_jnewobj *x)
{
    auto *p = patcher_of(x);
    // The cords go first: they are attached to the held object's inlets and outlets.
    if (p && !p->teardown)
        jpatchline_freeattached(p, &x->box);
    object *held = x->box.object;
    x->box.object = nullptr;
    x->box.b_ob.inlets = nullptr;
    x->box.b_ob.outlets = nullptr;
    if (held && held != &x->box.b_ob)
        object_free(held);
    jbox_free(&x->box);
}
