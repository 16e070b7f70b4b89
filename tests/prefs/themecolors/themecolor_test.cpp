// themecolor_test.cpp: the patcher object "themecolor": reading and setting colours by id, label or
// selector, and what it sends when the colour it watches changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/objects/box_probe.h"
#include "vorl/jcolor.h"

namespace vorl::test {
namespace {

class ThemeColorBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        builtin_classes_up();
        themecolor_initclass();
        const t_jrgba on{0.25, 0.5, 0.75, 1}, off{0, 0, 0, 1};
        jcolor_new(gensym("test_box_colour"), &on, &off, 0, "Test Box Colour", "Patching", "essential");
        jcolor_new(gensym("test_box_other"), &on, nullptr, 1, nullptr, "Patching", nullptr);
        jcolor_getcolor(gensym("toolbar_background_active"), &toolbar_, nullptr);
    }
    void TearDown() override { jcolor_setcolor(gensym("toolbar_background_active"), &toolbar_, nullptr); }

    t_jrgba toolbar_{};
};

using Heard = std::vector<std::string>;

TEST_F(ThemeColorBox, ReportsAndSetsColoursByIdLabelOrSelector)
{
    const struct {
        const char *text;
        const char *message;
        Heard out;
    } cases[] = {
        {"themecolor test_box_colour", "bang", {"0: list 0.25 0.5 0.75 1."}},
        {"themecolor @color test_box_colour", "bang", {"0: list 0.25 0.5 0.75 1."}},
        // Labels work for the object, not for jcolor_getcolor.
        {"themecolor \"Test Box Colour\"", "bang", {"0: list 0.25 0.5 0.75 1."}},
        {"themecolor", "test_box_other", {"0: list 0.25 0.5 0.75 1."}},
        {"themecolor", "bang", {}},
        {"themecolor test_box_nosuchcolour", "bang", {}},
        {"themecolor", "test_box_other 1 2", {}},
    };
    for (const auto &c : cases) {
        BoxProbe box(c.text);
        ASSERT_TRUE(box) << c.text;
        box.send(c.message);
        EXPECT_EQ(box.heard(), c.out) << c.text << " / " << c.message;
    }
    EXPECT_EQ(jcolor_getcolor(gensym("Test Box Colour"), nullptr, nullptr), -1);

    // A list sets the watched colour; a selector with four numbers the colour it names. Each change is
    // heard by the objects that watch it: a bang on the right, the colour on the left.
    BoxProbe watcher("themecolor test_box_colour");
    BoxProbe setter("themecolor \"Test Box Colour\"");
    setter.send("list 1 0 0 1");
    EXPECT_EQ(watcher.heard(), (Heard{"1: bang", "0: list 1. 0. 0. 1."}));
    EXPECT_EQ(setter.heard(), (Heard{"1: bang", "0: list 1. 0. 0. 1."})) << "watched by its label";
    setter.send("test_box_other 0 1 0 1");
    t_jrgba now{};
    jcolor_getcolor(gensym("test_box_other"), &now, nullptr);
    EXPECT_EQ(now.green, 1.0);
    EXPECT_EQ(watcher.heard(), Heard{});
}

TEST_F(ThemeColorBox, AnUnnamedObjectBangsOnceForEveryThemeChange)
{
    BoxProbe unnamed("themecolor");
    ASSERT_TRUE(unnamed);
    unnamed.send("bang");
    EXPECT_EQ(unnamed.heard(), Heard{});
    const t_jrgba grey{0.5, 0.5, 0.5, 1};
    jcolor_setcolor(gensym("toolbar_background_active"), &grey, nullptr);
    EXPECT_EQ(unnamed.heard(), Heard{"1: bang"});
    jcolor_setcolor(gensym("test_box_colour"), &grey, nullptr);
    EXPECT_EQ(unnamed.heard(), Heard{});
}

TEST_F(ThemeColorBox, ExplainsItsInletAndOutlets)
{
    expect_assist_texts({
        {"themecolor", 1, 0, "list Sets Color, bang Reports Color"},
        {"themecolor", 2, 0, "(list) Color Value"},
        {"themecolor", 2, 1, "bang When Color Changes"},
    });
}

}  // namespace
}  // namespace vorl::test
