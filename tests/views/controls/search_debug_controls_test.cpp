// The search field and the debugging menu of the toolbar, each hosted by a real toolbar item over a
// stand-in view: where the typed text goes, and what the debugging menu offers, does and shows as the
// patcher's tracing mode changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/inout/debugqueue.h"
#include "kernel/inout/msg_stack.h"
#include "patcher/lifecycle/jpatcher_tracing.h"
#include "view_controls_fixture.h"
#include "views/controls/toolbar_debug_menu.h"
#include "views/controls/toolbar_searchbar.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/jcolor.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::ToolbarDebugMenuComponent;
using views::ToolbarSearchBarComponent;

// What the browser was opened on, and what an owner that searches was asked, in order.
std::vector<std::string> &opened()
{
    // Built on first use and kept for the whole program, so entries of an earlier test stay until
    // SearchField::SetUp clears them.
    static std::vector<std::string> starts;
    return starts;
}
std::vector<std::string> &searched()
{
    static std::vector<std::string> texts;
    return texts;
}

// Stands in for the file browser, one window for the whole program: it notes where it is asked to start.
vorlclass *browser_class = nullptr;

void *browser_new(symbol *, long ac, atom *av)
{
    // Allocated at the first opening, when browser_class is already set. Later openings get the
    // same object back, so nobody who receives it may free it.
    static object *const window = static_cast<object *>(object_alloc(browser_class));
    // An opening without arguments is noted as an empty string, so it still counts as an opening.
    opened().push_back(ac > 0 ? atom_getsym(av)->name : "");
    return window;
}

void register_browser()
{
    // The class stays registered for the rest of the program, so a second test that calls this
    // must not register it again.
    if (browser_class)
        return;
    // AT_VARARGS matches the constructor's signature: the name, the count and the atoms.
    browser_class = class_new("unibrowser", as_method(browser_new), nullptr, sizeof(object), nullptr, AT_VARARGS, 0);
    class_register(_common_symbols->s_nobox, browser_class);
}

// As the owners that search do (the parameters, console and project windows), it reads a symbol.
void owner_performsearch(object *, symbol *text) { searched().push_back(text ? text->name : "(none)"); }

// Answers a new object the caller must free. The class is made once and never registered by name,
// because instances come straight from object_alloc.
object *searching_owner()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("controlstestsearcher", nullptr, nullptr, sizeof(object), nullptr, 0);
        // AT_DIRECT hands the symbol over as a plain argument, which is what owner_performsearch
        // takes.
        class_addmethod(made, as_method(owner_performsearch), "performsearch", AT_DIRECT, 0);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

// An owner whose class has no performsearch method, which sends the search field back to the file
// browser. The caller frees it.
object *silent_owner()
{
    static vorlclass *const c = class_new("controlstestowner", nullptr, nullptr, sizeof(object), nullptr, 0);
    return static_cast<object *>(object_alloc(c));
}

// Hosts the field and keeps the optional owner a test puts into the view. Both recorders start
// empty, so expectations cover one test's messages only.
class SearchField : public ViewControlsTest {
protected:
    void SetUp() override
    {
        ViewControlsTest::SetUp();
        opened().clear();
        searched().clear();
    }
    void TearDown() override
    {
        // The frame goes first, and the field with it, so that nothing shown can still reach the
        // owner when it is freed.
        frame.reset();
        if (owner)
            object_free(owner);
        ViewControlsTest::TearDown();
    }
    // Types the text key by key, then Return, letting the editor's messages through after each.
    static void type(ToolbarSearchBarComponent &field, const std::string &text, bool thenReturn)
    {
        // Text goes in at the caret and is not cleared first, so successive calls build on what
        // the field already holds.
        juce::TextEditor &editor = *field.getField().getEditor();
        // Decoding the UTF-8 first makes one keystroke of a character that takes several bytes:
        // "\xC3\xBC" is inserted once, not as two halves.
        for (const juce::juce_wchar c : juce::String::fromUTF8(text.c_str())) {
            editor.insertTextAtCaret(juce::String::charToString(c));
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        }
        if (thenReturn) {
            // The key is given to the editor directly, so the field needs no keyboard focus. The
            // loop after it delivers what the editor posts.
            editor.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        }
    }

    object *owner = nullptr;
};

