// The font and colour panels: the selected font and its fallback, a chosen font published on the
// global object unless fixed-width fonts only are wanted, and colour changes sent only when the user
// makes them.
#include <gtest/gtest.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <cstddef>
#include <vector>

#include "desktop_environment.h"
#include "desktop/desktop.h"
#include "kernel/core/init.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// A stand-in for the global object with the attributes the font panel sets.
struct GlobalStandIn {
    // The object header comes first, so one pointer serves as the object and as the struct, and
    // the offsetof values given to the attributes count from the same start.
    object ob;
    symbol *fontpanelfontname;
    double fontpanelfontsize;
    double fontpanelfontcolor[4];
};

// What a colour panel's receiver heard.
struct PanelHeard {
    // Points at a string literal, so a record owns nothing and can be copied freely.
    const char *message;
    double rgba[4];
};
// Global because the receiver's methods are plain functions that cannot capture the fixture. SetUp
// empties it for each test.
std::vector<PanelHeard> g_heard;

void receiver_colorchanged(object *, double *rgba)
{
    // The four values are copied out during the call, so the record does not depend on how long
    // the sender's array lives.
    g_heard.push_back({"colorchanged", {rgba[0], rgba[1], rgba[2], rgba[3]}});
}
void receiver_panelclosing(object *) { g_heard.push_back({"panelclosing", {}}); }

class PanelsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Comes first: the classes below are built from _common_symbols and the object system.
        obex_init();
        // The class is built on the first SetUp and kept for the whole process; later tests reuse
        // it and allocate a fresh instance.
        static vorlclass *const global = [] {
            vorlclass *c = class_new("panelsteststandin", nullptr, nullptr, sizeof(GlobalStandIn), nullptr, 0);
            class_addattr(c, static_cast<object *>(attr_offset_new("fontpanelfontname", _common_symbols->s_symbol, 0,
                                                                   nullptr, nullptr,
                                                                   offsetof(GlobalStandIn, fontpanelfontname))));
            class_addattr(c, static_cast<object *>(attr_offset_new("fontpanelfontsize", _common_symbols->s_float64, 0,
                                                                   nullptr, nullptr,
                                                                   offsetof(GlobalStandIn, fontpanelfontsize))));
            // The colour is one attribute of four doubles, stored in place in the struct, in the
            // order red, green, blue, alpha.
            class_addattr(c, static_cast<object *>(attr_offset_array_new(
                                 "fontpanelfontcolor", _common_symbols->s_float64, 4, 0, nullptr, nullptr, 0,
                                 offsetof(GlobalStandIn, fontpanelfontcolor))));
            return c;
        }();
        static vorlclass *const receiver = [] {
            vorlclass *c = class_new("panelstestreceiver", nullptr, nullptr, sizeof(object), nullptr, 0);
            class_addmethod(c, as_method(receiver_colorchanged), "colorchanged", AT_DIRECT, 0);
            class_addmethod(c, as_method(receiver_panelclosing), "panelclosing", AT_DIRECT, 0);
            return c;
        }();
        global_ = static_cast<GlobalStandIn *>(object_alloc(global));
        // A marker that no test chooses as a font, so a name still equal to it means nothing was
        // published.
        global_->fontpanelfontname = gensym("unset");
        // The panels find the global object through this symbol. Whatever was bound before is kept
        // and put back in TearDown.
        saved_global_ = gensym("vorl")->thing;
        gensym("vorl")->thing = global_;
        receiver_ = static_cast<object *>(object_alloc(receiver));
        g_heard.clear();
    }
    void TearDown() override
    {
        vorl::graphics::panels_shutdown();
        gensym("vorl")->thing = saved_global_;
        object_free(global_);
        object_free(receiver_);
    }
    // Lets the toolkit deliver what is pending.
    static void settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil(100); }

    GlobalStandIn *global_ = nullptr;
    void *saved_global_ = nullptr;
    object *receiver_ = nullptr;
};

TEST_F(PanelsTest, ChosenFontsArePublishedOnTheGlobalObject)
{
    const t_jrgba red{1, 0, 0, 1};
    vorl::graphics::fontpanel_choose("DejaVu Sans", 20);  // nothing selected yet: nothing published
    // gensym gives one symbol per name, so comparing pointers compares the names.
    EXPECT_EQ(global_->fontpanelfontname, gensym("unset"));

    cocoa_utils_fontpanel_setselection("DejaVu Sans", &red, 0, 0, 14);
    vorl::graphics::fontpanel_choose("DejaVu Serif", 20);
    EXPECT_EQ(global_->fontpanelfontname, gensym("DejaVu Serif"));
    // Name and size come from the choice, hence 20 and not the selection's 14. The colour is not
    // an argument of fontpanel_choose and comes from the selection.
    EXPECT_EQ(global_->fontpanelfontsize, 20);
    EXPECT_EQ(global_->fontpanelfontcolor[0], 1);
    EXPECT_EQ(global_->fontpanelfontcolor[1], 0);
    EXPECT_EQ(global_->fontpanelfontcolor[3], 1);
}

TEST_F(PanelsTest, FixedWidthOnlyRefusesAProportionalFont)
{
    // The third argument, 1, asks for fixed-width fonts only.
    cocoa_utils_fontpanel_setselection("DejaVu Sans Mono", nullptr, 1, 0, 12);
    vorl::graphics::fontpanel_choose("DejaVu Serif", 12);
    // A refused choice still publishes, but with the font selected before it; the name is no
    // longer "unset".
    EXPECT_EQ(global_->fontpanelfontname, gensym("DejaVu Sans Mono"));  // the kept font
    vorl::graphics::fontpanel_choose("Liberation Mono", 12);
    EXPECT_EQ(global_->fontpanelfontname, gensym("Liberation Mono"));
}

