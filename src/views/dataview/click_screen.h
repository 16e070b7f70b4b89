// click_screen.h: the transparent component the table view lays over itself while a colour popup is
// open: a press on it goes to its target object as "clickinscreen" (the popup's owner closes it).
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/object.h"

namespace vorl::views {

class DataViewComponent;

class DataViewClickScreenComponent final : public juce::Component {
public:
    DataViewClickScreenComponent(DataViewComponent &owningView, object *clickTarget);
    // Leaves the view.
    ~DataViewClickScreenComponent() override;
    void mouseDown(const juce::MouseEvent &e) override;

    DataViewComponent &view;
    object *target;
};

}  // namespace vorl::views
