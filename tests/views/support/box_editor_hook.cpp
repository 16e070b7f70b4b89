// box_editor_hook.cpp: every box class of the views test programs gets the editor's attributes and
// context menu and drop actions, and the placeholder its look, as the application's start-up gives them.
#include "views/box/jbox_drag.h"
#include "views/box/jbox_editor.h"
#include "views/box/jbox_quickref.h"

namespace {

const bool g_hooked = [] {
    register_class_registration_hook("jbox", jbox_register_editor);
    register_class_registration_hook("jbox", jbox_register_gui);
    register_class_registration_hook("jbox", jbox_register_drag);
    register_class_registration_hook("juibogus", jbogus_register_editor);
    return true;
}();

}  // namespace
