// fontpanel_window_test.cpp: the application's font panel in its window on a display of its own, with
// the fonts the tests pin: what it shows for a font, mixed fonts and sizes, what choosing a typeface
// reports, typing to find a family, the size slider's limits, the family list against fontconfig's,
// the desktop's panel chosen by the preference, and the controller showing its targets' font.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "support/graphics/display_environment.h"
#include "support/platform/child_process.h"
#include "support/views/shown_toolkit.h"
#include "desktop/desktop.h"
#include "views/fontpanel/fontpanel.h"
#include "views/fontpanel/fontpanel_component.h"
#include "views/fontpanel/jucefontpanel.h"
#include "views/support/fontpanel_fixture.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using views::FontPanelComponent;

// The panels last until the application quits; the program ends them as the quit does, before its
// display goes (an environment added while the tests run is torn down before those added earlier).
class PanelsEnd final : public testing::Environment {
public:
    void TearDown() override
    {
        // The panel object is freed before the panels are shut down. This is its one release,
        // since the fixture's TearDown only hides the panel between tests.
        object_free(views::jucefontpanel_object());
        vorl::graphics::panels_shutdown();
    }
};

// The function-local static makes the first call register the environment and later calls do
// nothing, so SetUp can call this before each test. GoogleTest takes ownership of the pointer and
// deletes it, so it must not be freed here.
void end_panels_with_the_program()
{
    static testing::Environment *const registered = testing::AddGlobalTestEnvironment(new PanelsEnd);
    (void)registered;
}

// The tests share one panel, hidden and shown again between them, so what a test leaves in its
// lists or filter may still be there for the next. SetUp and TearDown restore the preference and
// the reported font; a test that changes more should put it back itself.
class FontPanelWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        shown_patchers_up();
        end_panels_with_the_program();
        global_ = fontpanel_global_up();
        global_->nativefontpanel = 0;
        fontpanel_forget();
        jucefontpanel_show(1);
        // The wait lets the toolkit handle messages until the window is up. A failed assertion
        // here skips the test's body but not TearDown, which relies on global_ having been set
        // above.
        ASSERT_TRUE(settle_until([] { return jucefontpanel_isvisible() != 0; }));
        panel_ = views::jucefontpanel_component();
        ASSERT_NE(panel_, nullptr);
        // Written after the panel is shown, so that nothing reported while it opened remains. No
        // test chooses "none" or 0, which lets a test tell a report from silence.
        global_->fontpanelfontname = gensym("none");
        global_->fontpanelfontsize = 0;
    }
    void TearDown() override
    {
        jucefontpanel_show(0);
        // Both panels are hidden, whichever one was shown, since a failed assertion can end a test
        // before its own hide.
        cocoa_utils_fontpanel_show(0);
        global_->nativefontpanel = 0;
        fontpanel_forget();
    }
    // The bits of mixed say what differs among the targets: 1 the names, 2 the typefaces, 4 the
    // sizes. They combine, so 3 leaves both the family and the typeface unchosen.
    void show(const char *name, long mixed, double size) { jucefontpanel_setselection(gensym(name), 0, mixed, size); }
    static juce::String row_text(views::StringArrayListBoxModel &model, juce::ListBox &list)
    {
        const int row = list.getSelectedRow();
        return row >= 0 ? model.strings()[row] : juce::String("<none>");
    }
    // The global keeps the last report, so comparing it proves something only if it held another
    // value before the action.
    std::string reported() const { return global_->fontpanelfontname->name; }

    fontpanel_global *global_ = nullptr;
    FontPanelComponent *panel_ = nullptr;
};

