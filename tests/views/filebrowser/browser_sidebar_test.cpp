// The browser in a patcher window: with the window's side bar open a browse command docks its browser
// in the bar (its canvas filling the bar and following the bar's width), and chosen again closes the
// bar and the browser with it; without the bar the browser slides out and the bar stays closed; with
// the preference "popupbrowserbar" off the command opens the bar and docks its browser there; closing
// the bar frees its browser and the active command goes; a click on the docked search field takes the
// keys, and its title shows whether it has them; a locked patcher disables the bar for a command not
// for locked patchers; a browser that slid out gets out of a drag's way over the patcher and closes when
// the mouse is released, and lends the window's click screen to the grid's drags. In a window with tabs,
// choosing another tab makes the open browser serve the tab's view (looked up under it, no longer under
// the old one), and its command chosen again from the tab closes it.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>
#include <functional>
#include <utility>

#include "database/browser/categoryowner.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/workspace/jpatcher_tabs.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/peer_mouse.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/patcher/preference_override.h"
#include "support/views/patcher_window.h"
#include "views/chooser/chooser.h"
#include "views/filebrowser/categoryowner_patcherlist.h"
#include "views/filebrowser/patcherbrowser.h"
#include "views/filebrowser/patcherbrowsercontroller.h"
#include "views/frame/bar_container.h"
#include "views/frame/browserbarholder.h"
#include "views/frame/patcher_tabs.h"
#include "vorl/sysmem.h"
#include "views/frame/patcherframecomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/popover/jpopupholder.h"
#include "views/results/results.h"
#include "views/support/canvas_fixture.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::PatcherFrameComponent;

// An owner with a title and nothing to list: the browser falls back for everything else.
struct SideBarOwner {
    object ob;
    symbol *label;
};

object *sidebarowner_create(symbol *, symbol *)
{
    static vorlclass *c = [] {
        vorlclass *k = class_new("browsersidebartest_owner", nullptr, nullptr, sizeof(SideBarOwner), nullptr, 0);
        class_addattr(k, static_cast<object *>(attr_offset_new("label", _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                               offsetof(SideBarOwner, label))));
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    auto *x = static_cast<SideBarOwner *>(object_alloc(c));
    x->label = gensym("Side");
    return &x->ob;
}

// The views, the holders and the browser classes up, and the command's owner the test's.
void sidebar_browsers_up(symbol *command)
{
    patcher_views_up();
    results_initclass();
    jpopupholder_initclass();
    browserbarholder_initclass();
    patcherbrowser_initclass();
    categoryowner_registercreator(command, sidebarowner_create);
}

const char *const kSideBarPatcher =
    R"({"patcher": {"rect": [150.0, 120.0, 500.0, 400.0], "boxes": []}})";

class BrowserSideBar : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        sidebar_browsers_up(command);
        categoryowner_registercreator(other, sidebarowner_create);
        patcher = lowload_jpatcher_frombuffer(kSideBarPatcher, static_cast<long>(std::strlen(kSideBarPatcher)));
        ASSERT_NE(patcher, nullptr);
        object_method(patcher, gensym("vis"));
        view = first_view(patcher);
        ASSERT_NE(view, nullptr);
        frame = dynamic_cast<PatcherFrameComponent *>(view->framecomponent);
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override
    {
        if (patcher)
            object_free(patcher);
        BuiltinPatcherRun::TearDown();
    }
    object *viewObject() const { return &view->ob; }
    // The canvas of the open browser's own view, or null.
    juce::Component *browserCanvas() const
    {
        t_patcherbrowser *b = patcherbrowser_of(viewObject());
        object *own = b ? patcherbrowser_getview(b) : nullptr;
        return own ? static_cast<juce::Component *>(object_method(own, gensym("patchercomponent"))) : nullptr;
    }
    // The open browser's box of the class (the first), or null.
    object *browserBox(const char *classname) const
    {
        t_patcherbrowser *b = patcherbrowser_of(viewObject());
        for (auto *box = b ? reinterpret_cast<t_jbox *>(jpatcher_get_firstobject(patcherbrowser_getpatcher(b)))
                           : nullptr;
             box; box = reinterpret_cast<t_jbox *>(jbox_get_nextobject(box)))
            if (jbox_get_vorlclass(box) == gensym(classname))
                return jbox_get_object(box);
        return nullptr;
    }
    // A click through the window's peer at the component's centre.
    static void clickAt(juce::Component &c)
    {
        juce::Component *top = c.getTopLevelComponent();
        juce::ComponentPeer *peer = top->getPeer();
        ASSERT_NE(peer, nullptr);
        const juce::Point<float> at = top->getLocalPoint(&c, c.getLocalBounds().getCentre()).toFloat();
        const juce::int64 now = juce::Time::currentTimeMillis();
        send_mouse_through_peer(*peer, at, juce::ModifierKeys::leftButtonModifier, now);
        send_mouse_through_peer(*peer, at, juce::ModifierKeys(), now + 50);
    }
    // The editor of the open browser's search field, or null.
    juce::TextEditor *searchEditor() const
    {
        juce::TextEditor *field = nullptr;
        std::function<void(juce::Component &)> find = [&](juce::Component &c) {
            if (auto *editor = dynamic_cast<juce::TextEditor *>(&c))
                field = editor;
            for (juce::Component *child : c.getChildren())
                find(*child);
        };
        if (juce::Component *canvas = browserCanvas())
            find(*canvas);
        return field;
    }
    static void finishSlides(PatcherFrameComponent &f)
    {
        juce::Desktop::getInstance().getAnimator().cancelAllAnimations(true);
        f.layout(0);
    }

