// toolbar_autosave_snapshot.cpp: the autosave-snapshot switch and its control class, attached to the
// item's view and to the view's owner.
#include "views/controls/toolbar_autosave_snapshot.h"

#include <cstdint>

#include "graphics/fonts/jfont.h"
#include "kernel/base/method_cast.h"
#include "views/controls/toolbar_control.h"
#include "views/frame/message_bar.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// The system font's light face: its name with "Regular" replaced by "Light".
juce::String light_font_name()
{
    // A name such as "Sans Regular" becomes "Sans Light"; one without "Regular" comes back
    // unchanged.
    return juce::String::fromUTF8(systemfontname()).replace("Regular", "Light");
}

}  // namespace

ToolbarAutosavesnapshotComponent::ToolbarAutosavesnapshotComponent(PatcherToolbarItemComponent *hostingItem,
                                                                   object *controlObject, t_jcontrol *definition)
    : ToolbarControlComponent(hostingItem, controlObject, definition),
      checkBox(std::make_unique<CheckBoxToggleButton>("Autosave Snapshot"))
{
    checkBox->setWantsKeyboardFocus(false);
    // The button flips its own state before it calls its listeners, so buttonClicked reads the new
    // state, not the old one.
    checkBox->setClickingTogglesState(true);
    // The change happens on the press, without waiting for the release.
    checkBox->setTriggeredOnMouseDown(true);
    checkBox->setColourName(gensym("vorlwindow_posttext"));
    checkBox->setFont(graphics::make_font(light_font_name().toRawUTF8(), false, false, 14));
    // Follows the font and the caption, since the fitted width depends on both.
    checkBox->changeWidthToFitText();
    checkBox->addListener(this);
    addAndMakeVisible(*checkBox);
}

// Unregisters while the check box still exists; members are destroyed after this body.
ToolbarAutosavesnapshotComponent::~ToolbarAutosavesnapshotComponent() { checkBox->removeListener(this); }

// Leaves 2 pixels on each side: 100 by 24 gives a box of 96 by 20.
void ToolbarAutosavesnapshotComponent::resized() { checkBox->setBounds(getLocalBounds().reduced(2)); }

void ToolbarAutosavesnapshotComponent::buttonClicked(juce::Button *button)
{
    // The click goes to the control object as "setstate", and from there to the view's owner, so
    // the component needs no knowledge of that owner. The state travels as a pointer-sized
    // integer, 1 for on and 0 for off.
    if (getOwner())
        object_method(getOwner(), gensym("setstate"),
                      reinterpret_cast<void *>(static_cast<intptr_t>(button->getToggleState() ? 1 : 0)));
}

}  // namespace vorl::views

