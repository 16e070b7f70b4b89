// A view's mode and zoom commands as the View menu and the patcher toolbar run them: "lock" and
// "presentation" follow the state asked for or flip the view's own, their enablers set the check marks
// from the view asked, a patcher that may not be edited cannot be unlocked from them, and "zoomin" and
// "zoomout" step through the zoom table and are disabled at its ends.
#include <gtest/gtest.h>

#include "kernel/core/init.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_commands.h"
#include "views/support/canvas_fixture.h"
#include "views/zoom/zoom_controller.h"
#include "vorl/atom.h"
#include "vorl/core.h"
#include "vorl/menu.h"
#include "vorl/symbol.h"

namespace {

class PatcherviewModeCommands : public vorl::test::Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        flags_ = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        // Made once per program: a command made again under its name replaces the first, which stays.
        for (const char *name : {"lock", "presentation"})
            if (!jcommand_lookup(gensym(name)))
                jcommand_new(gensym(name), gensym(name), gensym("owner"), nullptr, nullptr, nullptr, nullptr, nullptr, 1,
                             0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr);
    }
    void TearDown() override
    {
        vorl_target_flags_exchange(flags_);
        Canvas::TearDown();
    }
    _patcherview *x() const { return reinterpret_cast<_patcherview *>(view); }
    void run(const char *command, long ac = 0, atom *av = nullptr)
    {
        atom result{};
        vorl::views::patcherview_command(x(), gensym(command), ac, av, &result);
    }
    long enabled(const char *command) { return vorl::views::patcherview_updatecommand(x(), gensym(command), nullptr); }
    long checked(const char *command)
    {
        long state = -1;
        jmenu_command_getstate(gensym(command), &state);
        return state;
    }
    int zoomPercent() const { return static_cast<int>(pc->getZoomController()->getZoomFactor() * 100 + 0.5); }

private:
    int flags_ = 0;
};

TEST_F(PatcherviewModeCommands, TogglesFollowTheAskedStateOrFlipTheViewsOwn)
{
    open({{20, 20, 60, 22}}, 200, 100);
    struct Case {
        const char *command;
        char _patcherview::*mode;
    };
    for (const Case &c : {Case{"lock", &_patcherview::locked}, Case{"presentation", &_patcherview::presentation}}) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(x()->*c.mode, 0);
        EXPECT_EQ(enabled(c.command), 1);
        EXPECT_EQ(checked(c.command), 0);
        run(c.command);
        EXPECT_EQ(x()->*c.mode, 1) << "without a state the view's own flips";
        EXPECT_EQ(enabled(c.command), 1);
        EXPECT_EQ(checked(c.command), 1) << "the check mark follows the view asked";
        atom on;
        atom_setlong(&on, 1);
        run(c.command, 1, &on);
        EXPECT_EQ(x()->*c.mode, 1) << "the menu's state is taken as it is, not flipped";
        atom off;
        atom_setlong(&off, 0);
        run(c.command, 1, &off);
        EXPECT_EQ(x()->*c.mode, 0);
    }
}

TEST_F(PatcherviewModeCommands, APatcherThatMayNotBeEditedOffersNoLock)
{
    open({{20, 20, 60, 22}}, 200, 100, "\"noedit\" : 1,");
    EXPECT_EQ(enabled("lock"), 0);
    EXPECT_EQ(enabled("presentation"), 1);
}

TEST_F(PatcherviewModeCommands, ZoomStepsThroughTheTableAndStopsAtItsEnds)
{
    open({{20, 20, 60, 22}}, 200, 100);
    ASSERT_EQ(zoomPercent(), 100);
    run("zoomin");
    EXPECT_EQ(zoomPercent(), 125);
    run("zoomout");
    run("zoomout");
    EXPECT_EQ(zoomPercent(), 75);
    for (int i = 0; i < 3; ++i)
        run("zoomout");
    EXPECT_EQ(zoomPercent(), 25);
    EXPECT_EQ(enabled("zoomout"), 0) << "nothing smaller than the table's first step";
    EXPECT_EQ(enabled("zoomin"), 1);
    for (int i = 0; i < 10; ++i)
        run("zoomin");
    EXPECT_EQ(zoomPercent(), 400);
    EXPECT_EQ(enabled("zoomin"), 0);
    EXPECT_EQ(enabled("zoomout"), 1);
}

}  // namespace
