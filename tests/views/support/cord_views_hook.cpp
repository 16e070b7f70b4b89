// cord_views_hook.cpp: the cord class of every views test program gets its screen half, as the
// application's start-up gives it, before any test makes the class.
#include "views/patchline/jpatchline_gui.h"

namespace {

const bool g_hooked = [] {
    register_class_registration_hook("jpatchline", jpatchline_register_gui);
    return true;
}();

}  // namespace
