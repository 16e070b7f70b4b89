// patcher_styles_hook.cpp: the patcher class of every views test program gets its style colours, as the
// application's start-up gives them, before any test makes the class.
#include "prefs/styles/jpatcher_stylecolors.h"
#include "vorl/class.h"

namespace {

const bool g_styles_hooked = [] {
    register_class_registration_hook("jpatcher", jpatcher_class_style_init);
    return true;
}();

}  // namespace
