// The chooser's table: rows filled with the stripe colour first and the background colour second, the
// computed margin, the header height the box accepts, which rows can be dragged (those naming a file
// of a known kind, with that kind as the drag's role and the file by absolute name), and typing that
// selects the first matching item.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <string>
#include <vector>

#include "chooser_fixture.h"
#include "views/dataview/jdataview_record.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/fileformat.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using ChooserView = ChooserBoxes;

// Checks the chooser's table through painted pixels, stored measures, drag objects and typed keys.
// Items are sent to the box, settle() lets the table catch up, and then the table is either
// painted to an image or driven by calling the data view's functions directly. table_of() finds
// the component that shows the box's data view in the given view and returns null when there is
// none, so callers check it before painting.
juce::Component *table_of(t_chooser *x, object *view)
{
    auto *shown = vorl::views::dataview::view_for(x->dataview, view);
    return shown ? static_cast<juce::Component *>(shown->component()) : nullptr;
}

TEST_F(ChooserView, RowsAlternateStripeThenBackgroundColour)
{
    t_chooser *x = make("@bgcolor 1 0 0 1 @stripecolor 0 0 1 1 @textcolor 0 1 0 1");
    send(x, "items one , two , three");
    settle();
    juce::Component *table = table_of(x, view);
    ASSERT_NE(table, nullptr);
    ASSERT_GT(table->getHeight(), 0);
    const juce::Image shot = table->createComponentSnapshot(table->getLocalBounds());
    const int h = static_cast<int>(x->dataview->rowheight);
    ASSERT_GT(h, 0);
    // Sampling 30 pixels in from the right edge keeps clear of the short item texts, so the pixel
    // shows the row's fill.
    const int right = table->getWidth() - 30;
    const struct {
        int row;
        juce::Colour colour;
    } rows[] = {{0, juce::Colours::blue}, {1, juce::Colours::red}, {2, juce::Colours::blue}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.row);
        // The sample lies halfway down the row: for row 1 at y = h + h / 2. The colours are
        // compared without their alpha.
        EXPECT_EQ(shot.getPixelAt(right, r.row * h + h / 2).toDisplayString(false), r.colour.toDisplayString(false));
    }
    EXPECT_EQ(x->lastcellheight, h);
}

TEST_F(ChooserView, TheMarginFollowsTheFontAndTheHeaderKeepsItsRange)
{
    // A margin of 0 means 0.8 of the text height, cut to a whole number: 13 gives 10.4 and so 10,
    // 10 gives 8. A margin other than 0, such as 7, is taken as it is.
    const struct {
        long margin;
        double textheight;
        long computed;
    } margins[] = {{0, 13, 10}, {0, 10, 8}, {7, 13, 7}, {0, 0, 0}};
    for (const auto &m : margins)
        EXPECT_EQ(vorl::views::chooser::computed_margin(m.margin, m.textheight), m.computed) << m.textheight;
    t_chooser *x = make("@fontsize 12");
    const double height = vorl::views::chooser::font_text_height(x);
    ASSERT_GT(height, 0);
    EXPECT_EQ(x->computedmargin, static_cast<long>(height * 0.8));
    // The row height is rounded where the margin is cut: a text height of 13 would give 20.8 and
    // so 21.
    EXPECT_EQ(x->dataview->rowheight, static_cast<double>(std::lround(height * 1.6)));
    send(x, "margin 4");
    EXPECT_EQ(x->computedmargin, 4);

    // The cases run in order on one box, and a refused height leaves the previous one: 150 keeps
    // the initial 0, and -1 keeps the 20 set just before it.
    const struct {
        const char *message;
        long kept;
    } headers[] = {{"headerheight 150", 0}, {"headerheight 20", 20}, {"headerheight -1", 20}, {"headerheight 99", 99}};
    for (const auto &c : headers) {
        SCOPED_TRACE(c.message);
        send(x, c.message);
        EXPECT_EQ(object_attr_getlong(x, gensym("headerheight")), c.kept);
        EXPECT_EQ(jdataview_getcolumnheaderheight(x->dataview), static_cast<double>(c.kept));
    }
}

TEST_F(ChooserView, OnlyRowsNamingAFileOfAKnownKindAreDragged)
{
    t_chooser *x = make();
    send(x, "items notes.qqqz , drum.wav , /abs/patch.vorlpat");
    settle();
    const auto drag = [x](long row) { return static_cast<object *>(object_method(x, gensym("getrowobject"), reinterpret_cast<void *>(row))); };
    EXPECT_EQ(drag(1), nullptr);
    // Row 9 lies past the three items and must give null, as the row with the unknown file ending
    // does.
    EXPECT_EQ(drag(9), nullptr);
    object *audio = drag(2);
    ASSERT_NE(audio, nullptr);
    symbol *kind = nullptr;
    ASSERT_EQ(filekind_getname("drum.wav", 0, &kind), 0);
    EXPECT_EQ(object_attr_getsym(audio, gensym("dragrole")), kind);
    symbol *name = nullptr;
    object_method(audio, gensym("getname"), &name);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::string(name->name), "drum.wav");
    EXPECT_EQ(drag(2), audio);  // one drag object per row, kept by the box
    send(x, "clear");
    // The drag object is asked again after its item is gone: it must still answer, now with an
    // empty name.
    object_method(audio, gensym("getname"), &name);
    EXPECT_EQ(name, gensym(""));
}

TEST_F(ChooserView, TypingSelectsTheFirstMatchingItemUnlessKeysAreOff)
{
    t_chooser *x = make();
    send(x, "items apple , banana , blueberry");
    settle();
    heard();
    // Both "banana" and "blueberry" start with "b"; the earlier one, index 1, is taken and output
    // as a click would be.
    jdataview_keynavigate(x->dataview, "b");
    EXPECT_EQ(heard(), (std::vector<std::string>{"1: banana", "0: int 1"}));
    EXPECT_EQ(selected(x), std::vector<long>{1});
    send(x, "keynavigate 0");
    // With keys on, "a" would move the selection to "apple" at index 0; staying at 1 with nothing
    // output shows the key was ignored.
    jdataview_keynavigate(x->dataview, "a");
    EXPECT_EQ(heard(), std::vector<std::string>{});
    EXPECT_EQ(selected(x), std::vector<long>{1});
}

}  // namespace
}  // namespace vorl::test
