// modal_editor_test.cpp: the modal text editor on the program's own Xvfb: where it opens beside its
// anchor, how Return, Escape and the buttons end its modal loop, and that it follows its anchor.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/graphics/display_environment.h"
#include "views/windows/modal_editor_window.h"

namespace vorl::test {
namespace {

using views::ModalEditorWindow;

// Sets up a host window at (100, 100) with the anchor at (40, 30) inside it, so the anchor's
// screen position is (140, 130). The expected window positions below are worked out from these
// numbers.
class ModalEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<juce::Component>();
        host->setBounds(100, 100, 300, 200);
        // The host needs a desktop window of its own, since the editor is placed by the anchor's
        // position on the screen and not by its position in a parent.
        host->addToDesktop(0);
        host->setVisible(true);
        anchor.setBounds(40, 30, 60, 20);
        host->addAndMakeVisible(anchor);
    }
    void TearDown() override
    {
        // The anchor is a member of the fixture and not owned by the host, so it is detached first
        // and the host is then destroyed without it.
        host->removeChildComponent(&anchor);
        host.reset();
    }
    static juce::Rectangle<int> user_area()
    {
        return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    }
    // Runs the window's modal loop after the given steps, which run in it: the loop's answer.
    static int run_modal(ModalEditorWindow &window, std::function<void()> steps)
    {
        window.setVisible(true);
        // The steps are only queued here and run once runModalLoop dispatches messages, which is
        // why they find the window modal. They must lead to the end of the modal state, or the
        // loop does not return.
        juce::MessageManager::callAsync(std::move(steps));
        return window.runModalLoop();
    }
    // Hands the key straight to the editor, so the tests do not depend on which window has the
    // keyboard focus.
    static void press(juce::TextEditor &editor, int key) { editor.keyPressed(juce::KeyPress(key)); }

    std::unique_ptr<juce::Component> host;
    juce::Component anchor;
};

TEST_F(ModalEditor, OpensBesideItsAnchorAndStaysInsideTheUserArea)
{
    {
        // The inner scope closes this window before the host moves, so the second one is placed
        // afresh.
        ModalEditorWindow window(anchor, "text", "Caption", false);
        // The window opens 25 pixels right of and below the anchor's corner: 140 + 25 = 165 and
        // 130 + 25 = 155.
        EXPECT_EQ(window.getBounds(), juce::Rectangle<int>(165, 155, 418, 260));
    }
    const juce::Rectangle<int> area = user_area();
    // The anchor now lies 80 pixels from the right edge and 70 from the bottom. Offset by 25, the
    // window would start 55 and 45 pixels from those edges, far too near for 418 by 260, so it is
    // pushed back until its edges meet the area's.
    host->setTopLeftPosition(area.getRight() - 120, area.getBottom() - 100);
    ModalEditorWindow window(anchor, "text", "Caption", false);
    EXPECT_EQ(window.getBounds(), juce::Rectangle<int>(area.getRight() - 418, area.getBottom() - 260, 418, 260));
}

TEST_F(ModalEditor, TheContentIsLaidOutAroundTheEditor)
{
    ModalEditorWindow window(anchor, "text", "Caption", false);
    views::ModalEditorComponent &content = window.getEditorComponent();
    // The bounds below hold for this size only. The buttons are 8 pixels apart (285 + 51 = 336,
    // then 344) and start 11 below the editor, whose bottom is at 44 + 169 = 213.
    content.setSize(418, 260);
    EXPECT_EQ(content.getEditor().getBounds(), juce::Rectangle<int>(21, 44, 375, 169));
    EXPECT_EQ(content.getOkButton().getBounds(), juce::Rectangle<int>(344, 224, 51, 18));
    EXPECT_EQ(content.getCancelButton().getBounds(), juce::Rectangle<int>(285, 224, 51, 18));
    EXPECT_EQ(content.getLabel().getPosition(), juce::Point<int>(21, 17));
    EXPECT_EQ(content.getOkButton().getButtonText(), "OK");
    EXPECT_EQ(content.getCancelButton().getButtonText(), "Cancel");
}

// What a key does: the loop's answer and the text afterwards.
struct KeyCase {
    const char *name;
    bool returnConfirms;
    int key;
    // Set where the key is expected to leave the loop running; the test then clicks OK, since
    // otherwise nothing would end the loop.
    bool thenOk;
    int answer;
    const char *text;
};

class ModalEditorKeys : public ModalEditor, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ModalEditorKeys, EndTheLoopAsTheyShould)
{
    const KeyCase &c = GetParam();
    ModalEditorWindow window(anchor, "abc", "Caption", c.returnConfirms);
    views::ModalEditorComponent &content = window.getEditorComponent();
    bool endedByKey = false;
    const int answer = run_modal(window, [&] {
        // A Return that starts a line inserts it at the caret, so the caret goes behind the "c" to
        // make the result "abc\n".
        content.getEditor().moveCaretToEnd();
        press(content.getEditor(), c.key);
        // The key's own click arrives after this; the check runs once it has had its chance.
        juce::MessageManager::callAsync([&] {
            // Posting a second time from within the first callback puts the check behind messages
            // that the key press had queued by then, a button click among them. A direct check
            // would still find the window modal.
            juce::MessageManager::callAsync([&] {
                // The false asks whether the window is modal at all, and not whether it is the
                // foremost modal component.
                endedByKey = !window.isCurrentlyModal(false);
                if (c.thenOk)
                    content.getOkButton().triggerClick();
            });
        });
    });
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(endedByKey, !c.thenOk);
    juce::String text;
    // The text is read after the loop has ended, while the window still exists, so it is the same
    // after a confirming and a cancelling end.
    window.getEditorText(text);
    EXPECT_EQ(text, c.text);
}

// Return is tried both ways: confirming, it answers 1 and leaves the text alone; otherwise it adds
// a line and OK gives the 1. Escape answers 0 whichever way Return is set. The names become part
// of the test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, ModalEditorKeys,
    ::testing::Values(KeyCase{"ReturnConfirms", true, juce::KeyPress::returnKey, false, 1, "abc"},
                      KeyCase{"ReturnStartsALine", false, juce::KeyPress::returnKey, true, 1, "abc\n"},
                      KeyCase{"EscapeCancels", false, juce::KeyPress::escapeKey, false, 0, "abc"},
                      KeyCase{"EscapeCancelsWhenReturnConfirms", true, juce::KeyPress::escapeKey, false, 0, "abc"}),
    [](const ::testing::TestParamInfo<KeyCase> &p) { return p.param.name; });

TEST_F(ModalEditor, TheCancelButtonAnswersZero)
{
    ModalEditorWindow window(anchor, "abc", "Caption", true);
    EXPECT_EQ(run_modal(window, [&] { window.getEditorComponent().getCancelButton().triggerClick(); }), 0);
}

TEST_F(ModalEditor, FollowsItsAnchorWhenTheAnchorsWindowMoves)
{
    ModalEditorWindow window(anchor, "text", "Caption", false);
    // Only the host moves; the anchor's position inside it stays (40, 30). The editor therefore
    // has to watch the anchor's parents too. The new place is 300 + 40 + 25 = 365 and 250 + 30 +
    // 25 = 305.
    host->setTopLeftPosition(300, 250);
    EXPECT_EQ(window.getPosition(), anchor.getScreenPosition() + juce::Point<int>(25, 25));
    EXPECT_EQ(window.getPosition(), juce::Point<int>(365, 305));
}

}  // namespace
}  // namespace vorl::test
