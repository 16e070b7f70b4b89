// patcher_test_support.h: what the patcher tests share: the kernel brought up with the patcher class,
// box classes made for the tests (a user-interface box, an object box holding an object with inlets
// and outlets, classes under the names of the unregistered box classes, a dictionary-constructor
// class), and patchers made and freed through one place.
#pragma once

#include <string>
#include <vector>

#include "kernel/object/object_test_support.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatchline_record.h"
#include "support/files/json_text.h"
#include "vorl/dictionary.h"

namespace vorl::test {

// A box of the test classes: the header, then what the test wants to see.
struct test_box {
    t_jbox box;
    object *held;  // the object an object box holds, or null
};

// The attribute's value as numbers (symbols and objects as 0; empty when it cannot be read).
std::vector<double> attr_numbers(void *x, const char *name);

// A cord of the patcher from outlet 0 of one box to inlet 0 of another, or null.
_jpatchline *make_cord_between(_jpatcher *p, t_jbox *from, t_jbox *to);

// Brings up the kernel and the patcher class (once each) and puts the test box classes and the text
// field double in place for the running test.
void patcher_up();

// A patcher made through the class by name with these atoms; the origin id of the first patcher the
// process made is kept for the test that asks for it.
_jpatcher *make_patcher(std::vector<atom> atoms = {});
symbol *first_originid();
// Frees a patcher, unbinding "#P" first when the old form left it bound.
void free_patcher(_jpatcher *p);

// A box of the named test class in the patcher, from a dictionary of attribute-argument text ("@id
// obj-3 @rect 1 2 3 4"; empty text: no dictionary). Null when the class made nothing.
test_box *make_box(_jpatcher *p, const char *class_name, const char *attributes = "");

// A box of the named test class made from this dictionary (kept by the caller).
test_box *make_box_from(_jpatcher *p, const char *class_name, _dictionary *d);

// What the test classes' destructors and the cord double record as they are freed, in order.
std::vector<std::string> &freed_log();

// The ids of the test boxes that received a bang, in order.
std::vector<std::string> &received_log();

// A stand-in cord: an object that records its freeing.
object *make_cord(const char *name);

// The constructor of the dictionary-constructor test class ("testdictbox"), for calling it directly.
void *testdictbox_new(symbol *name, long argc, atom *argv);

}  // namespace vorl::test
