// The family every toolbar control shares: a value clamped to 0..127 that repaints only on a change; the
// mouse leaving a control leaves its item;
// menu buttons that ignore the context click, open below the button in the top toolbar and above it in
// the others, keep their selection when the popup is dismissed and take the chosen entry otherwise; the
// fallback text with no selection (an empty one leaves only the arrow, 8 pixels after the text inset); and
// in an inactive window, every foreground in "toolbar_disabled_inactive", enabled or not.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "control_fixture.h"
#include "kernel/base/method_cast.h"
#include "views/controls/toolbar_control.h"
#include "views/controls/toolbar_menu_component.h"
#include "views/support/contained_view.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "vorl/commonsyms.h"

namespace vorl::test {
namespace {

using views::PatcherToolbarComponent;
using views::ToolbarControlComponent;
using views::ToolbarMenuComponent;

// A menu control of three entries, "One", "Two" and a disabled "Three", that counts its choices.
class TestMenuComponent : public ToolbarMenuComponent {
public:
    using ToolbarMenuComponent::ToolbarMenuComponent;
    // The choice path ends here, so a test reads this count to tell a chosen entry (1) from a
    // dismissed popup (0).
    void itemSelected() override { ++choices; }
    void paint(juce::Graphics &g) override
    {
        // Counted before the base class draws. The tests reset it and ask only whether it rose
        // above 0, since one change may lead to more than one paint.
        ++paints;
        ToolbarMenuComponent::paint(g);
    }
    void setInset(int64_t inset) { textInset = inset; }
    int choices = 0;
    int paints = 0;
};

// Set by the first fixture that runs and kept for the whole process; testmenu_new needs it, so
// registration comes before any control is made.
vorlclass *s_menuclass = nullptr;

void *testmenu_new(views::PatcherToolbarItemComponent *item, t_jcontrol *control)
{
    return views::toolbarcontrol_new(s_menuclass, item, control);
}

// Answers "createcomponent": builds the component, fills its entries and hands it over through
// toolbarcontrol_setcomponent, which also receives the caller's out pointer. Nothing here keeps or
// deletes the component afterwards.
void testmenu_createcomponent(t_toolbarcontrol *x, juce::Component **out)
{
    auto *made = new TestMenuComponent(x->item, &x->ob, x->control);
    // The numbers beside the texts start at 1, while a selection is an index from 0:
    // setSelection(0) shows "One", whose number is 1.
    made->getItems() = {{"One", 1}, {"Two", 2}};
    made->addDisabledItem("Three");
    made->setFallbackText("Nothing");
    views::toolbarcontrol_setcomponent(x, made, out);
}

void testmenu_initclass()
{
    // SetUp comes here before every test, so the pointer guards against registering the same class
    // name twice in one process.
    if (s_menuclass)
        return;
    // The plain t_toolbarcontrol size is enough because the test class adds no fields of its own;
    // what the tests count lives in the component.
    s_menuclass = views::toolbarcontrol_register("controltestmenu", as_method(testmenu_new), nullptr,
                                                 sizeof(t_toolbarcontrol),
                                                 {{as_method(testmenu_createcomponent), "createcomponent"}});
}

// Shows one test menu control per toolbar position. The class is registered before showControl
// asks for it by name.
class ControlFamily : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        testmenu_initclass();
        showControl("controltestmenu");
    }
    // Looks up the component at a toolbar position and, as a side effect, enables its item, so a
    // test calls this before it presses or paints the control.
    TestMenuComponent &menu(int position) const
    {
        auto *made = dynamic_cast<TestMenuComponent *>(component(position));
        EXPECT_NE(made, nullptr) << "the item made the control's component";
        // A toolbar enables its items only while its window counts as active; a frame in no window
        // never does, so the tests enable the item themselves.
        made->getItem()->setEnabled(true);
        return *made;
    }

};

