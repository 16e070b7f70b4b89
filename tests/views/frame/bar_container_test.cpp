// The sliding bars: a positioner following each edge of its reference in both modes, never leaving a
// negative size; a container sliding to the state it is in doing nothing, placed at once for durations
// of 0 or less and animated otherwise; a slid-out container lying behind its neighbour on each of the
// four sides; a bar taken out leaving its picture; a disabled bar's screen.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "support/graphics/display_environment.h"
#include "views/frame/bar_container.h"
#include "views/support/contained_view.h"

namespace vorl::test {
namespace {

using views::BarComponent;
using views::ComponentPositioner;
using views::PatcherFrameBarContainerComponent;
using Edge = ComponentPositioner::ReferenceEdge;
using Mode = ComponentPositioner::PositioningMode;

// The named edge is the reference's; the target meets it with its opposite edge. With the
// reference's left at 200, move keeps the width of 50 and puts the target at 150, while resize
// keeps its left at 100 and stretches it to a width of 100.
TEST(Positioner, EachEdgeMovesOrResizesTheTargetAndNeverBelowZero)
{
    struct Case {
        Edge edge;
        Mode mode;
        juce::Rectangle<int> reference;
        juce::Rectangle<int> expected;  // the target starts at (100, 100, 50, 40)
    };
    const Case cases[] = {
        {ComponentPositioner::left, ComponentPositioner::move, {200, 0, 10, 10}, {150, 100, 50, 40}},
        {ComponentPositioner::left, ComponentPositioner::resize, {200, 0, 10, 10}, {100, 100, 100, 40}},
        // The reference's left edge passes the target's far (left) edge: the near edge is clamped.
        {ComponentPositioner::left, ComponentPositioner::resize, {60, 0, 10, 10}, {60, 100, 0, 40}},
        {ComponentPositioner::right, ComponentPositioner::move, {0, 0, 20, 10}, {20, 100, 50, 40}},
        {ComponentPositioner::right, ComponentPositioner::resize, {0, 0, 120, 10}, {120, 100, 30, 40}},
        {ComponentPositioner::right, ComponentPositioner::resize, {0, 0, 180, 10}, {180, 100, 0, 40}},
        {ComponentPositioner::top, ComponentPositioner::move, {0, 300, 10, 10}, {100, 260, 50, 40}},
        {ComponentPositioner::top, ComponentPositioner::resize, {0, 300, 10, 10}, {100, 100, 50, 200}},
        {ComponentPositioner::top, ComponentPositioner::resize, {0, 20, 10, 10}, {100, 20, 50, 0}},
        {ComponentPositioner::bottom, ComponentPositioner::move, {0, 0, 10, 30}, {100, 30, 50, 40}},
        {ComponentPositioner::bottom, ComponentPositioner::resize, {0, 0, 10, 110}, {100, 110, 50, 30}},
        {ComponentPositioner::bottom, ComponentPositioner::resize, {0, 0, 10, 500}, {100, 500, 50, 0}},
    };
    for (const Case &c : cases) {
        // New components for each case, so no bounds carry over. The positioner is declared after
        // them and so is destroyed first, while both of its components still exist.
        juce::Component parent, reference, target;
        parent.addAndMakeVisible(reference);
        parent.addAndMakeVisible(target);
        target.setBounds(100, 100, 50, 40);
        reference.setBounds(0, 0, 1, 1);
        ComponentPositioner positioner(&reference, &target, c.edge, c.mode);
        // Set again after the positioner is made, so that the expected numbers start from these
        // bounds whatever its construction did to the target.
        target.setBounds(100, 100, 50, 40);
        reference.setBounds(c.reference);  // heard as a move or resize of the reference
        EXPECT_EQ(target.getBounds(), c.expected) << "edge " << c.edge << ", mode " << c.mode;
    }
}

TEST(Positioner, AGoneReferenceOrTargetLeavesEverythingAlone)
{
    juce::Component target;
    target.setBounds(5, 6, 7, 8);
    auto reference = std::make_unique<juce::Component>();
    ComponentPositioner positioner(reference.get(), &target, ComponentPositioner::right, ComponentPositioner::move);
    // The reference is deleted while the positioner still exists, so updateBounds has to notice
    // that it is gone and not read it. The target's x of 5 would become 0 if the empty reference's
    // right edge were still followed.
    reference.reset();
    target.setBounds(5, 6, 7, 8);
    positioner.updateBounds();
    EXPECT_EQ(target.getBounds(), juce::Rectangle<int>(5, 6, 7, 8));
}

// A frame-sized parent with one neighbour on each side and a 60 × 20 bar.
class Containers : public testing::Test {
protected:
    void SetUp() override
    {
        // The neighbours leave a middle of 320 × 240, from (40, 30) to (360, 270), into which the
        // containers slide.
        parent.setBounds(0, 0, 400, 300);
        for (juce::Component *c : {&top, &left, &bottom, &right})
            parent.addAndMakeVisible(c);
        top.setBounds(0, 0, 400, 30);
        left.setBounds(0, 30, 40, 240);
        bottom.setBounds(0, 270, 400, 30);
        right.setBounds(360, 30, 40, 240);
        bar.setSize(60, 20);
    }
    // As the frame pins its containers: moved with the neighbour on the sliding side, stretched between
    // the neighbours across it, nothing on the far side.
    std::unique_ptr<PatcherFrameBarContainerComponent> container(Edge side)
    {
        using P = ComponentPositioner;
        // For a container on the top side the result is: move with the top neighbour, resize
        // against the left and right ones, and null for the bottom one. A null neighbour still
        // gets a mode, which then has nothing to follow.
        auto neighbour = [&](Edge e, juce::Component &c) -> juce::Component * {
            const bool far = (side == P::left && e == P::right) || (side == P::right && e == P::left) ||
                             (side == P::top && e == P::bottom) || (side == P::bottom && e == P::top);
            return far ? nullptr : &c;
        };
        auto mode = [&](Edge e) { return e == side ? P::move : P::resize; };
        auto made = std::make_unique<PatcherFrameBarContainerComponent>(
            nullptr, &bar, side, neighbour(P::top, top), mode(P::top), neighbour(P::left, left), mode(P::left),
            neighbour(P::bottom, bottom), mode(P::bottom), neighbour(P::right, right), mode(P::right));
        // The caller owns the container; the parent only shows it. The bar belongs to the fixture,
        // so the tests take it out with setBarComponent(nullptr) before their container goes.
        parent.addAndMakeVisible(*made);
        return made;
    }
    // The animator belongs to the desktop and is shared, so the tests ask it about their own
    // container only.
    static juce::ComponentAnimator &animator() { return juce::Desktop::getInstance().getAnimator(); }

