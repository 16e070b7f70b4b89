// jbox_dictionary.cpp: a box turned into its "box" dictionary and what reading one needs beyond plain
// attribute values: pound arguments frozen as typed, attributes frozen explicitly by name, and stored
// attribute attributes held until the box is ready.
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "kernel/attr/attr_default_rule.h"
#include "kernel/dictionary/dictionary_build.h"
#include "kernel/interface/interface_vorlcore.h"
#include "patcher/boxes/jbox_dictionary.h"
#include "patcher/interface/interface_jboxview.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_versions.h"
#include "kernel/base/attribute_calls.h"
#include "kernel/dictionary/dictionary_arguments.h"
#include "vorl/atomarray.h"
#include "vorl/atombuf.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/string_object.h"
#include "vorl/sysmem.h"

namespace {

symbol *sym(const char *text) { return gensym(text); }

symbol *s_frozen() { static symbol *const s = gensym("frozen"); return s; }
symbol *s_autofrozen() { static symbol *const s = gensym("autofrozen"); return s; }
symbol *s_pending() { static symbol *const s = gensym("frozen_pendingattrs"); return s; }
symbol *s_saved() { static symbol *const s = gensym("saved_attribute_attributes"); return s; }
symbol *s_bogus() { static symbol *const s = gensym("bogus"); return s; }
symbol *s_legacydefault() { static symbol *const s = gensym("legacydefault"); return s; }

symbol *s_textjustification() { static symbol *const s = gensym("textjustification"); return s; }

bool is_array_attribute(void *attribute)
{
    return attribute && object_classname(attribute) == _common_symbols->s_attr_offset_array;
}

// One atom alone, or a list for several atoms or an array attribute.
// Objects in the value (a placeholder's nested dictionary, say) stay the box's: the box dictionary
// gets clones of them, which it owns.
void append_value(_dictionary *d, symbol *key, long ac, atom *av, bool as_array)
{
    if (ac <= 0 || !av)
        return;
    if (ac == 1 && !as_array)
        dictionary_appendatom_flags(d, key, av, DICTIONARY_ENTRY_CLONE);
    else
        dictionary_appendatoms_flags(d, key, ac, av, DICTIONARY_ENTRY_CLONE);
}

// One attribute attribute of the attribute object (0 without one), so that a pass looks the attribute
// up once for all the flags it asks.
long attribute_attribute(void *attribute, symbol *which) { return vorl::attr::attribute_flag(attribute, which); }

long attribute_attribute(t_jbox *box, symbol *name, symbol *which)
{
    return attribute_attribute(object_attr_get(box, name), which);
}

// The three passes over a box's attributes: the class's saved ones, the per-object ones marked as
// instance attributes (into their own sub-dictionary), and, for a placeholder, the per-object ones it
// keeps for the class it stands for.
enum class Pass { Class, Instance, Placeholder };

struct PassContext {
    t_jbox *box;
    _dictionary *d;
    Pass kind;
    bool imprint;  // defaults are written too
    std::vector<symbol *> *frozen_names;
};

// What a pass reads of one attribute's own attributes to write it.
struct Saving {
    bool frozen = false;
    bool wanted = false;  // written by the pass even when it is not frozen
    bool autofrozen = false;
    bool array = false;
};

Saving saving_of(void *attribute, Pass kind)
{
    Saving s;
    s.frozen = kind != Pass::Placeholder && attribute_attribute(attribute, s_frozen()) != 0;
    s.wanted = kind == Pass::Instance ||
               attribute_attribute(attribute, kind == Pass::Class ? _common_symbols->s_save : s_bogus()) != 0;
    s.autofrozen = s.frozen && attribute_attribute(attribute, s_autofrozen()) != 0;
    s.array = is_array_attribute(attribute);
    return s;
}

// Whether the box's attribute holds its default, by what its attribute says of defaults when the caller
// read that already.
bool holds_default(t_jbox *box, symbol *name, const vorl::attr::DefaultRule *rule)
{
    return rule ? vorl::attr::holds_default(box, name, *rule) != 0 : object_isdefaultattribute(box, name) != 0;
}

// Frozen ones as typed, the others unless they hold their default.
void write_value(const PassContext &c, symbol *name, const Saving &s, const vorl::attr::DefaultRule *rule = nullptr)
{
    t_jbox *box = c.box;
    if (!s.frozen && !s.wanted)
        return;
    if (!s.frozen && !c.imprint && (vorl::patcher::holds_inherited_value(box, name) || holds_default(box, name, rule)))
        return;
    long ac = 0;
    atom *av = nullptr;
    if (object_attr_getvalueof_frozen(box, name, s.frozen ? 1 : 0, &ac, &av) == 0)
        append_value(c.d, name, ac, av, s.array);
    sysmem_freeptr(av);
    if (s.frozen && !s.autofrozen)
        c.frozen_names->push_back(name);
}

// One attribute of a pass, found on the box by its name.
void write_attribute(const PassContext &c, symbol *name)
{
    void *attribute = object_attr_get(c.box, name);
    if (c.kind == Pass::Instance && !attribute_attribute(attribute, _common_symbols->s_instanceattr))
        return;
    write_value(c, name, saving_of(attribute, c.kind));
}

// A class attribute's name with what the class pass reads of it.
struct ClassAttribute {
    symbol *name;
    Saving saving;
    vorl::attr::DefaultRule rule;
};
using ClassAttributes = std::vector<ClassAttribute>;

ClassAttributes class_attributes_of(vorlclass *c)
{
    long count = 0;
    symbol **names = nullptr;
    class_attr_getnames(c, &count, &names);
    ClassAttributes attributes;
    attributes.reserve(static_cast<size_t>(names ? count : 0));
    for (long i = 0; names && i < count; ++i) {
        void *attribute = class_attr_get(c, names[i]);
        const Saving saving = saving_of(attribute, Pass::Class);
        // Only a saved attribute that is not frozen is asked whether it holds its default.
        const bool asked = saving.wanted && !saving.frozen;
        attributes.push_back({names[i], saving, asked ? vorl::attr::default_rule(attribute) : vorl::attr::DefaultRule{}});
    }
    sysmem_freeptr(names);
    return attributes;
}

// The classes' attributes as the boxes written on this thread found them, while a writing is open.
struct WritingClasses {
    std::unordered_map<vorlclass *, ClassAttributes> classes;
};
thread_local WritingClasses *t_writing = nullptr;

// The class's saved attributes, each once, in the class's order. An attribute the box holds a copy of
// its own of (made when one of its flags was set on the box alone) is read from the box.
void class_pass(const PassContext &c)
{
    vorlclass *cls = object_class(c.box);
    ClassAttributes built;
    const ClassAttributes *attributes = &built;
    if (t_writing) {
        auto found = t_writing->classes.find(cls);
        if (found == t_writing->classes.end())
            found = t_writing->classes.emplace(cls, class_attributes_of(cls)).first;
        attributes = &found->second;
    } else {
        built = class_attributes_of(cls);
    }
    _hashtab *own = vorl::attr::own_table(c.box);
    for (const ClassAttribute &a : *attributes) {
        object *shadow = nullptr;
        if (own && hashtab_lookup(own, a.name, &shadow) == 0 && shadow)
            write_attribute(c, a.name);
        else
            write_value(c, a.name, a.saving, &a.rule);
    }
}

// The names of the box's own (per-object) attributes, owned by the caller.
std::vector<symbol *> own_attribute_names(t_jbox *box)
{
    long count = 0;
    symbol **names = nullptr;
    if (_hashtab *table = vorl::attr::own_table(box))
        hashtab_getkeys(table, &count, &names);
    std::vector<symbol *> result(names, names + (names ? count : 0));
    sysmem_freeptr(names);
    return result;
}

void run_pass(const PassContext &c, const std::vector<symbol *> &names)
{
    for (symbol *name : names)
        write_attribute(c, name);
}

// The instance pass writes into "instance_attributes", made only when some own attribute is one.
void instance_pass(PassContext c, const std::vector<symbol *> &own)
{
    const bool any = std::any_of(own.begin(), own.end(), [&](symbol *name) {
        return attribute_attribute(c.box, name, _common_symbols->s_instanceattr) != 0;
    });
    if (!any)
        return;
    _dictionary *instance = dictionary_new();
    dictionary_readonly(instance, 1);
    dictionary_appenddictionary(c.d, _common_symbols->s_instance_attributes, reinterpret_cast<object *>(instance));
    c.d = instance;
    c.kind = Pass::Instance;
    run_pass(c, own);
}

// The text as typed, when the box keeps it and its patcher saves it.
const char *frozen_text(t_jbox *box)
{
    auto *p = reinterpret_cast<_jpatcher *>(box->patcher);
    if (!p || !p->save_frozen_text || !object_attr_get(box, _common_symbols->s_frozen_text))
        return nullptr;
    object *frozen = object_attr_getobj(box, _common_symbols->s_frozen_text);
    return frozen ? string_getptr(reinterpret_cast<_string *>(frozen)) : nullptr;
}

void append_text(t_jbox *box, _dictionary *d)
{
    if (!box->text)
        return;
    if (const char *typed = frozen_text(box)) {
        dictionary_appendstring(d, _common_symbols->s_text, typed);
        return;
    }
    char **text = nullptr;
    long size = 0;
    if (binbuf_totext(box->text, &text, &size) == 0 && text && size > 0) {
        std::string copy(*text, static_cast<size_t>(size));
        dictionary_appendstring(d, _common_symbols->s_text, copy.c_str());
    }
    if (text)
        sysmem_freehandle(text);
}

void append_if_text(t_jbox *box, _dictionary *d, symbol *key, const char *text)
{
    if (text && text[0])
        dictionary_appendattribute(d, key, key, &box->b_ob);
}

void append_rect(_dictionary *d, symbol *key, const t_rect &r)
{
    atom av[4];
    atom_setfloat(av, r.x);
    atom_setfloat(av + 1, r.y);
    atom_setfloat(av + 2, r.width);
    atom_setfloat(av + 3, r.height);
    dictionary_appendatoms(d, key, 4, av);
}

}  // namespace

