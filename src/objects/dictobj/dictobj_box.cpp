// dictobj_box.cpp: the box "dict": making it from its arguments (a name, a file, a dictionary to
// share or copy, attributes), its attributes, the contents it saves with the patcher, its state for
// presets, retyping when its text is edited, and freeing.
#include "objects/dictobj/dictobj_box.h"

#include <cstdio>
#include <cstring>

#include "kernel/base/method_cast.h"
#include "objects/dictobj/dictobj_files.h"
#include "objects/dictobj/dictobj_internal.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/proxy.h"
#include "vorl/qelem.h"
#include "vorl/registry.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::dictobj::DictBox;

// Bit 0x80000 of a class's flags: a box whose edited text still begins with the class name keeps its
// object, which is sent the class name as a message with the new arguments.
constexpr long retypeable_flag = 0x80000;
// The bound dict_assist gives snprintf, so the caller's buffer must hold this many bytes; longer
// text would be cut and still terminated.
constexpr size_t assist_size = 512;

// Set by dictobj_initclass and read by dict_new, so the class must be initialised before a box is
// made.
vorlclass *s_dict_class = nullptr;

symbol *sym_embed() { static symbol *const s = gensym("embed"); return s; }
symbol *sym_legacy() { static symbol *const s = gensym("legacy"); return s; }
symbol *sym_data() { static symbol *const s = gensym("data"); return s; }

// The box dictionary being loaded, when one is bound to "#D" while the box is made.
_dictionary *loading_box_dictionary()
{
    // The thing bound to the symbol may be null or an object of another class, so the class name
    // is checked before the cast.
    auto *d = static_cast<object *>(_common_symbols->s_pound_D->thing);
    return d && object_classname(d) == _common_symbols->s_dictionary ? reinterpret_cast<_dictionary *>(d) : nullptr;
}

// A patcher saved before the attribute "legacy" existed keeps the legacy output: a loaded box without
// a saved value has 1, a new box 0.
char initial_legacy()
{
    _dictionary *box = loading_box_dictionary();
    if (!box)
        return 0;
    object *saved = nullptr;
    // The default stands when the saved attributes or the "legacy" entry are absent; only a saved
    // 0 turns it off.
    long value = 1;
    if (dictionary_getdictionary(box, _common_symbols->s_saved_object_attributes, &saved) == VORL_ERR_NONE && saved)
        dictionary_getlong(reinterpret_cast<_dictionary *>(saved), sym_legacy(), &value);
    return value ? 1 : 0;
}

// The plain arguments: a name, a file, a dictionary to share or copy.
struct Arguments {
    symbol *name = nullptr;
    symbol *file = nullptr;
    _dictionary *unregistered = nullptr;  // a dictionary argument that nobody named: its contents are copied
};

// Takes only the arguments before the first attribute. "foo a.json" gives the name foo and the
// file a.json; a number in first place gives no name, and the caller then falls back to a unique
// one.
Arguments read_arguments(long count, const atom *atoms)
{
    Arguments a;
    if (count >= 1) {
        if (atoms[0].type == AT_SYMBOL) {
            a.name = atoms[0].value.sym;
        } else if (atomisstring(&atoms[0])) {
            const char *text = string_getptr(reinterpret_cast<_string *>(atoms[0].value.obj));
            a.name = gensym(text ? text : "");
        } else if (atomisdictionary(&atoms[0])) {
            auto *d = reinterpret_cast<_dictionary *>(atoms[0].value.obj);
            // A registered dictionary is shared through its name. Otherwise only the pointer is
            // kept, with no reference taken, so it must be used while the arguments are still
            // alive.
            a.name = dictobj_namefromptr(&d->ob);
            if (!a.name)
                a.unregistered = d;
        }
    }
    if (count >= 2)
        a.file = vorl::dictobj::atom_to_key(&atoms[1]);
    return a;
}

// Applies the attribute arguments, recording which of "embed" and "legacy" they gave; "embed" given
// in the box text is disabled in the inspector, so that the text wins.
void apply_attribute_arguments(DictBox *x, long count, atom *atoms)
{
    // While this is 1, set_typed_flag marks the values it stores as typed. It goes back to 0
    // straight after, so that a change made later by message or inspector does not count as typed.
    x->reading_arguments = 1;
    attr_args_process(x, static_cast<short>(count), atoms);
    x->reading_arguments = 0;
    // Both conditions count: "@embed 0" in the text leaves the inspector's switch usable.
    object_attr_setdisabled(x, sym_embed(), x->embed && x->embed_typed);
}

