// Text boxes sized by their text: the font size rule, fitting the width to the text (with and without a
// view) with the plain estimate or, once the drawing interface has started, the fonts, re-lining, font changes keeping the text's share of the width, justification, the text copied
// into the text field, "bfont", default sizes of classes without text, and scaled sizing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "geometry_test_support.h"
#include "graphics/fonts/jfont_boxmetrics.h"
#include "kernel/dictionary/dictionary_build.h"
#include "patcher/boxes/jbox_geometry.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/boxes/jbox_textsizing.h"
#include "patcher/model/jpatcher.h"
#include "patcher/support/font_support.h"
#include "patcher/views/jpatcher_vis.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jfont.h"
#include "vorl/message.h"
#include "vorl/obex.h"

namespace {

using namespace vorl::test;

// These two names choose which of a box's two rectangles a call works on, and several messages
// below take them as an argument.
symbol *patching() { return _common_symbols->s_patching_rect; }
symbol *presentation() { return _common_symbols->s_presentation_rect; }

// Each test gets its own patcher and view, and the parameterised suites derive from this class to
// share them. Expected widths come from the plain estimate, 0.6 of the font size per character, so
// 7.2 at 12 points.
class TextSizingTest : public testing::Test {
protected:
    void SetUp() override
    {
        geometry_up();
        patcher = make_shown_patcher(&view);
    }
    void TearDown() override { free_patcher(patcher, view); }
    // The text goes between quotes unescaped, so it must hold no double quote itself. The
    // rectangle is x, y, width and height, and callers check the result for null before using it.
    geo_box *text_box(const char *text, const char *rect = "0 0 400 20")
    {
        const std::string attributes = std::string("@patching_rect ") + rect + " @text \"" + text + "\"";
        return make_geo_box(patcher, "geotextbox", attributes.c_str());
    }
    // Filled in by make_shown_patcher through its address, and handed back together with the
    // patcher in TearDown.
    geo_view *view = nullptr;
    _jpatcher *patcher = nullptr;
};

// One font size conversion. The expected value is a function, not a number, because the oldest
// files' result depends on the ratio of the font the box really has.
struct FontSizeCase {
    const char *name;
    long fileversion;
    double size;
    // The size expected, from the ratio of the box's font at the size asked for.
    double (*expected)(double font_ratio);
};

class FontSizeTest : public TextSizingTest, public testing::WithParamInterface<FontSizeCase> {};

TEST_P(FontSizeTest, TheSizeIsConvertedForTheOldestFilesAndRaisedToFour)
{
    const FontSizeCase &c = GetParam();
    geo_box *b = text_box("abc");
    ASSERT_NE(b, nullptr);
    // Set after the box was made, so the file version can only affect the call under test.
    patcher->fileversion = c.fileversion;
    // Taken before the size is set, from the box's font and the size asked for, which is the same
    // input the conversion has.
    const double ratio = font_ratio(b->box.fontname, c.size);
    jbox_setfontsize(&b->box, c.size);
    EXPECT_NEAR(b->box.fontsize, c.expected(ratio), 1e-9);
}

// The last row pins the order of the two rules. With a ratio of 1, converting first gives 2 *
// 1.333 = 2.67, which the floor raises to 4; applying the floor first would give 4 * 1.333 = 5.33.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FontSizeTest,
    testing::Values(FontSizeCase{"TwoBecomesFour", 1, 2.0, [](double) { return 4.0; }},
                    FontSizeCase{"TwelveStays", 1, 12.0, [](double) { return 12.0; }},
                    FontSizeCase{"OldestFileNineIsConvertedByTheFontsRatio", 0, 9.0,
                                 [](double ratio) { return 9.0 * 1.333333333333 / ratio; }},
                    FontSizeCase{"OldestFileConvertsBeforeTheFloor", 0, 2.0, [](double) { return 4.0; }}),
    CaseName());

// Goes through the attribute's setter instead of the direct call, so a size set by message or
// inspector meets the same floor.
TEST_F(TextSizingTest, TheFontSizeAttributeFollowsTheSameRule)
{
    geo_box *b = text_box("abc");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(object_attr_setfloat(b, _common_symbols->s_fontsize, 2.0), 0);
    EXPECT_DOUBLE_EQ(b->box.fontsize, 4.0);
}