namespace vorl::patcher {

// A style attribute is inherited while the box holds no value of its own. For the others, the values a
// box takes from its patcher (and the white every box and the black every text field starts with) are
// what it inherits, and count as defaults.
bool holds_inherited_value(t_jbox *box, symbol *name)
{
    if (vorlcore_object_attr_isstyleattr(&box->b_ob, name))
        return vorlcore_object_attr_getinherited(&box->b_ob, name) != 0;
    auto *p = reinterpret_cast<_jpatcher *>(box->patcher);
    if (name == _common_symbols->s_color)
        return box->color.red == 1.0 && box->color.green == 1.0 && box->color.blue == 1.0 && box->color.alpha == 1.0;
    if (name == _common_symbols->s_textcolor) {
        // The black a text field starts with.
        long ac = 0;
        atom *av = nullptr;
        object_attr_getvalueof(box, name, &ac, &av);
        const bool black = ac == 4 && atom_getfloat(av) == 0.0 && atom_getfloat(av + 1) == 0.0 &&
                           atom_getfloat(av + 2) == 0.0 && atom_getfloat(av + 3) == 1.0;
        sysmem_freeptr(av);
        return black;
    }
    if (!p)
        return false;
    if (name == _common_symbols->s_fontname)
        return box->fontname == p->fontname;
    if (name == _common_symbols->s_fontsize)
        return box->fontsize == static_cast<double>(static_cast<float>(p->fontsize));
    if (name == _common_symbols->s_fontface)
        return box->fontface == static_cast<uint8_t>(p->fontface);
    if (name == s_textjustification())
        return box->textjustification == p->textjustification;
    return false;
}

BoxWriting::BoxWriting() : outermost_(t_writing == nullptr)
{
    if (outermost_)
        t_writing = new WritingClasses;
}

BoxWriting::~BoxWriting()
{
    if (outermost_) {
        delete t_writing;
        t_writing = nullptr;
    }
}

}  // namespace vorl::patcher

