// jbogus_iolets.cpp: the inlets and outlets a placeholder box grows so that the cords saved against the
// box it stands for can be plugged in, and those its saved box recorded, as far as the bound allows.
#include "patcher/cords/jbogus_iolets.h"

#include <algorithm>

#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/inlet.h"
#include "vorl/object.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

// The object that grows iolets for a placeholder box: the "jbogus" an object box holds, or a placeholder
// box that holds itself (a "juibogus", or a box still waiting for what it shows); null for any other box.
object *grower(t_jbox *box)
{
    if (!box || !box->bogus)
        return nullptr;
    object *x = jbox_getobject(box);
    symbol *c = x ? object_classname(x) : nullptr;
    return c == _common_symbols->s_jbogus || c == _common_symbols->s_juibogus || x == &box->b_ob ? x : nullptr;
}

bool within_limit(long index) { return index >= 0 && index < JBOGUS_MAX_IOLETS; }

}  // namespace

void *jbogus_makeinlet(t_jbox *box, long index)
{
    object *x = grower(box);
    if (!x || !within_limit(index))
        return nullptr;
    // Counted as the box counts them: a "juibogus" box is its own inlet 0, before those appended.
    for (long missing = index + 1 - jbox_numinlets(box); missing > 0; --missing)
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

void jbogus_makeiolets(t_jbox *box, _dictionary *d)
{
    static symbol *const numinlets = gensym("numinlets");
    static symbol *const numoutlets = gensym("numoutlets");
    if (!d || !grower(box))
        return;
    // The count is made by growing up to its last index; a damaged count stops at the bound.
    long count = 0;
    if (dictionary_getlong(d, numinlets, &count) == 0 && count > 0)
        jbogus_makeinlet(box, std::min(count, JBOGUS_MAX_IOLETS) - 1);
    count = 0;
    if (dictionary_getlong(d, numoutlets, &count) == 0 && count > 0)
        jbogus_makeoutlet(box, std::min(count, JBOGUS_MAX_IOLETS) - 1);
}