TEST_F(FontPanelWindow, ChoosingATypefaceReportsTheFamilyAndTheTypefaceUnlessItIsRegular)
{
    show("Liberation Sans", 0, 12);
    EXPECT_EQ(row_text(*panel_->familyModel, panel_->familyList), "Liberation Sans");
    EXPECT_EQ(row_text(*panel_->typefaceModel, panel_->typefaceList), "Regular");
    EXPECT_EQ(reported(), "none") << "what the controller shows is not reported back";
    // Regular must not come first. It is already selected after show, and JUCE announces no change
    // when a selected row is selected again, so the report would still read "none".
    const struct {
        const char *typeface, *reported;
    } cases[] = {{"Bold", "Liberation Sans Bold"}, {"Regular", "Liberation Sans"}, {"Italic", "Liberation Sans Italic"}};
    for (const auto &t : cases) {
        const int row = panel_->typefaceModel->strings().indexOf(t.typeface);
        // indexOf gives -1 for a typeface the family lacks; stopping here keeps that from being
        // passed on as a row.
        ASSERT_GE(row, 0) << t.typeface;
        panel_->typefaceList.selectRow(row);
        EXPECT_EQ(reported(), t.reported);
        // SetUp wrote 0 and choosing a typeface names no size, so the 12 can only be the size
        // given to show.
        EXPECT_EQ(global_->fontpanelfontsize, 12);
    }
    // A name with a typeface shows both.
    show("DejaVu Sans Bold", 0, 12);
    EXPECT_EQ(row_text(*panel_->familyModel, panel_->familyList), "DejaVu Sans");
    EXPECT_EQ(row_text(*panel_->typefaceModel, panel_->typefaceList), "Bold");
}

TEST_F(FontPanelWindow, MixedFontsAndSizesShowNothingOfWhatDiffers)
{
    struct Case {
        const char *what;
        long mixed;
        double size;
        // The field takes any size while the list has only its own rows: 12.5 is written in the
        // field but selects no row. A size that differs empties the field and selects nothing,
        // even though 14 was passed.
        const char *family, *typeface, *field, *sizeRow;
        // Whether the typeface list has any rows. Mixed faces keep Lato's typefaces listed with
        // none selected; mixed names leave no family to list typefaces for, so the list is empty.
        bool typefaces;
    };
    const Case cases[] = {
        {"one font at 12", 0, 12, "Lato", "Regular", "12", "12", true},
        {"one font at 12.5", 0, 12.5, "Lato", "Regular", "12.5", "<none>", true},
        {"mixed sizes", 4, 14, "Lato", "Regular", "", "<none>", true},
        {"mixed faces", 2, 14, "Lato", "<none>", "14", "14", true},
        {"mixed names", 1, 14, "<none>", "<none>", "14", "14", false},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.what);
        show("Lato", t.mixed, t.size);
        EXPECT_EQ(row_text(*panel_->familyModel, panel_->familyList), t.family);
        EXPECT_EQ(row_text(*panel_->typefaceModel, panel_->typefaceList), t.typeface);
        EXPECT_EQ(panel_->sizeField.getText(), t.field);
        EXPECT_EQ(row_text(*panel_->sizeModel, panel_->sizeList), t.sizeRow);
        EXPECT_EQ(panel_->typefaceModel->getNumRows() > 0, t.typefaces);
    }
    // Choosing a family while no typeface is chosen reports the family alone.
    show("Lato", 3, 14);
    panel_->familyList.selectRow(panel_->familyModel->strings().indexOf("Liberation Serif"));
    EXPECT_EQ(reported(), "Liberation Serif");
}