    juce::Component parent, top, left, bottom, right;
    BarComponent bar{"test"};
};

TEST_F(Containers, ASlidOutContainerLiesBehindItsNeighbourOnEachSide)
{
    using EdgeOf = int (*)(const juce::Component &);
    const EdgeOf leftEdge = [](const juce::Component &c) { return c.getX(); };
    const EdgeOf rightEdge = [](const juce::Component &c) { return c.getRight(); };
    const EdgeOf topEdge = [](const juce::Component &c) { return c.getY(); };
    const EdgeOf bottomEdge = [](const juce::Component &c) { return c.getBottom(); };
    struct Case {
        Edge side;
        const char *what;
        EdgeOf edge;
        const juce::Component *neighbour;
        EdgeOf neighbourEdge;
    };
    const Case cases[] = {
        {ComponentPositioner::left, "right edge on the left neighbour's right", rightEdge, &left, rightEdge},
        {ComponentPositioner::right, "left edge on the right neighbour's left", leftEdge, &right, leftEdge},
        {ComponentPositioner::top, "bottom on the upper neighbour's bottom", bottomEdge, &top, bottomEdge},
        {ComponentPositioner::bottom, "top on the lower neighbour's top", topEdge, &bottom, topEdge},
    };
    for (const Case &c : cases) {
        auto made = container(c.side);
        EXPECT_FALSE(made->isSlidIn()) << c.what;
        EXPECT_FALSE(made->showsBar()) << c.what;
        // The same edge of both, not touching edges. A 20 high container on top ends at 30, where
        // the upper neighbour ends, and so covers 10 to 30, within the neighbour's 0 to 30.
        EXPECT_EQ(c.edge(*made), c.neighbourEdge(*c.neighbour)) << c.what;
        made->animateBar(true, 0);
        EXPECT_TRUE(made->showsBar()) << c.what;
        // Sliding in and out again must return to the starting place, so that repeated slides do
        // not drift.
        made->animateBar(false, 0);
        EXPECT_EQ(c.edge(*made), c.neighbourEdge(*c.neighbour)) << c.what << ", out again";
        // Releases the shared bar, which the next container in the loop takes.
        made->setBarComponent(nullptr);
    }
}

TEST_F(Containers, SlidingToTheCurrentStateDoesNothingAndNoDurationPlacesAtOnce)
{
    auto made = container(ComponentPositioner::top);
    const juce::Rectangle<int> out = made->getBounds();
    // The container is already out. The 250 would start an animation if the state were not
    // compared first.
    made->animateBar(false, 250);
    EXPECT_EQ(made->getBounds(), out);
    EXPECT_FALSE(animator().isAnimating(made.get()));

    // Each round ends slid out, so the second one starts from the same bounds as the first.
    for (int duration : {0, -5}) {
        made->animateBar(true, duration);
        EXPECT_FALSE(animator().isAnimating(made.get())) << duration;
        // Sliding in moves the container down by the bar's height of 20, from y 10 to y 30, just
        // below the upper neighbour.
        EXPECT_EQ(made->getBounds(), out.translated(0, 20)) << duration;
        made->animateBar(false, duration);
        EXPECT_EQ(made->getBounds(), out) << duration;
    }
    made->setBarComponent(nullptr);
}

TEST_F(Containers, ASlideIsAnimatedToItsPlaceAndCountsAsInAtOnce)
{
    auto made = container(ComponentPositioner::top);
    const juce::Rectangle<int> out = made->getBounds();
    made->animateBar(true, 100);
    // The state changes when the slide begins, not when it ends.
    EXPECT_TRUE(made->showsBar());
    EXPECT_TRUE(animator().isAnimating(made.get()));
    // No message has been handled since the slide began, so the container has not moved yet.
    EXPECT_EQ(made->getBounds(), out);
    // Up to 50 turns of 20 ms give a slide of 100 ms about a second to finish, and the limit keeps
    // a stuck animation from hanging the test.
    for (int i = 0; i < 50 && animator().isAnimating(made.get()); ++i)
        run_toolkit(20);
    EXPECT_EQ(made->getBounds(), out.translated(0, 20));
    made->setBarComponent(nullptr);
}

TEST_F(Containers, ABarTakenOutLeavesItsPictureAndTheNextBarTakesItsPlace)
{
    auto made = container(ComponentPositioner::top);
    made->animateBar(true, 0);
    // Taken out while slid in, so the container stays in view without a bar; showsBar becomes
    // false although nothing slid out.
    made->setBarComponent(nullptr);
    EXPECT_FALSE(made->showsBar());
    EXPECT_EQ(bar.getParentComponent(), nullptr);
    // Paints the container while it holds no bar.
    juce::Image picture = made->createComponentSnapshot(made->getLocalBounds());
    EXPECT_TRUE(picture.isValid());
    BarComponent taller("taller");
    taller.setSize(60, 35);
    made->setBarComponent(&taller);
    // The container takes the height of the new bar, 35 instead of 20, and stays slid in with its
    // top on the neighbour's bottom at 30.
    EXPECT_EQ(made->getHeight(), 35);
    EXPECT_EQ(taller.getBounds(), made->getLocalBounds());
    EXPECT_EQ(made->getY(), top.getBottom());
    // The taller bar is declared after the container and is destroyed before it, so it has to be
    // taken out first.
    made->setBarComponent(nullptr);
}

TEST(Bars, ADisabledBarIsCoveredByAScreenThatFollowsItsSize)
{
    BarComponent bar("browser");
    auto *child = new juce::Component();
    bar.addAndMakeVisible(child);  // owned by the bar from now on
    bar.setSize(100, 30);
    // Enabling a bar that was never disabled creates no screen.
    bar.disable(false);
    EXPECT_EQ(bar.getScreen(), nullptr);
    bar.disable(true);
    views::BarComponentScreen *screen = bar.getScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getBounds(), bar.getLocalBounds());
    // Not opaque, so JUCE goes on painting the bar beneath it.
    EXPECT_FALSE(screen->isOpaque());
    // The last child is the frontmost in JUCE, so the screen lies over the bar's own children and
    // receives the mouse before them.
    EXPECT_EQ(bar.getIndexOfChildComponent(screen), bar.getNumChildComponents() - 1);
    bar.disable(true);
    EXPECT_EQ(bar.getScreen(), screen) << "disabling again changes nothing";
    // Resized while disabled: the screen has to follow, or part of a bar that grew would be left
    // uncovered.
    bar.setSize(140, 20);
    EXPECT_EQ(screen->getBounds(), juce::Rectangle<int>(0, 0, 140, 20));
    bar.disable(false);
    // The bar no longer has a screen, so the pointer kept above must not be used from here on.
    EXPECT_EQ(bar.getScreen(), nullptr);
    EXPECT_FALSE(bar.isDisabled());
}

}  // namespace
}  // namespace vorl::test
