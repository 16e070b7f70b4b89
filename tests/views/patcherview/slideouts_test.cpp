// A patcher browser that slid out beside a view's toolbar: a drag becoming active over the view shrinks
// it out of the way, locking the view or the view going inactive while the application is in front
// frees it. A docked browser, another view's browser and any browser while Shift is held stay.
#include <gtest/gtest.h>

#include "kernel/core/init.h"
#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_vorlcore.h"
#include "patcher/drops/jpatcher_drag.h"
#include "platform/keys.h"
#include "support/kernel/core_double.h"
#include "views/filebrowser/patcherbrowser_instances.h"
#include "views/patcherview/patcherview_modes.h"
#include "views/support/canvas_fixture.h"
#include "vorl/class.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

struct BrowserDouble {
    object ob;
};

int s_shrunk = 0;
int s_freed = 0;

void browser_shrink(BrowserDouble *) { ++s_shrunk; }
void browser_free(BrowserDouble *) { ++s_freed; }

vorlclass *browser_class()
{
    static vorlclass *const c = [] {
        vorlclass *k = class_new("slideoutbrowser_double", nullptr, vorl::as_method(browser_free), sizeof(BrowserDouble),
                                 nullptr, 0);
        class_addmethod(k, vorl::as_method(browser_shrink), "shrink", 0);
        return k;
    }();
    return c;
}

// The application as the kernel asks it whether it is in front.
class FrontTable : public interface_vorlcore {
public:
    long application_is_front() override { return front; }
    long front = 0;
};

class SlideOuts : public vorl::test::Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        flags = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        open({{20, 20, 60, 22}}, 300, 200);
        s_shrunk = s_freed = 0;
    }
    void TearDown() override
    {
        vorl::platform::virtual_key_changed(vorl::platform::virtual_key_shift, false);
        for (object *served : {view, patcher})
            if (object *left = patcherbrowser_instances_lookup(served, nullptr)) {
                patcherbrowser_instances_remove(served);
                object_free(left);
            }
        vorl_target_flags_exchange(flags);
        Canvas::TearDown();
    }
    // A browser serving the given view (this test's view when null).
    object *browserFor(object *served, bool docked)
    {
        auto *browser = static_cast<object *>(object_alloc(browser_class()));
        patcherbrowser_instances_store(served ? served : view, browser, docked);
        return browser;
    }
    void shift(bool down) { vorl::platform::virtual_key_changed(vorl::platform::virtual_key_shift, down); }
    void dragactive(long flag) { object_method(view, gensym("dragactive"), reinterpret_cast<void *>(flag)); }
    int flags = 0;
};

TEST_F(SlideOuts, ADragBecomingActiveShrinksOnlyTheViewsOwnSlideOutBrowser)
{
    const struct {
        const char *name;
        bool docked, otherView, shiftHeld;
        int shrunk;
    } cases[] = {
        {"the view's slide-out", false, false, false, 1},
        {"a browser docked in the bar", true, false, false, 0},
        {"another view's slide-out", false, true, false, 0},
        {"Shift held", false, false, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        s_shrunk = s_freed = 0;
        object *served = c.otherView ? patcher : view;
        object *browser = browserFor(served, c.docked);
        shift(c.shiftHeld);
        dragactive(0);
        dragactive(1);
        EXPECT_TRUE(pc->getDragActive());
        EXPECT_EQ(s_shrunk, 2 * c.shrunk);
        EXPECT_EQ(s_freed, 0);
        EXPECT_EQ(patcherbrowser_instances_lookup(served, nullptr), browser);
        shift(false);
        patcherbrowser_instances_remove(served);
        object_free(browser);
    }
}

// The patcher tells the view of the drag leaving it, as it does at every exit and drop.
TEST_F(SlideOuts, TheDragLeavingAsThePatcherTellsItTurnsTheOutlineOffAndLeavesTheBrowserShrunk)
{
    browserFor(nullptr, false);
    dragactive(1);
    jpatcher_dragexit(reinterpret_cast<_jpatcher *>(patcher), nullptr, view);
    EXPECT_FALSE(pc->getDragActive());
    EXPECT_EQ(s_shrunk, 2);
    EXPECT_EQ(s_freed, 0);
}

TEST_F(SlideOuts, LockingTheViewFreesItsSlideOutBrowserUnlessShiftIsHeld)
{
    browserFor(nullptr, false);
    patcherview_setlocked(view, 0);
    EXPECT_EQ(s_freed, 0);
    shift(true);
    patcherview_setlocked(view, 1);
    EXPECT_EQ(s_freed, 0);
    patcherview_setlocked(view, 0);
    shift(false);
    patcherview_setlocked(view, 1);
    EXPECT_EQ(s_freed, 1);
    EXPECT_EQ(s_shrunk, 0);
    EXPECT_EQ(patcherbrowser_instances_lookup(view, nullptr), nullptr);
}

TEST_F(SlideOuts, GoingInactiveFreesTheSlideOutBrowserOnlyWhileTheApplicationIsInFront)
{
    FrontTable table;
    vorlcore_set_interface(&table);
    static symbol *const activate = gensym("activate");
    browserFor(nullptr, false);
    object_method(view, activate, reinterpret_cast<void *>(1L));
    object_method(view, activate, reinterpret_cast<void *>(0L));
    EXPECT_EQ(s_freed, 0);
    table.front = 1;
    object_method(view, activate, reinterpret_cast<void *>(1L));
    EXPECT_EQ(s_freed, 0);
    object_method(view, activate, reinterpret_cast<void *>(0L));
    EXPECT_EQ(s_freed, 1);
    // The program's own table again, which answers the boxes' style questions.
    vorl::test::core_double().install();
}

}  // namespace