std::vector<atom> vorl::patcher::patcher_arguments(_jpatcher *p)
{
    long ac = 0;
    atom *av = nullptr;
    std::vector<atom> arguments;
    // A patcher without the attribute answers an error: it is no box whose object could hold one.
    if (p && object_attr_getvalueof(p, _common_symbols->s_arguments, &ac, &av) == 0 && av && ac > 0)
        arguments.assign(av, av + ac);
    sysmem_freeptr(av);
    return arguments;
}

void jbox_append_boxview_attributes(t_jbox *box, _dictionary *d)
{
    if (box && d && interface_jboxview_can_display_containingview(&box->b_ob))
        interface_jboxview_dictionary_appendattributes(&box->b_ob, d);
}

long jbox_isdefaultattribute(t_jbox *box, symbol *name) { return box ? object_isdefaultattribute(box, name) : 0; }

void jbox_appendattributes(t_jbox *box, _dictionary *d)
{
    if (!box || !d)
        return;
    std::vector<symbol *> frozen_names;
    auto *p = reinterpret_cast<_jpatcher *>(box->patcher);
    PassContext c{box, d, Pass::Class, p && object_attr_getlong(p, _common_symbols->s_imprint) != 0, &frozen_names};
    class_pass(c);
    const std::vector<symbol *> own = own_attribute_names(box);
    instance_pass(c, own);
    if (box->bogus) {
        c.kind = Pass::Placeholder;
        run_pass(c, own);
    }
    if (!frozen_names.empty()) {
        std::vector<atom> names(frozen_names.size());
        for (size_t i = 0; i < names.size(); ++i)
            atom_setsym(&names[i], frozen_names[i]);
        dictionary_appendatoms(d, _common_symbols->s_frozen_box_attributes, static_cast<long>(names.size()), names.data());
    }
    object_append_saved_attr_attributes(box, d);
}