namespace {

using vorl::views::PatcherToolbarItemComponent;
using vorl::views::ToolbarAutosavesnapshotComponent;

// Ties the check box to two objects it does not own. A non-null pointer here means an attachment
// that must be undone on rebinding or freeing; a pointer is cleared when its object is freed.
struct t_toolbarautosavesnapshot {
    t_toolbarcontrol family;
    object *view;   // the item's view; attached to
    object *owner;  // the view's owner; attached to
};

vorlclass *s_autosave_class = nullptr;

// The check box shows the owner's state without telling anyone.
void refresh(t_toolbarautosavesnapshot *x)
{
    static symbol *const getstate = gensym("getautosavesnapshotstate");
    auto *component = static_cast<ToolbarAutosavesnapshotComponent *>(x->family.component);
    // Without a component, an owner or a getter on the owner, the box keeps what it shows.
    if (!component || !x->owner || !zgetfn(x->owner, getstate))
        return;
    const bool on = reinterpret_cast<intptr_t>(object_method(x->owner, getstate)) != 0;
    // A notification here would run buttonClicked and send the state straight back to the owner it
    // came from.
    component->getCheckBox().setToggleState(on, juce::dontSendNotification);
}

void bind_owner(t_toolbarautosavesnapshot *x)
{
    // The former owner is let go first, so its later messages no longer reach this control.
    if (x->owner)
        object_detach_byptr(&x->family.ob, x->owner);
    // Read afresh from the view, so the same function serves the first binding and later changes
    // of owner.
    x->owner = x->view ? object_attr_getobj(x->view, _common_symbols->s_owner) : nullptr;
    if (!x->owner)
        return;
    object_attach_byptr_register(&x->family.ob, x->owner, _common_symbols->s_nobox);
    // The new owner may be in another state than the last one, so the box is updated at once.
    refresh(x);
}

void *toolbarautosavesnapshot_new(PatcherToolbarItemComponent *item, t_jcontrol *control)
{
    auto *x = static_cast<t_toolbarautosavesnapshot *>(
        vorl::views::toolbarcontrol_new(s_autosave_class, item, control));
    // Cleared at once, because freeing and rebinding both test these pointers. The binding itself
    // waits for the component.
    if (x)
        x->view = x->owner = nullptr;
    return x;
}

void toolbarautosavesnapshot_free(t_toolbarautosavesnapshot *x)
{
    // A view or owner that was freed earlier has been set to null by the notify method and is
    // skipped.
    if (x->view)
        object_detach_byptr(&x->family.ob, x->view);
    if (x->owner)
        object_detach_byptr(&x->family.ob, x->owner);
}

void toolbarautosavesnapshot_createcomponent(t_toolbarautosavesnapshot *x, juce::Component **out)
{
    // The component has to be stored before the owner is bound, because binding refreshes the
    // check box through it.
    vorl::views::toolbarcontrol_setcomponent(
        &x->family, new ToolbarAutosavesnapshotComponent(x->family.item, &x->family.ob, x->family.control), out);
    // Drops the view from an earlier call, so that creating a component again does not leave two
    // attachments.
    if (x->view)
        object_detach_byptr(&x->family.ob, x->view);
    x->view = x->family.item ? x->family.item->getActivePatcherview() : nullptr;
    if (!x->view)
        return;
    // Attached even when the view has no owner yet: the later change of its "owner" attribute then
    // arrives as a notification and triggers the binding.
    object_attach_byptr(&x->family.ob, x->view);
    if (object_attr_getobj(x->view, _common_symbols->s_owner))
        bind_owner(x);
}

// Handles three events: the owner reports a new state, a watched object is freed, or the view gets
// another owner.
void toolbarautosavesnapshot_notify(t_toolbarautosavesnapshot *x, symbol *, symbol *message, object *sender,
                                    void *data)
{
    static symbol *const update = gensym("updateautosavesnapshotstate");
    // The sender must be the current owner, so a late message from a former one does not change
    // the box.
    if (message == update && sender == x->owner) {
        refresh(x);
    } else if (message == _common_symbols->s_free && sender) {
        // What goes is forgotten, never detached from afterwards.
        if (sender == x->owner)
            x->owner = nullptr;
        // Tested on its own, not as an alternative, so both pointers are cleared should one object
        // be both view and owner.
        if (sender == x->view)
            x->view = nullptr;
    } else if (message == _common_symbols->s_attr_modified && data && sender == x->view &&
               object_method(data, _common_symbols->s_getname) == _common_symbols->s_owner) {
        // Detaches from the old owner and attaches to the one the view names now, or to none if
        // the attribute is null.
        bind_owner(x);
    }
}

void toolbarautosavesnapshot_setstate(t_toolbarautosavesnapshot *x, intptr_t state)
{
    static symbol *const setstate = gensym("setautosavesnapshotstate");
    // An owner without this method is skipped silently. The box is not touched here, since the
    // click has already changed it.
    if (x->owner && zgetfn(x->owner, setstate))
        object_method(x->owner, setstate, reinterpret_cast<void *>(state));
}

}  // namespace

void toolbarautosavesnapshot_initclass()
{
    using vorl::as_method;
    // The class is made once; later calls find the pointer set and do nothing. "setstate" is the
    // name the component's click uses, so the two must stay the same.
    if (!s_autosave_class)
        s_autosave_class = vorl::views::toolbarcontrol_register(
            "toolbarautosavesnapshot", as_method(toolbarautosavesnapshot_new),
            as_method(toolbarautosavesnapshot_free), sizeof(t_toolbarautosavesnapshot),
            {{as_method(toolbarautosavesnapshot_createcomponent), "createcomponent"},
             {as_method(toolbarautosavesnapshot_notify), "notify"},
             {as_method(toolbarautosavesnapshot_setstate), "setstate"}});
}
