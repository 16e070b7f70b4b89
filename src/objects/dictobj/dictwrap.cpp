// dictwrap.cpp: the class "dictwrap", a named dictionary offered to a script host: the record and
// constructor of the box "dict" without inlets or outlets, methods that take the whole message and
// answer through a returned atom, values handed out wrapped where the script needs an object.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "files/json/json_text.h"
#include "kernel/atoms/atom_values.h"
#include "kernel/base/method_cast.h"
#include "objects/array/array_box.h"
#include "objects/common/named_box.h"
#include "objects/dictobj/dictobj_box.h"
#include "objects/dictobj/dictobj_files.h"
#include "objects/string/string_box.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
using vorl::dictobj::DictBox;
namespace dict = vorl::dictobj;

vorlclass *s_wrap_class = nullptr;

constexpr long failed = -1;

void *wrap_new(symbol *, long argc, atom *argv) { return dict::make_record(s_wrap_class, false, argc, argv); }
void wrap_free(DictBox *x) { dict::free_record(x); }

// A change the box makes the same way. The script passes its arguments as one array: a message of one
// atom holding an atom array stands for that array's atoms.
template <void (*Change)(DictBox *, symbol *, long, atom *)>
long wrap_change(DictBox *x, symbol *s, long argc, atom *argv, atom *)
{
    if (argc == 1 && atomisatomarray(argv)) {
        long count = 0;
        atom *atoms = nullptr;
        atomarray_getatoms(reinterpret_cast<_atomarray *>(argv->value.obj), &count, &atoms);
        std::vector<atom> spread(atoms, atoms + count);
        Change(x, s, count, spread.data());
    } else {
        Change(x, s, argc, argv);
    }
    return VORL_ERR_NONE;
}

long wrap_clear(DictBox *x, symbol *, long, atom *, atom *)
{
    dict::dict_clear(x);
    return VORL_ERR_NONE;
}

long wrap_clone(DictBox *x, symbol *, long argc, atom *argv, atom *)
{
    if (argc >= 1)
        dict::dict_clone(x, atom_getsym(argv));
    return VORL_ERR_NONE;
}

// A file or coll operation on the main thread, reported under the wrapper's own selector.
template <dict::Operation Operation>
long wrap_main_thread(DictBox *x, symbol *s, long argc, atom *argv, atom *)
{
    dict::on_main_thread(x, Operation, s, argc, argv);
    return VORL_ERR_NONE;
}

template <void (*Trade)(DictBox *, symbol *, long, atom *)>
long wrap_coll(DictBox *x, symbol *s, long argc, atom *argv, atom *)
{
    if (argc < 1)
        return VORL_ERR_NONE;
    atom name;
    atom_setsym(&name, atom_getsym(argv));
    Trade(x, s, 1, &name);
    return VORL_ERR_NONE;
}

// A new wrapper of the class, or null.
object *new_wrapper(const char *name)
{
    return object_new_typed(_common_symbols->s_nobox, gensym(name), 0, nullptr);
}

// The returned atom for one value fetched from the dictionary, left untouched when a wrapper cannot be made.
void return_value(symbol *selector, const atom &value, atom *rv)
{
    if (atomisdictionary(&value)) {
        object *copy = new_wrapper("dictwrap");
        if (!copy)
            return;
        dictionary_clone_to_existing(reinterpret_cast<_dictionary *>(value.value.obj), reinterpret_cast<DictBox *>(copy)->dictionary);
        atom_setobj(rv, copy);
        return;
    }
    const bool pedantic = selector == gensym("getpedantic");
    if (atomisatomarray(&value)) {
        auto *array = reinterpret_cast<_atomarray *>(value.value.obj);
        long count = 0;
        atom *atoms = nullptr;
        atomarray_getatoms(array, &count, &atoms);
        const atom *holder = std::find_if(atoms, atoms + count, [](const atom &a) { return a.type == AT_OBJECT; });
        if (holder == atoms + count || (atomisstring(holder) && !pedantic)) {
            *rv = value;
            return;
        }
        object *copy = new_wrapper("arraywrap");
        if (!copy)
            return;
        atomarray_clone_to_existing(array, reinterpret_cast<vorl::arrayobj::ArrayBox *>(copy)->value);
        atom_setobj(rv, copy);
        return;
    }
    if (atomisstring(&value) && pedantic) {
        object *copy = new_wrapper("stringwrap");
        if (!copy)
            return;
        string_clone_to_existing(reinterpret_cast<_string *>(value.value.obj), reinterpret_cast<vorl::stringobj::StringBox *>(copy)->value);
        atom_setobj(rv, copy);
        return;
    }
    *rv = value;
}

