// The search field and the find bar: the clear button (shown only over text, its room always kept, a
// press released outside it harmless), the field that takes the focus only when clicked, the bar's
// layout, and every user action turned into its message to the find master (none without a master).
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "support/graphics/display_environment.h"
#include "views/support/contained_view.h"
#include "views/widgets/find_component.h"
#include "views/windows/jcolor_juce.h"
#include "views/windows/vorl_lookandfeel.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using vorl::views::ClearableTextEditor;
using vorl::views::FindComponent;

// The message handlers and the tests share this one list. It outlives each test, so whoever counts
// messages must clear it first; the fixture does so before every test.
std::vector<std::string> &heard()
{
    static std::vector<std::string> messages;
    return messages;
}

// The object header is the first and only field, so a pointer to the instance serves as a plain
// object pointer and back.
struct t_master {
    object ob;
};

// An index into this table picks both the handler and the name it is registered under, so the
// recorded text always matches the message sent. A name added here gets its handler without
// further code.
constexpr const char *kMessages[] = {"finddoneclicked", "findreturnkeypressed", "findtextchanged",
                                     "findselectallclicked", "findnextclicked", "findprevclicked"};

// A handler isn't told which message called it, so each name has its own instance: master_heard<2>
// records "findtextchanged".
template <size_t I>
void master_heard(t_master *)
{
    heard().push_back(kMessages[I]);
}

template <size_t... I>
void add_heard(vorlclass *c, std::index_sequence<I...>)
{
    (class_addmethod(c, as_method(master_heard<I>), kMessages[I], 0), ...);
}
// The point arrives as doubles and is recorded in whole numbers, so (30.0, 26.0) becomes
// "findresults1clicked 30 26" and can be compared with text built from integer screen bounds.
void master_results1(t_master *, double x, double y)
{
    heard().push_back("findresults1clicked " + std::to_string(long(x)) + " " + std::to_string(long(y)));
}
// Leaves the point out of the record; the tests check only that this message comes.
void master_results2(t_master *, double, double) { heard().push_back("findresults2clicked"); }

