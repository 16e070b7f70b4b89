// jpatcher_messages.cpp: the patcher's messages of several parts, registered together: making
// abstractions editable, arranging boxes, the old form's messages, the identity, windows and lookups,
// and the files the patcher depends on ("dependency", answered by the layer that keeps them).
#include "patcher/jpatcher_messages.h"

#include "patcher/controller/jpatcher_editlock.h"
#include "patcher/editing/jpatcher_arrange.h"
#include "patcher/model/jpatcher_identity.h"
#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_jpatcher.h"
#include "vorl/class.h"

namespace {

void jpatcher_dependency_message(object *p, symbol *s, long argc, atom *argv)
{
    interface_jpatcher_dependency(p, s, argc, argv);
}

}  // namespace

void jpatcher_messages_addmethods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(jpatcher_dependency_message), "dependency", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_allowmod), "allowmod", AT_DIRECT, 0);
    jpatcher_arrange_addmethods(c);
    jpatcher_oldform_addmethods(c);
    jpatcher_identity_addmethods(c);
    jpatcher_window_addmethods(c);
    jpatcher_lookup_addmethods(c);
}