TEST_F(FontPanelWindow, TypingGoesToTheFamiliesBeginningWithWhatWasTyped)
{
    const juce::StringArray &families = panel_->familyModel->strings();
    // Searches from the family after the given row and wraps round, trying the given row itself
    // last: with 5 families and after = 3 the order is 4, 0, 1, 2, 3. An empty string means that
    // no family has the prefix.
    const auto first_from = [&](int after, const char *prefix) {
        for (int i = 1; i <= families.size(); ++i)
            if (families[(after + i) % families.size()].startsWithIgnoreCase(prefix))
                return families[(after + i) % families.size()];
        return juce::String();
    };
    show("Lato", 0, 12);
    const int start = families.indexOf("Lato");
    ASSERT_GE(start, 0);
    const juce::String first_l = first_from(start, "l"), second_l = first_from(families.indexOf(first_l), "l");
    // With a single family under "l" the search would wrap round to it again, and the second key
    // press would prove nothing.
    ASSERT_NE(first_l, second_l);
    // Lato already begins with "l", yet the first key moves on from it: a selection made by show
    // does not count as typed text.
    panel_->familyList.keyPressed(juce::KeyPress('l', 0, 'l'));
    EXPECT_EQ(row_text(*panel_->familyModel, panel_->familyList), first_l);
    panel_->familyList.keyPressed(juce::KeyPress('l', 0, 'l'));
    EXPECT_EQ(row_text(*panel_->familyModel, panel_->familyList), second_l) << "\"l\" twice: the next family with l";
    // Typing reports like a click in the list.
    EXPECT_EQ(reported(), second_l.toStdString());

    // After a pause the typing starts anew; "li" stays on a family that begins with it or finds the next.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    // Without the pause before it, the "d" would be added to the "l" typed earlier instead of
    // beginning a new search.
    panel_->familyList.keyPressed(juce::KeyPress('d', 0, 'd'));
    const juce::String first_d = first_from(families.indexOf(second_l), "d");
    EXPECT_EQ(row_text(*panel_->familyModel, panel_->familyList), first_d);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    panel_->familyList.keyPressed(juce::KeyPress('l', 0, 'l'));
    panel_->familyList.keyPressed(juce::KeyPress('i', 0, 'i'));
    // The "l" goes to the first family with l after first_d, and the "i" then stays there or moves
    // on. No family with "li" can come before that first "l", so both routes end where one search
    // for "li" from first_d does.
    EXPECT_EQ(row_text(*panel_->familyModel, panel_->familyList), first_from(families.indexOf(first_d), "li"));
}

TEST_F(FontPanelWindow, TheSliderKeepsToItsRange)
{
    show("Lato", 0, 150);
    // 150 lies above the slider's top of 100, so the slider stops there while the field keeps the
    // true size.
    EXPECT_EQ(panel_->slider.getValue(), 100);
    EXPECT_EQ(panel_->sizeField.getText(), "150");
    EXPECT_TRUE(panel_->slider.keyPressed(juce::KeyPress(juce::KeyPress::upKey)));
    // Messages run for 50 ms so that a change posted by the key would have arrived before the
    // value is read again.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_EQ(panel_->slider.getValue(), 100);
    show("Lato", 0, 20);
    // The slider steps from 20 to 19 and still answers false, so the key is passed on; Up above
    // answers true even though the value cannot rise.
    EXPECT_FALSE(panel_->slider.keyPressed(juce::KeyPress(juce::KeyPress::downKey))) << "Down reaches the panel too";
    EXPECT_EQ(panel_->slider.getValue(), 19);
    // The slider has its new value at once, but the report may come through the message loop, so
    // it is waited for.
    ASSERT_TRUE(settle_until([this] { return global_->fontpanelfontsize == 19; }));
    show("Lato", 0, 1);
    panel_->slider.keyPressed(juce::KeyPress(juce::KeyPress::downKey));
    // 1 is the lower limit, and Down leaves the slider on it.
    EXPECT_EQ(panel_->slider.getValue(), 1);
}

