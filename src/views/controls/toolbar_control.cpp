// toolbar_control.cpp: making the classes and instances of the toolbar control family.
#include "views/controls/toolbar_control.h"

#include "vorl/atom.h"
#include "vorl/commonsyms.h"

namespace vorl::views {

// Builds the records and classes that the toolbar controls share. A control's class is registered
// once with its messages, toolbarcontrol_new then allocates a record from it, and
// "createcomponent" later fills in the component through toolbarcontrol_setcomponent.
void *toolbarcontrol_new(vorlclass *c, PatcherToolbarItemComponent *item, t_jcontrol *control)
{
    auto *x = static_cast<t_toolbarcontrol *>(object_alloc(c));
    if (!x)
        return nullptr;
    x->item = item;
    x->control = control;
    // Null until "createcomponent" runs, so code that reaches the component through the record has
    // to test it first.
    x->component = nullptr;
    return x;
}

void toolbarcontrol_setcomponent(t_toolbarcontrol *x, juce::Component *made, juce::Component **out)
{
    x->component = made;
    if (out)
        *out = made;
}

vorlclass *toolbarcontrol_register(const char *name, method newfn, method freefn, long size,
                                   std::initializer_list<std::pair<method, const char *>> messages)
{
    vorlclass *c = class_new(name, newfn, freefn, size, nullptr, AT_DIRECT, 0);
    for (const auto &[fn, selector] : messages)
        class_addmethod(c, fn, selector, AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace vorl::views
