// A change of selection reaches an open colour panel, which takes the colour of the first selected box
// that has one; a closed panel is left alone.
#include <gtest/gtest.h>

#include <juce_gui_extra/juce_gui_extra.h>

#include "desktop/desktop.h"
#include "support/graphics/display_environment.h"
#include "views/support/connect_fixture.h"
#include "vorl/jgraphics_values.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using SelectionNotice = ConnectCanvas;

TEST_F(SelectionNotice, AnOpenColourPanelTakesTheSelectedBoxsColour)
{
    open({{20, 20, 60, 22}, {160, 20, 60, 22}}, 400, 300);
    const t_jrgba red{1, 0, 0, 1}, black{0, 0, 0, 1};
    object_attr_setjrgba(box(1), gensym("color"), &red);
    cocoa_utils_colorpanel_init(nullptr);
    cocoa_utils_colorpanel_show(&black, 1);
    ASSERT_NE(graphics::colorpanel_selector(), nullptr);
    pc->getSelectedBoxes().selectOnly(viewOf(1));
    EXPECT_EQ(graphics::colorpanel_selector()->getCurrentColour().getRed(), 255);

    graphics::colorpanel_window()->setVisible(false);
    cocoa_utils_colorpanel_setcolor(&black);
    pc->getSelectedBoxes().selectOnly(viewOf(0));
    pc->getSelectedBoxes().selectOnly(viewOf(1));
    EXPECT_EQ(graphics::colorpanel_selector()->getCurrentColour().getRed(), 0) << "a closed panel is left alone";
    // The panel's window goes while this program's display is still up, as the application's quit does.
    graphics::panels_shutdown();
}

}  // namespace
}  // namespace vorl::test
