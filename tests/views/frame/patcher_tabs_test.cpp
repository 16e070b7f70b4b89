// The tabs of a patcher window, with real patcher views in a real window under a window manager: the
// tab component takes the canvas's place while the patcher's tab list has entries and an emptied list
// puts the canvas back where the tabs were; a rebuild in another order keeps every record, view and the
// selected view; showing a tab's view selects its tab, and the window's view tells its clients of the
// view activated; a removed entry frees the view its record made but never the frame's own; the "?" tab
// fires on mouse down and is never selected; a tab selected again gives the focus back to the component
// in it that had it last. The window's first view shows a tool view in its drawer, in a frame of its
// own, as the drawer controller's active view (a tab's view has no drawer), and a request to close the
// drawer for another tool's name leaves it open. A context click on the tab row offers to show the root
// patcher on a tab, which the choice turns off as an edit of the patcher. While the drawer is open a
// tab's view refreshes the commands as its activation changes; a window shown for a patcher with an
// obtrusive error shows it; a menu popped up over a view chooses for its window; showing the window
// shows the view of every tab.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "patcher/views/jpatcher_errors.h"
#include "patcher/workspace/jpatcher_tabs.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/peer_mouse.h"
#include "support/graphics/window_manager.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "views/frame/bar_container.h"
#include "views/frame/menu_chooser.h"
#include "views/frame/patcher_tabs.h"
#include "views/frame/patcherframecomponent.h"
#include "views/frame/recording_help.h"
#include "views/patcherview/patcherview.h"
#include "views/support/canvas_fixture.h"
#include "views/support/contained_view.h"
#include "views/support/notice_recorder.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/loader.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysqelem.h"

namespace vorl::test {
namespace {

// The patcher class takes its tab attributes as the application registers them, before it is made.
[[maybe_unused]] const bool s_tabsHooked = (register_class_registration_hook("jpatcher", jpatcher_register_tab), true);

using views::PatcherFrameComponent;
using views::PatcherTabbedComponent;
using views::TabData;

// A patcher with one subpatcher per name, left to right in that order, each shown on the patcher's tabs.
std::string tabbed_patcher_json(const std::vector<std::string> &names)
{
    std::string boxes;
    for (size_t i = 0; i < names.size(); ++i)
        boxes += (i ? "," : "") + std::string(R"({"box":{"id":"sub-)") + std::to_string(i + 1) +
                 R"(","vorlclass":"newobj","text":"p )" + names[i] + R"(","patching_rect":[)" +
                 std::to_string(20 + 80 * i) + R"(,20,60,22],"patcher":{"boxes":[],"showontab":1}}})";
    return R"({"patcher":{"rect":[100,100,500,300],"boxes":[)" + boxes + "]}}";
}

class PatcherTabs : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        patcher_views_up();
        folder.emplace("views");
        openbox.emplace(folder->path());
        ASSERT_TRUE(openbox->ready());
        const std::string json = tabbed_patcher_json({"one", "two", "three"});
        patcher = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
        ASSERT_NE(patcher, nullptr);
        ASSERT_NE(p()->tabs, nullptr);
        atom a;
        atom_setobj(&a, patcher);
        view = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 1, &a);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(frame(), nullptr);
    }
    void TearDown() override
    {
        if (view)
            object_free(view);
        if (patcher)
            object_free(patcher);
        openbox.reset();
        folder.reset();
        BuiltinPatcherRun::TearDown();
    }
    PatcherFrameComponent *frame() const { return reinterpret_cast<_patcherview *>(view)->framecomponent; }
    juce::Component *canvas() const { return reinterpret_cast<_patcherview *>(view)->patchercomponent; }
    PatcherTabbedComponent *tabs() const { return frame()->getTabComponent(); }
    _jpatcher *p() const { return reinterpret_cast<_jpatcher *>(patcher); }
    // The subpatcher of the tab list's entry at that index.
    object *tabPatcher(long index) const { return reinterpret_cast<object *>(jpatcher_gettabpatcherbyindex(p(), index)); }
    std::vector<std::string> tabNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < tabs()->getNumTabs(); ++i)
            names.push_back(tabs()->getTabbedButtonBar().getTabButton(i)->getButtonText().toStdString());
        return names;
    }
    long indexOfName(const std::string &name) const
    {
        const std::vector<std::string> names = tabNames();
        return static_cast<long>(std::find(names.begin(), names.end(), name) - names.begin());
    }
    int indexOfView(object *v) const { return tabs()->indexOfTabView(v); }
    void showWindow()
    {
        object_method(view, gensym("vis"));
        ASSERT_TRUE(run_toolkit_until([&] { return frame()->isShowing(); }));
        run_toolkit(200);
    }

    std::optional<ScratchFolder> folder;
    std::optional<WindowManager> openbox;
    object *patcher = nullptr;
    object *view = nullptr;
};

