// viewer_filter_test.cpp: the console viewer's row filter: plain and /pattern/ texts, the kind, the
// lists of sources and the sidebar patcher; and the rows' ages and measures in the viewer's font.
#include <juce_gui_basics/juce_gui_basics.h>

#include "console_fixture.h"

#include "app/console/object_poststring.h"
#include "app/console/row_measure.h"
#include "app/console/viewer_filter.h"
#include "objects/regexp/regexp.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using console::ViewerFilter;

// Below one minute there are two steps, split at 30 seconds; from then on whole minutes are
// counted, so 90 seconds gives "1 min" and 299 seconds still "4 mins". Exactly 300 is "5 mins",
// and 301 is already beyond the scale.
TEST(ViewerAges, AgesAreRoundedDownToTheMinuteUpToFive)
{
    const struct {
        double seconds;
        const char *text;
    } cases[] = {{0, "< 30 s"},    {29, "< 30 s"},   {30, "< 1 min"}, {59, "< 1 min"}, {90, "1 min"},
                 {120, "2 mins"}, {299, "4 mins"}, {300, "5 mins"}, {301, ">5 mins"}, {3600, ">5 mins"}};
    for (const auto &c : cases) {
        char buffer[16];
        // The table is in seconds but age_text takes milliseconds. The text is written into the
        // caller's buffer.
        EXPECT_STREQ(console::age_text(c.seconds * 1000, buffer), c.text) << c.seconds;
    }
}

// An empty answer means the text is to be taken as plain. One slash, two slashes with nothing
// between them and a slash at one end only are therefore plain texts; "/a.c/" gives "a.c" without
// its slashes.
TEST(ViewerFilterText, OnlyATextBetweenSlashesWithSomethingBetweenIsAPattern)
{
    const struct {
        const char *text;
        const char *pattern;
    } cases[] = {{"/", ""}, {"//", ""}, {"/a", ""}, {"a/", ""}, {"abc", ""}, {"/a.c/", "a.c"}, {"/a/", "a"}};
    for (const auto &c : cases)
        EXPECT_EQ(console::filter_pattern(c.text), c.pattern) << c.text;
}

TEST(ViewerFilterText, PlainTextsMatchIgnoringCase)
{
    // An empty needle is found in any text, and a needle longer than the text never is. In
    // "abcabd" the first try fails at "c" and the search must go on to find "abd" at index 3,
    // while "abcab" ends in the middle of a match.
    const struct {
        const char *text;
        const char *needle;
        bool found;
    } cases[] = {{"Say Hello there", "hELLO", true}, {"abc", "", true},   {"ab", "abc", false},
                 {"x: 1 2", "1 2", true},            {"MIDI", "midi", true}, {"caf\xc3\xa9", "\xc3\xa9", true},
                 {"abcabd", "abd", true},            {"abcab", "abd", false}};
    for (const auto &c : cases)
        EXPECT_EQ(console::contains_ignoring_case(c.text, c.needle), c.found) << c.text << " / " << c.needle;
}

// Posts real rows into the fixture's console and runs a filter over them, with no viewer component
// involved.
class ViewerFilterTest : public ConsoleTest {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        // Filters written between slashes need the regular expression support, so it is set up
        // before any test uses one.
        vorlpcre_init();
    }
    // Posts the lines and answers which of the console's rows pass, as their texts.
    std::vector<std::string> shown(const ViewerFilter &filter)
    {
        std::vector<std::string> passed;
        // Keeps the console's order, so the expected lists can be compared element by element.
        for (const PostrowPtr &row : vorlwindow_rows(console))
            if (filter.passes(*row))
                passed.emplace_back(row->text());
        return passed;
    }
    using Texts = std::vector<std::string>;
};