object *make_master()
{
    // The static initialiser builds and registers the class on the first call only; later calls
    // just allocate another instance. The caller owns the result and must free it, as the fixture
    // does in TearDown.
    static vorlclass *c = [] {
        vorlclass *made = class_new("findmaster", nullptr, nullptr, sizeof(t_master), nullptr, 0);
        add_heard(made, std::make_index_sequence<std::size(kMessages)>());
        class_addmethod(made, as_method(master_results1), "findresults1clicked", AT_DIRECT, 0);
        class_addmethod(made, as_method(master_results2), "findresults2clicked", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

// Builds a single click without a drag, its current and press positions both at (x, y) in c's own
// coordinates. Tests hand it straight to mouseDown or mouseUp, so no window or hit test is
// involved; a release elsewhere needs a second event.
juce::MouseEvent mouse_at(juce::Component &c, int x, int y)
{
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {float(x), float(y)}, {},
                            juce::MouseInputSource::defaultPressure, 0, 0, 0, 0, &c, &c, juce::Time(),
                            {float(x), float(y)}, juce::Time(), 1, false);
}

TEST(SearchField, TheClearButtonShowsOverTextAndClearsOnlyOnAReleaseOnIt)
{
    ClearableTextEditor field(false);
    field.setMagnifyingGlassColour(juce::Colours::black);
    field.setBackgroundColour(juce::Colours::white);
    field.setHasClearButton(true);
    field.setBounds(0, 0, 200, 24);
    // The button takes 18 px off the right: 200 - 18 = 182.
    EXPECT_EQ(field.getEditor()->getRight(), 182) << "the button's room is kept while there is no text";
    // Each call takes a fresh snapshot of the 12-px square at (182, 6), so the same pixel, (186,
    // 8) in the field, can be compared before and after a change.
    auto button_pixel = [&] { return field.createComponentSnapshot({182, 6, 12, 12}).getPixelAt(4, 2); };
    EXPECT_EQ(button_pixel(), juce::Colours::white) << "no button without text";
    field.getEditor()->setText("abc", true);
    run_toolkit();  // the editor tells its listeners of changes later
    EXPECT_EQ(button_pixel(), juce::Colours::black);
    field.mouseDown(mouse_at(field, 188, 12));
    field.mouseUp(mouse_at(field, 100, 12));
    EXPECT_EQ(field.getEditor()->getText(), "abc") << "released outside the button";
    field.mouseDown(mouse_at(field, 188, 12));
    // The square covers x 182 to 193 and y 6 to 17, so this release falls on its last pixel. Press
    // and release may differ as long as both are on the button.
    field.mouseUp(mouse_at(field, 193, 17));
    EXPECT_EQ(field.getEditor()->getText(), "");
    run_toolkit();
    EXPECT_EQ(button_pixel(), juce::Colours::white);
}

TEST(SearchField, TheMagnifyingGlassTakesTheLeft)
{
    ClearableTextEditor field(false);
    field.setHasMagnifyingGlass(true);
    field.setBounds(0, 0, 200, 24);
    EXPECT_EQ(field.getEditor()->getBounds(), juce::Rectangle<int>(18, 0, 182, 24));
    // A field narrower than the glass's 18 px gives all its 10 px to the glass, and the editor's
    // width stops at 0 instead of going negative.
    field.setBounds(0, 0, 10, 24);
    EXPECT_EQ(field.getEditor()->getBounds(), juce::Rectangle<int>(10, 0, 0, 24));
}

TEST(SearchField, AnUnfocusedFieldTakesTheFocusOnlyWhenClicked)
{
    juce::Component window;
    // The flag is what differs between the two: the first editor must not want the focus until
    // clicked, and the second is there to take it away again.
    ClearableTextEditor field(true), other(false);
    window.addAndMakeVisible(field);
    window.addAndMakeVisible(other);
    field.setBounds(0, 0, 200, 24);
    other.setBounds(0, 30, 200, 24);
    window.setBounds(10, 10, 220, 60);
    window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    window.setVisible(true);
    // The window needs time to come up before a click through its peer can move the focus.
    run_toolkit(100);
    juce::TextEditor *editor = field.getEditor();
    EXPECT_FALSE(editor->getWantsKeyboardFocus());
    click_through_peer(window, 50, 12);
    EXPECT_TRUE(editor->hasKeyboardFocus(false));
    other.getEditor()->grabKeyboardFocus();
    EXPECT_FALSE(editor->getWantsKeyboardFocus()) << "the wish goes with the focus";
}

class FindBar : public testing::Test {
protected:
    void SetUp() override
    {
        heard().clear();
        master = make_master();
        bar.setFindMaster(master);
        bar.setBounds(0, 0, 1000, 26);
    }
    void TearDown() override { object_free(master); }
    FindComponent bar{true};
    object *master = nullptr;
};

TEST_F(FindBar, TheFieldTakesTheRoomTheLinksAndDoneLeave)
{
    // The width stays between 100 and 250: no room and 250 px of room both give 100, 400 gives
    // 120, and from 792 on the cases give 250.
    struct Case {
        int room, width;
    };
    for (const Case c : {Case{850, 250}, Case{793, 250}, Case{792, 250}, Case{250, 100}, Case{400, 120},
                         Case{0, 100}})
        EXPECT_EQ(FindComponent::searchFieldWidth(c.room), c.width) << c.room;
    const int links = bar.selectAllLink().getWidth() + bar.prevLink().getWidth() + bar.nextLink().getWidth() + 13;
    // Link widths depend on the font, so this is checked before the exact field bounds: 1000 - 208
    // = 792, the smallest room listed above with the full 250-px field.
    ASSERT_LT(links, 208) << "the links leave a 1000-px bar more than 792 px";
    EXPECT_EQ(bar.field().getBounds(), juce::Rectangle<int>(5, 3, 250, 20));
    bar.setSize(400, 26);
    EXPECT_EQ(bar.field().getWidth(), 100);
    // The left margin of 5, the field's 100 and a gap of 5 make 110.
    EXPECT_EQ(bar.selectAllLink().getX(), 110);
    EXPECT_EQ(bar.prevLink().getX(), bar.selectAllLink().getRight() + 5);
    EXPECT_EQ(bar.nextLink().getX(), bar.prevLink().getRight() + 5);
    // Done keeps 5 px from the right edge, 400 - 5 - 13 = 382, and is centred in the height, (26 -
    // 13) / 2 rounded down to 6.
    EXPECT_EQ(bar.done().getBounds(), juce::Rectangle<int>(382, 6, 13, 13));
    bar.setFindResult2Text("3 in subpatchers");
    bar.setFindResult1Text("5 found");
    EXPECT_EQ(bar.result2().getRight(), 395);
    // The labels are packed from the right: the second ends 5 px before the bar's edge and the
    // first ends where the second begins.
    EXPECT_EQ(bar.result1().getRight(), bar.result2().getX());
    EXPECT_TRUE(bar.result2().getFont().isUnderlined());
}

TEST_F(FindBar, UserActionsBecomeMessagesToTheFindMaster)
{
    struct Case {
        const char *action;
        std::function<void(FindComponent &)> act;
        std::vector<std::string> expected;
    };
    // The rows act on one bar in turn, so text left by an earlier row is still there for the next.
    // Setting the text from code expects no message, since only a user's typing counts as a
    // change.
    const Case cases[] = {
        {"escape", [](FindComponent &b) { b.field().getEditor()->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)); },
         {"finddoneclicked"}},
        {"return", [](FindComponent &b) { b.field().getEditor()->keyPressed(juce::KeyPress(juce::KeyPress::returnKey)); },
         {"findreturnkeypressed"}},
        {"typing", [](FindComponent &b) { b.field().getEditor()->insertTextAtCaret("x"); }, {"findtextchanged"}},
        {"set text", [](FindComponent &b) { b.setFindText("quiet"); }, {}},
        {"done", [](FindComponent &b) { b.done().triggerClick(); }, {"finddoneclicked"}},
        {"select all", [](FindComponent &b) { b.selectAllLink().triggerClick(); }, {"findselectallclicked"}},
        {"next", [](FindComponent &b) { b.nextLink().triggerClick(); }, {"findnextclicked"}},
        {"prev", [](FindComponent &b) { b.prevLink().triggerClick(); }, {"findprevclicked"}},
        {"second label", [](FindComponent &b) { b.result2().mouseDown(mouse_at(b.result2(), 1, 1)); },
         {"findresults2clicked"}},
    };
    for (const Case &c : cases) {
        heard().clear();
        c.act(bar);
        // Button clicks and text changes are delivered through the message queue, so the list is
        // complete only after the toolkit has run.
        run_toolkit();
        EXPECT_EQ(heard(), c.expected) << c.action;
    }
    bar.setFindMaster(nullptr);
    heard().clear();
    // The same actions run again without a master. One run of the toolkit afterwards is enough, as
    // no row may leave a message.
    for (const Case &c : cases)
        c.act(bar);
    run_toolkit();
    EXPECT_TRUE(heard().empty()) << "nothing without a find master";
}

