// Saving a box as a prototype of its class: the name asked for (the box's prototype name proposed, else
// "untitled"), the box written with its picture into the class's folder of the user's folder and listed
// there, the box then carrying the name; nothing without an answer or outside editing; a folder that
// cannot be made reported on the box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "files/interface/interface_vorlpatcher.h"
#include "files/path/appfolders.h"
#include "kernel/core/init.h"
#include "patcher/prototypes/jpatcher_prototypes.h"
#include "support/platform/scratch_folder.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_boxprototype.h"
#include "views/support/canvas_fixture.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::Canvas;
using vorl::test::ScratchFolder;

// A text dialog that answers with a name (none: cancelled) and remembers what it proposed.
class NameDialog final : public interface_vorlpatcher {
public:
    // The proposal is recorded before the answer is looked at, so a cancelled dialog counts as
    // asked. The result points into `answer`, which the dialog keeps owning, so it holds only
    // until `answer` changes.
    long showtext(const char *, const char *text, long, char **result) override
    {
        proposed.push_back(text);
        if (!answer)
            return 0;
        *result = answer->data();
        return 1;
    }
    std::optional<std::string> answer;
    std::vector<std::string> proposed;
};

class SaveBoxPrototype : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        const char *documents = std::getenv("XDG_DOCUMENTS_DIR");
        // Copied, since the pointer from getenv may not outlive the setenv that follows.
        savedDocuments = documents ? documents : "";
        setenv("XDG_DOCUMENTS_DIR", scratch.make_folder("documents").c_str(), 1);
        savedFlags = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        // Drops the prototypes held in memory once the documents folder has changed; TearDown does
        // so again, so no test sees a list from another's folder.
        prototype_free();
        vorlpatcher_set_interface(&dialog);
        open({{20, 20, 60, 22}}, 200, 150);
    }
    void TearDown() override
    {
        // The dialog is a member of the fixture, so the interface must not keep it past this
        // point.
        vorlpatcher_set_interface(nullptr);
        prototype_free();
        vorl_target_flags_exchange(savedFlags);
        setenv("XDG_DOCUMENTS_DIR", savedDocuments.c_str(), 1);
        Canvas::TearDown();
    }
    // Answers 0 when the prototype was written and -1 when nothing was saved.
    long save() { return vorl::views::patcherview_saveboxprototype(pv(), jbox()); }
    _patcherview *pv() const { return reinterpret_cast<_patcherview *>(view); }
    t_jbox *jbox() const { return reinterpret_cast<t_jbox *>(box(0)); }
    // For "Wide" this gives object-prototypes/<class name>/Wide.vorlproto inside the user's folder
    // under the scratch documents.
    std::filesystem::path saved(const char *name) const
    {
        return scratch.path() / "documents" / path_uservorlfoldername() / "object-prototypes" /
               jbox_getclassname(jbox())->name / (std::string(name) + ".vorlproto");
    }

    ScratchFolder scratch{"views"};
    NameDialog dialog;
    std::string savedDocuments;
    int savedFlags = 0;
};

TEST_F(SaveBoxPrototype, TheBoxIsWrittenWithItsPictureUnderTheNameGivenAndCarriesIt)
{
    dialog.answer = "Wide";
    ASSERT_EQ(save(), 0);
    ASSERT_TRUE(std::filesystem::exists(saved("Wide")));
    EXPECT_NE(ScratchFolder::read(saved("Wide")).find("\"preview_image\""), std::string::npos);
    EXPECT_EQ(jbox_get_prototypename(jbox()), gensym("Wide"));
    EXPECT_NE(prototype_getnamed(jbox_getclassname(jbox()), gensym("Wide")), nullptr) << "listed at once";

    dialog.answer = "Again";
    object_method(view, gensym("saveboxprototype"), jbox());  // the view's message
    EXPECT_TRUE(std::filesystem::exists(saved("Again")));
    // The second proposal is "Wide" because the first save left that name on the box.
    EXPECT_EQ(dialog.proposed, (std::vector<std::string>{"untitled", "Wide"}));
}

TEST_F(SaveBoxPrototype, NothingIsSavedWhenTheDialogIsCancelledOrOutsideEditing)
{
    // No answer has been set, so the dialog reports a cancel.
    EXPECT_EQ(save(), -1);
    EXPECT_EQ(dialog.proposed.size(), 1u);
    // The name checked is the one proposed, so a save that fell back on it after a cancel would be
    // caught.
    EXPECT_FALSE(std::filesystem::exists(saved("untitled").parent_path() / "untitled.vorlproto"));
    EXPECT_EQ(jbox_get_prototypename(jbox())->name[0], '\0');

    dialog.answer = "Wide";
    // The dialog would now answer, so the refusal can only come from the flags; the count staying
    // at 1 shows they are checked before the question. TearDown restores them.
    vorl_target_flags_exchange(VORL_TARGET_RUNTIME);
    EXPECT_EQ(save(), -1);
    EXPECT_EQ(dialog.proposed.size(), 1u) << "not asked";
    EXPECT_FALSE(std::filesystem::exists(saved("Wide")));
}

TEST_F(SaveBoxPrototype, AFolderThatCannotBeMadeIsReportedOnTheBox)
{
    // A plain file where the prototypes folder belongs makes creating the class's folder below it
    // fail.
    scratch.write("documents/" + path_uservorlfoldername() + "/object-prototypes", "a file in the way");
    dialog.answer = "Wide";
    // Emptied so that the single line counted below is one this save wrote.
    clear_console();
    EXPECT_EQ(save(), -1);
    // The folder is made before the name is asked for, so the user is not questioned about a save
    // that cannot succeed.
    EXPECT_TRUE(dialog.proposed.empty());
    const std::vector<vorl::test::ConsoleLine> lines = console();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kind, 1);
    EXPECT_EQ(lines[0].text, "cannot make directory for prototypes");
}

}  // namespace