// "get" and "getpedantic": the value under the key path, "key[i]" selecting one element.
long wrap_get(DictBox *x, symbol *s, long argc, atom *argv, atom *rv)
{
    dict::Place p;
    if (argc < 1 || !dict::resolve_quietly(x, argv, true, x->quiet, p))
        return failed;
    object *array = nullptr;
    long count = 0;
    atom *atoms = nullptr;
    atom one;
    const bool holds_array = dictionary_getatomarray(p.d, p.key, &array) == VORL_ERR_NONE && array;
    if (holds_array && p.index == -1) {
        atom_setobj(&one, array);
        return_value(s, one, rv);
        return VORL_ERR_NONE;
    }
    if (holds_array)
        atomarray_getatoms(reinterpret_cast<_atomarray *>(array), &count, &atoms);
    else if (dictionary_getatoms_ext(p.d, p.key, 0, &count, &atoms) != VORL_ERR_NONE || count < 1)
        return failed;
    if (p.index < -1 || p.index >= count)
        return failed;
    if (p.index >= 0 || count == 1) {
        return_value(s, atoms[p.index >= 0 ? p.index : 0], rv);
        return VORL_ERR_NONE;
    }
    if (_atomarray *several = atomarray_new(count, atoms))
        atom_setobj(rv, several);
    return VORL_ERR_NONE;
}

// A new atom array of the symbols; -1 and nothing when there are none.
long return_symbols(const std::vector<symbol *> &symbols, atom *rv)
{
    if (symbols.empty())
        return failed;
    if (_atomarray *array = dict::symbols_array(symbols))
        atom_setobj(rv, array);
    return VORL_ERR_NONE;
}

long wrap_getkeys(DictBox *x, symbol *, long argc, atom *argv, atom *rv)
{
    return return_symbols(dict::keys_of(x, argc >= 1 && atom_getlong(argv)), rv);
}

long wrap_getnames(DictBox *, symbol *, long argc, atom *argv, atom *rv)
{
    return return_symbols(dict::registered_names(argc >= 1 && atom_getlong(argv)), rv);
}

long wrap_contains(DictBox *x, symbol *, long argc, atom *argv, atom *rv)
{
    atom_setlong(rv, argc >= 1 && dict::contains(x, argv) ? 1 : 0);
    return VORL_ERR_NONE;
}

long wrap_getsize(DictBox *x, symbol *, long argc, atom *argv, atom *rv)
{
    long size = 0;
    if (argc >= 1 && dict::size_of(x, atom_getsym(argv), size))
        atom_setlong(rv, size);
    return VORL_ERR_NONE;
}

long wrap_gettype(DictBox *x, symbol *, long argc, atom *argv, atom *rv)
{
    symbol *type = nullptr;
    if (argc >= 1 && dict::type_of(x, atom_getsym(argv), type))
        atom_setsym(rv, type);
    else
        atom_setlong(rv, 0);
    return VORL_ERR_NONE;
}

enum class Layout { indented, one_line, compressed };