void jbox_appendtodictionary(t_jbox *box, _dictionary *d)
{
    if (!box || !d)
        return;
    const common_symbols_table &s = *_common_symbols;
    symbol *realclass = object_attr_get(box, s.s_realclass) ? object_attr_getsym(box, s.s_realclass) : nullptr;
    // An object box saves its own class, not its held object's: that one is made again from the text.
    dictionary_appendsym(d, s.s_vorlclass, realclass ? realclass : object_classname(box));
    append_if_text(box, d, s.s_hint, box->hint);
    append_if_text(box, d, s.s_annotation, box->annotation);
    append_if_text(box, d, s.s_varname, box->varname ? box->varname->name : nullptr);
    append_if_text(box, d, s.s_prototypename, box->prototypename ? box->prototypename->name : nullptr);
    jbox_append_boxview_attributes(box, d);
    append_text(box, d);
    append_rect(d, s.s_patching_rect, box->patching_rect);
    if (box->presentation)
        append_rect(d, s.s_presentation_rect, box->presentation_rect);
    jbox_appendattributes(box, d);
    // The class's own keys come last.
    if (zgetfn(box, s.s_jsave))
        object_method(box, s.s_jsave, d);
}

void jbox_freeze_replaced_arguments(t_jbox *box, _dictionary *d, bool skip_text, const std::vector<atom> &arguments)
{
    if (arguments.empty() || !d)
        return;
    long count = 0;
    symbol **keys = nullptr;
    if (dictionary_getkeys(d, &count, &keys) != 0 || !keys)
        return;
    _dictionary *replaced = nullptr;
    for (long i = 0; i < count; ++i) {
        symbol *key = keys[i];
        if (skip_text && key == _common_symbols->s_text)
            continue;
        long old_count = 0;
        atom *old_atoms = nullptr;
        if (!dictionary_replaceargs(d, key, static_cast<long>(arguments.size()), const_cast<atom *>(arguments.data()),
                                    '#', 0, &old_count, &old_atoms))
            continue;
        if (!replaced) {
            replaced = dictionary_new();
            dictionary_appenddictionary(d, sym("replaced_args"), reinterpret_cast<object *>(replaced));
        }
        dictionary_appendatoms(replaced, key, old_count, old_atoms);
        if (object_attr_get(box, key)) {
            atom one;
            atom_setlong(&one, 1);
            object_attr_addattr_atoms(box, key->name, "frozen", _common_symbols->s_char, 0, 1, &one);
            object_attr_addattr_atoms(box, key->name, "autofrozen", _common_symbols->s_char, 0, 1, &one);
            object_attr_addattr_atoms(box, key->name, "freezevalue", _common_symbols->s_atom, 0, old_count, old_atoms);
        }
        sysmem_freeptr(old_atoms);
    }
    sysmem_freeptr(keys);
}

