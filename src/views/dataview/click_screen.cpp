// click_screen.cpp: the table view's click screen.
#include "views/dataview/click_screen.h"

#include "views/dataview/dataview_component.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

DataViewClickScreenComponent::DataViewClickScreenComponent(DataViewComponent &owningView, object *clickTarget)
    : view(owningView), target(clickTarget)
{
    setInterceptsMouseClicks(true, false);
}

DataViewClickScreenComponent::~DataViewClickScreenComponent() { view.removeChildComponent(this); }

void DataViewClickScreenComponent::mouseDown(const juce::MouseEvent &)
{
    static symbol *const clickinscreen = gensym("clickinscreen");
    // The target may take the screen away: nothing of it is touched after.
    object_method(target, clickinscreen);
}

void DataViewComponent::addClickScreen(object *target)
{
    clickScreen = std::make_unique<DataViewClickScreenComponent>(*this, target);
    clickScreen->setBounds(getLocalBounds());
    addAndMakeVisible(clickScreen.get());
    clickScreen->setAlwaysOnTop(true);
}

void DataViewComponent::removeClickScreen() { clickScreen.reset(); }

}  // namespace vorl::views