TEST_F(SearchField, ReturnOpensTheFileBrowserOnTheEncodedTextAndTypingAloneDoesNothing)
{
    auto *field = hosted<ToolbarSearchBarComponent>("toolbarsearchbar", nullptr, 200);
    ASSERT_NE(field, nullptr);
    // The missing-class message can be checked only while no test in this process has registered
    // the browser, so this part depends on the order of the tests and is skipped otherwise.
    if (!browser_class) {  // the stand-in browser, once registered, stays for the program
        type(*field, "x", true);
        ASSERT_EQ(console().size(), 1u);
        EXPECT_EQ(console()[0].text, "performsearch: this build has no class unibrowser");
    }

    register_browser();
    struct Case {
        const char *text, *start;
    } cases[] = {
        {"sine wave", "#search/sine%20wave"},
        {"a/b?c=1&d", "#search/a/b?c=1&d"},
        {"\xC3\xBC#", "#search/%C3%BC%23"},
        {"", "#search/"},
    };
    // Letters and the characters / ? = & pass unchanged, while a space becomes %20 and # becomes
    // %23. A character outside ASCII is encoded byte by byte, so the two bytes C3 BC give %C3%BC.
    // An empty field still opens the browser, on the bare prefix.
    for (const Case &c : cases) {
        field->getField().getEditor()->clear();
        // Emptied after the field is cleared, so the check below sees only what the typing caused.
        opened().clear();
        type(*field, c.text, false);
        EXPECT_TRUE(opened().empty()) << "typing in a window whose view has no owner: " << c.text;
        // With no text to type this is Return alone, acting on the text typed two steps before.
        type(*field, "", true);
        EXPECT_EQ(opened(), std::vector<std::string>{c.start}) << c.text;
    }
}

TEST_F(SearchField, AnOwnerThatSearchesGetsEveryKeystrokeAndReturnOneWithoutASearchNone)
{
    register_browser();
    auto *field = hosted<ToolbarSearchBarComponent>("toolbarsearchbar", nullptr, 200);
    ASSERT_NE(field, nullptr);
    owner = searching_owner();
    // Written straight into the view after the field was hosted, so the field has to look up the
    // owner when it searches and not when it is created.
    view->owner = owner;
    type(*field, "osc", true);
    // Each keystroke sends the whole text so far, giving "o", "os" and "osc"; Return then sends
    // "osc" once more.
    EXPECT_EQ(searched(), (std::vector<std::string>{"o", "os", "osc", "osc"}));
    EXPECT_TRUE(opened().empty());

    // No message is let through between freeing the first owner and storing the second, so the
    // field never searches while the view points at a freed object.
    object_free(owner);
    owner = silent_owner();
    view->owner = owner;
    searched().clear();
    type(*field, "~", true);
    EXPECT_TRUE(searched().empty());
    // The field still holds "osc", so the added "~" makes "osc~", whose last character is encoded
    // as %7E. The keystroke itself leaves no trace, since this owner has no method for it.
    EXPECT_EQ(opened(), std::vector<std::string>{"#search/osc%7E"}) << "only Return, on the file browser";
}

TEST_F(SearchField, TheDefinitionsExtraIsTheHintOfTheEmptyFieldAndTextCanBeSetFromOutside)
{
    struct Case {
        const char *extra, *hint;
    } cases[] = {{"Search Patchers", "Search Patchers"}, {nullptr, ""}};
    ToolbarSearchBarComponent *field = nullptr;
    for (const Case &c : cases) {
        // Hosting again replaces the control, so after the loop both field and controlObject()
        // belong to the last case, the one without a hint.
        field = hosted<ToolbarSearchBarComponent>("toolbarsearchbar", c.extra, 200);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->getField().getEditor()->getTextToShowWhenEmpty(), c.hint);
        field->setSize(200, 34);
        // The field keeps a height of 22 and is centred in the control: (34 - 22) / 2 = 6 from the
        // top.
        EXPECT_EQ(field->getField().getBounds(), juce::Rectangle<int>(0, 6, 200, 22));
    }
    static symbol *const setsearchtext = gensym("setsearchtext");
    object_method(controlObject(), setsearchtext, "metro");
    // The second text is added to the first and does not replace it, which is why the result is
    // "metro 1".
    object_method(controlObject(), setsearchtext, " 1");
    EXPECT_EQ(field->getField().getEditor()->getText(), "metro 1");
}

TEST_F(SearchField, SettingItsColourAttributeMakesTheFieldTakeTheThemesColoursAgain)
{
    auto *field = hosted<ToolbarSearchBarComponent>("toolbarsearchbar", nullptr, 200);
    ASSERT_NE(field, nullptr);
    const t_jrgba red{1, 0, 0, 1};
    jcolor_new(gensym("toolbar_searchbar_text"), &red, &red, JCOLOR_FLAG_NO_OFFCOLOR, nullptr, nullptr, nullptr);
    juce::TextEditor &editor = *field->getField().getEditor();
    // Redefining the theme colour alone does not reach the editor; without this check the last
    // expectation could pass for the wrong reason.
    EXPECT_NE(editor.findColour(juce::TextEditor::textColourId), juce::Colours::red);
    atom colour[4];
    // Red, green, blue and alpha in that order: entries 0 and 3 are 1.0 and the others 0.0, an
    // opaque red.
    for (int i = 0; i < 4; ++i)
        atom_setfloat(colour + i, i == 0 || i == 3 ? 1.0 : 0.0);
    object_attr_setvalueof(controlObject(), gensym("dummycolor"), 4, colour);
    EXPECT_EQ(editor.findColour(juce::TextEditor::textColourId), juce::Colours::red);
}

