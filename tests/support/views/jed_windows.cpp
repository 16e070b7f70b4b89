// jed_windows.cpp: the text editor windows, found among the objects registered in "nobox".
#include "support/views/jed_windows.h"

#include "vorl/commonsyms.h"
#include "vorl/registry.h"
#include "vorl/sysmem.h"

namespace vorl::test {

std::vector<object *> jed_windows()
{
    std::vector<object *> found;
    long count = 0;
    symbol **names = nullptr;
    if (object_register_getnames(_common_symbols->s_nobox, &count, &names) != 0)
        return found;
    for (long i = 0; i < count; ++i)
        if (object *x = object_findregistered(_common_symbols->s_nobox, names[i]);
            x && object_classname(x) == _common_symbols->s_jed)
            found.push_back(x);
    sysmem_freeptr(names);
    return found;
}

}  // namespace vorl::test
