// global_object.h: a stand-in of the global object "vorl" for the tests below the application, which
// never make the real one: a class of that name with no messages of its own, registered once per
// process with the preferences' registration hook, so that the preferences are declared on it and read
// and written through its one instance. It has the application's attributes that preferences mirror
// ("scrollbarmode" 2, "eventinterval" 2 and the mixer settings), each holding its value itself. The
// name "vorl" stays free, as it is below the application.
#pragma once

#include "vorl/object.h"

namespace vorl::test {

// Brings the kernel's objects up (as objects_up) and makes the stand-in the first time: the instance.
object *preferences_up();

}  // namespace vorl::test