TEST_F(ControlFamily, TheValueIsClampedTo0Through127AndOnlyAChangeRepaints)
{
    TestMenuComponent &c = menu(PatcherToolbarComponent::bottom);
    // JUCE paints only what is showing; with a hidden control the rows that expect no repaint
    // would pass without testing anything.
    ASSERT_TRUE(c.isShowing());
    // The rows depend on their order, each starting from the value the one before it stored: 200
    // is stored as 127, so the 127 that follows is no change; -5 becomes 0, so the next 0 is none
    // either.
    const struct {
        int set, stored;
        bool repaints;
    } cases[] = {{200, 127, true}, {127, 127, false}, {-5, 0, true}, {0, 0, false}, {64, 64, true}};
    for (const auto &k : cases) {
        // Lets paints still pending from showing the control or from the previous row finish
        // before the counter is reset, or they would count for this row.
        run_toolkit(30);
        c.paints = 0;
        c.setValue(k.set);
        // A JUCE repaint only marks the area; the paint itself comes from the message loop, which
        // has to run before the counter is read.
        run_toolkit(60);
        EXPECT_EQ(c.getValue(), k.stored) << k.set;
        EXPECT_EQ(c.paints > 0, k.repaints) << k.set;
    }
}

TEST_F(ControlFamily, TheMouseLeavingTheControlLeavesItsItem)
{
    TestMenuComponent &c = menu(PatcherToolbarComponent::bottom);
    PatcherToolbarComponent &bar = toolbar(PatcherToolbarComponent::bottom);
    // Zero serves as a marker: any later time shows that the exit travelled from the control to
    // its item and on to the toolbar.
    bar.setLastItemExitTime(0);
    c.mouseExit(click(c, {}));
    EXPECT_GT(bar.getLastItemExitTime(), 0) << "the item saw the mouse leave";
    // A held item (a drag under way) ignores the exit, as it does its own.
    bar.setLastItemExitTime(0);
    // Setting the flag is enough to imitate a drag. It is cleared again before the check, and a
    // time still at 0 shows that the exit was not noted.
    c.getItem()->held = true;
    c.mouseExit(click(c, {}));
    c.getItem()->held = false;
    EXPECT_EQ(bar.getLastItemExitTime(), 0);
}

TEST_F(ControlFamily, TheContextClickOpensNothingWhileACommandClickOpensTheMenu)
{
    TestMenuComponent &c = menu(PatcherToolbarComponent::top);
    // The mouse button decides, not ctrl: with the right button ctrl is still a context click,
    // with the left it is the command click, since JUCE maps command to ctrl outside macOS.
    const struct {
        juce::ModifierKeys mods;
        bool opens;
    } cases[] = {{juce::ModifierKeys::rightButtonModifier, false},
                 {juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::ctrlModifier, false},
                 {juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier, true},
                 {juce::ModifierKeys::leftButtonModifier, true}};
    for (const auto &k : cases) {
        // The second function gets the popup once it is up and dismisses it at once, so the next
        // row starts with no menu open.
        const bool opened = withMenu([&] { press(c, k.mods); },
                                     [](juce::Component &) { juce::PopupMenu::dismissAllActiveMenus(); }, 400);
        EXPECT_EQ(opened, k.opens) << k.mods.getRawFlags();
    }
    // Two of the rows opened a menu, and dismissing it must not count as a choice.
    EXPECT_EQ(c.choices, 0);
}

TEST_F(ControlFamily, MenusOpenBelowTheButtonInTheTopToolbarAndAboveItInTheOthers)
{
    for (int position : {PatcherToolbarComponent::top, PatcherToolbarComponent::bottom, PatcherToolbarComponent::left,
                         PatcherToolbarComponent::right}) {
        TestMenuComponent &c = menu(position);
        // Taken in screen coordinates, since the popup is a window of its own and shares no parent
        // with the button to compare positions in.
        const juce::Rectangle<int> button = c.getScreenBounds();
        juce::Rectangle<int> shown;
        ASSERT_TRUE(withMenu([&] { press(c, juce::ModifierKeys::leftButtonModifier); },
                             [&](juce::Component &m) {
                                 // The bounds are copied out before the dismissal, after which the
                                 // popup component must not be used.
                                 shown = m.getScreenBounds();
                                 juce::PopupMenu::dismissAllActiveMenus();
                             }))
            << position;
        // The limits leave some room: at the top the popup may begin anywhere from the button's
        // middle down, elsewhere it may overlap the button by 2 pixels. A button whose top is at
        // 700 allows a popup bottom of up to 702.
        if (position == PatcherToolbarComponent::top)
            EXPECT_GE(shown.getY(), button.getCentreY()) << "below the top toolbar's button";
        else
            EXPECT_LE(shown.getBottom(), button.getY() + 2) << "above the button of toolbar " << position;
    }
}

