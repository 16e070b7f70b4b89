// refbar_component.cpp: the reference sidebar's list box in its box's place.
#include "views/reference/refbar_component.h"

namespace vorl::views::reference {

// Lays the sidebar's list over the box's model; the list is given the model's address, so the
// model must be built first.
RefbarComponent::RefbarComponent(t_refbar *box) : model(box), list("refbar", &model)
{
    list.setColour(juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    addAndMakeVisible(list);
}

void RefbarComponent::resized() { list.setBounds(getLocalBounds()); }

void RefbarComponent::refresh()
{
    // The rows are counted anew before painting, since a filter may have changed their number.
    list.updateContent();
    list.repaint();
}

void RefbarComponent::forgetSections()
{
    list.deselectAllRows();
}

void RefbarComponent::scrollToSection(RefbarSection *section) { list.scrollToSectionHeader(section); }

}  // namespace vorl::views::reference
