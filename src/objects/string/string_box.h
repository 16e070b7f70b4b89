// string_box.h: the box "string", the patcher's handle on a named text shared with every holder of
// the same name, and its script-facing twin "stringwrap", which has the same record without outlets:
// what their files share (the text's steps, its JSON form, the state protocol).
#pragma once

#include "objects/common/named_box.h"
#include "vorl/string_object.h"

namespace vorl::stringobj {

// The named texts, as the shared box steps need them.
struct StringTraits {
    using Value = _string;
    static object *find_retain(symbol *name);
    static object *register_value(object *made, symbol **name);
    static object *make_empty();
    static void release(object *value);
    static long length(_string *value);  // in characters
    static symbol *length_attr();
    static void send(outlet *out, symbol *name);
};

using StringBox = valueobj::NamedBox<StringTraits>;
using Held = valueobj::Held<StringTraits>;

// Makes the record of either class from its arguments: the initial text up to the first attribute
// argument (none keeps what the named text holds), then "@name" and the others.
StringBox *make(vorlclass *c, long argc, atom *argv);

// The string procedure of both classes: the value's text replaced, the change told, and the name
// sent when the input came at the left inlet of a box.
long stringproc(StringBox *x, const char *text);

// Edits shared by the box's messages and the wrapper's methods: the text of the arguments put in
// front of or after the text, with nothing between (none changes nothing); the text emptied.
void prepend(StringBox *x, long argc, atom *argv);
void append(StringBox *x, long argc, atom *argv);
void clear(StringBox *x);

// The text as one JSON string value without its enclosing quotation marks, as a new string.
_string *stringify(StringBox *x);
// The text set from the JSON text of the atom: 0, or -1 without a text or a reader.
long parse(StringBox *x, const atom *text);

// The state protocol of both classes.
long getvalueof(StringBox *x, long *argc, atom **argv);
long setvalueof(StringBox *x, long argc, atom *argv);

// Adds the attributes "name" and "length" to the class.
void add_attributes(vorlclass *c);

}  // namespace vorl::stringobj

// Registers "string", "stringwrap" and the "string." family.
void stringobj_initclass();
void stringwrap_initclass();
// Registers the operation classes of the "string." family and "array.join", in their fixed order.
void string_internals_init();