// The menu as its entries: a heading in brackets, a separator as "-", a disabled entry in parentheses,
// the marked one with a "*".
std::vector<std::string> entries(const ToolbarDebugMenuComponent &menu)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < menu.getItems().size(); ++i) {
        const views::MenuItem &e = menu.getItems()[i];
        // The order of the tests decides for an entry with several flags: a separator hides its
        // name, and a heading is shown as a heading even when it is disabled.
        std::string name = e.separator ? "-" : e.header ? "[" + e.name + "]" : e.disabled ? "(" + e.name + ")" : e.name;
        // The selection is an index over all entries, headings and separators included. One that
        // matches no index, such as -1, marks nothing.
        names.push_back(name + (static_cast<int64_t>(i) == menu.getSelection() ? "*" : ""));
    }
    return names;
}

// Puts a message held by the debugger in place while it lives (illustration's held message with its
// pause state).
class HeldMessage {
public:
    // Puts a list of its own, with this one message in it, in the place of the debugger's global
    // list, so messages already held do not influence the menu. The old list is kept aside for the
    // destructor.
    explicit HeldMessage(bool illustration, bool paused) : saved(s_traceloop_list)
    {
        // Both structures are filled before the list is published, so a reader of the global never
        // finds a half-made entry.
        stack.paused = paused ? 1 : 0;
        loop.stack = &stack;
        loop.mode = illustration ? 1 : 0;
        s_traceloop_list = linklist_new();
        linklist_append(s_traceloop_list, &loop);
    }
    ~HeldMessage()
    {
        // The list is let go without its entry, because loop is a member of this object and must
        // not be freed on its own. The saved list then returns, so helpers that are nested must
        // end in reverse order.
        linklist_chuck(s_traceloop_list);
        s_traceloop_list = saved;
    }

private:
    _linklist *saved;
    msg_stack stack{};
    traceloop loop{};
};

// Puts an event in the debugger's queue while it lives.
class HeldEvent {
public:
    HeldEvent()
    {
        // Must come first: the next line reaches through the queue's global instance.
        debugqueue_initclass();
        linklist_append(s_debugqueue_instance->calls, &event);
    }
    // Takes out just this event and does not free it, since it is a member here; other events in
    // the queue stay.
    ~HeldEvent() { linklist_chuckobject(s_debugqueue_instance->calls, &event); }

private:
    object event{};
};

using DebugMenu = ViewControlsTest;

// Three things shape the menu: the tracing mode, whether a message is held and, for illustration,
// whether it is paused. With tracing off, a held message changes nothing and the two plain modes
// are offered, as the fourth case shows.
TEST_F(DebugMenu, WhatTheMenuOffersDependsOnTheModeAndOnAHeldMessage)
{
    auto *menu = hosted<ToolbarDebugMenuComponent>("toolbardebug");
    ASSERT_NE(menu, nullptr);
    // The kind is 0 for the two plain modes, 1 for stepping through a held message and 2 for
    // illustration. Pausing swaps which of Pause and Continue is enabled, and a queued event
    // enables Cancel Pending Events.
    struct Case {
        long tracing;
        bool held, paused;
        int kind;
        std::vector<std::string> shown;
        bool queued = false;
    } cases[] = {
        {0, false, false, 0, {"Debugging", "Illustration Mode"}},
        {1, false, false, 0, {"Debugging*", "Illustration Mode"}},
        {2, false, false, 0, {"Debugging", "Illustration Mode*"}},
        {0, true, false, 0, {"Debugging", "Illustration Mode"}},
        {1, true, false, 1,
         {"[Debugging]", "Step", "Continue", "Abort", "-", "(Cancel Pending Events)", "Disable Debugging"}},
        {2, true, false, 2,
         {"[Illustration Mode]", "Pause", "(Continue)", "-", "(Cancel Pending Events)", "Disable Illustration Mode"}},
        {2, true, true, 2,
         {"[Illustration Mode]", "(Pause)", "Continue", "-", "(Cancel Pending Events)", "Disable Illustration Mode"}},
        {1, true, false, 1,
         {"[Debugging]", "Step", "Continue", "Abort", "-", "Cancel Pending Events", "Disable Debugging"}, true},
    };
    for (const Case &c : cases) {
        // Declared inside the loop so that a case's message and event are gone before the next
        // case builds its menu. The event is removed first, then the message.
        std::optional<HeldMessage> held;
        std::optional<HeldEvent> queued;
        if (c.held)
            held.emplace(c.tracing == 2, c.paused);
        if (c.queued)
            queued.emplace();
        menu->buildMenu(c.tracing);
        EXPECT_EQ(entries(*menu), c.shown) << c.tracing << c.held << c.paused;
        EXPECT_EQ(menu->getMenuKind(), c.kind) << c.tracing << c.held << c.paused;
    }
}

