// The scaling frame around a set of boxes: which handle a press finds, how a handle drag maps the boxes
// (text boxes keep their shape, grow-both boxes follow each axis, nogrow boxes only move), Command
// keeping the sizes, and a click that changes nothing.
#include <gtest/gtest.h>

#include <memory>

#include "patcher/controller/jpatchercontroller.h"
#include "views/box/box_scaling_component.h"
#include "views/glue/interface_clue.h"
#include "views/glue/listener_preferences.h"
#include "views/support/connect_fixture.h"
#include "views/support/view_settings.h"
#include "vorl/jpatcher_api.h"

namespace vorl::test {
namespace {

using views::BoxScalingComponent;

const juce::ModifierKeys kLeft(juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys kCommand(juce::ModifierKeys::commandModifier);

class BoxScaling : public ConnectCanvas {
protected:
    void TearDown() override
    {
        frame.reset();
        ConnectCanvas::TearDown();
    }
    t_jbox *jbox(int n) const { return reinterpret_cast<t_jbox *>(box(n)); }
    t_rect rect(int n) const { return jbox(n)->patching_rect; }
    // A frame in mode around every box of the patcher.
    void makeFrame(BoxScalingComponent::Mode mode, int count)
    {
        std::vector<atom> boxes(static_cast<size_t>(count));
        for (int n = 0; n < count; ++n)
            atom_setobj(&boxes[static_cast<size_t>(n)], box(n));
        frame = std::make_unique<BoxScalingComponent>(*pc, mode, count, boxes.data(), true);
    }
    // A drag on the frame from one canvas point to another, with the keys held throughout.
    void dragFrame(t_pt from, t_pt to, juce::ModifierKeys mods = {})
    {
        pressedAt = frame->getLocalPoint(pc->getContentComponent(), content(from));
        frame->mouseDown(event(frame.get(), from, mods.withFlags(kLeft.getRawFlags()), 1, false));
        if (from.x != to.x || from.y != to.y)
            frame->mouseDrag(event(frame.get(), to, mods.withFlags(kLeft.getRawFlags()), 1, true));
        dragText = frame->getAssistanceText().toStdString();
        frame->mouseUp(event(frame.get(), to, mods, 1, from.x != to.x || from.y != to.y));
    }

    std::unique_ptr<BoxScalingComponent> frame;
    std::string dragText;
};

TEST_F(BoxScaling, OnAnOverlapTheLowerNumberedHandleWinsAndInsideIsAMove)
{
    // A span 4 wide: the handles at its top-left corner and its top middle overlap.
    open({{100, 100, 4, 40}}, 300, 300);
    makeFrame(BoxScalingComponent::ScaleObjects, 1);
    const double z = pc->getZoomController()->getZoomFactor();
    const auto local = [&](double sx, double sy) {
        return juce::Point<float>(static_cast<float>((sx + BoxScalingComponent::kMargin) * z),
                                  static_cast<float>((sy + BoxScalingComponent::kMargin) * z));
    };
    EXPECT_EQ(frame->sizingModeForPosition(local(1.5, 0).x, local(1.5, 0).y), views::SizeTopLeft);
    EXPECT_EQ(frame->sizingModeForPosition(local(3, 0).x, local(3, 0).y), views::SizeTop);
    EXPECT_EQ(frame->sizingModeForPosition(local(2, 30).x, local(2, 30).y), views::SizeMove);
    frame->setAllowMoveSizingMode(false);
    EXPECT_EQ(frame->sizingModeForPosition(local(2, 30).x, local(2, 30).y), views::SizeNone);
    EXPECT_FALSE(frame->hitTest(static_cast<int>(local(2, 30).x), static_cast<int>(local(2, 30).y)));
}

TEST_F(BoxScaling, TheRightHandleChangesOnlyXAndWidthOfBoxesThatGrowBothWays)
{
    open({{100, 100, 40, 20}, {160, 140, 40, 20}}, 400, 300);
    jbox(0)->growboth = jbox(1)->growboth = 1;
    makeFrame(BoxScalingComponent::ScaleObjects, 2);
    // The span runs from 100 to 200 across: its right edge dragged 100 further doubles it.
    dragFrame({200, 130}, {300, 130});
    EXPECT_DOUBLE_EQ(rect(0).x, 100);
    EXPECT_DOUBLE_EQ(rect(0).width, 80);
    EXPECT_DOUBLE_EQ(rect(1).x, 220);
    EXPECT_DOUBLE_EQ(rect(1).width, 80);
    EXPECT_DOUBLE_EQ(rect(0).y, 100);
    EXPECT_DOUBLE_EQ(rect(1).height, 20);
    EXPECT_EQ(dragText, "scale: width=200.0% height=100.0%");
}

TEST_F(BoxScaling, ATextBoxKeepsItsShapeAndANogrowBoxOnlyMoves)
{
    open({{100, 100, 40, 20}, {160, 100, 40, 20}}, 400, 300);
    jbox(1)->nogrow = 1;
    makeFrame(BoxScalingComponent::ScaleObjects, 2);
    dragFrame({200, 120}, {300, 120});
    EXPECT_DOUBLE_EQ(rect(0).width, 80);
    EXPECT_DOUBLE_EQ(rect(0).height, 40) << "twice as wide, twice as high";
    EXPECT_DOUBLE_EQ(rect(1).x, 220);
    EXPECT_DOUBLE_EQ(rect(1).width, 40) << "nogrow: moved only";
    EXPECT_DOUBLE_EQ(rect(1).height, 20);
}

// Each step maps the box from its start: a text box's font follows the span's scale at that step,
// however many steps the drag took, and one undo puts the font back.
TEST_F(BoxScaling, ATextBoxsFontFollowsTheScaleOfEachStepFromTheStart)
{
    open({{100, 100, 40, 20}, {160, 100, 40, 20}}, 400, 300);
    const double font = jbox_get_fontsize(jbox(0));
    makeFrame(BoxScalingComponent::ScaleObjects, 2);
    const t_pt from{200, 120};
    frame->mouseDown(event(frame.get(), from, kLeft, 1, false));
    for (const double x : {250.0, 280.0, 300.0})
        frame->mouseDrag(event(frame.get(), {x, 120}, kLeft, 1, true));
    frame->mouseUp(event(frame.get(), {300, 120}, {}, 1, true));
    EXPECT_DOUBLE_EQ(rect(0).width, 80);
    EXPECT_NEAR(jbox_get_fontsize(jbox(0)), font * 2, 0.01);
    jpatchercontroller_undo(jpatcher_get_controller(patcher));
    EXPECT_DOUBLE_EQ(rect(0).width, 40);
    EXPECT_DOUBLE_EQ(jbox_get_fontsize(jbox(0)), font);
}

TEST_F(BoxScaling, CommandScalesTheSpacingAndAClickChangesNothing)
{
    open({{100, 100, 40, 20}, {160, 100, 40, 20}}, 400, 300);
    makeFrame(BoxScalingComponent::ScaleObjects, 2);
    const int64_t serial = undoSerial();
    dragFrame({200, 120}, {200, 120});
    EXPECT_EQ(undoSerial(), serial) << "no drag, no transaction";
    dragFrame({200, 120}, {300, 120}, kCommand);
    EXPECT_DOUBLE_EQ(rect(1).x, 220);
    EXPECT_DOUBLE_EQ(rect(1).width, 40) << "the sizes stay";
    EXPECT_EQ(dragText.rfind("scale spacing:", 0), 0u) << dragText;
    EXPECT_EQ(undoSerial(), serial + 1);
}

// Keeps the headlines the clue window is given.
class HeadlineSpy : public interface_clue {
public:
    void writetext(long, long, const char *headline, const char *) override { headlines.emplace_back(headline); }
    std::vector<std::string> headlines;
};

// With layout bubbles off, the clue window names what the drag does.
TEST_F(BoxScaling, WithoutLayoutBubblesTheClueWindowNamesTheDrag)
{
    struct Case {
        t_pt from, to;
        juce::ModifierKeys mods;
        const char *headline;
    };
    HeadlineSpy clue;
    interface_clue *const previous = set_clue_interface(&clue);
    const long was = vorl::views::views_settings().layoutbubbles;
    vorl::test::setViewSetting(&vorl::views::Settings::layoutbubbles, 0);
    for (const Case c : {Case{{200, 120}, {300, 120}, {}, "Scale Objects"},
                         Case{{200, 120}, {300, 120}, kCommand, "Scale Object Spacing"},
                         Case{{150, 110}, {170, 130}, {}, "Move Objects"}}) {
        open({{100, 100, 40, 20}, {160, 100, 40, 20}}, 400, 300);
        makeFrame(BoxScalingComponent::ScaleObjects, 2);
        clue.headlines.clear();
        dragFrame(c.from, c.to, c.mods);
        ASSERT_FALSE(clue.headlines.empty()) << c.headline;
        EXPECT_EQ(clue.headlines.back(), c.headline);
        TearDown();
        SetUp();
    }
    vorl::test::setViewSetting(&vorl::views::Settings::layoutbubbles, was);
    set_clue_interface(previous);
}

// A rubber band drawn with Command held at its release frames the boxes it selected; a plain one does not.
TEST_F(BoxScaling, ACommandRubberBandFramesTheBoxesItSelected)
{
    for (const bool command : {false, true}) {
        open({{100, 100, 40, 20}, {160, 100, 40, 20}}, 400, 300);
        const juce::ModifierKeys mods = command ? kCommand : juce::ModifierKeys();
        press(-1, {90, 90}, mods);
        drag({220, 140}, mods);
        release({220, 140}, mods);
        EXPECT_EQ(pc->getSelectedBoxes().getNumSelected(), 2) << command;
        EXPECT_EQ(pc->isScaleActive(), command);
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace vorl::test
