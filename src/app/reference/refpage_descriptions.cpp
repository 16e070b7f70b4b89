// refpage_descriptions.cpp: which descriptions of methods and attributes the documentation lists: not
// those marked undocumented or obsolete, not those the multichannel wrapper or snapshots add unless the
// caller admits them, and not those undocumented for the help name of the object asked about.
#include <cstring>

#include "app/reference/refpage.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

// Flags that admit what the multichannel wrapper adds and snapshot methods.
constexpr long kAdmitWrapperMethods = 0x200;
constexpr long kAdmitSnapshots = 0x400;
constexpr long kMostUndocumentedFor = 32;
constexpr long kHelpNameCapacity = 1024;

bool marked(object *description, const char *name) { return object_attr_getlong(description, gensym(name)) != 0; }

// The help name the object gives for itself, or null without one.
symbol *own_helpname(object *x)
{
    static symbol *const helpname = gensym("helpname");
    method fn = x ? zgetfn(x, helpname) : nullptr;
    if (!fn)
        return nullptr;
    char name[kHelpNameCapacity] = "";
    vorl::as_fn<void (*)(object *, char *)>(fn)(x, name);
    name[kHelpNameCapacity - 1] = 0;
    return name[0] ? gensym(name) : nullptr;
}

}  // namespace

long object_refpage_method_is_groupreference(object *, object *description)
{
    return description && marked(description, "groupreference") ? 1 : 0;
}

long object_refpage_method_is_undocumented(object *x, object *description, long flags)
{
    if (!description)
        return 0;
    if (marked(description, "undocumented") || marked(description, "obsolete"))
        return 1;
    if (!(flags & kAdmitWrapperMethods) && marked(description, "duvwrappermethod"))
        return 1;
    if (!(flags & kAdmitSnapshots) && marked(description, "snapshot"))
        return 1;
    symbol *names[kMostUndocumentedFor] = {};
    const long count = object_attr_getsym_array(description, gensym("undocumentedfor"), kMostUndocumentedFor, names);
    if (count <= 0)
        return 0;
    symbol *help = own_helpname(x);
    if (!help)
        return 0;
    for (long i = 0; i < count && i < kMostUndocumentedFor; ++i)
        if (names[i] == help)
            return 1;
    return 0;
}