TEST_F(FindBar, TheFirstLabelGivesThePointBelowItOnScreen)
{
    bar.setFindResult1Text("5 found");
    bar.setTopLeftPosition(0, 0);
    bar.result1().mouseDown(mouse_at(bar.result1(), 1, 1));
    const auto at = bar.result1().getScreenBounds();
    // Read without running the toolkit first, so the label must send its message during the mouse
    // press itself.
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_EQ(heard()[0], "findresults1clicked " + std::to_string(at.getX()) + " " + std::to_string(at.getBottom()));
}

TEST_F(FindBar, ActivatingSelectsTheWholeTextAndHidingSelectAllKeepsItsRoom)
{
    bar.setFindText("needle");
    bar.activateFind(false);
    EXPECT_TRUE(bar.field().getEditor()->getHighlightedRegion().isEmpty());
    bar.activateFind(true);
    // The range is half open: "needle" has six letters, so all of it is 0 to 6.
    EXPECT_EQ(bar.field().getEditor()->getHighlightedRegion(), juce::Range<int>(0, 6));
    const int prev = bar.prevLink().getX();
    bar.setSelectAllVisible(false);
    EXPECT_EQ(bar.selectAllLink().getParentComponent(), nullptr);
    // Lays the bar out again with the link removed; without this the position compared below could
    // simply be left over from the earlier layout.
    bar.resized();
    EXPECT_EQ(bar.prevLink().getX(), prev);
    bar.setSelectAllVisible(true);
    EXPECT_EQ(bar.selectAllLink().getParentComponent(), &bar);
    bar.setFindEnablement(false);
    EXPECT_FALSE(bar.nextLink().isEnabled());
}

// Under the application's look the bar paints that look's bar background; under any other it paints
// nothing of its own.
TEST_F(FindBar, TheBarPaintsTheApplicationLooksBarBackgroundOnly)
{
    const auto painted = [&](juce::LookAndFeel &look) {
        bar.setLookAndFeel(&look);
        // The image starts fully transparent and only the bar's own paint is called, not its
        // children's, so a pixel with alpha 0 means the bar drew nothing there.
        juce::Image image(juce::Image::ARGB, 1000, 26, true);
        juce::Graphics g(image);
        bar.paint(g);
        // The look is taken off again before it goes out of scope, as a component must not keep a
        // look that has been destroyed.
        bar.setLookAndFeel(nullptr);
        return image;
    };
    vorl::views::VorlLookAndFeel application;
    const juce::Image bars = painted(application);
    EXPECT_EQ(bars.getPixelAt(500, 13), vorl::views::theme_colour("patcher_inactive_tab"));
    // Row 25 is the last of the 26 rows, where the background has its bottom line; row 13 above
    // samples the fill.
    EXPECT_EQ(bars.getPixelAt(500, 25), vorl::views::theme_colour("patcher_tab_bottom_line"));
    juce::LookAndFeel_V4 other;
    EXPECT_EQ(painted(other).getPixelAt(500, 13).getAlpha(), 0);
}

}  // namespace
}  // namespace vorl::test
