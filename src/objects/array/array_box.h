// array_box.h: the box "array", the patcher's handle on a named array shared with every holder of the
// same name, and its script-facing twin "arraywrap", which has the same record without outlets: what
// their files share (the name, change notices, index paths, JSON text, the state protocol).
#pragma once

#include "objects/common/named_box.h"
#include "vorl/atomarray.h"
#include "vorl/outlet.h"
#include "vorl/string_object.h"
#include "vorl/systhread.h"

namespace vorl::arrayobj {

// The named arrays, as the shared box steps need them.
struct ArrayTraits {
    using Value = _atomarray;
    static object *find_retain(symbol *name);
    static object *register_value(object *made, symbol **name);
    static object *make_empty();
    static void release(object *value);
    static long length(_atomarray *value);
    static symbol *length_attr();
    static void send(outlet *out, symbol *name);
};

using ArrayBox = valueobj::NamedBox<ArrayTraits>;
using Held = valueobj::Held<ArrayTraits>;
using valueobj::changed;
using valueobj::current_name;
using valueobj::free_record;
using valueobj::send_name;
using valueobj::set_name;

// Makes the record of either class from its arguments: initial contents up to the first attribute
// argument, then "@name" and the others; a fresh unique name when none is given.
ArrayBox *make(vorlclass *c, long argc, atom *argv);

// The box's atom procedure: the contents replaced by clones of the atoms, the change told, and the
// name sent when the input came at the left inlet.
long atomproc(ArrayBox *x, long count, atom *atoms, long kind);

// Edits shared by the box's messages and the wrapper's methods, all of one form: the message's atoms.
// "prepend" and "append" add copies of the atoms (values named in them cloned); "insert" and
// "replace" take an index or index path and the atom to store; "delete" an index or index path.
void prepend(ArrayBox *x, long argc, atom *argv);
void append(ArrayBox *x, long argc, atom *argv);
void insert(ArrayBox *x, long argc, atom *argv);
void replace(ArrayBox *x, long argc, atom *argv);
void remove(ArrayBox *x, long argc, atom *argv);
void clear(ArrayBox *x);
// The element at the path made fit for output, its nested value retained in *holder.
long get_at(ArrayBox *x, const atom *index, atom *element, object **holder);

// The contents replaced from JSON text (a string's or a symbol's): 0, or -1 (text that is no JSON is
// read as atoms, which are kept).
long parse(ArrayBox *x, const atom *text, bool notify);
// The array's JSON text as a new string, or null.
_string *stringify(_atomarray *a);

// The state protocol of both classes.
long getvalueof(ArrayBox *x, long *argc, atom **argv);
long setvalueof(ArrayBox *x, long argc, atom *argv);

// Adds the attributes "name" and "size" to the class.
void add_attributes(vorlclass *c);

}  // namespace vorl::arrayobj

// Registers "array", "arraywrap" and the "array." family.
void arrayobj_initclass();
void arraywrap_initclass();
// Registers the operation classes of the "array." family, in their fixed order.
void array_internals_init();
