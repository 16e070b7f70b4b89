// jbogus_iolets.cpp: the inlets and outlets a placeholder box grows so that the cords saved against the
// box it stands for can be plugged in, as far as the bound allows.
#include "patcher/cords/jbogus_iolets.h"

#include "vorl/commonsyms.h"
#include "vorl/inlet.h"
#include "vorl/object.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

// The object that grows iolets for a placeholder box: the "jbogus" an object box holds, or the
// "juibogus" box itself; null for any other box.
object *grower(t_jbox *box)
{
    if (!box || !box->bogus)
        return nullptr;
    object *x = jbox_getobject(box);
    symbol *c = x ? object_classname(x) : nullptr;
    return c == _common_symbols->s_jbogus || c == _common_symbols->s_juibogus ? x : nullptr;
}

bool within_limit(long index) { return index >= 0 && index < JBOGUS_MAX_IOLETS; }

}  // namespace

void *jbogus_makeinlet(t_jbox *box, long index)
{
    object *x = grower(box);
    if (!x || !within_limit(index))
        return nullptr;
    while (inlet_count(x) <= index)
        if (!inlet_append(x, x, nullptr, nullptr))
            return nullptr;
    jbox_io(box);
    return jbox_getinlet(box, index);
}

void *jbogus_makeoutlet(t_jbox *box, long index)
{
    object *x = grower(box);
    if (!x || !within_limit(index))
        return nullptr;
    while (outlet_count(x) <= index)
        if (!outlet_append(x, nullptr, nullptr))
            return nullptr;
    jbox_io(box);
    return outlet_nth(x, index);
}
