// class_stand_in.h: test classes that stand in under a name another class of the same process may hold
// (an application class such as "newobj", or another fixture's class of that name, such as the text
// field doubles). Registration refuses a name already taken, so a class registered for good by the
// first fixture to run would stay in the way of every later one; a stand-in is in place for the running
// test only, and the test main puts back what the name held when the test ends.
#pragma once

#include "vorl/class.h"

namespace vorl::test {

// Puts the class under its name in the namespace until the running test ends, registering it the first
// time; the class held under that name is set aside until then. 0, or the registration's error (then
// nothing changed), which is VORL_ERR_DUPLICATE when another stand-in of the running test has the name.
vorl_err stand_in_class(symbol *name_space, vorlclass *c);

// Leaves the name free of any class until the running test ends, for a test that needs a text to make
// nothing whatever an earlier test registered (a stand-in of the running test keeps the name).
void free_class_name(symbol *name_space, symbol *name);

// Takes the running test's stand-ins out, newest first, and puts back what their names held (and what the
// names freed held). The test main calls it as each test ends.
void put_back_classes();

}  // namespace vorl::test