// The contents as JSON text in the layout, in a new block; null when none can be made. The files
// layer's flag 2 keeps its writer indenting, so the one-line text is written compactly here.
char *contents_text(DictBox *x, Layout layout)
{
    if (layout != Layout::one_line)
        return dictionary_object_stringify(x->dictionary, layout == Layout::compressed ? 1 : 0);
    bool ok = false;
    const std::string text = vorl::json::write_text(vorl::obj_atom(x->dictionary), false, ok);
    char *block = ok ? static_cast<char *>(sysmem_newptr(text.size() + 1)) : nullptr;
    if (block)
        std::memcpy(block, text.c_str(), text.size() + 1);
    return block;
}

// The contents as JSON in the wrapper's one text object, which every call returns and changes.
template <Layout Kind>
long wrap_stringify(DictBox *x, symbol *, long, atom *, atom *rv)
{
    char *text = contents_text(x, Kind);
    if (!text)
        return failed;
    if (!x->text)
        x->text = string_new(text);
    else
        string_replace(x->text, text);
    sysmem_freeptr(text);
    if (!x->text)
        return failed;
    atom_setobj(rv, &x->text->ob);
    return VORL_ERR_NONE;
}

// The contents as one line of JSON in a new block the caller frees, and its length.
void *wrap_getvaluetext(DictBox *x, long *length, char **text)
{
    if (!length || !text)
        return reinterpret_cast<void *>(static_cast<long>(VORL_ERR_GENERIC));
    *text = contents_text(x, Layout::one_line);
    *length = *text ? static_cast<long>(std::strlen(*text)) : 0;
    return reinterpret_cast<void *>(static_cast<long>(*text ? VORL_ERR_NONE : VORL_ERR_GENERIC));
}

vorlclass *make_class()
{
    vorlclass *c = class_new("dictwrap", as_method(wrap_new), as_method(wrap_free), sizeof(DictBox), nullptr, AT_VARARGS, 0);
    dict::add_name_and_quiet(c);
    class_addmethod(c, as_method(wrap_getvaluetext), "getvaluetext", AT_DIRECT, 0);
    class_addmethod(c, as_method(dict::dict_filechanged), "filechanged", AT_DIRECT, 0);
    vorl::valueobj::register_wrapper(c, {
        {"clear", as_method(wrap_clear), false},
        {"remove", as_method(wrap_change<dict::dict_remove>), false},
        {"clone", as_method(wrap_clone), false},
        {"get", as_method(wrap_get), false},
        {"getpedantic", as_method(wrap_get), false},
        {"set", as_method(wrap_change<dict::dict_set>), true},
        {"replace", as_method(wrap_change<dict::dict_replace>), true},
        {"append", as_method(wrap_change<dict::dict_append>), true},
        {"parse", as_method(wrap_change<dict::dict_parse>), true},
        {"setparse", as_method(wrap_change<dict::dict_setparse>), true},
        {"getkeys", as_method(wrap_getkeys), false},
        {"contains", as_method(wrap_contains), false},
        {"getnames", as_method(wrap_getnames), false},
        {"getsize", as_method(wrap_getsize), false},
        {"gettype", as_method(wrap_gettype), false},
        {"stringify", as_method(wrap_stringify<Layout::indented>), false},
        {"stringify_unformatted", as_method(wrap_stringify<Layout::one_line>), false},
        {"stringify_compressed", as_method(wrap_stringify<Layout::compressed>), false},
        {"import_json", as_method(wrap_main_thread<dict::read_file>), false},
        {"import_yaml", as_method(wrap_main_thread<dict::read_file>), false},
        {"readany", as_method(wrap_main_thread<dict::read_file_as_named>), false},
        {"export_json", as_method(wrap_main_thread<dict::write_file>), false},
        {"export_yaml", as_method(wrap_main_thread<dict::write_file>), false},
        {"writeagain", as_method(wrap_main_thread<dict::write_again>), false},
        {"pull_from_coll", as_method(wrap_coll<dict::dict_pullcoll>), false},
        {"push_to_coll", as_method(wrap_coll<dict::dict_pushcoll>), false},
    });
    return c;
}

}  // namespace

void vorl::dictobj::register_wrap_class()
{
    static vorlclass *const made = make_class();
    s_wrap_class = made;
}