bool has_name_argument(long count, const atom *atoms)
{
    // Stops one short of the end, so "@name" as the last atom, with no value after it, does not
    // count as giving a name.
    for (long i = 0; i + 1 < count; ++i)
        if (atoms[i].type == AT_SYMBOL && std::strcmp(atoms[i].value.sym->name, "@name") == 0)
            return true;
    return false;
}

void *dict_new(symbol *, long argc, atom *argv) { return vorl::dictobj::make_record(s_dict_class, true, argc, argv); }

void dict_free(DictBox *x) { vorl::dictobj::free_record(x); }

// Goes through set_name instead of storing the field, because the dictionary and the list of boxes
// under the name must change with it. A missing or non-symbol value becomes null, which gives a
// fresh unique name.
long dict_setname(DictBox *x, void *, long argc, atom *argv)
{
    symbol *name = argc >= 1 && argv[0].type == AT_SYMBOL ? argv[0].value.sym : nullptr;
    vorl::dictobj::set_name(x, name);
    return 0;
}

long set_typed_flag(DictBox *x, long argc, atom *argv, char &value, char &typed)
{
    // Stored as 0 or 1 whatever the number, so 3 becomes 1; no argument at all gives 0.
    value = argc >= 1 && atom_getlong(argv) != 0;
    if (x->reading_arguments)
        typed = 1;
    return 0;
}

long dict_setembed(DictBox *x, void *, long argc, atom *argv) { return set_typed_flag(x, argc, argv, x->embed, x->embed_typed); }
long dict_setlegacy(DictBox *x, void *, long argc, atom *argv) { return set_typed_flag(x, argc, argv, x->legacy, x->legacy_typed); }

// Retyping: the edited text gives a new name, file and attributes; an attribute typed before and gone
// from the new text is switched off.
void dict_retype(DictBox *x, symbol *, long argc, atom *argv)
{
    // The index of the first attribute argument: for "foo a.json @embed 1" it is 2, leaving 2
    // atoms for the attributes.
    const long plain = attr_args_offset(static_cast<short>(argc), argv);
    const Arguments args = read_arguments(plain, argv);
    // The old marks are kept aside and cleared, so that after the new text is applied a mark means
    // "typed in this text". Going from "foo @legacy 1" to "foo" leaves had_legacy true and
    // legacy_typed 0, and legacy is switched off. A value that was never typed is left as it is.
    const bool had_legacy = x->legacy_typed;
    const bool had_embed = x->embed_typed;
    x->legacy_typed = 0;
    x->embed_typed = 0;
    apply_attribute_arguments(x, argc - plain, argv + plain);
    if (had_legacy && !x->legacy_typed)
        x->legacy = 0;
    if (had_embed && !x->embed_typed) {
        x->embed = 0;
        object_attr_setdisabled(x, sym_embed(), 0);
    }
    // With no plain name in the text, a box already under a unique name keeps it, and with it its
    // contents; otherwise set_name moves it to a fresh one.
    if (args.name)
        vorl::dictobj::set_name(x, args.name);
    else if (!symbol_is_unique(x->name))
        vorl::dictobj::set_name(x, ps_);
    // Read after the name is settled, since set_name may point the box at another dictionary.
    if (args.file)
        vorl::dictobj::read_argument(x, args.file);
}

void dict_appendtodictionary(DictBox *x, _dictionary *d)
{
    // A copy is appended because the receiving dictionary takes ownership of what it is given,
    // while x->dictionary stays shared with other boxes. make_record reads the entry back under
    // the same key on loading.
    if (x->embed && d)
        dictionary_appenddictionary(d, sym_data(), &dictionary_clone(x->dictionary)->ob);
}

vorl_err dict_getvalueof(DictBox *x, long *argc, atom **argv)
{
    // The caller's memory is used when it passes both a count and a pointer; otherwise one atom is
    // allocated here, which the caller then frees.
    if (!*argc || !*argv) {
        *argv = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
        if (!*argv)
            return VORL_ERR_OUT_OF_MEM;
    }
    *argc = 1;
    // The atom refers to the live dictionary, not to a copy.
    atom_setobj(*argv, x->dictionary);
    return VORL_ERR_NONE;
}