TEST_F(PatcherTabs, TheTabsTakeTheCanvasPlaceAndAnEmptiedListPutsTheCanvasBack)
{
    ASSERT_NE(tabs(), nullptr);
    juce::Component *focusContainer = frame()->getFocusContainer();
    EXPECT_EQ(tabs()->getParentComponent(), focusContainer);
    EXPECT_EQ(tabs()->getNumTabs(), 4) << "three subpatchers and the root patcher";
    EXPECT_EQ(tabs()->getTabBarDepth(), 26);
    const int root = indexOfView(view);
    ASSERT_GE(root, 0);
    EXPECT_EQ(tabs()->getTabContentComponent(root), canvas()) << "the root tab shows the frame's own canvas";
    tabs()->setCurrentTabIndex(root);
    EXPECT_EQ(canvas()->getParentComponent(), tabs());
    EXPECT_EQ(frame()->getActivePatcherview(), view);

    frame()->setSize(frame()->getWidth() + 40, frame()->getHeight() + 30);
    const juce::Rectangle<int> place = tabs()->getBounds();
    const int index = focusContainer->getIndexOfChildComponent(tabs());
    for (const char *name : {"one", "two", "three"})
        object_attr_setlong(tabPatcher(indexOfName(name)), gensym("showontab"), 0);
    EXPECT_EQ(p()->tabs, nullptr) << "the patcher dissolved its list";
    EXPECT_EQ(tabs(), nullptr);
    EXPECT_EQ(canvas()->getParentComponent(), focusContainer);
    EXPECT_EQ(focusContainer->getIndexOfChildComponent(canvas()), index);
    EXPECT_TRUE(canvas()->isVisible());
    EXPECT_EQ(canvas()->getBounds(), place) << "the frame laid the canvas out where the tabs were";
    EXPECT_EQ(canvas()->getBounds(), frame()->getLocalBounds()) << "and it fills the frame without bars";
}

TEST_F(PatcherTabs, ARebuildInAnotherOrderKeepsEveryRecordViewAndTheSelectedView)
{
    ASSERT_NE(tabs(), nullptr);
    std::vector<const TabData *> records;
    std::vector<object *> views;
    for (const auto &record : tabs()->getTabData()) {
        records.push_back(record.get());
        views.push_back(record->getTabView());
    }
    ASSERT_EQ(records.size(), 4u);
    object *second = tabs()->getTabData()[2]->getTabView();
    tabs()->setCurrentTabIndex(indexOfView(second));
    EXPECT_EQ(frame()->getActivePatcherview(), second);
    EXPECT_EQ(object_attr_getlong(second, gensym("active")), 1) << "the selected tab's view was activated";
    const std::vector<std::string> before = tabNames();

    // The same entries in the reverse order.
    linklist_reverse(p()->tabs);
    frame()->updateTabs();
    const std::vector<std::string> after = tabNames();
    EXPECT_EQ(after, std::vector<std::string>(before.rbegin(), before.rend()));
    ASSERT_EQ(tabs()->getTabData().size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(tabs()->getTabData()[i].get(), records[i]) << "record " << i << " kept";
        EXPECT_EQ(tabs()->getTabData()[i]->getTabView(), views[i]) << "view " << i << " kept";
    }
    EXPECT_EQ(tabs()->getCurrentTabView(), second);
    EXPECT_EQ(tabs()->getCurrentTabIndex(), indexOfView(second));
}

TEST_F(PatcherTabs, TheTabsOfObjectBoxSubpatchersStandByTheirBoxesAfterTheRootTab)
{
    ASSERT_NE(tabs(), nullptr);
    EXPECT_EQ(tabNames(), (std::vector<std::string>{"unnamed (root)", "one", "two", "three"}));
    t_rect far{400, 20, 60, 22};
    jbox_set_patching_rect(reinterpret_cast<_jpatcher *>(tabPatcher(indexOfName("one")))->box, &far);
    EXPECT_EQ(tabNames(), (std::vector<std::string>{"unnamed (root)", "two", "three", "one"}));
    EXPECT_EQ(console(), std::vector<ConsoleLine>{}) << "the tabs found their boxes without a complaint";
}

