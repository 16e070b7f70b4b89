// inletoutlet_views_hook.cpp: the subpatcher's inlet and outlet box classes of every views test program
// get their painting, as the application's start-up gives it, before any test makes the classes.
#include "views/box/inletoutlet_paint.h"

namespace {

const bool g_inletoutlet_hooked = [] {
    register_class_registration_hook("inlet", jinletoutlet_register_paint);
    register_class_registration_hook("outlet", jinletoutlet_register_paint);
    return true;
}();

}  // namespace