    symbol *const command = gensym("browser_sidebartest");
    // A second command, which the bar never shows by itself: no test leaves it the one last shown.
    symbol *const other = gensym("browser_sidebartest_other");
    object *patcher = nullptr;
    _patcherview *view = nullptr;
    PatcherFrameComponent *frame = nullptr;
};

TEST_F(BrowserSideBar, WithTheBarOpenTheCommandDocksItsBrowserThereAndChosenAgainClosesTheBar)
{
    frame->setBrowserBarVisible(true);
    finishSlides(*frame);
    ASSERT_NE(frame->getBrowserBar(), nullptr);

    EXPECT_EQ(patcherbrowser_show(viewObject(), other), 1);
    t_patcherbrowser *docked = patcherbrowser_of(viewObject());
    ASSERT_NE(docked, nullptr);
    EXPECT_TRUE(patcherbrowser_isdocked(docked));
    EXPECT_EQ(frame->getActiveBrowserCommand(), other);
    juce::Component *canvas = browserCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(frame->getBrowserBar()->isParentOf(canvas)) << "the browser's canvas sits in the bar";
    EXPECT_EQ(canvas->getWidth(), frame->getBrowserBar()->getWidth());
    EXPECT_EQ(canvas->getHeight(), frame->getBrowserBar()->getHeight());
    // The divider sizes the bar, and the browser follows it.
    auto &left = frame->getBarContainer(PatcherFrameComponent::leftContainer);
    frame->dividerBarDragged(&left, 250, left.getHeight());
    finishSlides(*frame);
    EXPECT_EQ(frame->getBrowserBar()->getWidth(), 250);
    EXPECT_EQ(canvas->getWidth(), 250);

    EXPECT_EQ(patcherbrowser_show(viewObject(), other), 0) << "chosen again";
    EXPECT_EQ(frame->getBrowserBar(), nullptr) << "the bar closes";
    EXPECT_EQ(patcherbrowser_of(viewObject()), nullptr) << "its browser with it";
    EXPECT_EQ(frame->getActiveBrowserCommand(), _common_symbols->s_empty);
}

