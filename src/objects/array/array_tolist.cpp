// array_tolist.cpp: "array.tolist" and its aliases "array.tosymbol" and "array.tostring", which turn an
// array into a plain list or message (nested arrays flattened on request, strings as symbols when
// preferred), or into its JSON text as one symbol or as a registered string sent by name.
#include <cstddef>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/inout/outlet_list_long.h"
#include "objects/array/array_box.h"
#include "objects/array/array_ops.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/namedvalue.h"
#include "vorl/obex.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace arr = vorl::arrayobj;

// Turns an array into a list or message, or into its JSON text, depending on the name the box was
// made with. In list mode, gather prepares the elements and opens nested arrays if asked, then
// send_atoms chooses the kind of message from the first atom. In the other two modes, tolist_text
// turns the array into text and sends it as a symbol or as the name of a string. Output follows
// the work on the input array, and references taken for nested values are kept until it is done.
enum Mode : char { list_mode = 0, symbol_mode = 1, string_mode = 2 };

struct ToList {
    object ob;
    outlet *out;
    char flatten;
    char prefersym;
    char mode;
    _string *result;  // tostring only: registered under result_name
    symbol *result_name;
};

vorlclass *s_tolist = nullptr;

// The name is looked up on first use and then kept, so later comparisons are between pointers.
symbol *sym_tosymbol() { static symbol *const s = gensym("array.tosymbol"); return s; }
symbol *sym_tostring() { static symbol *const s = gensym("array.tostring"); return s; }
symbol *sym_flatten() { static symbol *const s = gensym("flatten"); return s; }
symbol *sym_prefersym() { static symbol *const s = gensym("prefersym"); return s; }

void *tolist_new(symbol *name, long argc, atom *argv)
{
    auto *x = static_cast<ToList *>(object_alloc(s_tolist));
    if (!x)
        return nullptr;
    x->out = outlet_new(x, nullptr);
    arrayobj_setupobject(&x->ob);
    x->mode = name == sym_tostring() ? string_mode : name == sym_tosymbol() ? symbol_mode : list_mode;
    x->flatten = 0;
    x->prefersym = 1;
    x->result = nullptr;
    x->result_name = nullptr;
    if (x->mode == string_mode) {
        symbol *registered = nullptr;
        // The string is registered once, empty, and each bang rewrites its text, so the object
        // sends the same name throughout its life.
        x->result = reinterpret_cast<_string *>(stringobj_register(&string_new("")->ob, &registered));
        x->result_name = registered;
    }
    // The text modes never read these two attributes, so they are disabled and hidden there.
    if (x->mode != list_mode)
        for (symbol *attr : {sym_flatten(), sym_prefersym()}) {
            object_attr_setdisabled(x, attr, 1);
            object_attr_setinvisible(x, attr, 1);
        }
    // Comes after the defaults are set, so that attributes typed in the box override them.
    attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}

void tolist_free(ToList *x)
{
    // Set only in string mode; the other modes have nothing to release.
    if (x->result)
        stringobj_release(&x->result->ob);
}

// Nested arrays deeper than this are not opened: each level is a frame of the flattening.
constexpr long deepest_flattened = 256;

// Prepares the elements into out, holding their nested values; nested arrays opened when flattening.
// False when flattening met arrays nested deeper than it opens.
bool gather(const ToList *x, const _atomarray *a, long depth, std::vector<atom> &out, std::vector<object *> &held)
{
    for (long i = 0; i < a->count; ++i) {
        atom e;
        object *holder = nullptr;
        arrayobj_prep_atom_for_output(&a->atoms[i], &e, &holder, x->prefersym);
        // Noted before any nested array is opened, so the caller can release every reference even
        // when this returns false.
        if (holder)
            held.push_back(holder);
        // Plain values, and objects other than arrays, are passed on as they are. With flatten on,
        // 1 [2 3] 4 becomes 1 2 3 4; an empty nested array adds nothing. The outermost array has
        // depth 1, so an array at depth 256 is still read, but one nested inside it ends the
        // flattening.
        if (!x->flatten || !holder || object_classname(holder) != _common_symbols->s_atomarray)
            out.push_back(e);
        else if (depth == deepest_flattened || !gather(x, reinterpret_cast<_atomarray *>(holder), depth + 1, out, held))
            return false;
    }
    return true;
}