TEST_F(ViewerFilterTest, KindAndTextChooseTheRows)
{
    Speaker *foo = speaker_new("Foo");
    // One row of each kind: 0 for the plain line, 1 for the error, 3 for the bug report and 2 for
    // the warning. Only the first has a source, whose name a text filter can match.
    object_poststring(&foo->ob, 0, 7, "plain line");
    object_poststring(nullptr, 1, 7, "an error");
    object_poststring(nullptr, 3, 7, "a bug report");
    object_poststring(nullptr, 2, 7, "Abc warning");
    pump();
    ViewerFilter filter;
    const struct {
        int kind;
        const char *text;
        Texts shown;
    } cases[] = {
        {-1, "", {"plain line", "an error", "a bug report", "Abc warning"}},
        {1, "", {"an error"}},
        {-1, "ERROR", {"an error"}},
        {-1, "foo", {"plain line"}},  // the source's name matches
        {-1, "/b.\\sw/", {"Abc warning"}},
        {-1, "/^a[n ]/", {"an error", "a bug report"}},
        {-1, "/(/", {}},  // a pattern that does not compile matches nothing
        {2, "/r/", {"Abc warning"}},
    };
    // Kind -1 lets every kind through, and a row must pass both the kind and the text. Plain texts
    // ignore case, but patterns do not: "/^a[n ]/" skips "Abc warning" because of its capital.
    // With kind 2 and "/r/" the error and the bug report also contain an r, yet only the warning
    // is left.
    for (const auto &c : cases) {
        filter.kind = c.kind;
        filter.setText(c.text);
        EXPECT_EQ(shown(filter), c.shown) << c.kind << " " << c.text;
    }
    // The last case left "/r/" in the filter. The false answer lets a caller skip rebuilding its
    // rows.
    EXPECT_FALSE(filter.setText("/r/")) << "the same text again is no change";
    object_free(foo);
}

TEST_F(ViewerFilterTest, APatternThatHitsTheMatchLimitMatchesNothing)
{
    // Forty a's followed by "!" can never match, but the pattern can split the a's in a vast
    // number of ways before it finds that out, which runs into the match limit. "aaa" matches at
    // once, so the same filter still passes it.
    object_poststring(nullptr, 0, 7, (std::string(40, 'a') + "!").c_str());
    object_poststring(nullptr, 0, 7, "aaa");
    pump();
    ViewerFilter filter;
    filter.setText("/^(a|a?)+$/");
    EXPECT_EQ(shown(filter), Texts{"aaa"});
}

TEST_F(ViewerFilterTest, SourceListsShowOnlyTheirRowsAndHideSourcelessOnes)
{
    // A minimal class standing in for patchers; the filter compares the objects by identity, so
    // they need no behaviour.
    vorlclass *patcher_class = class_new("viewerpatcher", nullptr, nullptr, sizeof(object) + 8, nullptr, 0);
    class_register(_common_symbols->s_nobox, patcher_class);
    auto *inside = static_cast<object *>(object_alloc(patcher_class));
    auto *outside = static_cast<object *>(object_alloc(patcher_class));
    Speaker *a = speaker_new("a");
    Speaker *b = speaker_new("b");
    // The "#P" entry ties a speaker to its patcher, and this is how the filter learns where a
    // row's source lives.
    object_obex_store(&a->ob, gensym("#P"), inside);
    object_obex_store(&b->ob, gensym("#P"), outside);
    object_poststring(&a->ob, 0, 7, "from a");
    object_poststring(&b->ob, 0, 7, "from b");
    object_poststring(nullptr, 0, 7, "from nobody");
    pump();

    ViewerFilter filter;
    // With no list filled and no sidebar patcher, rows without a source are shown too. As soon as
    // one of them is set, such rows have nothing to match and drop out.
    EXPECT_EQ(shown(filter), (Texts{"from a", "from b", "from nobody"}));
    filter.sidebar = inside;
    EXPECT_EQ(shown(filter), Texts{"from a"});
    // The list and the sidebar patcher add up: a is inside the one, b inside the other, so both
    // show. Without the sidebar only b is left.
    filter.patchers.push_back(outside);
    EXPECT_EQ(shown(filter), (Texts{"from a", "from b"})) << "the sidebar's patcher or one of the list";
    filter.sidebar = nullptr;
    EXPECT_EQ(shown(filter), Texts{"from b"});
    // Empties the lists so that the object filter, and after it the class filter, is tried alone.
    filter.clearLists();
    filter.objects.push_back(&a->ob);
    EXPECT_EQ(shown(filter), Texts{"from a"});
    filter.clearLists();
    // Both speakers have this class, whatever their own names are, so both rows pass.
    filter.classes.push_back(gensym("consolespeaker_named"));
    EXPECT_EQ(shown(filter), (Texts{"from a", "from b"}));
    for (object *x : {&a->ob, &b->ob, inside, outside})
        object_free(x);
}