TEST_F(PatcherTabs, ShowingATabsViewShowsTheWindowAndSelectsItsTab)
{
    ASSERT_NE(tabs(), nullptr);
    object *third = tabs()->getTabData()[3]->getTabView();
    tabs()->setCurrentTabIndex(0);
    object *recorder = make_notice_recorder();
    object_attach_byptr(recorder, view);
    notices().clear();
    EXPECT_EQ(reinterpret_cast<long>(object_method(third, gensym("showtab"))), 0);
    EXPECT_EQ(tabs()->getCurrentTabIndex(), indexOfView(third));
    EXPECT_EQ(object_attr_getlong(view, gensym("visible")), 1);
    EXPECT_EQ(frame()->getActivePatcherview(), third);
    ASSERT_EQ(notices_of("activetabviewchanged"), 1) << "the window's view tells its clients";
    for (const Notice &notice : notices()) {
        if (notice.message == "activetabviewchanged") {
            EXPECT_EQ(notice.data, third);
        }
    }
    object_detach_byptr(recorder, view);
    object_free(recorder);

    object *untabbed = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
    atom a;
    atom_setobj(&a, untabbed);
    object *other = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 1, &a);
    EXPECT_EQ(reinterpret_cast<long>(object_method(other, gensym("showtab"))), -1) << "a window without tabs";
    object_free(other);
    object_free(untabbed);
}

TEST_F(PatcherTabs, ARemovedEntryFreesTheViewItsRecordMadeButNeverTheFramesOwn)
{
    ASSERT_NE(tabs(), nullptr);
    const long viewsBefore = views::patcherview_instances();
    object *removed = tabPatcher(indexOfName("two"));
    object_attr_setlong(removed, gensym("showontab"), 0);
    EXPECT_EQ(views::patcherview_instances(), viewsBefore - 1) << "the tab's own view went with its record";
    EXPECT_EQ(tabs()->getTabData().size(), 3u);

    object_attr_setlong(patcher, gensym("showrootpatcherontab"), 0);
    ASSERT_NE(tabs(), nullptr);
    EXPECT_EQ(tabs()->getNumTabs(), 2);
    EXPECT_EQ(views::patcherview_instances(), viewsBefore - 1) << "the frame's own view stays";
    EXPECT_FALSE(object_isnogood(view));
    for (const auto &record : tabs()->getTabData())
        EXPECT_NE(record->getTabView(), view);
}

TEST_F(PatcherTabs, TheSeeAlsoTabFiresOnMouseDownAndIsNeverSelected)
{
    ASSERT_NE(tabs(), nullptr);
    object_method(tabPatcher(indexOfName("three")), gensym("settitle"), gensym("?"));
    const std::vector<std::string> names = tabNames();
    const auto at = std::find(names.begin(), names.end(), std::string("?"));
    ASSERT_NE(at, names.end());
    const int seeAlso = static_cast<int>(at - names.begin());
    showWindow();
    tabs()->setCurrentTabIndex(0);
    auto *button = dynamic_cast<views::PatcherTabBarButton *>(tabs()->getTabbedButtonBar().getTabButton(seeAlso));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isSeeAlso());
    EXPECT_TRUE(button->getTriggeredOnMouseDown());
    EXPECT_FALSE(dynamic_cast<views::PatcherTabBarButton *>(tabs()->getTabbedButtonBar().getTabButton(0))->isSeeAlso());
    click_through_peer(*button, button->getWidth() / 2, button->getHeight() / 2);
    run_toolkit(50);
    EXPECT_EQ(tabs()->getCurrentTabIndex(), 0) << "the click opened the menu and selected nothing";
}

