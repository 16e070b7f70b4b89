// toolbar_control.h: what every toolbar control class shares. A control is a pair: a nobox object made by
// a toolbar item with two untyped arguments (the item and the control definition), and the component it
// makes when the item sends it "createcomponent". The record of every such class starts with the fields
// below; the helpers make the class and hand the made component back.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <utility>

#include "desktop/menus/toolbar.h"
#include "vorl/class.h"
#include "vorl/object.h"

namespace vorl::views {
class PatcherToolbarItemComponent;
}

struct t_toolbarcontrol {
    object ob;
    vorl::views::PatcherToolbarItemComponent *item;  // the hosting item; not owned
    t_jcontrol *control;                             // the definition; not owned
    juce::Component *component;                      // made by "createcomponent"; the item owns it
};

namespace vorl::views {

// Allocates an instance of the class and fills the family's fields.
void *toolbarcontrol_new(vorlclass *c, PatcherToolbarItemComponent *item, t_jcontrol *control);
// Keeps the made component in the record and in *out, as "createcomponent" answers.
void toolbarcontrol_setcomponent(t_toolbarcontrol *x, juce::Component *made, juce::Component **out);
// Makes the class with those messages and registers it in "nobox": the class. Its constructor takes
// (item, definition) untyped and calls toolbarcontrol_new; the messages take untyped arguments, as they
// are called by name from code only, never from a patcher.
vorlclass *toolbarcontrol_register(const char *name, method newfn, method freefn, long size,
                                   std::initializer_list<std::pair<method, const char *>> messages);

}  // namespace vorl::views