namespace {

// Each key of "instance_attributes" becomes an attribute of this box alone, of no fixed type and hidden
// from the user, marked as an instance attribute so that saving writes it back there.
void read_instance_attributes(t_jbox *box, _dictionary *d)
{
    object *instance = nullptr;
    if (dictionary_getdictionary(d, _common_symbols->s_instance_attributes, &instance) != 0 || !instance)
        return;
    auto *sub = reinterpret_cast<_dictionary *>(instance);
    long count = 0;
    symbol **keys = nullptr;
    if (dictionary_getkeys(sub, &count, &keys) != 0 || !keys)
        return;
    atom one;
    atom_setlong(&one, 1);
    for (long i = 0; i < count; ++i) {
        constexpr long kHiddenSettableByCode = 0x300;
        if (object_addattr_atoms(box, keys[i]->name, _common_symbols->s_atom, kHiddenSettableByCode, 0, nullptr) != 0)
            continue;
        object_attr_addattr_atoms(box, keys[i]->name, "instanceattr", _common_symbols->s_long, 0, 1, &one);
        dictionary_getattribute(sub, keys[i], keys[i], &box->b_ob);
    }
    sysmem_freeptr(keys);
}

}  // namespace

namespace {

// Whether replacing pound arguments could change the atom: only a symbol beginning with '#' (a digit
// follows in a placeholder) or an object (a string holding one) can.
bool may_hold_placeholder(const atom &a)
{
    return a.type == AT_OBJECT || (a.type == AT_SYMBOL && a.value.sym && a.value.sym->name[0] == '#');
}

}  // namespace

void jbox_freeze_replaced_text(t_jbox *box, const char *typed, const std::vector<atom> &arguments)
{
    if (arguments.empty() || !box->text || !typed)
        return;
    std::vector<atom> atoms;
    long type_index = 0;
    long value_offset = 0;
    bool placeholder_possible = false;
    for (atom a; binbuf_getatom(box->text, &type_index, &value_offset, &a) == 0;) {
        placeholder_possible = placeholder_possible || may_hold_placeholder(a);
        atoms.push_back(a);
    }
    // Most texts hold no placeholder: they keep their atoms without a copy made to find that out.
    if (!placeholder_possible)
        return;
    atombuf *replaced = atombuf_new(static_cast<long>(atoms.size()), atoms.data());
    if (!replaced)
        return;
    if (atombuf_replacepoundargs(replaced, static_cast<long>(arguments.size()), arguments.data())) {
        binbuf_set(box->text, nullptr, static_cast<short>(replaced->count), replaced->atoms);
        atom frozen;
        atom_setobj(&frozen, string_new(typed));
        object_addattr_atoms(box, "frozen_text", _common_symbols->s_object, 0, 1, &frozen);
        atom one;
        atom_setlong(&one, 1);
        object_attr_addattr_atoms(box, "frozen_text", "invisible", _common_symbols->s_long, 0, 1, &one);
    }
    atombuf_free(replaced);
}

void jbox_free_frozen_text(t_jbox *box)
{
    if (!object_attr_get(box, _common_symbols->s_frozen_text))
        return;
    object *frozen = object_attr_getobj(box, _common_symbols->s_frozen_text);
    object_attr_setobj(box, _common_symbols->s_frozen_text, nullptr);
    if (frozen)
        object_free(frozen);
}