TEST_F(PanelsTest, UnknownFamiliesFallBackAndKnownOnesStay)
{
    // The selection is read by way of a refusal. For "No Such Family 42" the first choice
    // publishes "DejaVu Sans Mono", so no older result can satisfy the check; the second is
    // refused and publishes the selection, "Lucida Grande". "DejaVu Sans" shows that a selected
    // font is kept even if it is itself proportional.
    struct Case {
        const char *asked, *selected;
    } cases[] = {{"No Such Family 42", "Lucida Grande"}, {"DejaVu Sans", "DejaVu Sans"}, {"Arial", "Arial"},
                 {"", "Lucida Grande"}, {nullptr, "Lucida Grande"}};
    for (const Case &c : cases) {
        cocoa_utils_fontpanel_setselection(c.asked, nullptr, 0, 0, 12);
        vorl::graphics::fontpanel_choose("DejaVu Sans Mono", 12);  // proportional allowed: published
        cocoa_utils_fontpanel_setselection(c.asked, nullptr, 1, 0, 12);
        vorl::graphics::fontpanel_choose("DejaVu Serif", 12);  // refused: the selection itself is published
        EXPECT_EQ(global_->fontpanelfontname, gensym(c.selected)) << (c.asked ? c.asked : "null");
    }
}

TEST_F(PanelsTest, TheFontPanelShowsAndHides)
{
    EXPECT_EQ(cocoa_utils_fontpanel_isvisible(), 0);
    cocoa_utils_fontpanel_setselection("DejaVu Serif", nullptr, 0, 0, 12);
    cocoa_utils_fontpanel_show(1);
    EXPECT_EQ(cocoa_utils_fontpanel_isvisible(), 1);
    ASSERT_NE(vorl::graphics::fontpanel_list(), nullptr);
    // The panel's rows follow the toolkit's list of typeface names, so a family's index there is
    // its row.
    const int row = juce::Font::findAllTypefaceNames().indexOf("DejaVu Serif");
    EXPECT_EQ(vorl::graphics::fontpanel_list()->getSelectedRow(), row);
    // Choosing a row in the panel publishes it.
    const int mono = juce::Font::findAllTypefaceNames().indexOf("DejaVu Sans Mono");
    // selectRow tells the list's model at once, so the result can be read without running the
    // message loop.
    vorl::graphics::fontpanel_list()->selectRow(mono);
    EXPECT_EQ(global_->fontpanelfontname, gensym("DejaVu Sans Mono"));
    cocoa_utils_fontpanel_show(0);
    EXPECT_EQ(cocoa_utils_fontpanel_isvisible(), 0);
}

TEST_F(PanelsTest, ColourChangesReachTheReceiverOnlyFromTheUser)
{
    const t_jrgba green{0, 1, 0, 1};
    cocoa_utils_colorpanel_show(&green, 1);  // before init: nothing
    EXPECT_EQ(vorl::graphics::colorpanel_window(), nullptr);

    cocoa_utils_colorpanel_init(receiver_);
    cocoa_utils_colorpanel_show(&green, 1);
    ASSERT_NE(vorl::graphics::colorpanel_window(), nullptr);
    EXPECT_TRUE(vorl::graphics::colorpanel_window()->isShowing());
    // The colour is written alpha first: ff opaque, 00 red, ff green, 00 blue.
    EXPECT_EQ(vorl::graphics::colorpanel_selector()->getCurrentColour(), juce::Colour(0xff00ff00));
    const t_jrgba blue{0, 0, 1, 0.5};
    cocoa_utils_colorpanel_setcolor(&blue);
    // The selector announces changes through posted messages. Without this wait, the check for
    // silence would pass before a message had any chance to arrive.
    settle();
    EXPECT_TRUE(g_heard.empty());  // set by the program: no message
    EXPECT_EQ(vorl::graphics::colorpanel_selector()->getCurrentColour().getBlue(), 255);

    vorl::graphics::colorpanel_selector()->setCurrentColour(juce::Colours::red, juce::sendNotification);
    // Waits for the posted change; settling afterwards gives a second, unwanted message time to
    // show up before the count is checked.
    EXPECT_TRUE(pump_until([] { return !g_heard.empty(); }));
    settle();
    ASSERT_EQ(g_heard.size(), 1u);
    EXPECT_STREQ(g_heard[0].message, "colorchanged");
    EXPECT_EQ(g_heard[0].rgba[0], 1);
    EXPECT_EQ(g_heard[0].rgba[1], 0);
    EXPECT_EQ(g_heard[0].rgba[3], 1);

    // Calls what the title bar's close button calls. The closing message is sent within the call,
    // so no wait is needed before counting.
    static_cast<juce::DocumentWindow *>(vorl::graphics::colorpanel_window())->closeButtonPressed();
    ASSERT_EQ(g_heard.size(), 2u);
    EXPECT_STREQ(g_heard[1].message, "panelclosing");
}

TEST_F(PanelsTest, WithoutAlphaTheSelectorOffersNone)
{
    cocoa_utils_colorpanel_init(receiver_);
    const t_jrgba half{1, 1, 1, 0.5};
    cocoa_utils_colorpanel_show(&half, 0);
    juce::ColourSelector *selector = vorl::graphics::colorpanel_selector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->getCurrentColour().getAlpha(), 255);  // no alpha channel: opaque
    // The selector is fetched again after this call, because the pointer taken above need not
    // outlive a show with another alpha setting. With alpha allowed, 0.5 of 255 is 127.5 and
    // rounds to 128.
    cocoa_utils_colorpanel_show(&half, 1);
    EXPECT_EQ(vorl::graphics::colorpanel_selector()->getCurrentColour().getAlpha(), 128);
}

}  // namespace
}  // namespace vorl::test