void send_atoms(outlet *out, std::vector<atom> &atoms)
{
    static symbol *const unknown = gensym("<unknown>");
    if (atoms.empty())
        return;
    const atom &first = atoms[0];
    const auto count = static_cast<long>(atoms.size());
    // A leading symbol becomes the message name: foo 1 2 leaves as message foo with arguments 1 2.
    // A single number leaves as an int or float, several as a list. With any other first atom the
    // message is "<unknown>", carrying all the atoms when there are several and none when there is
    // one.
    if (first.type == AT_SYMBOL)
        outlet_anything_long(out, first.value.sym, count - 1, atoms.data() + 1);
    else if (count > 1 && (first.type == AT_LONG || first.type == AT_FLOAT))
        outlet_list_long(out, nullptr, count, atoms.data());
    else if (first.type == AT_LONG)
        outlet_int(out, first.value.longval);
    else if (first.type == AT_FLOAT)
        outlet_float(out, first.value.floatval);
    else
        outlet_anything_long(out, unknown, count > 1 ? count : 0, atoms.data());
}

void tolist_list(ToList *x)
{
    std::vector<atom> atoms;
    std::vector<object *> held;
    bool whole = true;
    arrayobj_run(&x->ob, [&](arrayobj_lockhandle &h) {
        if (h.arrays[0])
            whole = gather(x, h.arrays[0], 1, atoms, held);
    });
    // After a failed flattening, atoms holds only the part gathered so far, so it is dropped and
    // an error is posted instead.
    if (whole)
        send_atoms(x->out, atoms);
    else
        object_error(&x->ob, "flatten: arrays nested deeper than %ld levels", deepest_flattened);
    // Released only after sending, because the atoms may refer to these objects by name.
    for (object *o : held)
        object_release(o);
}

// Sends nothing when there is no input array or no text could be made from it.
void tolist_text(ToList *x)
{
    symbol *text = nullptr;
    arrayobj_run(&x->ob, [&](arrayobj_lockhandle &h) {
        _string *json = h.arrays[0] ? arr::stringify(h.arrays[0]) : nullptr;
        if (!json)
            return;
        const char *chars = string_getptr(json);
        if (x->mode == symbol_mode) {
            // The symbol keeps its own copy of the characters, so it stays valid after json is
            // freed below.
            text = gensym(chars ? chars : "");
        } else if (x->result) {
            // Replaces the text under the same name, so a receiver that kept the name from an
            // earlier bang finds the new text there.
            string_replace(x->result, chars ? chars : "");
            text = x->result_name;
        }
        object_free(&json->ob);
    });
    if (!text)
        return;
    if (x->mode == string_mode)
        outlet_string(x->out, text);
    else
        outlet_anything(x->out, text, 0, nullptr);
}

void tolist_bang(ToList *x)
{
    if (x->mode == list_mode)
        tolist_list(x);
    else
        tolist_text(x);
}

void tolist_assist(ToList *x, void *, long m, long a, char *s)
{
    // Indexed by Mode, like the names in tolist_helpname, so a new mode needs an entry in both.
    static const char *const outlets[] = {"list out", "symbol out", "string out"};
    arr::assist_from(m, a, {"array in"}, {outlets[static_cast<int>(x->mode)]}, s);
}

void tolist_helpname(ToList *x, char *buffer)
{
    symbol *names[] = {gensym("array.tolist"), sym_tosymbol(), sym_tostring()};
    arr::write_helpname(names[static_cast<int>(x->mode)], buffer);
}

void add_methods(vorlclass *c)
{
    class_addmethod(c, as_method(tolist_helpname), "helpname", AT_DIRECT, 0);
    // The attributes are declared as chars to match the fields, and their defaults repeat the
    // values set in tolist_new.
    arr::add_attr(c, "flatten", _common_symbols->s_char, offsetof(ToList, flatten), "0", "onoff", "Flatten subarrays");
    arr::add_attr(c, "prefersym", _common_symbols->s_char, offsetof(ToList, prefersym), "1", "onoff",
                  "Output strings as symbols if possible");
}

}  // namespace

void array_tolist_initclass()
{
    s_tolist = arr::op_class({"array.tolist", as_method(tolist_new), as_method(tolist_free), sizeof(ToList), 1, 0,
                              as_method(tolist_bang), as_method(tolist_assist), AT_VARARGS},
                             add_methods);
    // The aliases share one class; tolist_new tells them apart by the name it is given.
    class_alias(s_tolist, sym_tosymbol());
    class_alias(s_tolist, sym_tostring());
}