// A text of many short words, far wider than 1200 on one line.
std::string long_text()
{
    // A hundred words of four letters and 99 spaces make 499 characters, the count the next test
    // passes to plain_width.
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += i ? " abcd" : "abcd";
    return text;
}

TEST_F(TextSizingTest, FittingWithoutAViewCapsTheWidthAt1200)
{
    geo_box *b = text_box(long_text().c_str());
    ASSERT_NE(b, nullptr);
    // Proves the cap is what limits the result: 499 * 7.2 is 3592.8, so a width of 1200 cannot be
    // the text's own.
    ASSERT_GT(plain_width(12, 499), 1200.0);
    // With no arguments there is neither a view nor a rectangle name, and the patching rectangle
    // is the one fitted.
    object_method_typed(b, _common_symbols->s_bfixwidth, 0, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(b->box.patching_rect.width, 1200.0);
}

TEST_F(TextSizingTest, FittingInAViewCapsTheWidthAtTheViewsRightEdge)
{
    geo_box *b = text_box(long_text().c_str(), "100 0 50 20");
    ASSERT_NE(b, nullptr);
    // Entry 0 of the span is the view's left edge and entry 2 its width, so the right edge lies at
    // 520. The box starts at 100, which leaves 420, well under the cap of 1200 used without a
    // view.
    view->viewspan[0] = 20;
    view->viewspan[2] = 500;
    atom a;
    atom_setobj(&a, view);
    object_method_typed(b, _common_symbols->s_bfixwidth, 1, &a, nullptr);
    EXPECT_DOUBLE_EQ(b->box.patching_rect.width, 420.0) << "20 + 500 - 100";
}

TEST_F(TextSizingTest, FittingAShortTextGivesItsWidthButNoLessThanTheInletsNeed)
{
    geo_box *b = text_box("abcdefghij", "0 0 300 20");
    ASSERT_NE(b, nullptr);
    jbox_bfixwidth(&b->box, 0, nullptr);
    // Ten characters are 72 wide, above the minimum checked next, so the text alone decides the
    // width. Fractions are rounded up so that the text still fits on its line.
    EXPECT_DOUBLE_EQ(b->box.patching_rect.width, std::ceil(plain_width(12, 10)));
    geo_box *c = text_box("a", "0 0 300 20");
    ASSERT_NE(c, nullptr);
    jbox_bfixwidth(&c->box, 0, nullptr);
    // The busier side sets the minimum, since inlets and outlets share the same width.
    const double n = static_cast<double>(std::max(jbox_numinlets(&c->box), jbox_numoutlets(&c->box)));
    // The formula below counts the gaps as n - 1, so it makes no sense for a box with neither
    // inlets nor outlets.
    ASSERT_GE(n, 1.0);
    // Each target takes 7 and each gap half of that. One target needs 12 + 7 = 19 and two need 12
    // + 14 + 3.5 = 29.5, both more than the 7.2 of the single letter.
    EXPECT_DOUBLE_EQ(c->box.patching_rect.width, 6 * 2 + n * 7 + 7 * 0.5 * (n - 1)) << "insets 6, targets 7";
}

// The height follows the text at its fitted width: a text that wrapped while its box was too narrow is
// on one line again; an empty text keeps the box's width.
TEST_F(TextSizingTest, FittingSetsTheHeightOfTheTextAtTheNewWidthAndAnEmptyTextKeepsTheWidth)
{
    // Six characters need 43.2, so at a width of 10 the text has to wrap. This is the state the
    // fit must undo.
    geo_box *wrapped = text_box("abc de", "0 0 10 60");
    ASSERT_NE(wrapped, nullptr);
    double width = 10, tall = 60;
    long lines = 0;
    interface_textfield_getlayoutinfo(wrapped->box.textfield, 1, &width, &tall, &lines, nullptr, nullptr);
    ASSERT_GT(lines, 1) << "wrapped while too narrow";
    jbox_bfixwidth(&wrapped->box, 0, nullptr);
    // Measured again at the fitted width, so the height compared below is what the field itself
    // needs there and not a number worked out by the test.
    width = wrapped->box.patching_rect.width;
    double one_line = 0;
    interface_textfield_getlayoutinfo(wrapped->box.textfield, 1, &width, &one_line, &lines, nullptr, nullptr);
    EXPECT_EQ(lines, 1);
    EXPECT_DOUBLE_EQ(wrapped->box.patching_rect.height, one_line);
    EXPECT_LT(one_line, tall);

    geo_box *empty = text_box("", "0 0 100 20");
    ASSERT_NE(empty, nullptr);
    // An empty text has nothing to fit. The width stays at 100 and does not shrink to the minimum
    // for the inlets.
    jbox_bfixwidth(&empty->box, 0, nullptr);
    EXPECT_DOUBLE_EQ(empty->box.patching_rect.width, 100.0);
}

// The drawing interface started for one test: its fonts measure, and are taken back at the end.
struct FontsStarted {
    // Holding this in a scope switches measuring from the plain estimate to real fonts. The
    // destructor takes back the metrics only; nothing here reverses fontinfo_init.
    FontsStarted()
    {
        fontinfo_init();
        vorl::graphics::install_box_text_metrics();
    }
    // Runs at the end of the scope even if an assertion leaves the test early, so the tests that
    // follow measure with the plain estimate again.
    ~FontsStarted() { vorl::graphics::uninstall_box_text_metrics(); }
    // A copy would uninstall the metrics a second time, and the first one destroyed would take
    // them from the other while it still needs them.
    FontsStarted(const FontsStarted &) = delete;
    FontsStarted &operator=(const FontsStarted &) = delete;
};

TEST_F(TextSizingTest, TextIsMeasuredWithTheFontsOnceTheDrawingInterfaceStartedElseWithThePlainEstimate)
{
    geo_box *narrow = text_box("iiiiiiiiii", "0 0 300 20");
    geo_box *wide = text_box("WWWWWWWWWW", "0 0 300 20");
    ASSERT_TRUE(narrow && wide);
    // Refits the box on every call, so the width returned reflects the metrics in use at that
    // moment and not an earlier fit.
    auto fitted = [&](geo_box *b) {
        jbox_bfixwidth(&b->box, 0, nullptr);
        return b->box.patching_rect.width;
    };
    // The message takes a size and a font number as plain pointer-sized arguments, hence the
    // casts. The size stays at 12, so only the font name can change.
    auto bfont = [](geo_box *b, long number) {
        object_method(b, gensym("bfont"), reinterpret_cast<void *>(12L), reinterpret_cast<void *>(number));
        return b->box.fontname;
    };
    EXPECT_DOUBLE_EQ(fitted(narrow), std::ceil(plain_width(12, 10)));
    EXPECT_DOUBLE_EQ(fitted(wide), fitted(narrow)) << "the plain estimate: every character alike";
    // Number 134 means Courier only while the legacy table is there; without it the name falls
    // back to Arial. The same number is sent in all three phases to show the switch both ways.
    EXPECT_EQ(bfont(narrow, 134), gensym("Arial")) << "no legacy font names";
    {
        FontsStarted fonts;
        EXPECT_EQ(&vorl::patcher::text_metrics_in_use(), vorl::graphics::box_text_metrics());
        EXPECT_GT(fitted(wide), fitted(narrow)) << "a proportional font";
        EXPECT_EQ(bfont(narrow, 134), gensym("Courier")) << "the legacy font table";
    }
    // The wide box is used here because its font has not been touched yet, whereas the narrow one
    // was just given Courier.
    EXPECT_DOUBLE_EQ(fitted(wide), std::ceil(plain_width(12, 10))) << "taken back, the plain estimate again";
    EXPECT_EQ(bfont(wide, 134), gensym("Arial"));
}

TEST_F(TextSizingTest, FittingAPresentationRectangleOfABoxOutOfPresentationDoesNothing)
{
    geo_box *b = text_box("abcdefghij", "0 0 300 20");
    ASSERT_NE(b, nullptr);
    atom a;
    // Naming a rectangle in place of a view selects which one to fit. The box's presentation flag
    // is off, so the request must be dropped.
    atom_setsym(&a, presentation());
    object_method_typed(b, _common_symbols->s_bfixwidth, 1, &a, nullptr);
    EXPECT_DOUBLE_EQ(b->box.presentation_rect.width, 0.0);
    // Falling back to the patching rectangle would have shrunk it to 72.
    EXPECT_DOUBLE_EQ(b->box.patching_rect.width, 300.0);
}

TEST_F(TextSizingTest, RelineNarrowsInStepsOfTwoUntilTheTextTakesTheLines)
{
    // Three words of 10 characters (72 wide) and two spaces (7.2): 230.4 on one line.
    geo_box *b = text_box("aaaaaaaaaa bbbbbbbbbb cccccccccc", "0 0 300 20");
    ASSERT_NE(b, nullptr);
    // On three lines no two words may share a line. Two words and a space take 151.2, so 152 still
    // holds them together and 150 is the first even width that does not.
    jbox_reline(&b->box, patching(), 3);
    EXPECT_DOUBLE_EQ(b->box.patching_rect.width, 150.0) << "the first even step below 72 + 7.2 + 72";
    EXPECT_DOUBLE_EQ(b->box.patching_rect.height, plain_height(12, 3));
    // Starts from the 150 left by the call above. The text needs 230.4, so 230 is still too narrow
    // and the next step, 232, is the answer.
    jbox_reline(&b->box, patching(), 1);
    EXPECT_DOUBLE_EQ(b->box.patching_rect.width, 232.0) << "widened in steps of two to one line";
}

TEST_F(TextSizingTest, RelineStopsAtTheMinimumWidth)
{
    geo_box *b = text_box("aaaaaaaaaa bbbbbbbbbb", "0 0 300 20");
    ASSERT_NE(b, nullptr);
    // Five lines are more than two words can fill, so narrowing never reaches the count. It ends
    // at 72, the width of one word of ten characters.
    jbox_reline(&b->box, patching(), 5);
    EXPECT_DOUBLE_EQ(b->box.patching_rect.width, plain_width(12, 10)) << "two lines is the most it can take";
}

// A box retyped into a new one keeps a line count of -1, which no text takes: the search gives up at its
// bound and the box keeps its width, never the bound's 4800.
TEST_F(TextSizingTest, RelineToACountNoTextTakesKeepsTheWidth)
{
    geo_box *b = text_box("+ 5", "80 100 100 22");
    ASSERT_NE(b, nullptr);
    // Written straight into the box, so the search starts from exactly these numbers.
    b->box.patching_rect = {80, 100, 100, 22};
    jbox_reline(&b->box, patching(), -1);
    EXPECT_DOUBLE_EQ(b->box.patching_rect.width, 100.0);
}

TEST_F(TextSizingTest, RelineToNoCountPutsAShortTextOnOneLine)
{
    geo_box *b = text_box("aaaaaaaaaa bbbbbbbbbb", "0 0 100 50");
    ASSERT_NE(b, nullptr);
    b->box.patching_rect = {0, 0, 100, 50};
    // A count of 0 means none was kept. The 21 characters need 151.2, which is more than the 100
    // available, so the box is widened.
    jbox_reline(&b->box, patching(), 0);
    // The width is the text's own and not an even step, which would have been 152.
    EXPECT_NEAR(b->box.patching_rect.width, plain_width(12, 21), 1e-9);
    EXPECT_DOUBLE_EQ(b->box.patching_rect.height, 50.0);
}

// The size limits may narrow the rectangle re-lining gives: the text is then as tall as it wraps at the
// narrowed width, not as at the width it was first laid out at.
TEST_F(TextSizingTest, RelineNarrowedByTheMaximumSizeTakesTheHeightAtTheNarrowedWidth)
{
    // Two words of 10 characters (72 wide) and a space: 151.2 on one line, on two at the maximum of 100.
    geo_box *b = make_geo_box(patcher, "geocappedtextbox", "@text \"aaaaaaaaaa bbbbbbbbbb\"");
    ASSERT_NE(b, nullptr);
    // At 200 the text would fit on one line, so the second line can only come from the class's
    // maximum of 100. The starting height of 10 makes a height that was never updated show up.
    b->box.patching_rect = {0, 0, 200, 10};
    jbox_reline(&b->box, patching(), 0);
    EXPECT_DOUBLE_EQ(b->box.patching_rect.width, 100.0);
    EXPECT_DOUBLE_EQ(b->box.patching_rect.height, plain_height(12, 2));
}

// Whether re-lining gave the rectangle a size, which the showing of a patcher relies on to check it once.
struct RelineAnswerCase {
    const char *name;
    const char *text;
    t_rect rect;
    long lines;
    bool resized;
};

class RelineAnswerTest : public TextSizingTest, public testing::WithParamInterface<RelineAnswerCase> {};

TEST_P(RelineAnswerTest, SaysWhetherItGaveTheRectangleASize)
{
    const RelineAnswerCase &c = GetParam();
    geo_box *b = text_box(c.text);
    ASSERT_NE(b, nullptr);
    // Replaces the default rectangle that text_box gave, so the row's own width and height are
    // where re-lining begins.
    b->box.patching_rect = c.rect;
    EXPECT_EQ(jbox_reline(&b->box, patching(), c.lines), c.resized);
    // An answer of false must also mean that nothing was written. The sizes reached when it is
    // true are covered by the tests above.
    if (!c.resized) {
        EXPECT_DOUBLE_EQ(b->box.patching_rect.width, c.rect.width);
        EXPECT_DOUBLE_EQ(b->box.patching_rect.height, c.rect.height);
    }
}

// The third text takes 21.6 of its 100 and is on one line already. The last has 54 characters,
// 388.8 wide, in a box of 40: with no count to go by it is left wrapped, unlike the 151.2 in 100
// of the second row.
INSTANTIATE_TEST_SUITE_P(
    Answers, RelineAnswerTest,
    testing::Values(RelineAnswerCase{"NarrowedToTheLinesWanted", "aaaaaaaaaa bbbbbbbbbb cccccccccc", {0, 0, 300, 20}, 3, true},
                    RelineAnswerCase{"WidenedOntoOneLine", "aaaaaaaaaa bbbbbbbbbb", {0, 0, 100, 50}, 0, true},
                    RelineAnswerCase{"AlreadyOnItsOneLine", "+ 5", {80, 100, 100, 22}, 1, false},
                    RelineAnswerCase{"TooLongForOneLineAtItsWidth", "aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd eeeeeeeeee",
                                     {0, 0, 40, 50}, 0, false}),
    [](const testing::TestParamInfo<RelineAnswerCase> &param) { return std::string(param.param.name); });

TEST_F(TextSizingTest, AFontChangeKeepsTheTextsShareOfTheWidth)
{
    geo_box *b = text_box("abcde", "0 0 72 20");
    ASSERT_NE(b, nullptr);
    // The text takes 36 of 72 at 12 points: half the width.
    ASSERT_EQ(object_attr_setfloat(b, _common_symbols->s_fontsize, 24.0), 0);
    EXPECT_DOUBLE_EQ(b->box.fontsize, 24.0);
    // At 24 points the text is 72 wide, and keeping it at half the width takes 144.
    EXPECT_DOUBLE_EQ(b->box.patching_rect.width, 144.0);
    EXPECT_DOUBLE_EQ(b->box.patching_rect.height, plain_height(24, 1)) << "the new font's line is taller";
}

TEST_F(TextSizingTest, AFontChangeKeepsThePresentationShareTooAndTellsAFieldBeingEdited)
{
    geo_box *b = text_box("abcde", "0 0 72 20");
    ASSERT_NE(b, nullptr);
    // The flag has to be on before the presentation rectangle is set and measured, as a box out of
    // presentation is skipped.
    ASSERT_EQ(object_attr_setlong(b, _common_symbols->s_presentation, 1), 0);
    jbox_setrect(&b->box, presentation(), 0, 0, 144, 20);
    // Set by hand, since no editor is open in the test; it makes the font change count as
    // happening during an edit.
    textfield_of(b)->isediting = 1;
    ASSERT_EQ(object_attr_setfloat(b, _common_symbols->s_fontsize, 24.0), 0);
    EXPECT_DOUBLE_EQ(b->box.patching_rect.width, 144.0);
    // The share is kept separately for each rectangle. The text goes from 36 of 144 to 72 of 288
    // here, while in the patching rectangle it stays at a half.
    EXPECT_DOUBLE_EQ(b->box.presentation_rect.width, 288.0) << "a quarter of the width before and after";
    EXPECT_GE(textfield_of(b)->textchanged, 2);
}

TEST_F(TextSizingTest, FontFaceAndNameSettersKeepTheOtherFontFields)
{
    geo_box *b = text_box("abcde");
    ASSERT_NE(b, nullptr);
    // Given a value other than 0 first, so a setter that rewrote all font fields together would be
    // caught resetting it.
    b->box.textjustification = 2;
    ASSERT_EQ(object_attr_setsym(b, _common_symbols->s_fontface, gensym("bold_italic")), 0);
    ASSERT_EQ(object_attr_setsym(b, _common_symbols->s_fontname, gensym("Courier")), 0);
    // Bold and italic are separate bits, 1 and 2, so both together are stored as 3.
    EXPECT_EQ(b->box.fontface, 3);
    EXPECT_EQ(b->box.fontname, gensym("Courier"));
    EXPECT_DOUBLE_EQ(b->box.fontsize, 12.0);
    EXPECT_EQ(b->box.textjustification, 2);
}

TEST_F(TextSizingTest, JustificationSetsTheBoxAndTheFieldsLowBitsOnly)
{
    geo_box *b = text_box("abc");
    ASSERT_NE(b, nullptr);
    const struct {
        long given;
        uint8_t box;
        char field;
    } cases[] = {{2, 2, 2}, {1, 1, 4}, {0, 0, 1}, {7, 0, 1}, {-1, 0, 1}};
    for (const auto &c : cases) {
        // All three low bits start set along with two higher ones. The setter has to clear the old
        // low bits before adding its own and leave 0x18 alone: given 1, 0x1f must become 0x1c.
        textfield_of(b)->justification = 0x18 | 7;
        jbox_settextjustification(&b->box, c.given);
        EXPECT_EQ(b->box.textjustification, c.box) << c.given;
        EXPECT_EQ(textfield_of(b)->justification, 0x18 | c.field) << c.given;
    }
    textfield_of(b)->isediting = 1;
    jbox_settextjustification(&b->box, 1);
    // Exactly 1 also shows that the calls in the loop, made while the field was not being edited,
    // left the counter alone.
    EXPECT_EQ(textfield_of(b)->textchanged, 1) << "a field being edited is told";
    EXPECT_EQ(object_attr_setlong(b, gensym("textjustification"), 2), 0);
    EXPECT_EQ(textfield_of(b)->justification, 0x18 | 2);
}

TEST_F(TextSizingTest, ANewBoxsFieldTakesTheGivenJustificationElseThePatchers)
{
    // Set before either box is made, because the default is taken when a box is created.
    patcher->textjustification = 2;
    geo_box *given = make_geo_box(patcher, "geotextbox", "@text abc @textjustification 1");
    geo_box *defaulted = make_geo_box(patcher, "geotextbox", "@text abc");
    ASSERT_TRUE(given && defaulted);
    EXPECT_EQ(given->box.textjustification, 1);
    // The field has its own encoding, so the box's 1 appears there as 4.
    EXPECT_EQ(textfield_of(given)->justification, 4);
    EXPECT_EQ(defaulted->box.textjustification, 2);
    EXPECT_EQ(textfield_of(defaulted)->justification, 2);
}

TEST_F(TextSizingTest, TheTextFieldShowsTheBufferAndSetText)
{
    geo_box *b = text_box("hello world");
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(interface_textfield_gettext(b->box.textfield), "hello world");
    char text[] = "one 2 three";
    char *p = text;
    // Only the box's buffer changes here. The field goes on showing the old text until one of the
    // update calls copies the buffer over.
    binbuf_text(b->box.text, &p, static_cast<long>(std::strlen(text)));
    jbox_updatetextfield_safe(&b->box, 1);
    EXPECT_STREQ(interface_textfield_gettext(b->box.textfield), "one 2 three");
    // This goes the other way round: the field is changed and the buffer is not, so the two now
    // differ.
    object_method(b, _common_symbols->s_settext, "set directly");
    EXPECT_STREQ(interface_textfield_gettext(b->box.textfield), "set directly");
    jbox_updatetextfield_lockmutex(&b->box, nullptr);
    // The buffer's text comes back, which shows that settext never reached the buffer.
    EXPECT_STREQ(interface_textfield_gettext(b->box.textfield), "one 2 three");
}

TEST_F(TextSizingTest, BfontStoresWithoutTheFontChangeProcedure)
{
    geo_box *b = text_box("abcde", "0 0 72 20");
    ASSERT_NE(b, nullptr);
    // The first argument is the size and the second the font number, both passed as integers in
    // pointer-sized arguments.
    object_method(b, gensym("bfont"), reinterpret_cast<void *>(24L), reinterpret_cast<void *>(3L));
    EXPECT_DOUBLE_EQ(b->box.fontsize, 24.0);
    EXPECT_EQ(b->box.fontname, gensym("Arial")) << "no legacy font table without the graphics layer";
    // Setting 24 through the fontsize attribute would have doubled this to 144.
    EXPECT_DOUBLE_EQ(b->box.patching_rect.width, 72.0) << "the proportion is not kept";
}

TEST_F(TextSizingTest, ScaledSizingScalesTheFontWithTheHeight)
{
    geo_box *b = text_box("abcde", "0 0 72 20");
    ASSERT_NE(b, nullptr);
    t_rect bigger{0, 0, 72, 40};
    // The width is the same as before, so the change in height alone drives the font: 40 / 20
    // doubles 12 to 24.
    jbox_setrect_scalefontsize(&b->box, patching(), &bigger);
    EXPECT_DOUBLE_EQ(b->box.fontsize, 24.0);
    EXPECT_DOUBLE_EQ(b->box.patching_rect.height, 40.0);
}

TEST_F(TextSizingTest, ABoxMadeHiddenFitsAndRelinesAsItsDictionarySaidWhenThePatcherIsShown)
{
    // Made separately from the fixture's patcher, which is already shown, so this test has to free
    // it itself.
    _jpatcher *hidden = make_hidden_patcher();
    geo_box *b = make_geo_box(hidden, "geotextbox",
                          "@patching_rect 0 0 400 20 @text \"aaaaaaaaaa bbbbbbbbbb\" @fixwidth 1 @linecount 2");
    ASSERT_NE(b, nullptr);
    // The fit and the line count asked for in the dictionary are only remembered at this point;
    // showing the patcher applies them.
    EXPECT_DOUBLE_EQ(b->box.patching_rect.width, 400.0) << "nothing is sized while hidden";
    jpatcher_vis_imp(hidden, 0);
    // The 21 characters need 151.2, rounded up to 152. One step of two gives 150, where the words
    // no longer share a line.
    EXPECT_DOUBLE_EQ(b->box.patching_rect.width, 150.0) << "fitted to 152, then narrowed to two lines";
    EXPECT_DOUBLE_EQ(b->box.patching_rect.height, plain_height(12, 2));
    object *kept = nullptr;
    // A nonzero result means the entry was not found, so showing the patcher again has no kept
    // sizes left to apply.
    EXPECT_NE(object_obex_lookup(b, gensym("boxtextinfo"), &kept), 0) << "the kept sizes are used up";
    free_patcher(hidden);
}

TEST_F(TextSizingTest, AClassWithoutTextTakesItsDefaultSizeFromItsPrototype)
{
    _dictionary *prototype = dictionary_prototypefromclass(class_getifloaded(_common_symbols->s_box, gensym("geofixbox")));
    ASSERT_NE(prototype, nullptr);
    // The prototype is normally locked. It belongs to the class and not to this box, so the change
    // made here is visible to every box of the class until it is undone below.
    dictionary_readonly(prototype, 0);
    atom rect[4];
    for (int i = 0; i < 4; ++i)
        atom_setfloat(rect + i, i < 2 ? 0.0 : 30.0 + i);
    // The loop has filled in 0, 0, 32 and 33, a width and a height that match neither the box's
    // 100 nor each other.
    dictionary_appendatoms(prototype, _common_symbols->s_rect, 4, rect);
    geo_box *b = make_geo_box(patcher, "geofixbox", "@patching_rect 5 6 100 100");
    ASSERT_NE(b, nullptr);
    object_method_typed(b, _common_symbols->s_bfixwidth, 0, nullptr, nullptr);
    // Only the size is taken from the prototype; its position of 0 must not move the box.
    EXPECT_DOUBLE_EQ(b->box.patching_rect.x, 5.0);
    EXPECT_DOUBLE_EQ(b->box.patching_rect.width, 32.0);
    EXPECT_DOUBLE_EQ(b->box.patching_rect.height, 33.0);
    // Without this flag the request for the presentation rectangle would be ignored.
    b->box.presentation = 1;
    atom name;
    atom_setsym(&name, presentation());
    object_method_typed(b, _common_symbols->s_bfixwidth, 1, &name, nullptr);
    EXPECT_DOUBLE_EQ(b->box.presentation_rect.width, 32.0) << "the prototype's \"rect\" serves presentation too";
    // The entry goes first, while the dictionary can still be written, and the lock follows.
    // Leaving either step out would carry over into later tests that use this class.
    dictionary_deleteentry(prototype, _common_symbols->s_rect);
    dictionary_readonly(prototype, 1);
}

}  // namespace