TEST_F(BrowserSideBar, ThePatcherListOpensInTheBarOnAChooserOfThePatchersBoxes)
{
    chooser_initclass();
    patcherlist_categoryowner_initclass();
    for (const char *text : {"print one", "print two"})
        ASSERT_NE(newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher),
                                    "@vorlclass newobj @text \"%s\" @patching_rect 10 10 80 20", text),
                  nullptr);
    long count = 0;
    atom *boxes = nullptr;
    jpatcher_getboxes(reinterpret_cast<_jpatcher *>(patcher), &count, &boxes);
    sysmem_freeptr(boxes);

    symbol *const list = gensym("browser_patcherlist");
    EXPECT_EQ(patcherbrowser_show(viewObject(), list), 1);
    t_patcherbrowser *docked = patcherbrowser_of(viewObject());
    ASSERT_NE(docked, nullptr);
    EXPECT_TRUE(patcherbrowser_isdocked(docked)) << "the list always opens in the bar";
    auto *chooser = reinterpret_cast<t_chooser *>(browserBox("chooser"));
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(static_cast<long>(chooser->items->list.size()), count);
    EXPECT_EQ(browserBox("results"), nullptr) << "the list makes its own boxes";
    t_rect placed{};
    jbox_get_patching_rect(&chooser->box, &placed);
    EXPECT_GT(placed.y, 40);
    EXPECT_GT(placed.height, 0);
    EXPECT_EQ(patcherbrowser_show(viewObject(), list), 0) << "chosen again";
}

TEST_F(BrowserSideBar, WithoutTheBarTheBrowserSlidesOutAndTheBarStaysClosed)
{
    EXPECT_EQ(patcherbrowser_show(viewObject(), command), 1);
    t_patcherbrowser *popup = patcherbrowser_of(viewObject());
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(patcherbrowser_isdocked(popup));
    EXPECT_EQ(frame->getBrowserBar(), nullptr);
    EXPECT_EQ(frame->getActiveBrowserCommand(), command);
    EXPECT_EQ(patcherbrowser_show(viewObject(), command), 0);
    EXPECT_EQ(patcherbrowser_of(viewObject()), nullptr);
    EXPECT_EQ(frame->getActiveBrowserCommand(), _common_symbols->s_empty);
}

TEST_F(BrowserSideBar, WithPopupsNotAllowedTheCommandOpensTheBarAndClosingTheBarFreesItsBrowser)
{
    const PreferenceOverride noPopups("popupbrowserbar", 0);
    EXPECT_EQ(patcherbrowser_show(viewObject(), command), 1);
    finishSlides(*frame);
    ASSERT_NE(frame->getBrowserBar(), nullptr) << "the bar opened for the command";
    t_patcherbrowser *docked = patcherbrowser_of(viewObject());
    ASSERT_NE(docked, nullptr);
    EXPECT_TRUE(patcherbrowser_isdocked(docked));
    EXPECT_TRUE(frame->getBrowserBar()->isParentOf(browserCanvas()));

    frame->setBrowserBarVisible(false);
    EXPECT_EQ(patcherbrowser_of(viewObject()), nullptr) << "the bar's browser goes with the bar";
    EXPECT_EQ(frame->getActiveBrowserCommand(), _common_symbols->s_empty);
    // Opened again by itself, the bar shows the command last shown, docked.
    frame->setBrowserBarVisible(true);
    finishSlides(*frame);
    docked = patcherbrowser_of(viewObject());
    ASSERT_NE(docked, nullptr);
    EXPECT_TRUE(patcherbrowser_isdocked(docked));
    EXPECT_EQ(patcherbrowser_getcategory(docked), command);
    frame->setBrowserBarVisible(false);
}

TEST_F(BrowserSideBar, LockingDisablesTheBarForACommandNotForLockedPatchersAndUnlockingEnablesIt)
{
    const PreferenceOverride noPopups("popupbrowserbar", 0);
    ASSERT_EQ(patcherbrowser_show(viewObject(), command), 1);
    finishSlides(*frame);
    ASSERT_NE(frame->getBrowserBar(), nullptr);
    // The test's command has no enable test of the patcher view's: it is not for locked patchers.
    struct Step {
        char locked;
        bool disabled;
    };
    for (const Step &step : {Step{1, true}, Step{0, false}, Step{1, true}}) {
        object_attr_setchar(viewObject(), _common_symbols->s_locked, step.locked);
        EXPECT_EQ(frame->getBrowserBar()->isDisabled(), step.disabled) << "locked " << int(step.locked);
    }
    // Closed and opened again while locked, the bar shows its command disabled at once.
    frame->setBrowserBarVisible(false);
    frame->setBrowserBarVisible(true);
    finishSlides(*frame);
    ASSERT_NE(frame->getBrowserBar(), nullptr);
    EXPECT_TRUE(frame->getBrowserBar()->isDisabled());
    object_attr_setchar(viewObject(), _common_symbols->s_locked, 0);
    EXPECT_FALSE(frame->getBrowserBar()->isDisabled());
    frame->setBrowserBarVisible(false);
}