TEST_F(PatcherTabs, TheSeeAlsoTabsMenuIsTheHelpFileMenuAndItsChoiceGoesWithTheNamesFromTheBuild)
{
    ASSERT_NE(tabs(), nullptr);
    object_method(tabPatcher(indexOfName("three")), gensym("settitle"), gensym("?"));
    showWindow();
    ASSERT_TRUE(run_toolkit_until([&] { return frame()->getPeer() && frame()->getPeer()->isFocused(); }));
    run_toolkit(300);  // the window manager done with the windows of earlier tests
    tabs()->setCurrentTabIndex(0);
    auto *button = tabs()->getTabbedButtonBar().getTabButton(static_cast<int>(indexOfName("?")));
    ASSERT_NE(button, nullptr);
    RecordingHelp help;
    help.helpname = gensym("clocker");
    help.refname = gensym("metro");
    // Called as the button's press calls it (a press held outside the menu would end it unchosen). A menu
    // closes at once, unchosen, while the toolkit does not yet count the application as the foreground
    // one (it learns so from the focus events, which a loaded machine delivers late).
    for (int tries = 0; tries < 3 && help.results.empty(); ++tries) {
        ASSERT_TRUE(run_toolkit_until_foreground(*frame()));
        ChooseFirstItem choose;
        tabs()->showSeeAlsoMenu(*button, "?");
    }
    ASSERT_FALSE(help.menus.empty());
    EXPECT_EQ(help.menus.back().view, view) << "the menu of the window's own view";
    ASSERT_EQ(help.results.size(), 1u);
    const RecordingHelp::Result &r = help.results[0];
    EXPECT_EQ(r.menu, help.lastMenu);
    EXPECT_EQ(r.classname, gensym("clocker"));
    EXPECT_EQ(r.helpname, gensym("clocker"));
    EXPECT_EQ(r.refname, gensym("metro"));
    EXPECT_EQ(r.item, 2) << "\"Reference\"";
    EXPECT_EQ(r.seealso, nullptr);
    EXPECT_EQ(tabs()->getCurrentTabIndex(), 0) << "the \"?\" tab was not selected";

    help.items.clear();  // no help file names for the patcher: no menu, nothing handed on
    const size_t asked = help.menus.size();
    click_through_peer(*button, button->getWidth() / 2, button->getHeight() / 2);
    run_toolkit(50);
    EXPECT_EQ(help.menus.size(), asked + 1);
    EXPECT_EQ(help.results.size(), 1u);
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
}

TEST_F(PatcherTabs, ATabSelectedAgainGivesTheFocusBackToItsLastFocusedComponent)
{
    ASSERT_NE(tabs(), nullptr);
    showWindow();
    juce::Component *first = tabs()->getTabContentComponent(1);
    ASSERT_NE(first, nullptr);
    juce::Component field;
    field.setWantsKeyboardFocus(true);
    field.setBounds(10, 10, 40, 20);
    first->addAndMakeVisible(field);
    tabs()->setCurrentTabIndex(1);
    ASSERT_TRUE(run_toolkit_until([&] { return first->isShowing(); }));
    field.grabKeyboardFocus();
    ASSERT_TRUE(run_toolkit_until([&] { return field.hasKeyboardFocus(false); })) << "the window manager lets it";
    run_toolkit(100);  // the toolkit tells of focus changes after the change

    tabs()->setCurrentTabIndex(2);
    EXPECT_FALSE(field.isShowing());
    tabs()->getTabContentComponent(2)->grabKeyboardFocus();
    run_toolkit(100);
    EXPECT_FALSE(field.hasKeyboardFocus(false));
    tabs()->setCurrentTabIndex(1);
    EXPECT_TRUE(field.hasKeyboardFocus(false));
    run_toolkit(100);
    EXPECT_TRUE(field.hasKeyboardFocus(false)) << "and keeps it";
    first->removeChildComponent(&field);
}

TEST_F(PatcherTabs, AContextClickOnTheTabRowTurnsTheRootTabOffThroughThePatchersEdit)
{
    ASSERT_NE(tabs(), nullptr);
    showWindow();
    ASSERT_TRUE(run_toolkit_until([&] { return frame()->getPeer() && frame()->getPeer()->isFocused(); }));
    run_toolkit(300);  // the window manager done with the windows of earlier tests
    ASSERT_EQ(object_attr_getlong(patcher, gensym("showrootpatcherontab")), 1);
    juce::TabbedButtonBar &row = tabs()->getTabbedButtonBar();
    juce::ComponentPeer *peer = row.getPeer();
    ASSERT_NE(peer, nullptr);
    const auto at = peer->getComponent().getLocalPoint(&row, juce::Point<float>(row.getWidth() - 5.0f, 10.0f));
    // The menu opens centred on the click and runs while the press is held. The pointer is where the
    // click is, as a user's would be, and its move is handled before the press: a report of it (with no
    // button down) coming while the menu is up would read as the press released over the item under the
    // pointer, which the menu would choose.
    juce::Desktop::setMousePosition(peer->localToGlobal(at).roundToInt());
    run_toolkit(100);
    ASSERT_TRUE(run_toolkit_until_foreground(*frame()));
    const auto right = juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier);
    const juce::int64 time = juce::Time::currentTimeMillis();
    ChooseFirstItem choose;
    send_mouse_through_peer(*peer, at, {}, time);
    send_mouse_through_peer(*peer, at, right, time + 10);
    send_mouse_through_peer(*peer, at, {}, time + 20);
    EXPECT_TRUE(choose.opened);
    EXPECT_EQ(object_attr_getlong(patcher, gensym("showrootpatcherontab")), 0);
    ASSERT_NE(tabs(), nullptr);
    EXPECT_EQ(tabs()->getNumTabs(), 3) << "the root tab went";
    EXPECT_EQ(indexOfView(view), -1);
}

