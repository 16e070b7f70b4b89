// The snippet save owner with a frame: made by name, it shows the frame's strip with its proposed name and
// texts; a second request within a second of the strip's disappearance makes nothing and shows nothing.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <string>

#include "support/graphics/display_environment.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/frame/favoritesave.h"
#include "views/frame/frame_view.h"
#include "views/frame/patcherframecomponent.h"
#include "views/frame/save_by_name.h"
#include "views/support/contained_view.h"
#include "views/support/favoritesave_probe.h"
#include "views/widgets/clearable_text_editor.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::PatcherFrameComponent;

// Each test gets a fresh view around the 500 by 300 canvas, and boxes holds that view as the
// object to save. No window is opened: the strip is read straight from the frame, and keys are
// handed to its editor.
class FavoriteSaveShown : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        command = snippet_save_setup("savesnippet");
        canvas.setSize(500, 300);
        view = frameview_new(canvas);
        atom_setobj(&boxes, view);
    }
    void TearDown() override
    {
        // The frame was built on the view's object, so it goes before the view is freed; the
        // canvas, a member, outlives both.
        frame.reset();
        object_free(view);
        BuiltinPatcherRun::TearDown();
    }
    PatcherFrameComponent &makeFrame()
    {
        frame = std::make_unique<PatcherFrameComponent>(&view->ob);
        frame->setBounds(0, 0, 600, 400);
        return *frame;
    }
    // A save of the boxes made by name, as the application makes it.
    object *byName(PatcherFrameComponent *shownIn, int64_t count = 1)
    {
        // A refused save comes back as null, which firstAllowed uses as its signal to try again.
        return static_cast<object *>(
            object_new(_common_symbols->s_nobox, gensym("favoritesave"), &view->ob, shownIn, command, count, &boxes));
    }
    // The first save made once the last strip's disappearance is a second old.
    object *firstAllowed(PatcherFrameComponent *shownIn, int64_t count = 1)
    {
        object *made = nullptr;
        // The condition itself makes the attempt, so polling stops at the first object made and no
        // second one is created. If the limit of 3000 runs out, null is returned, which is why
        // callers assert on the result before using it.
        run_toolkit_until([&] { return (made = byName(shownIn, count)) != nullptr; }, 3000);
        return made;
    }
    static void cleanup(object *x) { object_method(x, gensym("cleanup")); }

    symbol *command = nullptr;
    juce::Component canvas;
    frameview *view = nullptr;
    atom boxes{};
    std::unique_ptr<PatcherFrameComponent> frame;
};

TEST_F(FavoriteSaveShown, MadeWithAFrameItShowsTheStripWithItsNameAndTexts)
{
    makeFrame();
    // A count of 3, unlike the default of 1, shows that getCount() reports the number passed in.
    object *x = firstAllowed(frame.get(), 3);
    ASSERT_NE(x, nullptr);
    views::SaveByNameComponent &strip = frame->getSaveByName();
    EXPECT_EQ(strip.getOwner(), x);
    EXPECT_TRUE(strip.isVisible());
    EXPECT_EQ(strip.getCount(), 3);
    EXPECT_EQ(strip.getField().getEditor()->getText(), juce::String(proposed_name(x)));
    EXPECT_EQ(strip.phaseText(), "Save Snippet");
    EXPECT_STREQ(static_cast<const char *>(object_method(x, gensym("savebynamesuccessstring"))), "Snippet Saved!");
    symbol *shownCommand = nullptr;
    // The command is answered through the pointer, so shownCommand starts null and a method that
    // wrote nothing would not match a real command.
    object_method(x, gensym("getcmd"), &shownCommand);
    EXPECT_EQ(shownCommand, command);
}

TEST_F(FavoriteSaveShown, ASecondRequestWithinASecondOfTheDisappearanceMakesNothingAndShowsNothing)
{
    makeFrame();
    object *x = firstAllowed(frame.get());
    ASSERT_NE(x, nullptr);
    views::SaveByNameComponent &strip = frame->getSaveByName();
    // Taken before the key press, so it can't be later than the strip's disappearance. The time
    // measured at the end is then never shorter than the real wait: read afterwards, it could show
    // 999 ms for a wait of 1000.
    const juce::int64 beforeTheSave = juce::Time::currentTimeMillis();
    // The key goes directly to the editor, so neither a window nor keyboard focus is needed; the
    // toolkit then runs before the strip is expected to be finished.
    strip.getField().getEditor()->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    run_toolkit();
    ASSERT_TRUE(strip.isFinished());
    // Both ways of making a save, by name and by direct call, must be refused. They have to run
    // while the disappearance is under a second old, so nothing slow belongs between the finished
    // strip and these two lines.
    EXPECT_EQ(byName(frame.get()), nullptr);
    EXPECT_EQ(favoritesave_new(&view->ob, frame.get(), command, 1, &boxes), nullptr);
    EXPECT_EQ(strip.getOwner(), x) << "the strip still shows the first save";
    EXPECT_TRUE(strip.isFinished());
    EXPECT_EQ(strip.phaseText(), "Snippet Saved!");

    // Made without a frame, this save leaves the strip alone, yet it has to wait out the same
    // second: the limit does not depend on being shown. The test sends it "cleanup" itself.
    object *later = firstAllowed(nullptr);
    ASSERT_NE(later, nullptr);
    EXPECT_GE(juce::Time::currentTimeMillis() - beforeTheSave, 1000);
    cleanup(later);
}

}  // namespace
}  // namespace vorl::test
