// stringobj.h: what every class that takes or makes string values is built from: typed inputs that
// turn any message into atoms and the atoms into one text, the atom and string procedures that
// receive them, string inlets and outlets each with its own locked text, the object's mutex and the
// lock handle through which an operation reads its input texts and writes its output texts. An
// operation object stores its inputs in its string inlets and, on "bang" or any input at its left
// inlet, locks, computes into its outlet texts, unlocks and sends each outlet's name.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "vorl/class.h"
#include "vorl/outlet.h"
#include "vorl/string_object.h"

// Input kinds handed to an atom procedure with the atoms (the array side's numbers).
enum {
    STRINGOBJ_KIND_INT = 1,
    STRINGOBJ_KIND_FLOAT = 2,
    STRINGOBJ_KIND_LIST = 3,
    STRINGOBJ_KIND_ANYTHING = 4,
    STRINGOBJ_KIND_STRING = 7
};

// Setup flags beyond the bits that omit a typed input (0x1 int, 0x2 float, 0x4 list, 0x8 anything,
// 0x10 dictionary, 0x20 array, 0x40 string, 0x80 inletinfo): "dictionary" and "array" answered with
// a warning.
enum { STRINGOBJ_UNSUPPORTED_DICTIONARY = 0x100000, STRINGOBJ_UNSUPPORTED_ARRAY = 0x200000 };
constexpr long stringobj_flags_texts_only = STRINGOBJ_UNSUPPORTED_DICTIONARY | STRINGOBJ_UNSUPPORTED_ARRAY;

// At most this many string inlets and as many string outlets through one lock handle.
constexpr long stringobj_max_ports = 8;

// Slots 0 to 7: the texts of string inlets 0 to 7, read-locked; 8 to 15: those of string outlets 0
// to 7, write-locked. Zero-filled by the caller.
struct stringobj_lockhandle {
    _string *texts[2 * stringobj_max_ports];
    _string *in(long i) const { return texts[i]; }
    _string *out(long i) const { return texts[stringobj_max_ports + i]; }
};

struct stringobj_inlet {
    object ob;
    object *owner;
    long index;
    _string *text;  // the stored input: locked, unnamed
    void *proxy;    // none for inlet 0
};

struct stringobj_outlet {
    object ob;
    object *owner;
    long index;
    _string *text;  // the result, locked, registered in "string" under name
    symbol *name;
    outlet *out;
};

// An atom procedure: (object, count, atoms, kind); a string procedure: (object, text). Both receive
// what the caller owns, valid during the call only.
using stringobj_atomproc = long (*)(object *, long, atom *, long);
using stringobj_stringproc = long (*)(object *, const char *);

// Makes the symbols and registers the inlet and outlet record classes, once.
void stringobj_support_init();
// Gives a class the typed inputs the flags do not omit, marks it value-aware, keeps the string inlet
// and outlet counts and wraps its free function.
void stringobj_setupclass(vorlclass *c, long incount, long outcount, long flags);
// The counts a class was set up with.
long stringobj_incount(object *x);
long stringobj_outcount(object *x);
// The wrapper put in place of a class's free function: that function, then the object's mutex freed.
void stringobj_freeobject(object *x);
// "dictionary" and "array" where a class takes neither: the warning "doesn't understand '%s'".
void stringobj_method_unsupported(object *x, symbol *s, long argc, atom *argv);

// Makes the string inlets (with their proxies), the string outlets (leftmost of the outlets made so
// far) and the object's mutex, which every object gets, even with both counts 0 or less.
void stringobj_setupobject_direct(object *x, long incount, long outcount);
// The same with the counts of the object's class.
void stringobj_setupobject(object *x);
stringobj_inlet *stringobj_inlet_new(object *owner, long index);
stringobj_outlet *stringobj_outlet_new(object *owner, long index);
// The object's records, or null.
stringobj_inlet *stringobj_getinlet(object *x, long index);
stringobj_outlet *stringobj_getoutlet(object *x, long index);

// Takes the object's mutex, then (with a handle) the read locks of the inlet texts and the write
// locks of the outlet texts, filling the handle; unlock releases the mutex first, then every text the
// handle holds.
void stringobj_lock_direct(object *x, stringobj_lockhandle *handle, long incount, long outcount);
void stringobj_unlock(object *x, stringobj_lockhandle *handle);
// The texts of the first inlets and outlets of an object with more string ports than a handle holds
// ("string.sprintf", "string.passcmp"): gathered once, as the records keep their texts for the
// object's life, and locked and unlocked in the handle's order without allocating.
struct stringobj_ports {
    std::vector<_string *> in;
    std::vector<_string *> out;
};
stringobj_ports stringobj_ports_of(object *x, long incount, long outcount);
void stringobj_lock_ports(object *x, const stringobj_ports &ports);
void stringobj_unlock_ports(object *x, const stringobj_ports &ports);
// Sends "string" with each string outlet's name, rightmost first.
void stringobj_send_outlets(object *x);
// Sends "string" with the name of string outlet index, when it has an outlet.
void stringobj_send_outlet(object *x, long index);
// The operation pattern: lock with the class's counts, compute(handle), unlock, send the string
// outlets, then then(), which sends what the operation sends besides texts.
template <typename Compute, typename Then>
void stringobj_run(object *x, Compute compute, Then then)
{
    stringobj_lockhandle handle{};
    stringobj_lock_direct(x, &handle, stringobj_incount(x), stringobj_outcount(x));
    compute(handle);
    stringobj_unlock(x, &handle);
    stringobj_send_outlets(x);
    then();
}
template <typename Compute>
void stringobj_run(object *x, Compute compute)
{
    stringobj_run(x, compute, [] {});
}

// Turns a message into atoms ("emptystring" becoming the empty text) and hands them to the object's
// atom procedure: -1 when there was nothing, else 0.
long stringobj_setatoms(object *x, symbol *selector, long count, atom *atoms, long kind);
// The atoms as one text (blanks between, symbols unquoted, strings by their text), handed to the
// object's string procedure.
long stringobj_atomproc_default(object *x, long count, atom *atoms, long kind);
// Stores the text in the string inlet it arrived at and runs the object's "bang" when it came at the
// left inlet: 1 when it came at another inlet.
long stringobj_stringproc_default(object *x, const char *text);
// The atoms' text as an input makes it (blanks between, symbols unquoted, strings by their text);
// false when there are no atoms or no text can be made.
bool stringobj_atoms_text(long argc, const atom *argv, std::string &out);
// The object's string procedure: its method "stringproc", else the default.
stringobj_stringproc stringobj_stringproc_of(object *x);
