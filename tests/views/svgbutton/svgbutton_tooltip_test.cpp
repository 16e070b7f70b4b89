// An SVG button inside a patcher view speaks with its box view's tooltip: the box's hint where the box
// view shows it, nothing where it shows none, and placed as the box view places it.
#include <gtest/gtest.h>

#include "views/box/boxcomponent.h"
#include "views/support/canvas_fixture.h"
#include "views/svgbutton/svg_button_component.h"
#include "views/svgbutton/svgcolor.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"

namespace {

using vorl::views::BoxComponent;
using vorl::views::SvgButtonComponent;

class SvgButtonTooltip : public vorl::test::Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        svgcolor_initclass();
        openJson(R"({"patcher":{"boxes":[{"box":{"id":"obj-1","vorlclass":"svgcolor",)"
                 R"("patching_rect":[100,50,40,40],"hint":"press me"}}]}})",
                 400, 300);
        boxView = pc->boxComponentFromBox(box(0));
        for (juce::Component *child : boxView ? boxView->getChildren() : juce::Array<juce::Component *>())
            if (auto *found = dynamic_cast<SvgButtonComponent *>(child))
                button = found;
    }
    BoxComponent *boxView = nullptr;
    SvgButtonComponent *button = nullptr;
};

TEST_F(SvgButtonTooltip, TheButtonShowsAndPlacesItsBoxViewsTip)
{
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTooltip(), "") << "unlocked, the box view shows no hint";
    setViewAttr("locked", 1);
    EXPECT_EQ(button->getTooltip(), "press me");
    const juce::Rectangle<int> area(0, 0, 1000, 1000);
    juce::Rectangle<int> fromBox(0, 0, 60, 20), fromButton(0, 0, 60, 20);
    boxView->updateTooltipBounds("press me", {10, 10}, area, fromBox);
    button->updateTooltipBounds("press me", {10, 10}, area, fromButton);
    EXPECT_EQ(fromButton, fromBox);
    EXPECT_NE(fromButton, juce::Rectangle<int>(0, 0, 60, 20)) << "placed below the box";
}

}  // namespace
