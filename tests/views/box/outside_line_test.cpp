// The line box ("zarn.line") is only its line: one pixel through the middle of its box, along its longer
// side, in its "linecolor", with nothing around it, as the file browser's separator shows it.
#include <gtest/gtest.h>

#include "objects/outside/outside_boxes.h"
#include "views/support/canvas_fixture.h"

namespace {

// Three lines, each in red: the browser's separator (a box one pixel high), a thicker box and an upright one.
constexpr const char *kLines = R"({"patcher": {"appversion": {"major": 9, "minor": 0, "modernui": 1}, "boxes": [
  {"box": {"id": "obj-1", "vorlclass": "zarn.line", "numinlets": 1, "numoutlets": 0, "linecolor": [1, 0, 0, 1],
           "patching_rect": [20, 40, 100, 1]}},
  {"box": {"id": "obj-2", "vorlclass": "zarn.line", "numinlets": 1, "numoutlets": 0, "linecolor": [1, 0, 0, 1],
           "patching_rect": [20, 60, 100, 9]}},
  {"box": {"id": "obj-3", "vorlclass": "zarn.line", "numinlets": 1, "numoutlets": 0, "linecolor": [1, 0, 0, 1],
           "patching_rect": [130, 10, 7, 80]}}]}})";

class OutsideLine : public vorl::test::Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        outside_boxes_initclass();
    }
};

TEST_F(OutsideLine, PaintsOnePixelThroughTheMiddleOfItsBoxAlongItsLongerSide)
{
    openJson(kLines, 160, 120);
    setViewAttr("locked", 1);
    juce::Component &content = *pc->getContentComponent();
    const juce::Image picture = content.createComponentSnapshot(content.getLocalBounds(), true, 1.0f);
    const juce::Colour background = picture.getPixelAt(150, 110);
    const struct {
        const char *line;
        juce::Point<int> on, off1, off2;
    } cases[] = {
        {"one pixel high", {70, 40}, {70, 37}, {70, 43}},
        {"nine pixels high", {70, 64}, {70, 61}, {70, 67}},
        {"upright", {133, 50}, {130, 50}, {136, 50}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(picture.getPixelAt(c.on.x, c.on.y), juce::Colour(255, 0, 0));
        for (const juce::Point<int> off : {c.off1, c.off2})
            EXPECT_EQ(picture.getPixelAt(off.x, off.y), background) << off.toString();
    }
}

}  // namespace
