// The security step of loading externals, with a made-up validator in place of the platform's (which
// lets everything load): quarantine marks lifted after the dialog (once per top-level patcher when the
// user asks), refusals with their notice, the record of checked externals, and the runtime target
// that checks nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kernel/core/init.h"
#include "support/files/loader_fixture.h"
#include "vorl/core.h"
#include "vorl/eventcontext.h"
#include "vorl/object.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// One call of the made-up dialog. state_shown is the check box as the caller passed it in, before
// the answer replaced it.
struct Dialog {
    std::string title, text, toggle;
    char state_shown;
};

// What the made-up validator holds and what it was asked.
struct Policy {
    std::set<std::string> quarantined;  // native paths; lifting the mark makes them valid
    bool refuse_all = false;            // invalid without a mark: nothing the user can do
    bool already_checked = false;
    // Counts validity questions, so a test can tell a check that was skipped from one that passed.
    int asked = 0;
    std::vector<std::string> lifted;
    std::vector<std::string> marked;
    std::vector<Dialog> dialogs;
    // The user's answer to each dialog: confirm is the button, tick the state in which the check
    // box is left.
    bool confirm = true;
    char tick = 0;
};

// Global because the validator consists of plain function pointers, which cannot carry state of
// their own. SetUp replaces it with a fresh one, so nothing carries over between tests.
Policy g_policy;

// The captureless lambdas convert to function pointers. The object has static storage, so the
// address given to external_validator_set stays good for the whole run.
constexpr external_validator made_up_validator{
    [](const char *native, char *quarantined) -> long {
        ++g_policy.asked;
        *quarantined = g_policy.quarantined.count(native) ? 1 : 0;
        // A marked file is never valid, so the first question about it gives mark 1 and result 0.
        // Once the mark is lifted the same path gives mark 0 and result 1, unless refuse_all is
        // set.
        return !*quarantined && !g_policy.refuse_all ? 1 : 0;
    },
    [](const char *native) {
        g_policy.lifted.push_back(native);
        g_policy.quarantined.erase(native);
    },
    [](short, const char *) -> long { return g_policy.already_checked ? 1 : 0; },
    [](short, const char *name) { g_policy.marked.push_back(name); },
    [](const char *title, const char *text, const char *toggle, char *state) -> long {
        // The dialog is recorded before the state is overwritten; the other way round, state_shown
        // would hold the answer and not what was shown.
        g_policy.dialogs.push_back({title, text, toggle, *state});
        *state = g_policy.tick;
        return g_policy.confirm ? 1 : 0;
    }};

class ExternalSecurity : public Loader {
protected:
    void SetUp() override
    {
        Loader::SetUp();
        g_policy = Policy{};
        external_validator_set(&made_up_validator);
        // The exchange returns the flags that were in force, kept so that TearDown can put them
        // back. The editor is a target for which the check runs.
        flags_ = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    }
    void TearDown() override
    {
        vorl_target_flags_exchange(flags_);
        Loader::TearDown();
    }

    // Must spell the path exactly as the loader hands it to the validator, since the marks are
    // looked up by comparing strings.
    static std::string native(const char *file) { return std::string(VORL_TEST_EXTERNALS_DIR "/") + file; }
    // Loads within a loading record, which is how the loader learns which patcher the external is
    // for.
    static short load_in(object *patcher, const char *file, const char *class_name)
    {
        eventcontext_begin(8, 0, 0, patcher);
        const short result = external_load(file, externals_folder(), gensym(class_name));
        eventcontext_end();
        return result;
    }

    int flags_ = 0;
};

