// checkbox_cell.cpp: the table's check box cell.
#include "views/dataview/checkbox_cell.h"

#include "views/dataview/dataview_component.h"
#include "views/frame/message_bar.h"
#include "vorl/atom.h"

namespace vorl::views {

CheckBoxCustomComponent::CheckBoxCustomComponent(DataViewComponent &owningView, long options, symbol *optionsSym)
    : DataTableComponent(owningView, options, optionsSym), toggle(std::make_unique<CheckBoxToggleButton>(juce::String()))
{
    addAndMakeVisible(*toggle);
    toggle->setColourName(gensym("vorlwindow_posttext"));
    toggle->addListener(this);
    toggle->setWantsKeyboardFocus(false);
    // A click flips the state before the listeners are called, so buttonStateChanged reads the new
    // state straight from the toggle.
    toggle->setClickingTogglesState(true);
    toggle->setTriggeredOnMouseDown(true);
    toggle->setFont(owner->getFont());
}

CheckBoxCustomComponent::~CheckBoxCustomComponent()
{
    toggle->removeListener(this);
    if (inToggleCallback) {
        removeChildComponent(toggle.get());
        // The destructor can run inside the toggle's own call, so ownership passes to a queued
        // message and the button dies once that call has returned.
        juce::MessageManager::callAsync([button = toggle.release()] { delete button; });
    }
}

void CheckBoxCustomComponent::resized() { toggle->setBounds(getLocalBounds().reduced(2)); }

void CheckBoxCustomComponent::setState()
{
    long count = 0;
    atom values[valueCapacity];
    value = getValue(count, values) ? static_cast<int>(atom_getlong(values)) : 0;
    // Without a notification the listener methods stay quiet, so a value read from the client is
    // not reported back to it.
    toggle->setToggleState(value != 0, juce::dontSendNotification);
}

void CheckBoxCustomComponent::buttonClicked(juce::Button *) { clicked = true; }

void CheckBoxCustomComponent::buttonStateChanged(juce::Button *)
{
    // The client may rebuild the table while it hears the report, deleting this cell or the whole view.
    juce::Component::SafePointer<CheckBoxCustomComponent> self(this);
    inToggleCallback = true;
    const int state = toggle->getToggleState() ? 1 : 0;
    // The toolkit also calls this for hover and press changes, so only a differing state is
    // reported: with value 0 a toggle sends 1, and a later hover finds 1 equal to 1 and sends
    // nothing. The new value is stored first, as the cell may be gone after the report.
    if (state != value) {
        value = state;
        reportBracketed([this, state] {
            atom one;
            atom_setlong(&one, state);
            owner->setSectionCellValues(section, row, columnId, 1, &one);
        });
    }
    if (self && clicked) {
        clicked = false;
        notifyClicked();
    }
    if (self)
        inToggleCallback = false;
}

bool CheckBoxCustomComponent::returnKeyPressed()
{
    toggle->triggerClick();
    return true;
}

}  // namespace vorl::views