TEST_F(FontPanelWindow, TheFamiliesAreThoseFontconfigListsForThePinnedFonts)
{
    // One line for each font file: the first of its family names, a tab, then the path.
    const ProgramRun run = run_program({"fc-list", "--format", "%{family[0]}\t%{file}\n"});
    ASSERT_TRUE(run.succeeded()) << run.output;
    const juce::StringArray pinned = juce::StringArray::fromTokens(
        juce::SystemStats::getEnvironmentVariable("JUCE_FONT_PATH", {}), ",", "");
    // With no pinned folder the expected set would be empty and the comparison below would say
    // nothing about the fonts.
    ASSERT_FALSE(pinned.isEmpty());
    // A set, because the regular, bold and italic files of a family each give a line with the same
    // name.
    std::set<std::string> expected;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        // The path starts right after the tab and must begin with the folder and a slash. The
        // slash keeps /fonts/a from matching a file in /fonts/ab.
        for (const auto &folder : pinned)
            if (line.compare(tab + 1, folder.length() + 1, (folder + "/").toStdString()) == 0)
                expected.insert(line.substr(0, tab));
    }
    std::set<std::string> shown;
    for (const auto &family : panel_->allNames)
        shown.insert(family.toStdString());
    EXPECT_EQ(shown, expected);
    // The fixed-width filter lists the monospaced ones by their plain names, and switching it to its
    // state changes nothing.
    panel_->setFixedWidthOnly(true);
    EXPECT_TRUE(panel_->familyModel->strings().contains("Liberation Mono"));
    EXPECT_FALSE(panel_->familyModel->strings().contains("Liberation Sans"));
    panel_->setFixedWidthOnly(true);
    EXPECT_EQ(panel_->familyModel->strings(), panel_->fixedWidthNames);
    // The panel outlives this test, so the filter is switched off again before the next one uses
    // it.
    panel_->setFixedWidthOnly(false);
    EXPECT_EQ(panel_->familyModel->getNumRows(), panel_->allNames.size());
}

TEST_F(FontPanelWindow, TheControllerShowsItsTargetsFontWithTheMixedParts)
{
    object *patcher = fontpanel_patcher();
    object *a = font_box_in(patcher, "Lato", 12), *b = font_box_in(patcher, "Lato", 18),
           *c = font_box_in(patcher, "Liberation Serif", 12);
    // Sends the objects as an atom list, the way a "set" message carries its arguments: the count,
    // widened to a pointer, then the atoms. The atoms live only until this returns.
    const auto hand = [](std::vector<object *> objects) {
        std::vector<atom> atoms(objects.size());
        for (size_t i = 0; i < objects.size(); ++i)
            atom_setobj(&atoms[i], objects[i]);
        object_method(fontpanel_getinstance(), gensym("set"), reinterpret_cast<void *>(atoms.size()), atoms.data(),
                      nullptr);
    };
    hand({a, b});
    EXPECT_EQ(row_text(*panel_->familyModel, panel_->familyList), "Lato");
    EXPECT_EQ(panel_->sizeField.getText(), "") << "sizes differ";
    // The reverse of the first pair: a and c share the size 12 but not the name, so each part is
    // judged separately.
    hand({a, c});
    EXPECT_EQ(row_text(*panel_->familyModel, panel_->familyList), "<none>") << "names differ";
    EXPECT_EQ(panel_->sizeField.getText(), "12");
    // Lato comes from the pair that shared it; the pair with mixed names adds no Liberation Serif.
    EXPECT_EQ(dictionary_keys(fontpanel_getrecent(0)), (std::vector<std::string>{"Lato"}));
    // The panel's window reads from its owner.
    object *owner = views::jucefontpanel_object();
    EXPECT_EQ(object_attr_getsym(owner, gensym("title")), gensym("Fonts"));
    double bg[4] = {};
    EXPECT_EQ(object_attr_getdouble_array(owner, gensym("bgcolor"), 4, bg), 4);
    EXPECT_EQ(bg[3], 1.0);
    object_free(patcher);
}

