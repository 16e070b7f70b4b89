// view_controls_fixture.h: the fixture of the tests of the view-mode, zoom, title, calendar, search and
// debugging controls: the controls' fixture's frame whose bottom toolbar hosts one control of the class
// under test, over the stand-in view that holds what these controls read and write.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

#include "control_fixture.h"

namespace vorl::test {

class ViewControlsTest : public ControlTest {
protected:
    void SetUp() override;

    // A frame whose bottom toolbar holds one control of the class (with that "extra"), its item enabled;
    // the control's component.
    template <class Component>
    Component *hosted(const char *classname, const char *extra = nullptr, long length = 100)
    {
        return dynamic_cast<Component *>(makeControl(classname, extra, length));
    }
    juce::Component *makeControl(const char *classname, const char *extra, long length);
    // The control object of the bottom toolbar's item.
    object *controlObject() const;
    // Puts the frame on the test's display, where popups open against it.
    void showFrame();

    std::vector<symbol *> layouts;
    std::vector<std::string> heard;
};

}  // namespace vorl::test