TEST_F(PatcherTabs, TheWindowsViewOpensAToolInItsDrawerAndClosesItOnlyForItsName)
{
    ASSERT_NE(tabs(), nullptr);
    showWindow();
    object *toolPatcher = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
    atom a[2];
    atom_setobj(a, toolPatcher);
    atom_setsym(a + 1, _common_symbols->s_empty);
    object *tool = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, a);
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(reinterpret_cast<_patcherview *>(tool)->framecomponent, nullptr);
    const auto drawerWidth = [](object *v) {
        long width = -1;
        object_method(v, gensym("getdrawerwidth"), &width);
        return width;
    };

    object *tabView = tabs()->getTabData()[1]->getTabView();
    ASSERT_NE(tabView, view);
    object_method(tabView, gensym("opendrawerwithpatcherview"), tool);
    EXPECT_FALSE(frame()->isDrawerOpen()) << "a tab's view has no drawer of its own";
    EXPECT_EQ(drawerWidth(view), 0);

    object_method(view, gensym("opendrawerwithpatcherview"), tool);
    PatcherFrameComponent *toolFrame = reinterpret_cast<_patcherview *>(tool)->framecomponent;
    ASSERT_NE(toolFrame, nullptr) << "the tool view got a frame of its own";
    EXPECT_TRUE(frame()->isDrawerOpen());
    EXPECT_EQ(frame()->getDrawer()->getContentComponent(), toolFrame);
    EXPECT_EQ(drawerWidth(view), frame()->getDrawer()->getWidth());
    EXPECT_GT(drawerWidth(view), 0);
    EXPECT_EQ(object_attr_getlong(tool, gensym("visible")), 1);
    object *controller = reinterpret_cast<_patcherview *>(view)->drawercontroller;
    EXPECT_EQ(object_attr_getobj(controller, gensym("activeview")), tool);

    object_attr_setsym(controller, gensym("activeviewname"), gensym("Search"));
    object_method(view, gensym("closepatcherdrawer"), gensym("Mappings"));
    EXPECT_TRUE(frame()->isDrawerOpen()) << "another tool's name";
    object_method(view, gensym("closepatcherdrawer"), gensym("Search"));
    EXPECT_FALSE(frame()->isDrawerOpen());
    EXPECT_EQ(object_attr_getlong(tool, gensym("visible")), 0) << "the tool was put aside";
    EXPECT_EQ(object_attr_getlong(tabs()->getCurrentTabView(), gensym("active")), 1);
    object_method(view, gensym("opendrawerwithpatcherview"), nullptr);
    EXPECT_TRUE(frame()->isDrawerOpen()) << "without a tool view the active tool opens again";
    EXPECT_EQ(frame()->getDrawer()->getContentComponent(), toolFrame);

    object_free(tool);
    EXPECT_EQ(object_attr_getobj(controller, gensym("activeview")), nullptr) << "a freed tool is forgotten";
    object_free(toolPatcher);
}