TEST_F(FontPanelWindow, TheNativePreferenceShowsTheDesktopsPanelInstead)
{
    // The panel is hidden first because the reading of 0, 0 as 100, 100 is that of a hidden panel.
    jucefontpanel_show(0);
    ASSERT_TRUE(settle_until([] { return jucefontpanel_isvisible() == 0; }));
    // A hidden panel at the position 0, 0 reads it as 100, 100; a rectangle is set floored and ceiled.
    object *owner = views::jucefontpanel_object();
    const auto rect_of = [owner] {
        long values[4] = {};
        object_attr_getlong_array(owner, gensym("windowrect"), 4, values);
        return std::vector<long>(values, values + 4);
    };
    double set[] = {0, 0, 400, 300};
    object_attr_setdouble_array(owner, gensym("windowrect"), 4, set);
    EXPECT_EQ(rect_of(), (std::vector<long>{100, 100, 400, 300}));
    // The position is floored and the size ceiled: 10.5 and 20.25 give 10 and 20, 300.2 and 200.1
    // give 301 and 201.
    double fractional[] = {10.5, 20.25, 300.2, 200.1};
    object_attr_setdouble_array(owner, gensym("windowrect"), 4, fractional);
    EXPECT_EQ(rect_of(), (std::vector<long>{10, 20, 301, 201}));
    double too_few[] = {1, 2};
    // A rectangle needs all four values; two are refused with a nonzero result.
    EXPECT_NE(object_attr_setdouble_array(owner, gensym("windowrect"), 2, too_few), 0);

    global_->nativefontpanel = 1;
    object_method(fontpanel_getinstance(), gensym("show"));
    EXPECT_TRUE(settle_until([] { return cocoa_utils_fontpanel_isvisible() != 0; }));
    EXPECT_EQ(jucefontpanel_isvisible(), 0);
    // Sent while the preference is still 1, so that it reaches the desktop's panel. Hiding has
    // taken effect when the call returns, so no wait is needed.
    object_method(fontpanel_getinstance(), gensym("hide"));
    EXPECT_EQ(cocoa_utils_fontpanel_isvisible(), 0);
}

// A window of the panel's clients that counts the font changes it hears.
struct client_window {
    // The object header has to stay the first member, because the code casts between object * and
    // client_window *.
    object ob;
    long heard;
};

object *new_client_window()
{
    // The class is built and registered once, on the first call; later windows reuse it.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("fontpanel.clientwindow", nullptr, nullptr, sizeof(client_window), nullptr, 0);
        fontpanel_clientwindow_initclass(made);
        // The plus turns the captureless lambda into a plain function pointer, which as_method can
        // convert.
        class_addmethod(made, vorl::as_method(+[](client_window *x) { ++x->heard; }), "fontinfochanged", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *x = static_cast<client_window *>(object_alloc(c));
    // object_alloc runs no C++ constructor, so the count is set by hand.
    x->heard = 0;
    return &x->ob;
}

TEST_F(FontPanelWindow, AClientWindowShowsThePanelForItsOwnFontAndTakesTheChoiceDirectly)
{
    object *window = new_client_window();
    fontpanel_clientwindow_setfontinfo(window, gensym("Liberation Mono"), 0, 13);
    EXPECT_EQ(object_attr_getlong(window, gensym("fontpanel_isclientwindow")), 1);
    atom result;
    EXPECT_EQ(object_handlecommand(window, gensym("showfontpanel"), 0, nullptr, &result), 1);
    // Showing the panel from a client window makes that window both the only target and the view.
    const views::FontPanelTargets held = views::fontpanel_targets();
    ASSERT_EQ(held.count, 1);
    EXPECT_EQ(held.targets[0], window);
    EXPECT_EQ(held.view, window);
    EXPECT_EQ(row_text(*panel_->familyModel, panel_->familyList), "Liberation Mono");
    EXPECT_EQ(panel_->sizeField.getText(), "13");
    panel_->sizeList.selectRow(panel_->sizeModel->strings().indexOf("18"));
    symbol *name = nullptr;
    double size = 0;
    // Starts at -1 so that the 0 expected below must have been written by the call.
    long face = -1;
    fontpanel_clientwindow_getfontinfo(window, &name, &size, &face);
    EXPECT_EQ(size, 18);
    EXPECT_EQ(name, gensym("Liberation Mono"));
    EXPECT_EQ(face, 0);
    // The panel reports the name and the size; a window takes each directly and hears of each.
    EXPECT_EQ(reinterpret_cast<client_window *>(window)->heard, 2);
    EXPECT_EQ(object_handlecommand(window, gensym("hidefontpanel"), 0, nullptr, &result), 1);
    EXPECT_EQ(jucefontpanel_isvisible(), 0);
    // A window that goes is forgotten with its targets.
    object_free(window);
    EXPECT_EQ(views::fontpanel_targets().view, nullptr);
    EXPECT_EQ(views::fontpanel_targets().count, 0);
}

}  // namespace
}  // namespace vorl::test
