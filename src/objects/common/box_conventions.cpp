// box_conventions.cpp: the double-click retrigger, the inlet report and the truncation shared by the
// built-in boxes.
#include "objects/common/box_conventions.h"

#include <cmath>
#include <limits>

#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace vorl::objects {

void add_dblclick(vorlclass *c, method fn, const char *label)
{
    class_addmethod(c, fn, "dblclick", AT_DIRECT, 0);
    // The label belongs to the method's own object, which can be fetched only after the method was
    // added.
    if (object *dblclick = class_getmethod_object(c, gensym("dblclick")))
        if (void *attr = attribute_new_parse("label", _common_symbols->s_symbol, 0, label))
            object_addattr(dblclick, static_cast<object *>(attr));
}

void add_retrigger(vorlclass *c, method bang) { add_dblclick(c, bang, "Retrigger"); }

void inletinfo_cold(object *, void *, long index, char *cold)
{
    if (index != 0 && cold)
        *cold = 1;
}

void atoms_or_two_zeros(long *argc, atom **argv, atom (&zeros)[2])
{
    if (*argc >= 1)
        return;
    // The zeros live in the caller's pair, so *argv is valid only as long as that pair.
    atom_setlong(zeros, 0);
    atom_setlong(zeros + 1, 0);
    *argc = 2;
    *argv = zeros;
}

int64_t truncated(double f)
{
    // 2^63 is exact as a double, while the largest int64_t is not, so the test is >= against 2^63.
    // 1e19 gives 9223372036854775807, and -2.7 passes both tests and gives -2.
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (std::isnan(f))
        return 0;
    if (f >= limit)
        return std::numeric_limits<int64_t>::max();
    if (f <= -limit)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(f);
}

}  // namespace vorl::objects