// While the window's drawer is open, a tab's view asks for a refresh of the window's commands each
// time its activation changes; with the drawer closed it does not.
TEST_F(PatcherTabs, WithTheDrawerOpenATabsViewRefreshesTheCommandsWhenItsActivationChanges)
{
    ASSERT_NE(tabs(), nullptr);
    showWindow();
    object *tabView = tabs()->getTabData()[1]->getTabView();
    ASSERT_NE(tabView, view);
    auto refreshAsked = [tabView] {
        auto *updater = reinterpret_cast<sysqelem *>(reinterpret_cast<_patcherview *>(tabView)->commandupdater);
        return sysqelem_unset(updater) != 0;
    };
    auto activations = [&](const char *when, bool asked) {
        for (long state : {1L, 0L}) {
            refreshAsked();
            object_method(tabView, gensym("activate"), state);
            EXPECT_EQ(refreshAsked(), asked) << when << ", activate " << state;
        }
    };
    activations("drawer closed", false);
    object *toolPatcher = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
    atom a[2];
    atom_setobj(a, toolPatcher);
    atom_setsym(a + 1, _common_symbols->s_empty);
    object *tool = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, a);
    object_method(view, gensym("opendrawerwithpatcherview"), tool);
    ASSERT_TRUE(frame()->isDrawerOpen());
    activations("drawer open", true);
    object_method(view, gensym("closepatcherdrawer"), nullptr);
    object_free(tool);
    object_free(toolPatcher);
}

// A window shown for a patcher that already has an obtrusive error slides its message bar in.
TEST_F(PatcherTabs, AWindowShownForAPatcherWithAnErrorShowsTheError)
{
    object *other = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
    jpatcher_error_obtrusive_owner_options(reinterpret_cast<_jpatcher *>(other), other, "a message to read", nullptr,
                                           0, nullptr, nullptr, nullptr, 1);
    atom a;
    atom_setobj(&a, other);
    object *shown = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 1, &a);
    ASSERT_NE(shown, nullptr);
    PatcherFrameComponent *otherFrame = reinterpret_cast<_patcherview *>(shown)->framecomponent;
    ASSERT_NE(otherFrame, nullptr);
    auto &bar = otherFrame->getBarContainer(PatcherFrameComponent::messageContainer);
    EXPECT_FALSE(bar.isSlidIn());
    object_method(shown, gensym("vis"));
    EXPECT_TRUE(bar.isSlidIn());
    object_free(other);
}

// A menu popped up over a view chooses for the window holding it, or for a view without one for the view.
TEST_F(PatcherTabs, AMenuPoppedUpOverAViewChoosesForItsWindow)
{
    showWindow();
    jcommand_new(gensym("tabspopup_item"), gensym("Item"), gensym("window"), nullptr, nullptr, nullptr, nullptr,
                 nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr);
    atom name;
    atom_setsym(&name, gensym("tabspopup_item"));
    t_jmenu *menu = jmenu_new(gensym("tabspopup"), gensym("Popup"), nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, 0, 0, 1, &name);
    object *toolPatcher = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
    atom a[2];
    atom_setobj(a, toolPatcher);
    atom_setsym(a + 1, _common_symbols->s_empty);
    object *unheld = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, a);
    ASSERT_NE(unheld, nullptr);
    object *window = static_cast<object *>(object_method(reinterpret_cast<_patcherview *>(view)->holder,
                                                         gensym("getwind")));
    ASSERT_NE(window, nullptr);
    for (object *over : {view, unheld}) {
        struct Dismisser : juce::Timer {
            object *target = nullptr;
            bool opened = false;
            void timerCallback() override
            {
                juce::Component *open = juce::Component::getCurrentlyModalComponent();
                if (!open || !open->isShowing())
                    return;
                opened = true;
                target = jmenu_gettargetwind();
                juce::PopupMenu::dismissAllActiveMenus();
            }
        } dismisser;
        dismisser.startTimer(20);
        object_method(over, gensym("popupmenu"), menu, 200L, 200L);
        dismisser.stopTimer();
        EXPECT_TRUE(dismisser.opened);
        EXPECT_EQ(dismisser.target, over == view ? window : unheld);
    }
    jmenu_free(menu);
    object_free(unheld);
    object_free(toolPatcher);
}

// Showing the window shows the views of its other tabs with it.
TEST_F(PatcherTabs, ShowingTheWindowShowsTheViewOfEveryTab)
{
    ASSERT_NE(tabs(), nullptr);
    std::vector<object *> tabViews;
    for (const auto &record : tabs()->getTabData())
        if (object *tabView = record->getTabView(); tabView && tabView != view)
            tabViews.push_back(tabView);
    ASSERT_FALSE(tabViews.empty());
    for (object *tabView : tabViews)
        EXPECT_EQ(object_attr_getlong(tabView, gensym("visible")), 0);
    showWindow();
    for (object *tabView : tabViews)
        EXPECT_EQ(object_attr_getlong(tabView, gensym("visible")), 1);
}

}  // namespace
}  // namespace vorl::test
