// A box whose "bgcolor" follows a theme colour is painted in the theme colour's new value after the
// theme colour changes; a box with a regular colour of its own keeps it.
#include <gtest/gtest.h>

#include "views/support/canvas_fixture.h"
#include "vorl/attribute.h"
#include "vorl/dynamiccolor.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::Canvas;

class DynamicColourPaint : public Canvas {
protected:
    juce::Image snapshot() const
    {
        juce::Component &content = *pc->getContentComponent();
        return content.createComponentSnapshot(content.getLocalBounds(), true, 1.0f);
    }
    // Right of the box's text, between its bars.
    juce::Colour fillOf(const juce::Image &image, int n) const
    {
        t_rect r{};
        jbox_get_rect_for_view(reinterpret_cast<t_jbox *>(box(n)), view, &r);
        return image.getPixelAt(static_cast<int>(r.x + r.width - 4), static_cast<int>(r.y + r.height / 2));
    }
};

TEST_F(DynamicColourPaint, AThemeColourChangeRepaintsTheBoxThatFollowsIt)
{
    const t_jrgba blue{0, 0, 1, 1};
    jcolor_new(gensym("test_paint_theme"), &blue, nullptr, JCOLOR_FLAG_NO_OFFCOLOR, nullptr, nullptr, nullptr);
    open({{20, 20, 100, 22}, {20, 60, 100, 22}}, 200, 120);
    setViewAttr("locked", 1);
    atom name;
    atom_setsym(&name, gensym("test_paint_theme"));
    object_attr_setvalueof(box(0), gensym("bgcolor"), 1, &name);
    t_jrgba green{0, 1, 0, 1};
    object_attr_setcolor(box(1), gensym("bgcolor"), &green);
    EXPECT_EQ(object_attr_dynamiccolor_geton(box(0), gensym("bgcolor")), 1);
    juce::Image before = snapshot();
    EXPECT_EQ(fillOf(before, 0), juce::Colour(0, 0, 255));
    EXPECT_EQ(fillOf(before, 1), juce::Colour(0, 255, 0));

    const t_jrgba red{1, 0, 0, 1};
    jcolor_setcolor(gensym("test_paint_theme"), &red, nullptr);
    juce::Image after = snapshot();
    EXPECT_EQ(fillOf(after, 0), juce::Colour(255, 0, 0)) << "it follows the theme colour";
    EXPECT_EQ(fillOf(after, 1), juce::Colour(0, 255, 0)) << "a regular colour stays";
}

}  // namespace
