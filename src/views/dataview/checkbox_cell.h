// checkbox_cell.h: the table's check box cell: a toggle showing whether the client's value is 0, which
// reports the new state as soon as the press toggles it and then passes the click on to the view.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "views/dataview/datatable_component.h"

namespace vorl::views {

class CheckBoxToggleButton;

class CheckBoxCustomComponent final : public DataTableComponent, public juce::Button::Listener {
public:
    CheckBoxCustomComponent(DataViewComponent &owningView, long options, symbol *optionsSym);
    ~CheckBoxCustomComponent() override;

    void setState() override;
    void resized() override;
    bool returnKeyPressed() override;
    void buttonClicked(juce::Button *clicked) override;
    void buttonStateChanged(juce::Button *changed) override;

    CheckBoxToggleButton *getToggle() const { return toggle.get(); }

private:
    std::unique_ptr<CheckBoxToggleButton> toggle;
    // The state last read from the client or reported to it.
    int value = 0;
    // A click the view has not been told of yet.
    bool clicked = false;
    // Set while the toggle tells of a new state: a client deleting this cell then must not delete the
    // toggle, whose own code still runs after the call.
    bool inToggleCallback = false;
};

}  // namespace vorl::views