TEST_F(ControlFamily, ADismissedPopupChangesNothingAndAChoiceSelectsTheEntryAndTellsTheMenu)
{
    TestMenuComponent &c = menu(PatcherToolbarComponent::top);
    // A known start: with no selection the shown text would be the fallback, and a lost selection
    // would be harder to tell from a kept one.
    c.setSelection(0);
    // Dismissed: the selection and the shown text stay.
    ASSERT_TRUE(withMenu([&] { press(c, juce::ModifierKeys::leftButtonModifier); },
                         [](juce::Component &) { juce::PopupMenu::dismissAllActiveMenus(); }));
    EXPECT_EQ(c.getSelection(), 0);
    EXPECT_EQ(c.getShownText(), "One");
    EXPECT_EQ(c.choices, 0);
    // Chosen: the second entry.
    ASSERT_TRUE(withMenu([&] { press(c, juce::ModifierKeys::leftButtonModifier); },
                         [](juce::Component &m) {
                             // The first down key highlights "One", the second "Two", and return
                             // chooses it, which gives index 1.
                             m.keyPressed(juce::KeyPress(juce::KeyPress::downKey));
                             m.keyPressed(juce::KeyPress(juce::KeyPress::downKey));
                             m.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
                         }));
    // The popup reports its result through the message loop, so the selection changes only after
    // the loop has run.
    run_toolkit(50);
    EXPECT_EQ(c.getSelection(), 1);
    EXPECT_EQ(c.getShownText(), "Two");
    EXPECT_EQ(c.choices, 1);
}

// Whether any pixel of the picture within the columns has a colour far from the colour (or any at all).
bool paints_in(const juce::Image &image, int fromX, int toX, std::optional<juce::Colour> other = {})
{
    // Columns run from fromX up to but not including toX and are clamped to the picture, so a
    // range wider than the image is allowed.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = std::max(0, fromX); x < std::min(image.getWidth(), toX); ++x) {
            const juce::Colour p = image.getPixelAt(x, y);
            // Pixels less than half opaque count as unpainted, which keeps the faint edges of
            // smoothed shapes out of the answer.
            if (p.getAlpha() < 128)
                continue;
            if (!other)
                return true;
            // One channel more than 40 away is enough. Against a red of 100, 140 still passes as
            // the same colour and 141 does not.
            if (std::abs(p.getRed() - other->getRed()) > 40 || std::abs(p.getGreen() - other->getGreen()) > 40 ||
                std::abs(p.getBlue() - other->getBlue()) > 40)
                return true;
        }
    return false;
}

TEST_F(ControlFamily, WithNoSelectionTheFallbackTextShowsAndAnEmptyOneOnlyTheArrowAfterTheInset)
{
    TestMenuComponent &c = menu(PatcherToolbarComponent::bottom);
    // The column numbers below rely on this fixed width of 120.
    c.setSize(120, 34);
    c.setSelection(-1);
    EXPECT_EQ(c.getShownText(), "Nothing");
    const juce::Image withText = picture(c);
    EXPECT_TRUE(paints_in(withText, 8, 20)) << "the fallback text from the inset on";

    c.setFallbackText({});
    const juce::Image bare = picture(c);
    const juce::Point<float> apex = c.getArrowApex();
    EXPECT_FLOAT_EQ(apex.x, 16.0f) << "the arrow 8 pixels after the inset of 8";
    EXPECT_FALSE(paints_in(bare, 0, 12)) << "no text";
    // Two pixels above the apex lies inside the arrow, because it points down and its body is
    // above the tip.
    EXPECT_TRUE(bare.getPixelAt(16, static_cast<int>(apex.y) - 2).getAlpha() > 128) << "the arrow";
    // Together with the check before it this leaves columns 12 to 20 unchecked, the arrow's own
    // span around its apex at 16.
    EXPECT_FALSE(paints_in(bare, 21, 120)) << "nothing after the arrow";
}

