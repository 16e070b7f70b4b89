// The kernel's own answers in its interface tables, in use until the layers above install theirs:
// posts and alerts reach the log, handles given away are freed, nothing is found or shown, dialogs
// answer as cancelled, and nothing is left to crash on a missing table.
#include <gtest/gtest.h>

#include "kernel/interface/interface_dialog.h"
#include "kernel/interface/interface_jpatcher.h"
#include "kernel/interface/interface_vorlcore.h"
#include "logging/vorllog.h"
#include "support/kernel/core_double.h"
#include "support/logging/log_capture.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dialog.h"
#include "vorl/fileformat.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Every test runs with no table installed and puts the recording double back at its end.
class DefaultInterface : public testing::Test {
protected:
    void SetUp() override
    {
        vorlcore_set_interface(nullptr);
        set_jpatcher_interface(nullptr);
        set_dialog_interface(nullptr);
    }
    void TearDown() override { vorl::test::core_double().install(); }
};

TEST_F(DefaultInterface, PostsGoToTheLogAtTheLevelOfTheirKind)
{
    vorl::test::LogCapture capture;
    object_post(nullptr, "told %d", 1);
    object_warn(nullptr, "careful");
    object_error(nullptr, "broken");
    vorlcore_object_poststring(nullptr, POST_KIND_BUG, 0, nullptr);
    const std::vector<vorl::test::LogEntry> expected = {
        {VORLLOG_INFO, "told 1"}, {VORLLOG_WARN, "careful"}, {VORLLOG_ERROR, "broken"}, {VORLLOG_ERROR, ""}};
    const std::vector<vorl::test::LogEntry> seen = capture.entries();
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].level, expected[i].level) << i;
        EXPECT_NE(seen[i].text.find(expected[i].text), std::string::npos) << seen[i].text;
    }
    EXPECT_TRUE(vorl::test::posted_texts().empty());
}

TEST_F(DefaultInterface, AHandleGivenToTheTableMakerIsFreed)
{
    // Under the leak checker a handle kept by the default would show.
    char **h = sysmem_newhandle(4 * sizeof(long));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(vorlcore_tabfromhandle(h, 4), nullptr);
}

TEST_F(DefaultInterface, NothingIsFoundOrShown)
{
    symbol *name = gensym("anything");
    EXPECT_EQ(interface_jpatcher_get_toppatcher(nullptr), nullptr);
    EXPECT_EQ(interface_jpatcher_get_outletsdisabled(nullptr), 0);
    interface_jpatcher_jbox_redraw(nullptr);
    EXPECT_EQ(interface_jpatcher_jbox_get_textfield(nullptr), nullptr);
    EXPECT_EQ(vorlcore_jbox_get_object(nullptr), nullptr);
    EXPECT_EQ(vorlcore_object_attr_isstyleattr(nullptr, name), 0);
    EXPECT_EQ(vorlcore_defaults_comparevalue(nullptr, name), 0);
    vorlcore_application_run();  // returns at once: there is no loop to nest
    vorlcore_application_quit();
    EXPECT_EQ(vorlcore_application_isfront(), 0);  // no application to be in front
    vorlcore_application_activate();
}

TEST_F(DefaultInterface, AnAlertGoesToTheLog)
{
    vorl::test::LogCapture capture;
    vorlcore_ouchstring("Choose %s to go on.", "Resume");
    EXPECT_TRUE(capture.contains("Choose Resume to go on."));
}

TEST_F(DefaultInterface, DialogsAnswerAsCancelledWithTheOutputsUntouched)
{
    char name[VORL_PATH_CHARS] = "proposed.txt";
    short path = 7;
    uint32_t type = 9;
    const uint32_t types[] = {FILETYPE_TEXT};
    EXPECT_NE(open_dialog(name, &path, &type, types, 1), 0);
    EXPECT_NE(open_dialog_impl(name, &path, &type, nullptr, 0), 0);
    EXPECT_NE(saveasdialog_extended_impl(name, &path, &type, types, 1), 0);
    EXPECT_NE(interface_getfolder(&path), 0);
    EXPECT_STREQ(name, "proposed.txt");
    EXPECT_EQ(path, 7);
    EXPECT_EQ(type, 9u);
    interface_dialog_setkey(0x54464F44);
}

TEST_F(DefaultInterface, BoxTestIsTheKernelsOwn)
{
    vorlclass *c = class_new("newobj", nullptr, nullptr, sizeof(object), nullptr, 0);
    ASSERT_NE(c, nullptr);
    object *box = static_cast<object *>(object_alloc(c));
    ASSERT_NE(box, nullptr);
    EXPECT_NE(vorlcore_isnewex(box) & 0xffff, 0);
    EXPECT_EQ(vorlcore_isnewex(nullptr), 0);
    object_free(box);
}

}  // namespace
