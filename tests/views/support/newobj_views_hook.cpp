// newobj_views_hook.cpp: the object box class of every views test program gets its painting, as the
// application's start-up gives it, before any test makes the class.
#include "views/box/newobj_paint.h"

namespace {

const bool g_hooked = [] {
    register_class_registration_hook("newobj", jnewobj_register_paint);
    return true;
}();

}  // namespace