TEST_F(ControlFamily, InAnInactiveWindowEveryForegroundIsTheDisabledInactiveColourEnabledOrNot)
{
    TestMenuComponent &c = menu(PatcherToolbarComponent::bottom);
    ASSERT_FALSE(c.isWindowActive()) << "a frame in no window counts as inactive";
    c.setSelection(0);
    for (bool enabled : {true, false}) {
        c.setEnabled(enabled);
        juce::Colour on, off;
        c.getEnabledColors(on, off);
        EXPECT_EQ(on, kDisabledInactive) << enabled;
        EXPECT_EQ(off, kDisabledInactive) << enabled;
        EXPECT_EQ(c.getDisabledColor(), kDisabledInactive);
        EXPECT_EQ(c.getBackgroundColor(), kBackgroundInactive);
        const juce::Image image = picture(c);
        // Checked first, because a blank picture would also pass the next line, which only looks
        // for pixels of another colour.
        EXPECT_TRUE(paints_in(image, 0, image.getWidth())) << "the text and arrow show";
        EXPECT_FALSE(paints_in(image, 0, image.getWidth(), kDisabledInactive)) << enabled;
    }
}

TEST_F(ControlFamily, InTheActiveWindowOnlyAnEnabledControlTakesTheEnabledColours)
{
    // Activated before the control is fetched and painted, since the expected colours depend on
    // the window's state.
    ASSERT_TRUE(activateWindow());
    TestMenuComponent &c = menu(PatcherToolbarComponent::bottom);
    // A disabled control gets the inactive window's disabled colour for both on and off, even
    // though getDisabledColor answers kDisabledActive here.
    const struct {
        bool enabled;
        juce::Colour on, off;
    } cases[] = {{true, kEnabledOn, kEnabledOff}, {false, kDisabledInactive, kDisabledInactive}};
    for (const auto &k : cases) {
        c.setEnabled(k.enabled);
        juce::Colour on, off;
        c.getEnabledColors(on, off);
        EXPECT_EQ(on, k.on) << k.enabled;
        EXPECT_EQ(off, k.off) << k.enabled;
        // This colour and the background follow the window alone, so both rows expect the same
        // values.
        EXPECT_EQ(c.getDisabledColor(), kDisabledActive);
        EXPECT_EQ(c.getBackgroundColor(), kBackgroundActive);
        const juce::Image image = picture(c);
        EXPECT_FALSE(paints_in(image, 0, image.getWidth(), k.off)) << "a menu button paints in its off colour";
    }
}

TEST_F(ControlFamily, AnIconsOpaqueBlackTakesTheForegroundAndItsOpaqueWhiteTheBackground)
{
    // Has to precede loadIcon, which asks for the icon by the same name.
    icon("controlicon.svg");
    TestMenuComponent &c = menu(PatcherToolbarComponent::bottom);
    const std::unique_ptr<juce::Drawable> drawable = c.loadIcon("controlicon.svg");
    ASSERT_NE(drawable, nullptr);
    // The image starts out cleared to transparent, so every colour read back was put there by
    // drawIcon.
    juce::Image image(juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g(image);
    c.drawIcon(g, drawable.get(), kEnabledOn, kBackgroundActive);
    // The icon (black, white and red thirds) fits the item's 16-pixel square, centred.
    const juce::Rectangle<float> square = c.getItem()->getContentCenterArea(0, 0);
    // Each third is sampled at its middle: with a width of 16 a third is about 5.33, and the
    // samples lie about 2.67, 8 and 13.33 from the left edge. Red is neither black nor white and
    // keeps its colour.
    const float third = square.getWidth() / 3, y = square.getCentreY();
    EXPECT_EQ(image.getPixelAt(int(square.getX() + third / 2), int(y)), kEnabledOn);
    EXPECT_EQ(image.getPixelAt(int(square.getX() + third * 1.5f), int(y)), kBackgroundActive);
    EXPECT_EQ(image.getPixelAt(int(square.getX() + third * 2.5f), int(y)), juce::Colour(255, 0, 0));
}

}  // namespace
}  // namespace vorl::test
