// The web-view placeholder in a patcher view: a grey box of 320 × 240 unless its rectangle says
// otherwise, inset by a pixel, with its text centred, and one error per box made.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "patcher/editing/jpatcher_makers.h"
#include "remote/web/jweb.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/support/canvas_fixture.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::Canvas;

class JwebPaint : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        cweb_initclass();
    }
    juce::Image snapshot() const
    {
        juce::Component &content = *pc->getContentComponent();
        return content.createComponentSnapshot(content.getLocalBounds(), true, 1.0f);
    }
    long errors_posted() const
    {
        const auto lines = console();
        return std::count_if(lines.begin(), lines.end(), [](const auto &line) {
            return line.text == "This version of Vorl does not support jweb" && line.kind == 1;
        });
    }
};

TEST_F(JwebPaint, AGreyPlaceholderSaysItIsNotSupported)
{
    clear_console();
    openJson(R"({"patcher": {"boxes": [
        {"box": {"id": "obj-1", "vorlclass": "jweb", "numinlets": 1, "numoutlets": 1, "patching_rect": [10, 10, 320, 240]}},
        {"box": {"id": "obj-2", "vorlclass": "jweb", "numinlets": 1, "numoutlets": 1, "patching_rect": [340, 10, 100, 60]}}]}})",
             460, 270);
    EXPECT_EQ(errors_posted(), 2) << "once per box";
    const juce::Image image = snapshot();
    const juce::Colour grey = image.getPixelAt(10 + 20, 10 + 20);
    EXPECT_NEAR(grey.getRed(), 221, 2);
    EXPECT_EQ(grey.getRed(), grey.getGreen());
    EXPECT_EQ(grey.getRed(), grey.getBlue());
    EXPECT_EQ(image.getPixelAt(10 + 300, 10 + 220), grey) << "filled to its far corner, inset by one pixel";
    EXPECT_NE(image.getPixelAt(10, 10), grey) << "the pixel at its edge is left to the box";
    int inked = 0;
    for (int x = 10 + 60; x < 10 + 260; ++x)
        inked += image.getPixelAt(x, 10 + 120).getBrightness() < 0.5f;
    EXPECT_GT(inked, 10) << "the text runs through the middle of the box";
    for (int x = 10 + 60; x < 10 + 260; ++x)
        EXPECT_EQ(image.getPixelAt(x, 10 + 30), grey) << "nothing but grey above the text";

    t_jbox *made = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher), "@vorlclass jweb");
    ASSERT_TRUE(made);
    t_rect rect{};
    jbox_get_patching_rect(made, &rect);
    EXPECT_EQ(rect.width, 320);
    EXPECT_EQ(rect.height, 240);
    EXPECT_EQ(errors_posted(), 3);
    atom address;
    atom_setsym(&address, gensym("https://example.invalid"));
    typedmess(jbox_get_object(made), gensym("url"), 1, &address);  // every message is ignored
}

}  // namespace
