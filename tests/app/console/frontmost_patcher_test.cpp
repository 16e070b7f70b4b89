// The patcher a message without a window of its own goes to: the active window's patcher while its view
// is visible, else the stand-alone console's, which is shown for it.
#include <gtest/gtest.h>

#include "console_fixture.h"

#include "app/console/console_settings.h"
#include "app/console/vorlviewerbox.h"
#include "app/console/vorlwindowcontroller.h"
#include "app/core/patcher_windows.h"
#include "app/core/install_interfaces.h"
#include "files/interface/interface_wind.h"
#include "kernel/core/init.h"
#include "support/kernel/core_double.h"
#include "support/patcher/patcher_run.h"
#include "vorl/core.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

class FrontmostPatcher : public ConsoleTest {
protected:
    void SetUp() override
    {
        // The base comes first: the object system and the console must be up before the patcher
        // and viewer classes are added.
        ConsoleTest::SetUp();
        patcher_classes_up();
        vorlviewerbox_initclass();
        vorlwindowcontroller_initclass();
        saved_flags = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        // The symbol's binding belongs to the whole process. It is emptied for the test and put
        // back in TearDown.
        saved_vorl = gensym("vorl")->thing;
        gensym("vorl")->thing = nullptr;
    }
    void TearDown() override
    {
        // A test may have caused the stand-alone console to be shown. Freeing it lets the next
        // test start without one, which the first test below asserts.
        if (object *shown = vorlwindowcontroller_getstandalonepatcher())
            object_free(shown);
        console::console_settings().startupwind = 1;
        gensym("vorl")->thing = saved_vorl;
        vorl_target_flags_exchange(saved_flags);
        ConsoleTest::TearDown();
    }

private:
    int saved_flags = 0;
    void *saved_vorl = nullptr;
};

TEST_F(FrontmostPatcher, WithoutAnActiveWindowTheConsoleIsShownAndItsPatcherAnswered)
{
    ASSERT_EQ(vorlwindowcontroller_getstandalonepatcher(), nullptr);
    // No window is active, so this call has to show the console; the second call further down must
    // answer the same patcher and not show another.
    _jpatcher *p = jpatcher_frontmost_or_vorlwindow();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(&p->p_ob, vorlwindowcontroller_getstandalonepatcher());
    EXPECT_EQ(jpatcher_frontmost_or_vorlwindow(), p) << "shown once, the same console answers again";
}

TEST_F(FrontmostPatcher, TheFileLayerFindsItThroughTheApplicationsWindowTable)
{
    // The application's real table is in place for this one call only. The double goes back before
    // the assertions, because a failing ASSERT leaves the function at once and later tests would
    // then run on the real table.
    register_vorlcore_interface();
    object *answered = interface_jpatcher_frontmost_or_vorlwindow();
    core_double().install();
    ASSERT_NE(answered, nullptr);
    EXPECT_EQ(answered, vorlwindowcontroller_getstandalonepatcher());
}

TEST_F(FrontmostPatcher, NoWindowShowsAFileThatWasNeverOpened)
{
    // An unknown name and a null name both answer null.
    EXPECT_EQ(jpatcher_windowalreadyopen("never.vorlpat", 0), nullptr);
    EXPECT_EQ(jpatcher_windowalreadyopen(nullptr, 0), nullptr);
}

}  // namespace
}  // namespace vorl::test
