// attr_init.cpp: the attribute classes and the filter classes come up once, during the kernel's start,
// registered in "nobox" in a fixed order.
#include "kernel/attr/attr_internal.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

long attr_init()
{
    using namespace vorl::attr;
    for (vorlclass *c : {value_class(), threadspecific_class(), offset_class(), offset_array_class(),
                         filter_clip_class(), filter_proc_class()})
        class_register(_common_symbols->s_nobox, c);
    for (const char *name : {"atom_long", "get_ext", "set_ext"})
        gensym(name);
    return 0;
}