TEST_F(ExternalSecurity, ThePlatformsOwnValidatorLetsEveryExternalLoad)
{
    // Null brings back the platform's own validator in place of the one installed by SetUp.
    external_validator_set(nullptr);
    // Starts at 1 so that the 0 checked below must have been written by the call.
    char quarantined = 1;
    EXPECT_EQ(external_bundleload_isvalid(native("loader.counter.qjl_x86_64").c_str(), &quarantined), 1);
    EXPECT_EQ(quarantined, 0);
    EXPECT_EQ(external_bundleload_checkvalid(externals_folder(), "loader.counter.qjl_x86_64"), 1);
    char state = 1;
    EXPECT_EQ(install_showtext_withtoggle("t", "x", "c", &state), 0) << "no dialog can be shown";
}

TEST_F(ExternalSecurity, ConfirmingForEveryExternalOfAPatcherLiftsLaterMarksWithoutAsking)
{
    g_policy.quarantined = {native("loader.counter.qjl_x86_64"), native("loader.mainonly.qjl_x86_64")};
    g_policy.tick = 1;
    object *top = new_patcher();
    object *inside = new_patcher(top);

    // The load comes from the subpatcher, but the ticked answer is kept for the top-level patcher.
    // That is why the next load, made from the top one, finds it.
    EXPECT_EQ(load_in(inside, "loader.counter.qjl_x86_64", "loader.counter"), 0);
    ASSERT_EQ(g_policy.dialogs.size(), 1u);
    EXPECT_EQ(g_policy.dialogs[0].title, "External cannot be loaded due to macOS quarantine");
    EXPECT_EQ(g_policy.dialogs[0].text,
              "Vorl can attempt to remove quarantine attributes from loader.counter.qjl_x86_64.\n\nProceed?");
    EXPECT_EQ(g_policy.dialogs[0].toggle, "Apply to all for this patcher");
    EXPECT_EQ(g_policy.lifted, std::vector<std::string>{native("loader.counter.qjl_x86_64")});

    EXPECT_EQ(load_in(top, "loader.mainonly.qjl_x86_64", "loader.mainonly"), 0);
    EXPECT_EQ(g_policy.dialogs.size(), 1u) << "the patcher's answer holds for its other externals";
    EXPECT_EQ(g_policy.lifted.size(), 2u);
    // Both externals are recorded as checked, including the one whose mark was lifted without a
    // dialog.
    EXPECT_EQ(g_policy.marked, (std::vector<std::string>{"loader.counter.qjl_x86_64", "loader.mainonly.qjl_x86_64"}));
    EXPECT_TRUE(core_double().lines().empty());
    object_free(inside);
    object_free(top);
}

TEST_F(ExternalSecurity, TheDialogStartsWithTheLastStateOfItsCheckBox)
{
    g_policy.quarantined = {native("loader.counter.qjl_x86_64")};
    g_policy.tick = 0;
    object *top = new_patcher();
    load_in(top, "loader.counter.qjl_x86_64", "loader.counter");
    // Confirming the first dialog lifted the mark, so it has to be set again for the second load
    // to ask anything. That dialog then opens with the 0 the first one left behind.
    g_policy.quarantined = {native("loader.counter.qjl_x86_64")};
    load_in(top, "loader.counter.qjl_x86_64", "loader.counter");
    ASSERT_EQ(g_policy.dialogs.size(), 2u) << "unticked: asked again";
    EXPECT_EQ(g_policy.dialogs[1].state_shown, 0);
    object_free(top);
}

