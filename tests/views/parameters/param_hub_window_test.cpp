// The parameters window on the program's own display: where the first window opens and where the next
// one opens after a window was moved, resized and closed (in this process and in the next, through the
// state file), the columns written at once when one is hidden and shown the same by the next window, a
// search by short name, a second "show_window" that only brings the window forward, and the picture of
// a window of three rows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "param_windows_fixture.h"
#include "support/graphics/reference_picture.h"
#include "support/kernel/fresh_process.h"
#include "support/views/patcher_window.h"
#include "views/dataview/dataview_component.h"
#include "views/dataview/jdataview_record.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

using Rect = std::array<double, 4>;

// The rectangle comes back as x, y, width, height in one array, so a test can compare all four
// with a single EXPECT_EQ and gtest prints them when they differ.
Rect defrect_of(object *patcher)
{
    t_rect r{};
    jpatcher_get_defrect(patcher, &r);
    return {r.x, r.y, r.width, r.height};
}

// Reads the whole file in one go. A file that cannot be opened gives an empty string, not an
// error, so the tests check that the file exists separately.
std::string file_text(const fs::path &file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The name is a copy, so a list of these stays valid after the window and its columns are gone.
// The hiding test relies on this when it compares two windows.
struct ColumnState {
    std::string name;
    long width;
    bool operator==(const ColumnState &) const = default;
};

// gtest finds this by the type's namespace and prints a failed comparison as, for example,
// "parameter_range:90".
void PrintTo(const ColumnState &c, std::ostream *out) { *out << c.name << ":" << c.width; }

// Lists the visible columns in the order of their index. A null column is skipped, and the set
// lets a column that turns up under more than one index count once, at its first place.
std::vector<ColumnState> visible_columns(t_jdataview *dv)
{
    std::vector<ColumnState> out;
    std::set<t_jcolumn *> seen;
    for (long i = 0; i < jdataview_getnumcolumns(dv); ++i)
        if (t_jcolumn *c = jdataview_getnthcolumn(dv, i); c && jcolumn_getvisible(c) && seen.insert(c).second)
            out.push_back({jcolumn_getname(c)->name, jcolumn_getwidth(c)});
    return out;
}

// Closes by the frame's own close button. The ASSERT leaves only this helper, so a caller carries
// on after a failure here.
void close_window(t_param_hub_window *w)
{
    views::VorlTopLevelWindow *top = window_of(first_view(w->patcher));
    ASSERT_NE(top, nullptr);
    top->closeButtonPressed();
}

class ParamWindowShown : public ParamWindows {
protected:
    void search(t_param_hub_window *w, const char *text)
    {
        atom a;
        atom_setsym(&a, gensym(text));
        object_method_typed(&w->ob, gensym("performsearch"), 1, &a, nullptr);
    }
};

// A child process of a test is the test program started again, which runs the test from its start.
bool in_child() { return !GTEST_FLAG_GET(internal_run_death_test).empty(); }

// The children find the settings folder of the test that started them by its process id.
fs::path shared_settings()
{
    // With a test process of id 4711, the test itself takes getpid() and its child takes
    // getppid(), and both arrive at "shared-settings.4711". This holds only for a direct child
    // whose parent is still running.
    const bool child = in_child();
    return fs::path(VORL_BINARY_DIR) / "test-home" / "param-windows" /
           ("shared-settings." + std::to_string(child ? getppid() : getpid()));
}

TEST_F(ParamWindowShown, TheNextWindowOpensWhereTheLastWasLeftAlsoInTheNextProcess)
{
    const fs::path settings = shared_settings();
    // Only the test's own process starts afresh: the second child finds what the first one wrote.
    if (!in_child())
        fs::remove_all(settings);
    // Lies over the variable that the fixture's SetUp has just set, so the test's own process and
    // both children use the one shared folder.
    FolderVariable home("XDG_CONFIG_HOME", settings.string());
    const fs::path file = settings / "Vorl" / "parameter_window.json";
    in_fresh_process([&] {
        object *p = patcher_of({param_box(1, "a")});
        t_param_hub_window *w = show(p);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(defrect_of(w->patcher), (Rect{50, 100, 1050, 300})) << "without a state file";
        views::VorlTopLevelWindow *top = window_of(first_view(w->patcher));
        ASSERT_NE(top, nullptr);
        // For a window about as wide as its patcher's 1050, taking away 400 leaves 650, the width
        // the saved rectangle is held to below, within 40. The position and height change too, so
        // the rectangle differs from the default in more than one value.
        top->setBounds(top->getX() + 150, top->getY() + 60, top->getWidth() - 400, top->getHeight() + 80);
        settle(100);
        close_window(w);
        settle(100);
        EXPECT_EQ(hub_of(p)->window, nullptr) << "the window went with its patcher";
        // Read only after the close has settled. The next window in this process has to open at
        // exactly this rectangle.
        const Rect saved = views::parameters::param_hub_window_rect();
        EXPECT_NE(saved, (Rect{50, 100, 1050, 300}));
        EXPECT_NEAR(saved[2], 650, 40);
        t_param_hub_window *again = show(p);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(defrect_of(again->patcher), saved);
        close_window(again);
        settle(50);
    });
    EXPECT_TRUE(fs::exists(file));
    const std::string written = file_text(file);
    in_fresh_process([&] {
        object *p = patcher_of({param_box(1, "a")});
        t_param_hub_window *w = show(p);
        ASSERT_NE(w, nullptr);
        // This child moves nothing before it reads the rectangle, so a place other than the
        // default must come from what the first child left in the settings folder.
        const Rect opened = defrect_of(w->patcher);
        EXPECT_NE(opened, (Rect{50, 100, 1050, 300})) << written;
        EXPECT_NEAR(opened[2], 650, 40) << written;
    });
    // Guarded like the removal at the top: the folder belongs to the test's own process, and a
    // child must not take it away.
    if (!in_child())
        fs::remove_all(settings);
}

TEST_F(ParamWindowShown, HidingAColumnWritesTheStateAndTheNextWindowShowsTheSameColumns)
{
    object *p = patcher_of({param_box(1, "a"), param_box(2, "b")});
    t_param_hub_window *w = show(p);
    ASSERT_NE(w, nullptr);
    t_jdataview *dv = dv_of(w);
    // Sorting, resizing and moving come first because none of them writes the state by itself. The
    // check that no file exists yet proves it, so the file found after the next call is the work
    // of hiding the column.
    jdataview_sortcolumn(dv, gensym("parameter_longname"), 0);
    jcolumn_setwidth(jdataview_getnamedcolumn(dv, gensym("parameter_range")), 90);
    jdataview_movecolumn(dv, jdataview_getnamedcolumn(dv, gensym("parameter_shortname")), 1);
    settle();
    ASSERT_FALSE(fs::exists(state_file()));
    jcolumn_setvisible(jdataview_getnamedcolumn(dv, gensym("parameter_type")), 0);
    ASSERT_TRUE(fs::exists(state_file())) << "written at once";
    settle();
    const std::string written = file_text(state_file());
    // A hidden column is left out of the state altogether, so its name must not occur anywhere in
    // the text.
    EXPECT_EQ(written.find("parameter_type"), std::string::npos) << written;
    EXPECT_NE(written.find("sortcolumn"), std::string::npos) << written;
    // Taken while the first window is open, as the expectation for the second. The range column's
    // width of 90 and the short name's move to index 1 are both part of it.
    const std::vector<ColumnState> shown = visible_columns(dv);
    ASSERT_EQ(shown[1].name, "parameter_shortname");
    close_window(w);
    settle();
    t_param_hub_window *next = show(p);
    ASSERT_NE(next, nullptr);
    settle();
    EXPECT_EQ(visible_columns(dv_of(next)), shown);
    t_jcolumn *sort = jdataview_getsortcolumn(dv_of(next));
    ASSERT_NE(sort, nullptr) << file_text(state_file());
    EXPECT_EQ(jcolumn_getname(sort), gensym("parameter_longname"));
    EXPECT_EQ(jcolumn_getsortdirection(sort), 0);
    // Direction 0 sorts descending here: "b" comes before "a" although "a" is the first box.
    EXPECT_EQ(rows(next), (std::vector<std::string>{"b", "a"}));
}

TEST_F(ParamWindowShown, ASearchShowsTheRowsItNamesAndASecondShowWindowKeepsThem)
{
    object *p = patcher_of({param_box(1, "alpha", "lo"), param_box(2, "beta", "hi"), param_box(3, "gamma", "mid")});
    t_param_hub_window *w = show(p);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(rows(w).size(), 3u);
    // "hi" is beta's short name, while "mm" occurs only in the long name gamma, so both names are
    // searched. "zz" empties the table and "" brings all the rows back. The last "hi" leaves one
    // row for the check of the second "show_window".
    const std::pair<const char *, std::vector<std::string>> cases[] = {
        {"hi", {"beta"}}, {"mm", {"gamma"}}, {"zz", {}}, {"", {"alpha", "beta", "gamma"}}, {"hi", {"beta"}}};
    // The comma operator runs the search before the rows are read. Nothing settles in between, so
    // the filter has to take effect at once.
    for (const auto &[text, expected] : cases)
        EXPECT_EQ((search(w, text), rows(w)), expected) << "\"" << text << "\"";
    // The filter still stands at "hi". A window that was filled again would show three rows
    // instead of one.
    object_method(&hub_of(p)->ob, gensym("show_window"));
    settle();
    EXPECT_EQ(reinterpret_cast<t_param_hub_window *>(hub_of(p)->window), w) << "the same window";
    EXPECT_EQ(rows(w), (std::vector<std::string>{"beta"})) << "brought forward, not filled again";
}

TEST_F(ParamWindowShown, AWindowOfThreeRowsLooksAsItsPicture)
{
    object *p = patcher_of({param_box(1, "cutoff", "Cut"), param_box(2, "resonance", "Res"),
                            param_box(3, "drive", "Drv")});
    t_param_hub_window *w = show(p);
    ASSERT_NE(w, nullptr);
    views::VorlTopLevelWindow *top = window_of(first_view(w->patcher));
    ASSERT_NE(top, nullptr);
    // Work done in one round can queue more for the next, so the picture waits for several.
    for (int i = 0; i < 6; ++i)
        settle();
    juce::Component *content = top->getContentComponent();
    ASSERT_NE(content, nullptr);
    // The picture is cut to at most 900 by 140 from the top left corner, and a smaller content
    // keeps its own size, so the snapshot never reaches past its bounds.
    const juce::Image picture = content->createComponentSnapshot(content->getLocalBounds().withSize(
        std::min(content->getWidth(), 900), std::min(content->getHeight(), 140)));
    if (!wrote_reference(picture, "parameters/param_window_three_rows.png"))
        expect_like_reference(picture, "parameters/param_window_three_rows.png", 8, "param_window_three_rows.png");
}

// The tool cell's mark: blue for a parameter in use, grey for a placeholder.
TEST_F(ParamWindowShown, APlaceholdersToolMarkIsGrey)
{
    object *p = patcher_of({param_box(1, "kept"), param_box(2, "lost")});
    t_param_hub_window *w = show(p);
    ASSERT_NE(w, nullptr);
    // Set while the window is open, so the table has to repaint a row it already shows.
    object_attr_setlong(&record(p, 2)->ob, gensym("parameter_bogus"), 1);
    for (int i = 0; i < 4; ++i)
        settle();
    views::DataViewComponent *table = nullptr;
    for (views::DataViewView *v : dv_of(w)->parts->views)
        if (auto *c = dynamic_cast<views::DataViewComponent *>(v))
            table = c;
    ASSERT_NE(table, nullptr);
    const juce::Image picture = table->createComponentSnapshot(table->getLocalBounds());
    // The snapshot covers the whole table, so the rows start below the header.
    const int header = table->getListBox()->getHeaderHeight();
    struct Case {
        const char *name;
        int row;
        juce::Colour mark;
    };
    // In bytes the blue is about 61, 164, 181 and the grey about 128 in each channel, a summed
    // distance of about 156. That leaves ample room between the limits of 15 and 60 used below.
    const Case cases[] = {{"kept", 0, juce::Colour::fromFloatRGBA(0.239f, 0.643f, 0.710f, 1.0f)},
                          {"lost", 1, juce::Colour::fromFloatRGBA(0.5f, 0.5f, 0.5f, 1.0f)}};
    // The row numbers in the cases hold only for this order.
    ASSERT_EQ(rows(w), (std::vector<std::string>{"kept", "lost"}));
    // The nearest a pixel of the row's tool cell comes to a colour.
    const auto nearest = [&](int row, juce::Colour colour) {
        // Starts above the largest possible distance, 3 * 255 = 765, so the first pixel always
        // replaces it.
        int best = 1000;
        // Rows are 18 pixels apart: row 0 is read from header + 2 to header + 15 and row 1 from
        // header + 20 to header + 33, which keeps clear of the rows' edges.
        for (int y = header + 18 * row + 2; y < header + 18 * row + 16; ++y)
            for (int x = 2; x < 17; ++x) {
                const juce::Colour seen = picture.getPixelAt(x, y);
                best = std::min(best, std::abs(seen.getRed() - colour.getRed()) +
                                          std::abs(seen.getGreen() - colour.getGreen()) +
                                          std::abs(seen.getBlue() - colour.getBlue()));
            }
        return best;
    };
    for (const Case &c : cases) {
        // Works because there are two cases and each one's index is its row: row 0 takes the
        // colour of case 1, and row 1 that of case 0.
        const juce::Colour other = cases[1 - c.row].mark;
        EXPECT_LT(nearest(c.row, c.mark), 15) << c.name;
        EXPECT_GT(nearest(c.row, other), 60) << c.name;
    }
}

}  // namespace
}  // namespace vorl::test
