// ptest.h: the box classes of the parameter tests. "ptest" reports and takes a value (so it is
// parameterised automatically when it registers), keeps the atoms it was last given, has a minimum, a
// maximum and a size attribute a test may tie to the parameter's range, and calls its help "slider".
// Classes of other shapes (the same methods in "nobox", or with a "parameter_enable" of their own) are
// made by make_ptest_like.
#pragma once

#include <string>
#include <vector>

#include "vorl/atom.h"
#include "vorl/object.h"

namespace vorl::test {

struct PTest {
    object ob;
    void *obex;
    atom held[16];
    long held_count;
    double min;
    double max;
    long size;
    long sets;  // calls of setvalueof
};

enum class PTestShape { Plain, OwnEnable, NoGetter };

// The class "ptest", registered in "box" with the parameter system started; once per process.
vorlclass *ptest_class();
// A new class of that name and shape, registered in the namespace given (the name must be unused).
vorlclass *make_ptest_like(const char *name, const char *name_space, PTestShape shape);
// A "ptest" made directly, without a box (free with object_free).
PTest *ptest_new();
// The atoms it holds, as text.
std::string held_text(const PTest *x);

}  // namespace vorl::test
