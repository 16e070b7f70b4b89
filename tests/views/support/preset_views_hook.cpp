// preset_views_hook.cpp: the preset box class of every views test program gets its grid and mouse, as
// the application's start-up gives them, before any test makes the class.
#include "views/presets/jpreset_gui.h"

namespace {

const bool g_preset_hooked = [] {
    register_class_registration_hook("preset", jpreset_register_gui);
    return true;
}();

}  // namespace
