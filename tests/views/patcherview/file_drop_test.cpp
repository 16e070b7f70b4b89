// Files dropped on the canvas from outside the application reach the view's patcher, which offers its
// actions for them and makes the box its first action names at the drop point.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "patcher/model/jpatcher.h"
#include "support/platform/scratch_folder.h"
#include "views/support/canvas_fixture.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

class FileDrop : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        patcher_drags_up();
        // A folder of the test's own: the tests of the fixture may run at once, each in its own process.
        folder_.emplace("views");
    }
    void TearDown() override
    {
        folder_.reset();
        Canvas::TearDown();
    }

    std::optional<ScratchFolder> folder_;
};

TEST_F(FileDrop, ADroppedPatcherFileBecomesAnAbstractionBoxAtTheDropPoint)
{
    const std::filesystem::path file = folder_->path() / "dropped.vorlpat";
    std::ofstream(file) << R"({"patcher":{"boxes":[],"lines":[]}})";
    open({}, 300, 200);
    const juce::StringArray files(juce::String(file.string()));
    ASSERT_TRUE(pc->isInterestedInFileDrag(files));
    pc->filesDropped(files, 60, 40);
    ASSERT_EQ(boxCount(), 1);
    auto *box = reinterpret_cast<t_jbox *>(jpatcher_get_firstobject(patcher));
    EXPECT_EQ(box->patching_rect.x, 60);
    EXPECT_EQ(box->patching_rect.y, 40);
}

TEST_F(FileDrop, ALockedViewTakesNoFileWithoutOption)
{
    const std::filesystem::path file = folder_->path() / "dropped.vorlpat";
    std::ofstream(file) << R"({"patcher":{"boxes":[],"lines":[]}})";
    open({}, 300, 200);
    patcherview_set_locked(view, 1);
    const juce::StringArray files(juce::String(file.string()));
    // Option would unlock it, so it stays interested; without Option the drop has no action.
    EXPECT_TRUE(pc->isInterestedInFileDrag(files));
    pc->filesDropped(files, 60, 40);
    EXPECT_EQ(boxCount(), 0);
}

}  // namespace
}  // namespace vorl::test
