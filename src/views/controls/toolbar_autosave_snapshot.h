// toolbar_autosave_snapshot.h: the autosave-snapshot switch of the toolbar ("toolbarautosavesnapshot"):
// a check box "Autosave Snapshot" that shows and sets the autosave state of the object owning the
// window's patcher view ("getautosavesnapshotstate", "setautosavesnapshotstate"), following the owner's
// "updateautosavesnapshotstate" and the view's change of owner.
#pragma once

#include <memory>

#include "views/controls/toolbar_control_component.h"

namespace vorl::views {

class CheckBoxToggleButton;

class ToolbarAutosavesnapshotComponent : public ToolbarControlComponent, public juce::Button::Listener {
public:
    ToolbarAutosavesnapshotComponent(PatcherToolbarItemComponent *item, object *owner, t_jcontrol *control);
    ~ToolbarAutosavesnapshotComponent() override;

    CheckBoxToggleButton &getCheckBox() const { return *checkBox; }

    void resized() override;
    void buttonClicked(juce::Button *button) override;

private:
    std::unique_ptr<CheckBoxToggleButton> checkBox;
};

}  // namespace vorl::views

// Registers the control class in the "nobox" namespace.
void toolbarautosavesnapshot_initclass();
