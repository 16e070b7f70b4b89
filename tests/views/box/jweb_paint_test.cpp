// The web-view placeholder in a patcher view: a grey box of 320 × 240 unless its rectangle says
// otherwise, inset by a pixel, with its text centred, and one error per box made. A box's defaults
// come from its class's prototype, which the application builds and copies through the kernel's table;
// the view layer's test main stands for no prototypes, so these tests install the application's
// prototype calls over it while the class registers and its boxes are made.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "patcher/editing/jpatcher_makers.h"
#include "patcher/prototypes/class_prototype.h"
#include "prefs/styles/style_core.h"
#include "support/files/files_double.h"
#include "support/kernel/core_double.h"
#include "remote/web/jweb.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/support/canvas_fixture.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::Canvas;

// The views' double with the application's prototype calls; what is posted reaches the installed
// double, where the tests read it.
class JwebPrototypeDouble final : public vorl::prefs::StyleCalls<vorl::test::FilesDouble> {
public:
    void build_class_prototype(vorlclass *c) override { class_buildprototype(c); }
    _dictionary *clone_class_prototype(vorlclass *c) override { return class_cloneprototype(c); }
    void copy_unique_defaults(_dictionary *d, vorlclass *c) override { dictionary_copyunique_defaults(d, c); }
    void post_string(object *x, long kind, long flags, const char *text) override
    {
        vorl::test::core_double().post_string(x, kind, flags, text);
    }
};

class JwebPaint : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        vorlcore_set_interface(&prototypes);
        cweb_initclass();
    }
    void TearDown() override
    {
        vorl::test::core_double().install();
        Canvas::TearDown();
    }
    juce::Image snapshot() const
    {
        juce::Component &content = *pc->getContentComponent();
        return content.createComponentSnapshot(content.getLocalBounds(), true, 1.0f);
    }
    JwebPrototypeDouble prototypes;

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
    // The first box is saved without rectangle: it takes the default, at the patcher's origin.
    openJson(R"({"patcher": {"boxes": [
        {"box": {"id": "obj-1", "vorlclass": "jweb", "numinlets": 1, "numoutlets": 1}},
        {"box": {"id": "obj-2", "vorlclass": "jweb", "numinlets": 1, "numoutlets": 1, "patching_rect": [340, 10, 100, 60]}}]}})",
             460, 270);
    EXPECT_EQ(errors_posted(), 2) << "once per box";
    t_rect rect{};
    jbox_get_patching_rect(reinterpret_cast<t_jbox *>(box(0)), &rect);
    EXPECT_EQ(rect.width, 320);
    EXPECT_EQ(rect.height, 240);
    const juce::Image image = snapshot();
    const juce::Colour grey = image.getPixelAt(20, 20);
    EXPECT_NEAR(grey.getRed(), 221, 2);
    EXPECT_EQ(grey.getRed(), grey.getGreen());
    EXPECT_EQ(grey.getRed(), grey.getBlue());
    EXPECT_EQ(image.getPixelAt(318, 238), grey) << "filled to its far corner, inset by one pixel";
    EXPECT_NE(image.getPixelAt(0, 0), grey) << "the pixel at its edge is left to the box";
    EXPECT_NE(image.getPixelAt(330, 120), grey) << "nothing beyond its 320 pixels";
    EXPECT_EQ(image.getPixelAt(340 + 50, 10 + 5), grey) << "a box of its own size";
    int inked = 0;
    for (int x = 60; x < 260; ++x)
        inked += image.getPixelAt(x, 120).getBrightness() < 0.5f;
    EXPECT_GT(inked, 10) << "the text runs through the middle of the box";
    for (int x = 60; x < 260; ++x)
        EXPECT_EQ(image.getPixelAt(x, 30), grey) << "nothing but grey above the text";

    t_jbox *made = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher), "@vorlclass jweb");
    ASSERT_TRUE(made);
    rect = {};
    jbox_get_patching_rect(made, &rect);
    EXPECT_EQ(rect.width, 320) << "a box made new";
    EXPECT_EQ(rect.height, 240);
    EXPECT_EQ(errors_posted(), 3);
    atom address;
    atom_setsym(&address, gensym("https://example.invalid"));
    typedmess(jbox_get_object(made), gensym("url"), 1, &address);  // every message is ignored
}

}  // namespace
