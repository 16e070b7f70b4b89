// console_source.cpp: marking the objects that posted to the console in their extension store.
#include "kernel/obex/console_source.h"

#include "kernel/obex/obex_internal.h"

namespace vorl::obex {

bool mark_console_source(object *x)
{
    mobex *m = find_record(x);
    if (!m && x && !object_isnogood(x))
        m = record(object_obex_enforce(x));
    if (!m)
        return false;
    if (!(flags(m) & MOBEX_CONSOLE_PURGE))
        set_flags(m, MOBEX_CONSOLE_PURGE);
    return true;
}

}  // namespace vorl::obex