// Restores a state by copying into the existing dictionary, so the name, its registration and the
// other boxes sharing it stay attached. A state that is neither a dictionary nor text is ignored,
// and nothing is sent.
vorl_err dict_setvalueof(DictBox *x, long argc, atom *argv)
{
    if (argc < 1)
        return VORL_ERR_NONE;
    if (atomisdictionary(argv)) {
        dictionary_clone_to_existing(reinterpret_cast<_dictionary *>(argv->value.obj), x->dictionary);
    } else if (argv->type == AT_SYMBOL || atomisstring(argv)) {
        _dictionary *read = nullptr;
        // Text that cannot be read leaves the contents as they were, and the caller still gets no
        // error.
        if (dictobj_dictionaryfromatoms_extended(&read, nullptr, 1, argv) != VORL_ERR_NONE)
            return VORL_ERR_NONE;
        dictionary_clone_to_existing(read, x->dictionary);
        // The dictionary made from the text belongs to this function; the one in the branch above
        // belongs to the caller and is not freed.
        object_free(&read->ob);
    } else {
        return VORL_ERR_NONE;
    }
    vorl::dictobj::send_name(x);
    return VORL_ERR_NONE;
}

// Kind 1 asks about an inlet and kind 2 about an outlet. An index out of range leaves the text
// untouched.
void dict_assist(DictBox *, void *, long kind, long index, char *text)
{
    static const char *const inlets[] = {"dictionary input clones and sends, bang sends",
                                         "dictionary input clones but does not send"};
    // In outlet order from the left, so index 0 describes dictionary_out and index 4 notify_out.
    static const char *const outlets[] = {"dictionary", "value for an invidual key in response to the 'get' message",
                                          "list of keys in response to 'getkeys' message",
                                          "list of dictionaries in response to 'getnames' message",
                                          "file operation success/failure notifications"};
    if (kind == 1 && index >= 0 && index < 2)
        std::snprintf(text, assist_size, "%s", inlets[index]);
    else if (kind == 2 && index >= 0 && index < 5)
        std::snprintf(text, assist_size, "%s", outlets[index]);
}

// The value lives in the record at the given offset. A null setter leaves storing it to the
// attribute's default behaviour.
void add_attribute(vorlclass *c, const char *name, symbol *type, long offset, method setter, const char *label)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, type, 0, nullptr, setter, offset)));
    class_attr_addattr_format(c, name, "label", _common_symbols->s_symbol, 0, "s", gensym(label));
}

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("dict", as_method(dict_new), as_method(dict_free), sizeof(DictBox), nullptr, AT_VARARGS, 0);
    if (!c)
        return nullptr;
    vorl::dictobj::add_change_methods(c);
    vorl::dictobj::add_query_methods(c);
    vorl::dictobj::add_file_methods(c);
    vorl::dictobj::add_coll_methods(c);
    vorl::dictobj::add_editor_methods(c);
    class_addmethod(c, as_method(dict_retype), "dict", AT_VARARGS, 0);
    class_addmethod(c, as_method(dict_appendtodictionary), "appendtodictionary", AT_DIRECT, 0);
    class_addmethod(c, as_method(dict_getvalueof), "getvalueof", AT_DIRECT, 0);
    class_addmethod(c, as_method(dict_setvalueof), "setvalueof", AT_DIRECT, 0);
    class_addmethod(c, as_method(dict_assist), "assist", AT_DIRECT, 0);
    class_addmethod(c, as_method(stdinletinfo), "inletinfo", AT_DIRECT, 0);
    // Must come before the calls below that add properties to "name" and "quiet", as those need
    // the attributes to exist.
    vorl::dictobj::add_name_and_quiet(c);
    add_attribute(c, "embed", _common_symbols->s_char, offsetof(DictBox, embed), as_method(dict_setembed),
                  "Save Data With Patcher");
    class_attr_addattr_parse(c, "embed", "category", _common_symbols->s_symbol, 0, "Storage");
    class_attr_addattr_parse(c, "quiet", "introduced", _common_symbols->s_symbol, 0, "7.0.0");
    add_attribute(c, "legacy", _common_symbols->s_char, offsetof(DictBox, legacy), as_method(dict_setlegacy),
                  "Legacy Output Mode for Arrays");
    class_attr_addattr_parse(c, "legacy", "introduced", _common_symbols->s_symbol, 0, "8.6.0");
    for (const char *name : {"name", "embed", "quiet"})
        class_attr_addattr_parse(c, name, "basic", _common_symbols->s_long, 0, "1");
    for (const char *name : {"embed", "quiet", "legacy"})
        class_attr_addattr_parse(c, name, "style", _common_symbols->s_symbol, 0, "onoff");
    // "save" puts these values among the box's saved attributes, which is where initial_legacy
    // looks for "legacy" on loading.
    for (const char *name : {"embed", "legacy"})
        class_attr_addattr_parse(c, name, "save", _common_symbols->s_long, 0, "1");
    c->flags |= retypeable_flag | CLASS_FLAG_BY_REFERENCE;
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