TEST_F(BrowserSideBar, AClickOnTheDockedBrowsersSearchFieldTakesTheKeys)
{
    frame->setBrowserBarVisible(true);
    finishSlides(*frame);
    ASSERT_EQ(patcherbrowser_show(viewObject(), other), 1);
    juce::TextEditor *field = searchEditor();
    ASSERT_NE(field, nullptr) << "the search field's editor";
    clickAt(*field);
    EXPECT_EQ(juce::Component::getCurrentlyFocusedComponent(), field);
    // The title says the browser has the keys, and says so no more once the patcher takes them.
    object *title = browserBox("comment");
    ASSERT_NE(title, nullptr);
    const auto titleColour = [title] {
        t_jrgba c{};
        object_attr_getdouble_array(title, gensym("textcolor"), 4, &c.red);
        return c;
    };
    const auto theme = [](const char *name) {
        t_jrgba c{};
        jcolor_getcolor(gensym(name), &c, nullptr);
        return c;
    };
    EXPECT_EQ(titleColour().red, theme("toolbar_enabled_on").red);
    view->patchercomponent->grabKeyboardFocus();
    EXPECT_EQ(titleColour().red, theme("toolbar_enabled_off").red);
    frame->setBrowserBarVisible(false);
}

TEST_F(BrowserSideBar, ASlidOutBrowserShrinksOutOfADragsWayAndClosesAtTheMouseRelease)
{
    ASSERT_EQ(patcherbrowser_show(viewObject(), command), 1);
    t_patcherbrowser *popup = patcherbrowser_of(viewObject());
    ASSERT_NE(popup, nullptr);
    juce::Component *canvas = browserCanvas();
    ASSERT_NE(canvas, nullptr);
    juce::Desktop::getInstance().getAnimator().cancelAllAnimations(true);
    // The grid's drag takes the window's click screen away and gives it back.
    EXPECT_NE(frame->getClickScreen(), nullptr);
    object_method(popup, gensym("enableclickscreen"), reinterpret_cast<void *>(0L));
    EXPECT_EQ(frame->getClickScreen(), nullptr);
    object_method(popup, gensym("enableclickscreen"), reinterpret_cast<void *>(1L));
    EXPECT_NE(frame->getClickScreen(), nullptr);
    // A drag active over the patcher.
    object_method(viewObject(), gensym("dragactive"), reinterpret_cast<void *>(1L));
    EXPECT_EQ(canvas->getWidth(), 1) << "out of the drag's way";
    ASSERT_EQ(patcherbrowser_of(viewObject()), popup) << "still open";
    object_method(viewObject(), gensym("dragactive"), reinterpret_cast<void *>(0L));
    // The mouse released over it closes it.
    object_method(popup, gensym("mouseup"), viewObject(), t_pt{0, 0}, 0L);
    EXPECT_EQ(patcherbrowser_of(viewObject()), nullptr);

    // A docked browser stays as it is.
    const PreferenceOverride noPopups("popupbrowserbar", 0);
    ASSERT_EQ(patcherbrowser_show(viewObject(), command), 1);
    finishSlides(*frame);
    canvas = browserCanvas();
    ASSERT_NE(canvas, nullptr);
    const int width = canvas->getWidth();
    object_method(viewObject(), gensym("dragactive"), reinterpret_cast<void *>(1L));
    object_method(patcherbrowser_of(viewObject()), gensym("mouseup"), viewObject(), t_pt{0, 0}, 0L);
    EXPECT_NE(patcherbrowser_of(viewObject()), nullptr);
    EXPECT_EQ(browserCanvas()->getWidth(), width);
    object_method(viewObject(), gensym("dragactive"), reinterpret_cast<void *>(0L));
    frame->setBrowserBarVisible(false);
}

