// The hint of a box as its tooltip: shown in a locked view or over the content of a box that locks
// automatically, never beside a value bubble nor while the box is edited unlocked, and placed centred
// below the box but moved up inside the screen.
#include <gtest/gtest.h>

#include "views/box/boxcomponent.h"
#include "views/support/canvas_fixture.h"
#include "views/support/mouse_probe.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"

namespace {

using vorl::views::BoxComponent;

class BoxTooltip : public vorl::test::Canvas {
protected:
    BoxComponent *openHinted(bool locked)
    {
        open({{100, 50, 40, 20}}, 400, 300);
        setViewAttr("locked", locked ? 1 : 0);
        object_attr_setsym(box(0), gensym("hint"), gensym("adds one"));
        return pc->boxComponentFromBox(box(0));
    }
};

TEST_F(BoxTooltip, TheHintShowsOnlyWhereNothingElseSpeaksForTheBox)
{
    const struct {
        const char *name;
        bool locked;
        const char *attribute;
        const char *expected;
    } cases[] = {
        {"locked", true, nullptr, "adds one"},
        {"unlocked", false, nullptr, ""},
        {"value bubble", true, "valuepopup", ""},
        {"hidden", true, "hidden", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BoxComponent *v = openHinted(c.locked);
        if (c.attribute)
            object_attr_setlong(box(0), gensym(c.attribute), 1);
        EXPECT_EQ(v->getTooltip(), c.expected);
        TearDown();
        SetUp();
    }
}

TEST_F(BoxTooltip, ATipBelowTheScreensBottomMovesUpInsideIt)
{
    BoxComponent *v = openHinted(true);
    const juce::Rectangle<int> boxOnScreen = v->getScreenBounds();
    const juce::Rectangle<int> screen(0, 0, 1000, boxOnScreen.getBottom() + 4);
    juce::Rectangle<int> tip(0, 0, 60, 20);
    v->updateTooltipBounds("adds one", boxOnScreen.getCentre(), screen, tip);
    EXPECT_EQ(tip.getCentreX(), boxOnScreen.getCentreX());
    EXPECT_EQ(tip.getBottom(), screen.getBottom());
    EXPECT_LT(tip.getY(), boxOnScreen.getBottom() + 10);

    juce::Rectangle<int> roomy(0, 0, 60, 20);
    v->updateTooltipBounds("adds one", boxOnScreen.getCentre(), {0, 0, 1000, 1000}, roomy);
    EXPECT_EQ(roomy.getY(), boxOnScreen.getBottom() + 10);
}

class ProbeTooltip : public vorl::test::ProbeCanvas {};

TEST_F(ProbeTooltip, ABoxThatLocksAutomaticallySpeaksOnlyOverItsContent)
{
    // In an unlocked view with "autolockunselected", an unselected box whose object takes presses shows
    // its hint over its content and not over the frame around it.
    openProbe(vorl::test::kMouseProbe, false);
    setViewAttr("autolockunselected", 1);
    object_attr_setsym(box(0), gensym("hint"), gensym("adds one"));
    const struct {
        const char *name;
        double x, y;
        const char *expected;
    } cases[] = {{"content", 120, 60, "adds one"}, {"frame", 97, 60, ""}};
    for (const auto &c : cases) {
        int sx = 0, sy = 0;
        pc->canvasToScreen(c.x, c.y, sx, sy);
        juce::Desktop::setMousePosition({sx, sy});
        EXPECT_EQ(v->getTooltip(), c.expected) << c.name;
    }
}

}  // namespace