// Attributes whose default changed with the current interface carry their older default as the
// attribute attribute "legacydefault"; a class lists them in its extra "legacydefaults", a table from
// each attribute's name to the key its value is read under.
void jbox_processlegacydefaults(t_jbox *box, _dictionary *d, long flags)
{
    if (!box || !d || jpatcher_dictionary_modernui(nullptr))
        return;
    vorlclass *c = object_class(box);
    auto has_legacy_default = [c](symbol *name) {
        long ac = 0;
        atom *av = nullptr;
        const bool found = class_attr_attr_getvalueof(c, name, s_legacydefault(), &ac, &av) == 0 && ac > 0;
        sysmem_freeptr(av);
        return found;
    };
    bool legacy = (flags & 1) != 0;
    long count = 0;
    symbol **keys = nullptr;
    if (!legacy && dictionary_getkeys(d, &count, &keys) == 0 && keys) {
        for (long i = 0; i < count && !legacy; ++i) {
            long exception_count = 0;
            atom *exception = nullptr;
            class_attr_attr_getvalueof(c, keys[i], sym("legacyexception"), &exception_count, &exception);
            const bool excepted = exception_count > 0 && atom_getlong(exception) != 0;
            sysmem_freeptr(exception);
            legacy = has_legacy_default(keys[i]) && !excepted;
        }
        sysmem_freeptr(keys);
    }
    auto *table = static_cast<_hashtab *>(class_extra_lookup(c, sym("legacydefaults")));
    if (!legacy || !table)
        return;
    keys = nullptr;
    if (hashtab_getkeys(table, &count, &keys) != 0 || !keys)
        return;
    for (long i = 0; i < count; ++i) {
        symbol *entry = keys[i];
        if (hashtab_lookupsym(table, keys[i], &entry) != 0 || !entry)
            entry = keys[i];
        long ac = 0;
        atom *av = nullptr;
        if (!dictionary_hasentry(d, entry) && class_attr_attr_getvalueof(c, keys[i], s_legacydefault(), &ac, &av) == 0 && ac > 0)
            append_value(d, entry, ac, av, false);
        sysmem_freeptr(av);
    }
    sysmem_freeptr(keys);
}

void jbox_read_pending_attributes(t_jbox *box, _dictionary *d)
{
    if (!d)
        return;
    read_instance_attributes(box, d);
    long count = 0;
    atom *names = nullptr;
    if (dictionary_getatoms(d, _common_symbols->s_frozen_box_attributes, &count, &names) == 0 && names && count > 0) {
        _atomarray *pending = atomarray_new(0, nullptr);
        for (long i = 0; i < count; ++i) {
            // Each name is a symbol or a string object.
            atom name;
            atom_setsym(&name, atomisstring(names + i)
                                   ? gensym(string_getptr(reinterpret_cast<_string *>(atom_getobj(names + i))))
                                   : atom_getsym(names + i));
            atomarray_appendatom(pending, &name);
        }
        object_obex_store(box, s_pending(), reinterpret_cast<object *>(pending));
    }
    object *saved = nullptr;
    if (dictionary_getdictionary(d, s_saved(), &saved) == 0 && saved)
        object_obex_store(box, s_saved(), reinterpret_cast<object *>(dictionary_clone(reinterpret_cast<_dictionary *>(saved))));
}

void jbox_apply_pending_attributes(t_jbox *box)
{
    object *pending = nullptr;
    if (object_obex_lookup(box, s_pending(), &pending) == 0 && pending) {
        long count = 0;
        atom *names = nullptr;
        atomarray_getatoms(reinterpret_cast<_atomarray *>(pending), &count, &names);
        for (long i = 0; i < count; ++i) {
            symbol *name = atom_getsym(names + i);
            if (object_attr_get(box, name))
                object_attr_freeze(box, name, 1);
        }
        object_obex_chuck(box, s_pending());
        object_free(pending);
    }
    object *saved = nullptr;
    if (object_obex_lookup(box, s_saved(), &saved) == 0 && saved) {
        object_obex_chuck(box, s_saved());
        _dictionary *holder = dictionary_new();
        dictionary_appenddictionary(holder, s_saved(), saved);
        object_process_saved_attr_attributes(box, holder);
        object_free(holder);
    }
}