namespace vorl::dictobj {

DictBox *make_record(vorlclass *c, bool box, long argc, atom *argv)
{
    const long plain = attr_args_offset(static_cast<short>(argc), argv);
    symbol *fresh = symbol_unique();
    auto *x = static_cast<DictBox *>(object_alloc(c));
    if (!x)
        return nullptr;
    if (box) {
        // Each new outlet is placed to the left of the earlier ones, so they are made from the
        // last to the first and dictionary_out ends up as outlet 0.
        x->notify_out = outlet_new(x, nullptr);
        x->names_out = outlet_new(x, nullptr);
        x->keys_out = outlet_new(x, nullptr);
        x->value_out = outlet_new(x, nullptr);
        x->dictionary_out = outlet_new(x, "dictionary");
        x->proxy = proxy_new(x, 1, nullptr);
        // Set before the attribute arguments are applied, so that "@legacy" in the text overrides
        // it.
        x->legacy = initial_legacy();
    }
    const Arguments args = read_arguments(plain, argv);
    object_attr_setdisabled(x, sym_embed(), 0);
    x->quiet = 0;
    apply_attribute_arguments(x, argc - plain, argv + plain);
    // An "@name" attribute has already run set_name through its setter, so "foo @name bar" ends up
    // as bar. In the other cases the plain name or the fresh one is used. The steps below write
    // into x->dictionary, so this has to come first.
    if (!has_name_argument(argc - plain, argv + plain) || !x->dictionary)
        set_name(x, args.name ? args.name : fresh);
    // Contents passed as an argument take precedence over those saved with the patcher.
    if (args.unregistered) {
        dictionary_clone_to_existing(args.unregistered, x->dictionary);
        notify_modified(x, nullptr);
    } else if (_dictionary *saved_box = box ? loading_box_dictionary() : nullptr) {
        // Borrowed from the box dictionary, so it is copied and not freed.
        object *saved = nullptr;
        if (dictionary_getdictionary(saved_box, sym_data(), &saved) == VORL_ERR_NONE && saved)
            dictionary_clone_to_existing(reinterpret_cast<_dictionary *>(saved), x->dictionary);
    }
    // A script passes its contents after the name: they are read as "parse" reads them.
    if (!box && plain == argc && argc >= 2)
        dict_parse(x, nullptr, argc - 1, argv + 1);
    if (args.file)
        read_argument(x, args.file);
    return x;
}

// Frees what both kinds of record may own. A wrapper has no proxy and a box may have no text,
// hence the checks. The dictionary goes last and is released, not freed, since other holders of
// the name may still use it.
void free_record(DictBox *x)
{
    forget_name(x);
    forget_files(x);
    forget_editor(x);
    if (x->proxy)
        object_free(x->proxy);
    if (x->text)
        object_free(&x->text->ob);
    if (x->dictionary)
        dictobj_release(x->dictionary);
}

void add_name_and_quiet(vorlclass *c)
{
    add_attribute(c, "name", _common_symbols->s_symbol, offsetof(DictBox, name), as_method(dict_setname), "Name");
    class_attr_addattr_parse(c, "name", "category", _common_symbols->s_symbol, 0, "Dictionary");
    add_attribute(c, "quiet", _common_symbols->s_char, offsetof(DictBox, quiet), nullptr, "Quiet");
}

// Sends the name, not the contents; the receiver looks the dictionary up. It needs dictionary_out,
// which make_record creates only for a box.
void send_name(DictBox *x)
{
    atom a;
    atom_setsym(&a, x->name);
    outlet_anything(x->dictionary_out, _common_symbols->s_dictionary, 1, &a);
}

void on_main_thread(DictBox *x, Operation operation, symbol *s, long argc, atom *argv)
{
    defer_medium(x, as_method(operation), s, static_cast<short>(argc), argv);
}

}  // namespace vorl::dictobj

void dictobj_initclass()
{
    // The static makes the class once; later calls store the same pointer again, and a failed
    // first attempt is not repeated.
    static vorlclass *const made = make_class();
    s_dict_class = made;
    vorl::dictobj::register_wrap_class();
}
