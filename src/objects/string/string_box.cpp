// string_box.cpp: the box "string": its outlets and cold right inlet, the messages that output, read
// and edit the named text, and the registration of the string classes at start-up.
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "kernel/containers/string_lock.h"
#include "objects/common/box_conventions.h"
#include "objects/string/string_box.h"
#include "objects/string/stringobj.h"
#include "vorl/atomformat.h"
#include "vorl/commonsyms.h"
#include "vorl/dictobj.h"
#include "vorl/message.h"
#include "vorl/namedvalue.h"
#include "vorl/obex.h"
#include "vorl/proxy.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
using vorl::stringobj::StringBox;
namespace str = vorl::stringobj;

// Commas and semicolons read as ordinary characters.
constexpr long atoms_lexer_flags = 3;

// Null until stringobj_initclass fills it; string_box_new passes it to str::make, so the class has
// to be made before the first box.
vorlclass *s_string_class = nullptr;

void *string_box_new(symbol *, long argc, atom *argv)
{
    // Null when the record could not be made; the ports are then skipped and null goes back to the
    // caller.
    StringBox *x = str::make(s_string_class, argc, argv);
    if (x)
        vorl::valueobj::make_box_ports(x);
    return x;
}

void string_box_bang(StringBox *x) { vorl::valueobj::send_name(x); }

// The text read as atoms, the first symbol as the selector; nothing for an empty text.
void string_box_atoms(StringBox *x)
{
    // Parsing and output work on a clone. The hold on the named text lasts for the if statement
    // alone, so it is over before any atom leaves the outlet.
    _string *copy = nullptr;
    if (str::Held value{x})
        copy = string_clone(value.get());
    long count = 0;
    atom *atoms = nullptr;
    const char *text = copy ? string_getptr(copy) : nullptr;
    if (text)
        atom_setparse_flags(&count, &atoms, text, atoms_lexer_flags);
    // The text pointer points into the clone and parsing was its last reader, so the clone can go
    // before the output.
    if (copy)
        object_free(&copy->ob);
    // A count of 0 covers a missing value, a failed clone and a text that holds no atoms; nothing
    // is sent in these cases.
    if (count > 0)
        dictobj_outlet_atoms_prefix_ext(x->atoms_out, nullptr, count, atoms, 0);
    // The array made by the parser belongs to this function and is freed after the output has read
    // it, even when the count is 0.
    if (atoms)
        sysmem_freeptr(atoms);
}

void string_box_clear(StringBox *x) { str::clear(x); }

// An edit message: the atoms handed to the edit.
template <void (*Edit)(StringBox *, long, atom *)>
void string_box_edit(StringBox *x, symbol *, long argc, atom *argv)
{
    // The edit is a template argument, so prepend and append each get a handler of their own with
    // the signature a message with variable arguments needs; the selector is dropped.
    Edit(x, argc, argv);
}

// Every kind other than assist_inlet is taken as an outlet. An index outside the matching table
// leaves the buffer as it was.
void string_box_assist(StringBox *, void *, long kind, long index, char *text)
{
    static const char *const inlets[] = {"messages in", "set string value, messages in"};
    static const char *const outlets[] = {"string out", "atoms out", "dumpout"};
    if (kind == vorl::objects::assist_inlet && index >= 0 && index < 2)
        std::snprintf(text, vorl::objects::assist_size, "%s", inlets[index]);
    else if (kind != vorl::objects::assist_inlet && index >= 0 && index < 3)
        std::snprintf(text, vorl::objects::assist_size, "%s", outlets[index]);
}

vorlclass *make_class()
{
    vorlclass *c = class_new("string", as_method(string_box_new), as_method(vorl::valueobj::free_box<str::StringTraits>), sizeof(StringBox),
                             nullptr, AT_VARARGS, 0);
    stringobj_setupclass(c, 0, 0, stringobj_flags_texts_only);
    class_addmethod(c, as_method(string_box_bang), "bang", 0);
    class_addmethod(c, as_method(string_box_atoms), "atoms", 0);
    class_addmethod(c, as_method(string_box_clear), "clear", 0);
    class_addmethod(c, as_method(string_box_edit<str::prepend>), "prepend", AT_VARARGS, 0);
    class_addmethod(c, as_method(string_box_edit<str::append>), "append", AT_VARARGS, 0);
    class_addmethod(c, as_method(str::getvalueof), "getvalueof", AT_DIRECT, 0);
    class_addmethod(c, as_method(str::setvalueof), "setvalueof", AT_DIRECT, 0);
    class_addmethod(c, as_method(str::stringproc), "stringproc", AT_DIRECT, 0);
    class_addmethod(c, as_method(object_obex_dumpout), "dumpout", AT_DIRECT, 0);
    class_addmethod(c, as_method(string_box_assist), "assist", AT_DIRECT, 0);
    str::add_attributes(c);
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void stringobj_initclass()
{
    // The initialiser of a static local runs once, so a repeated call registers nothing again.
    static const bool done = [] {
        s_string_class = make_class();
        stringwrap_initclass();
        string_internals_init();
        return true;
    }();
    (void)done;
}