// Fonts can be measured only while JUCE is initialised, and this member keeps it so for the length
// of a test.
class RowMeasures : public ::testing::Test {
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};

TEST_F(RowMeasures, AFixedWidthFontMeasuresByCharacters)
{
    console::RowMeasurer measurer;
    measurer.setFont(juce::Font("DejaVu Sans Mono", 12, juce::Font::plain));
    ASSERT_TRUE(measurer.fixedWidth());
    // The width of one character is the unit for the checks below, so they do not depend on the
    // font's actual size in pixels.
    const float c = measurer.font().getStringWidthFloat("m");
    const PostrowPtr named = postrow_new(nullptr, gensym("abcdef"), 0, 7, "12345\n1234567890");
    const console::RowMeasure m = measurer.measure(*named);
    // "abcdef" is six characters and the separator after it three more, hence nine widths.
    EXPECT_FLOAT_EQ(m.title, 9 * c) << "six characters, a space, a bullet and a space";
    // Of the two lines, the second is longer with ten characters; the text width is rounded up to
    // whole pixels so that the line is not cut.
    EXPECT_EQ(m.text, static_cast<int>(std::ceil(10 * c))) << "the longest line";
    const PostrowPtr nameless = postrow_new(nullptr, gensym(""), 0, 7, "x");
    EXPECT_FLOAT_EQ(measurer.measure(*nameless).title, 0) << "no name, no name column";
}

TEST_F(RowMeasures, LinesFollowBreaksWhereTheTextFitsAndTheWrappedLayoutWhereNot)
{
    console::RowMeasurer measurer;
    measurer.setFont(juce::Font("DejaVu Sans", 12, juce::Font::plain));
    EXPECT_FALSE(measurer.fixedWidth());
    const PostrowPtr two = postrow_new(nullptr, gensym("name"), 0, 7, "first\nsecond");
    // At a width of 500 both short lines fit, so the count follows from the line break alone.
    EXPECT_EQ(measurer.lines(*two, measurer.measure(*two), 500, 15), 2);
    // Two words of forty w's give the layout one place to break, at the space.
    const PostrowPtr wide = postrow_new(nullptr, gensym(""), 0, 7, std::string(40, 'w') + " " + std::string(40, 'w'));
    const console::RowMeasure m = measurer.measure(*wide);
    // Half the text's width plus 40 has room for one word but not for both, so each takes a line.
    // At the full width plus 40 the text fits again on one.
    EXPECT_EQ(measurer.lines(*wide, m, m.text / 2 + 40, 15), 2) << "one line wider than the row wraps";
    EXPECT_EQ(measurer.lines(*wide, m, m.text + 40, 15), 1);
    const PostrowPtr empty = postrow_new(nullptr, gensym("a long name for a narrow row"), 0, 7, "");
    EXPECT_EQ(measurer.lines(*empty, measurer.measure(*empty), 30, 15), 1) << "a row never takes less than a line";
}

TEST_F(RowMeasures, ANewFontMeasuresNamesAnew)
{
    console::RowMeasurer measurer;
    const PostrowPtr row = postrow_new(nullptr, gensym("speaker"), 0, 7, "text");
    // The same row is measured at both sizes, so a name width remembered from the first font would
    // show up in the second result.
    measurer.setFont(juce::Font("DejaVu Sans", 10, juce::Font::plain));
    const float small = measurer.measure(*row).title;
    measurer.setFont(juce::Font("DejaVu Sans", 20, juce::Font::plain));
    // Twice the font size should give about twice the width; the factor 1.8 leaves room for
    // rounding.
    EXPECT_GT(measurer.measure(*row).title, small * 1.8f);
}

}  // namespace
}  // namespace vorl::test