// Choosing the marked mode turns it off (1 to 0), choosing the other one switches over (1 to 2),
// and the last entry of a held-message menu disables its mode. The indices count headings and
// separators: entry 6 is Disable Debugging, and entry 5 is Disable Illustration Mode.
TEST_F(DebugMenu, ChoosingAModeSwitchesItOnOrOffThroughTheView)
{
    auto *menu = hosted<ToolbarDebugMenuComponent>("toolbardebug");
    ASSERT_NE(menu, nullptr);
    struct Case {
        long tracing;
        bool held;
        int64_t index;
        const char *heard;
        long after;
    } cases[] = {
        {1, false, 0, "traceenable", 0},
        {0, false, 0, "traceenable", 1},
        {0, false, 1, "illustration", 2},
        {1, false, 1, "illustration", 2},
        {1, true, 6, "traceenable", 0},
        {2, true, 5, "illustration", 0},
    };
    for (const Case &c : cases) {
        // The mode is set before heard is cleared, so only what the choice itself sends is
        // compared.
        jpatcher_enabletracing(reinterpret_cast<_jpatcher *>(patcher), c.tracing);
        std::optional<HeldMessage> held;
        if (c.held)
            held.emplace(c.tracing == 2, false);
        heard.clear();
        // The menu is built from the mode the control reports, after the message is in place,
        // because the meaning of an index depends on both.
        menu->buildMenu(menu->getTracing());
        menu->setSelection(c.index);
        menu->itemSelected();
        EXPECT_EQ(heard, std::vector<std::string>{c.heard}) << c.tracing << " " << c.index;
        EXPECT_EQ(menu->getTracing(), c.after) << c.tracing << " " << c.index;
    }
    // Leaves the patcher with tracing off, whatever mode the last case ended in.
    jpatcher_enabletracing(reinterpret_cast<_jpatcher *>(patcher), 0);
}

TEST_F(DebugMenu, IllustrationModeBreathesBetweenFullAndPointSixOpacityEveryThreePointTwoSeconds)
{
    auto *menu = hosted<ToolbarDebugMenuComponent>("toolbardebug");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isBreathing());
    jpatcher_enabletracing(reinterpret_cast<_jpatcher *>(patcher), 2);
    ASSERT_TRUE(menu->isBreathing());
    EXPECT_EQ(menu->getAlpha(), 1.0f);
    // The breath has 16 steps, so one step lasts 3200 / 16 = 200 ms.
    EXPECT_EQ(ToolbarDebugMenuComponent::kBreathMilliseconds * ToolbarDebugMenuComponent::kBreathSteps, 3200);
    std::vector<float> breath;
    for (int i = 0; i < 2 * ToolbarDebugMenuComponent::kBreathSteps; ++i) {
        // The callback is called by hand and no messages run in between, so two whole breaths take
        // no waiting and no real tick slips in an extra step.
        menu->timerCallback();
        breath.push_back(menu->getAlpha());
    }
    // The table holds the opacities of one breath, in the order the ticks apply them.
    const std::vector<float> one(std::begin(ToolbarDebugMenuComponent::illustrationCycle),
                                 std::end(ToolbarDebugMenuComponent::illustrationCycle));
    EXPECT_EQ(std::vector<float>(breath.begin(), breath.begin() + 16), one);
    EXPECT_EQ(std::vector<float>(breath.begin() + 16, breath.end()), one) << "the second breath repeats the first";
    EXPECT_EQ(*std::min_element(one.begin(), one.end()), 0.6f);
    EXPECT_EQ(one[8], 0.6f) << "the faintest at the middle of the breath";

    // Switching to the other tracing mode, not just turning tracing off, has to end the breathing
    // and restore the opacity.
    jpatcher_enabletracing(reinterpret_cast<_jpatcher *>(patcher), 1);
    EXPECT_FALSE(menu->isBreathing());
    EXPECT_EQ(menu->getAlpha(), 1.0f) << "it stops at full opacity";
    jpatcher_enabletracing(reinterpret_cast<_jpatcher *>(patcher), 0);
}

}  // namespace
}  // namespace vorl::test
