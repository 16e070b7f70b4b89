// object_addattr_format.cpp: giving one object an attribute of its own whose first value is built
// from a format and its arguments, in one call.
#include <cstdarg>

#include "vorl/attribute.h"

long object_addattr_format(void *x, const char *name, symbol *type, long flags, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    auto *attr = static_cast<object *>(attribute_new_format_valist(name, type, flags, format, args));
    va_end(args);
    if (!attr)
        return -1;
    // An attribute the object did not take would be lost.
    const long err = object_addattr(x, attr);
    if (err != 0)
        freeobject(attr);
    return err;
}
