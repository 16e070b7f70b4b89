// The docked browser of a patcher window with tabs: choosing another tab makes the window's active view
// the tab's, and the open browser then serves that view (its results go into the tab's patcher), the
// browser being looked up under the new view and no longer under the old one; the controller follows
// the new view, so that choosing the command again from it closes the browser.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

#include "database/browser/categoryowner.h"
#include "patcher/workspace/jpatcher_tabs.h"
#include "support/graphics/display_environment.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/patcher/preference_override.h"
#include "views/filebrowser/patcherbrowser.h"
#include "views/filebrowser/patcherbrowsercontroller.h"
#include "views/frame/browserbarholder.h"
#include "views/frame/patcher_tabs.h"
#include "views/frame/patcherframecomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/popover/jpopupholder.h"
#include "views/results/results.h"
#include "views/support/canvas_fixture.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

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

struct TabsOwner {
    object ob;
    symbol *label;
};

object *tabsowner_create(symbol *, symbol *)
{
    static vorlclass *c = [] {
        vorlclass *k = class_new("browsertabstest_owner", nullptr, nullptr, sizeof(TabsOwner), nullptr, 0);
        class_addattr(k, static_cast<object *>(attr_offset_new("label", _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                               offsetof(TabsOwner, label))));
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    auto *x = static_cast<TabsOwner *>(object_alloc(c));
    x->label = gensym("Tabs");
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
        patcher_views_up();
        results_initclass();
        jpopupholder_initclass();
        browserbarholder_initclass();
        patcherbrowser_initclass();
        categoryowner_registercreator(command, tabsowner_create);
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