// The patcher class takes its tab attributes as the application registers them, before it is made.
[[maybe_unused]] const bool s_browserTabsHooked =
    (register_class_registration_hook("jpatcher", jpatcher_register_tab), true);

// The global object's part the window's tabs speak to: the active window.
struct TabsGlobal {
    object ob;
    object *activewindow;
};

object *tabsglobal_new()
{
    static vorlclass *c = [] {
        vorlclass *k = class_new("browsertabstest_vorl", nullptr, nullptr, sizeof(TabsGlobal), nullptr, 0);
        class_addattr(k, static_cast<object *>(attr_offset_new("activewindow", _common_symbols->s_object, 0, nullptr,
                                                               nullptr, offsetof(TabsGlobal, activewindow))));
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    auto *x = static_cast<TabsGlobal *>(object_alloc(c));
    x->activewindow = nullptr;
    return &x->ob;
}

// A patcher with two subpatchers shown on its tabs.
const char *const kTabbedPatcher =
    R"({"patcher":{"rect":[100,100,500,300],"boxes":[)"
    R"({"box":{"id":"sub-1","vorlclass":"newobj","text":"p one","patching_rect":[20,20,60,22],)"
    R"("patcher":{"boxes":[],"showontab":1}}},)"
    R"({"box":{"id":"sub-2","vorlclass":"newobj","text":"p two","patching_rect":[100,20,60,22],)"
    R"("patcher":{"boxes":[],"showontab":1}}}]}})";

class BrowserTabs : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        sidebar_browsers_up(command);
        global = tabsglobal_new();
        previous = std::exchange(gensym("vorl")->thing, global);
        patcher = lowload_jpatcher_frombuffer(kTabbedPatcher, static_cast<long>(std::strlen(kTabbedPatcher)));
        ASSERT_NE(patcher, nullptr);
        atom a;
        atom_setobj(&a, patcher);
        view = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 1, &a);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(frame(), nullptr);
        ASSERT_NE(frame()->getTabComponent(), nullptr);
    }
    void TearDown() override
    {
        if (view)
            object_free(view);
        if (patcher)
            object_free(patcher);
        gensym("vorl")->thing = previous;
        if (global)
            object_free(global);
        BuiltinPatcherRun::TearDown();
    }
    views::PatcherFrameComponent *frame() const
    {
        return dynamic_cast<views::PatcherFrameComponent *>(reinterpret_cast<_patcherview *>(view)->framecomponent);
    }

    symbol *const command = gensym("browser_tabstest");
    object *global = nullptr;
    void *previous = nullptr;
    object *patcher = nullptr;
    object *view = nullptr;
};

TEST_F(BrowserTabs, AnotherTabChosenMakesTheOpenBrowserServeItsView)
{
    const PreferenceOverride noPopups("popupbrowserbar", 0);
    views::PatcherTabbedComponent *tabs = frame()->getTabComponent();
    object *root = frame()->getActivePatcherview();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(patcherbrowser_show(root, command), 1);
    t_patcherbrowser *b = patcherbrowser_of(root);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(patcherbrowser_isdocked(b));
    EXPECT_EQ(patcherbrowser_gettargetview(b), root);

    object *second = tabs->getTabData()[2]->getTabView();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, root);
    tabs->setCurrentTabIndex(tabs->indexOfTabView(second));
    ASSERT_EQ(frame()->getActivePatcherview(), second);
    EXPECT_EQ(patcherbrowser_gettargetview(b), second) << "the browser serves the tab's view";
    EXPECT_EQ(patcherbrowser_of(second), b);
    EXPECT_EQ(patcherbrowser_of(root), nullptr);

    // Chosen again from the tab's view, the command closes its browser (and the bar).
    EXPECT_EQ(patcherbrowser_show(second, command), 0);
    EXPECT_EQ(patcherbrowser_of(second), nullptr);
    EXPECT_EQ(frame()->getBrowserBar(), nullptr);
}

}  // namespace
}  // namespace vorl::test
