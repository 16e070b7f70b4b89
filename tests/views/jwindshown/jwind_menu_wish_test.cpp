// jwind_menu_wish_test.cpp: a window's wish for the application's menu bar ("hasmenu") and whether its
// file can go to the external text editor. The bar comes and goes by one recreation of the native
// window, the content keeping its place and size; floating, plain and full-screen windows want none.
#include <gtest/gtest.h>

#include "desktop/menus/menubar_model.h"
#include "prefs/preferences/preferences.h"
#include "support/graphics/display_environment.h"
#include "views/jwindshown/shown_windows.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::VorlTopLevelWindow;

// The application has its menu bar for the length of a test.
class MenuWish : public ShownWindows {
protected:
    // The bar is set after the base class is ready and before a test makes its window, so the
    // windows find it from the start.
    void SetUp() override
    {
        ShownWindows::SetUp();
        sysmenu_setbar(bar);
    }
    // The base class is torn down while the bar still exists, so a window closed there can still
    // refer to it. The bar is then taken from the application and only after that destroyed.
    void TearDown() override
    {
        ShownWindows::TearDown();
        sysmenu_clearbar();
        sysmenu_destroybar(bar);
    }
    static bool has_bar(_jwind *w) { return w->component->getMenuBarComponent() != nullptr; }
    // The window's border is left out, so this rectangle can stay the same while a bar comes or
    // goes above it.
    static juce::Rectangle<int> content(_jwind *w)
    {
        return w->component->getContentBoundsForWindowBounds(w->component->getBounds());
    }
    // Each test has a bar of its own. It is handed to sysmenu_destroybar in TearDown, so nothing
    // here deletes it.
    t_vorlmenumodel *bar = new t_vorlmenumodel();
};

TEST_F(MenuWish, HasmenuTakesTheBarAwayAndBringsItBackWithOneRecreationEach)
{
    _jwind *w = window_at(300, 300);
    object_method(w, gensym("vis"));
    VorlTopLevelWindow &window = *w->component;
    ASSERT_TRUE(has_bar(w));
    EXPECT_TRUE(window.wantsMenu());
    // The place is taken once, before the first change, so each step is compared with the start
    // and small shifts cannot add up unseen.
    const juce::Rectangle<int> shown = content(w);
    // Each wish is given twice. The count rises at the first 0 and the first 1 and stays put at
    // the repeats, which gives 1, 1, 2, 2.
    const struct {
        long wish;
        bool bar;
        int recreations;  // in all so far
    } steps[] = {{0, false, 1}, {0, false, 1}, {1, true, 2}, {1, true, 2}};
    // Making and showing the window may have counted already, so the steps count from here.
    const int before = window.recreationCount();
    for (const auto &s : steps) {
        object_attr_setlong(w, gensym("hasmenu"), s.wish);
        EXPECT_EQ(object_attr_getlong(w, gensym("hasmenu")), s.wish);
        EXPECT_EQ(window.wantsMenu(), s.wish != 0);
        EXPECT_EQ(has_bar(w), s.bar) << s.wish;
        EXPECT_EQ(window.recreationCount() - before, s.recreations) << "no change, no recreation";
        EXPECT_EQ(content(w), shown) << "the content keeps its place and size";
        EXPECT_TRUE(window.isVisible());
    }
}

// The wish for a menu bar by the window's style and state.
TEST_F(MenuWish, FloatingPlainAndFullScreenWindowsWantNoBar)
{
    const struct {
        const char *what;
        bool floating, plain, fullScreen;
        long userWish;
        bool wants;
    } cases[] = {{"a plain document window", false, false, false, 1, true},
                 {"one whose user wants none", false, false, false, 0, false},
                 {"a floating window", true, false, false, 1, false},
                 {"a window without a title bar", false, true, false, 1, false},
                 {"a full-screen window", false, false, true, 1, false}};
    for (const auto &c : cases) {
        // Each case has a new window, so no style carries over from the case before.
        _jwind *w = window_at(300, 300);
        object_method(w, gensym("vis"));
        VorlTopLevelWindow &window = *w->component;
        // The field is written directly, past the "hasmenu" attribute, so the window is not told
        // of it. The call of updateUserWantsMenu below is what brings the bar into line with the
        // wish.
        w->userwantsmenu = static_cast<char>(c.userWish);
        window.setFloating(c.floating);
        window.setPlainBorder(c.plain);
        if (c.fullScreen)
            window.setFullScreen(true);
        // The wish is asked for before the update and the bar after it, which checks the decision
        // and its effect separately.
        EXPECT_EQ(window.wantsMenu(), c.wants) << c.what;
        window.updateUserWantsMenu();
        EXPECT_EQ(has_bar(w), c.wants) << c.what;
    }
}

// This test uses the base fixture, which sets no bar. Both wishes are tried, so at least one of
// them differs from the window's current one.
TEST_F(ShownWindows, WithoutAnApplicationBarTheWishRecreatesNothing)
{
    _jwind *w = window_at(300, 300);
    const int before = w->component->recreationCount();
    for (const long wish : {0L, 1L}) {
        object_attr_setlong(w, gensym("hasmenu"), wish);
        EXPECT_EQ(w->component->getMenuBarComponent(), nullptr);
    }
    EXPECT_EQ(w->component->recreationCount(), before);
}

TEST_F(ShownWindows, TheExternalEditorIsOfferedForAFileWhenOneIsSet)
{
    object *preferences = vorl::prefs::preferences_object();
    symbol *const editor = gensym("externaleditor");
    const struct {
        const char *editor;
        const char *file;
        bool enabled;
    } cases[] = {{"gedit", "/tmp/x/patch.vorlpat", true},
                 {"", "/tmp/x/patch.vorlpat", false},
                 {"gedit", "", false},
                 {"", "", false}};
    for (const auto &c : cases) {
        _jwind *w = window_at(300, 300);
        // The path is only text set on the window's owner; the test makes no such file.
        owner_of(w)->filepath = gensym(c.file);
        ASSERT_EQ(object_attr_setsym(preferences, editor, gensym(c.editor)), 0);
        EXPECT_EQ(w->component->externalEditorEnabled(), c.enabled) << c.editor << " " << c.file;
        // The message returns its answer in a pointer-sized value, which is turned back into a
        // number and must agree with the direct call above.
        EXPECT_EQ(reinterpret_cast<long>(object_method(w, gensym("externaleditor_enabled"))), c.enabled ? 1 : 0);
    }
    // The preferences object outlives this test's windows, so the editor is reset and later tests
    // do not find the one set here.
    object_attr_setsym(preferences, editor, _common_symbols->s_empty);
}

}  // namespace
}  // namespace vorl::test
