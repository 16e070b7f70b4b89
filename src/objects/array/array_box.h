// array_box.h: the box "array", the patcher's handle on a named array shared with every holder of the
// same name, and its script-facing twin "arraywrap", which has the same record without outlets: what
// their files share (the name, change notices, index paths, JSON text, the state protocol).
#pragma once

#include "vorl/atomarray.h"
#include "vorl/outlet.h"
#include "vorl/string_object.h"
#include "vorl/systhread.h"

namespace vorl::arrayobj {

struct ArrayBox {
    object ob;
    _atomarray *value;  // the array registered under name; one reference held
    symbol *name;
    outlet *atoms_out;  // 1 (none on the wrapper)
    outlet *array_out;  // 0 (none on the wrapper)
    void *proxy;        // inlet 1 (none on the wrapper)
    systhread_mutex lock;  // guards value and name, which a rename swaps from any thread
};

// The box's value retained for a scope: taken under the box's mutex, so that a rename on another
// thread, which swaps the value under the same mutex and only then drops its reference, never frees
// the array while it is used here.
class Held {
public:
    explicit Held(ArrayBox *x);
    ~Held();
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;
    _atomarray *get() const { return value_; }
    explicit operator bool() const { return value_ != nullptr; }

private:
    _atomarray *value_;
};

// The name the box holds now, read under its mutex.
symbol *current_name(ArrayBox *x);

// Makes the record of either class from its arguments: initial contents up to the first attribute
// argument, then "@name" and the others; a fresh unique name when none is given.
ArrayBox *make(vorlclass *c, long argc, atom *argv);
// Drops the record's reference to its value and frees its mutex.
void free_record(ArrayBox *x);

// Points the box at the array of the name (a fresh unique name for none or the empty symbol), making
// and registering an empty one when none exists.
void set_name(ArrayBox *x, symbol *name);
// After a change: "size" touched, "modified" notified to the box's clients.
void changed(ArrayBox *x);
// "array" with the name out of outlet 0, when the box has it.
void send_name(ArrayBox *x);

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
// A read-only attribute of the element count under the name.
void add_size_attribute(vorlclass *c, const char *name);

}  // namespace vorl::arrayobj

// Registers "array", "arraywrap" and the "array." family.
void arrayobj_initclass();
void arraywrap_initclass();
// Registers the operation classes of the "array." family, in their fixed order.
void array_internals_init();