TEST_F(ExternalSecurity, ARefusalIsPostedAndNoticedOnceInTheFrontmostPatcher)
{
    g_policy.quarantined = {native("loader.counter.qjl_x86_64"), native("loader.mainonly.qjl_x86_64")};
    g_policy.confirm = false;
    object *front = new_patcher();
    // The notice goes to the frontmost patcher, so one must be set for it to appear at all.
    files_double().set_frontmost(front);

    EXPECT_EQ(load_in(front, "loader.counter.qjl_x86_64", "loader.counter"), -1);
    EXPECT_EQ(load_in(front, "loader.mainonly.qjl_x86_64", "loader.mainonly"), -1);
    EXPECT_TRUE(was_posted("loader.counter: cannot be loaded due to system security policy"));
    EXPECT_TRUE(was_posted("loader.mainonly: cannot be loaded due to system security policy"));
    EXPECT_TRUE(g_policy.lifted.empty());
    EXPECT_TRUE(g_policy.marked.empty());

    // The count is taken after both refusals. If it does not move during a further load, the
    // validator was not consulted again.
    const int asked = g_policy.asked;
    EXPECT_EQ(load_in(front, "loader.counter.qjl_x86_64", "loader.counter"), -1);
    EXPECT_EQ(g_policy.asked, asked) << "a refused external is remembered as failed";

    EXPECT_TRUE(core_double().obtrusive_errors().empty()) << "the notice waits for the main thread";
    // Two externals were refused before this runs the deferred work, yet one notice comes out of
    // it.
    sched_dequeue();
    ASSERT_EQ(core_double().obtrusive_errors().size(), 1u);
    EXPECT_EQ(core_double().obtrusive_errors()[0].patcher, front);
    EXPECT_EQ(core_double().obtrusive_errors()[0].text, "Could not load external(s) due to system security policy.");
    object_free(front);
}

// Without a mark there is nothing the user could lift, so no dialog is due. The refusal is still
// posted, but with no frontmost patcher set the deferred notice has nowhere to go.
TEST_F(ExternalSecurity, AnInvalidExternalWithoutAMarkIsRefusedWithoutADialog)
{
    g_policy.refuse_all = true;
    EXPECT_EQ(external_load("loader.counter.qjl_x86_64", externals_folder(), gensym("loader.counter")), -1);
    EXPECT_TRUE(g_policy.dialogs.empty());
    EXPECT_TRUE(was_posted("loader.counter: cannot be loaded due to system security policy"));
    sched_dequeue();
    EXPECT_TRUE(core_double().obtrusive_errors().empty()) << "no patcher window to show it in";
}

// The target's flags, whether the external is already on record as checked, and whether the
// validator should be asked.
struct TargetCase {
    const char *name;
    int flags;
    bool already_checked;
    bool checked;
};

void PrintTo(const TargetCase &c, std::ostream *out) { *out << c.name; }

class ExternalSecurityTarget : public ExternalSecurity, public testing::WithParamInterface<TargetCase> {};

TEST_P(ExternalSecurityTarget, TheCheckRunsUnlessTheRuntimeOrAnEarlierCheckMakesItNeedless)
{
    const TargetCase &c = GetParam();
    // Replaces the editor flags set by SetUp. The returned value can be dropped, because flags_
    // still holds the flags from before the test.
    vorl_target_flags_exchange(c.flags);
    g_policy.already_checked = c.already_checked;
    EXPECT_EQ(external_load("loader.counter.qjl_x86_64", externals_folder(), gensym("loader.counter")), 0);
    EXPECT_EQ(g_policy.asked > 0, c.checked);
    // An external is put on record only when its check ran; a skipped check leaves no record.
    EXPECT_EQ(g_policy.marked.size(), c.checked ? 1u : 0u);
}

// The runtime flag alone does not decide: with the embedded flag the check is skipped, with the
// hosted flag it still runs. In the editor only the earlier record makes the difference.
INSTANTIATE_TEST_SUITE_P(Targets, ExternalSecurityTarget,
                         testing::Values(TargetCase{"Editor", VORL_TARGET_EDITOR, false, true},
                                         TargetCase{"EditorCheckedBefore", VORL_TARGET_EDITOR, true, false},
                                         TargetCase{"Runtime", VORL_TARGET_EMBEDDED | VORL_TARGET_RUNTIME, false,
                                                    false},
                                         TargetCase{"HostedRuntime", VORL_TARGET_RUNTIME | VORL_TARGET_HOSTED, false,
                                                    true}));

}  // namespace
}  // namespace vorl::test
