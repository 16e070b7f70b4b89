// slider_cell.cpp: the table's slider cell.
#include "views/dataview/slider_cell.h"

#include "views/dataview/dataview_component.h"
#include "vorl/atom.h"

namespace vorl::views {

SliderCustomComponent::SliderCustomComponent(DataViewComponent &owningView, long options, symbol *optionsSym)
    : DataTableComponent(owningView, options, optionsSym),
      slider(std::make_unique<juce::Slider>(juce::String())),
      hasDefault((flags & sliderflag_hasdefault) != 0)
{
    slider->setSliderStyle(juce::Slider::LinearHorizontal);
    addAndMakeVisible(*slider);
    slider->addListener(this);
    slider->setWantsKeyboardFocus(false);
    if (flags & sliderflag_notextbox)
        slider->setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    if (flags & sliderflag_unitrange)
        slider->setRange(0.0, 1.0, 0.0);
}

SliderCustomComponent::~SliderCustomComponent() { slider->removeListener(this); }

void SliderCustomComponent::resized() { slider->setBounds(getLocalBounds().reduced(2)); }

void SliderCustomComponent::initialize()
{
    long count = 0;
    atom values[valueCapacity];
    if (hasDefault && getDefaultValue(count, values))
        // Only the double click restores it: no modifier makes a single click do the same.
        slider->setDoubleClickReturnValue(true, atom_getfloat(values), juce::ModifierKeys());
}

void SliderCustomComponent::setState()
{
    long count = 0;
    atom values[valueCapacity];
    const double value = getValue(count, values) ? atom_getfloat(values) : 0.0;
    // A value the slider did not show yet is reported back once, when the notification arrives.
    slider->setValue(value, juce::sendNotificationAsync);
}

void SliderCustomComponent::sliderValueChanged(juce::Slider *)
{
    atom one;
    atom_setfloat(&one, slider->getValue());
    owner->setSectionCellValues(section, row, columnId, 1, &one);
}

}  // namespace vorl::views
