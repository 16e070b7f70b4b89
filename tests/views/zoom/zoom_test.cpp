// The zoom controller and zoomable components: where a canvas rectangle lands at a zoom and offset,
// how it reads back, the clip and transform it paints with, fading, and factors that must be refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "views/zoom/zoom_controller.h"
#include "views/zoom/zoomable_component.h"

namespace {

using vorl::views::ZoomableComponent;
using vorl::views::ZoomController;

// Places components with fixed canvas rectangles through a real controller, and reads back where
// they land in whole pixels, in fractions and in canvas units. Canvas builds the component tree
// and owns the items; a test adds items, sets an offset or a zoom, and the controller then walks
// the tree and asks each zoomable component it finds for its target. The painting tests call
// prepareToPaint on an image's context and judge clip and transform by what a fill leaves there. A
// component has to be placed before its bounds or sub-pixel part mean anything.
class Item final : public ZoomableComponent {
public:
    Item(ZoomController *c, t_rect target) : ZoomableComponent(c), target_(target) {}
    t_rect getTargetBoundsCanvasRelative() const override
    {
        ++placed;
        return target_;
    }
    void paint(juce::Graphics &g, const juce::AffineTransform &) override { g.fillAll(juce::Colours::black); }
    double getUnpaintedRim() const override { return rim; }
    // Counts how often the target was asked for, which the tests take as the number of placings.
    // It is mutable because the asking method is const.
    mutable int placed = 0;
    double rim = 0.0;

private:
    t_rect target_;
};

// A root holding the canvas (the reference component) holding one layer, as a patcher component does.
struct Canvas {
    explicit Canvas(juce::Point<int> layerAt = {})
    {
        root.setBounds(0, 0, 800, 600);
        // The canvas is not at the root's origin, and yet 3, 4 appears in no expected bounds:
        // positions count from the canvas, not from the root.
        content.setBounds(3, 4, 700, 500);
        layer.setBounds(layerAt.x, layerAt.y, 600, 400);
        root.addAndMakeVisible(content);
        content.addAndMakeVisible(layer);
    }
    // The reference stays good while more items are added, since the vector moves its pointers and
    // not the items.
    Item &add(t_rect target)
    {
        items.push_back(std::make_unique<Item>(&zoom, target));
        layer.addAndMakeVisible(*items.back());
        return *items.back();
    }
    // The order of these members matters. The controller takes the addresses of root and content,
    // so they come before it, and the items, destroyed first, go while their layer and controller
    // still exist.
    juce::Component root, content, layer;
    ZoomController zoom{&root, &content};
    std::vector<std::unique_ptr<Item>> items;
};

// The bounds pass through floats on their way back to canvas units, hence the small tolerance.
void expect_rect(const t_rect &r, double x, double y, double w, double h)
{
    EXPECT_NEAR(r.x, x, 1e-4);
    EXPECT_NEAR(r.y, y, 1e-4);
    EXPECT_NEAR(r.width, w, 1e-4);
    EXPECT_NEAR(r.height, h, 1e-4);
}

struct Placement {
    double zoom;
    juce::Point<int> offset, layerAt;
    t_rect target;
    // Relative to the layer, which is the item's parent, as are the fractional bounds.
    juce::Rectangle<int> bounds;
    juce::Rectangle<float> fractional;
};

// GoogleTest finds this by its name and argument type and uses it to show the parameter of a
// failing case.
void PrintTo(const Placement &p, std::ostream *out)
{
    *out << "zoom " << p.zoom << " target (" << p.target.x << ", " << p.target.y << ", " << p.target.width << ", "
         << p.target.height << ") in a layer at (" << p.layerAt.x << ", " << p.layerAt.y << ")";
}

class ZoomPlacement : public testing::TestWithParam<Placement> {};

TEST_P(ZoomPlacement, LandsOnTheSmallestIntegerRectangleAndReadsBackTheTarget)
{
    const Placement &p = GetParam();
    Canvas canvas(p.layerAt);
    Item &item = canvas.add(p.target);
    // False stores the offset without placing anything; the zoom that follows places the item once
    // with both.
    canvas.zoom.setWorldOffset(p.offset, false);
    ASSERT_TRUE(canvas.zoom.ZoomTo(p.zoom));
    EXPECT_EQ(item.getBounds(), p.bounds);
    // Exact equality works here because the cases use halves and quarters, which a float holds
    // without loss.
    EXPECT_EQ(item.getBoundsFractional(), p.fractional);
    const t_rect back = item.getBoundsCanvasRelative();
    expect_rect(back, p.target.x, p.target.y, p.target.width, p.target.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoomPlacement,
                         testing::Values(
                             Placement{1.0, {}, {}, {10.5, 20.25, 30, 40}, {10, 20, 31, 41}, {10.5f, 20.25f, 30, 40}},
                             Placement{2.0, {5, 7}, {}, {10, 10, 20, 20}, {25, 27, 40, 40}, {25, 27, 40, 40}},
                             // In a layer that is not at the canvas's origin the bounds are the layer's.
                             Placement{2.0, {5, 7}, {10, 20}, {10, 10, 20, 20}, {15, 7, 40, 40}, {15, 7, 40, 40}},
                             Placement{0.5, {0, 0}, {}, {11, 3, 7, 9}, {5, 1, 4, 5}, {5.5f, 1.5f, 3.5f, 4.5f}}));

TEST(Zoom, PaintsClippedToTheExactBoundsAndShiftedByTheSubPixelPart)
{
    Canvas canvas;
    Item &item = canvas.add({10.5, 20.25, 30, 40});
    canvas.zoom.ZoomTo(1.0);
    juce::Image picture(juce::Image::ARGB, 31, 41, true);
    juce::Graphics g(picture);
    juce::AffineTransform t;
    // Does two things: it narrows the clip of g and fills t with the transform to paint with. The
    // fill after it shows the clip alone, as it does not use t.
    item.prepareToPaint(g, t);
    EXPECT_FLOAT_EQ(t.mat02, 0.5f);
    EXPECT_FLOAT_EQ(t.mat12, 0.25f);
    EXPECT_FLOAT_EQ(t.mat00, 1.0f);
    g.fillAll(juce::Colours::black);
    // The clip (0.5, 0.25, 30, 40) covers the corner pixels only in part.
    EXPECT_NEAR(picture.getPixelAt(0, 0).getAlpha(), 255 * 0.5 * 0.75, 8);
    EXPECT_EQ(picture.getPixelAt(15, 20).getAlpha(), 255);
    EXPECT_NEAR(picture.getPixelAt(30, 40).getAlpha(), 255 * 0.5 * 0.25, 8);
}

// A rim its painting never reaches, two pixels wide or more, leaves the edge pixels nothing to cut: no
// clip is made, and the painting is still shifted by the sub-pixel part.
TEST(Zoom, AnUnpaintedRimOfTwoPixelsOrMoreSparesTheClip)
{
    const struct {
        double zoom, rim;
        bool clipped;
    } cases[] = {{1.0, 3.0, false}, {1.0, 1.5, true}, {0.5, 3.0, true}, {2.0, 1.0, false}, {1.0, 0.0, true}};
    // The rim is measured on the screen, after the zoom: 3.0 at zoom 0.5 is 1.5 pixels and still
    // clipped, while 1.0 at zoom 2 is exactly 2 and is not.
    for (const auto &k : cases) {
        Canvas canvas;
        Item &item = canvas.add({10.5, 20.25, 30, 40});
        item.rim = k.rim;
        canvas.zoom.ZoomTo(k.zoom);
        // The item has its size only after the zoom, so the picture is made after it.
        juce::Image picture(juce::Image::ARGB, item.getWidth(), item.getHeight(), true);
        juce::Graphics g(picture);
        juce::AffineTransform t;
        item.prepareToPaint(g, t);
        EXPECT_FLOAT_EQ(t.mat02, static_cast<float>(10.5 * k.zoom - std::floor(10.5 * k.zoom)));
        g.fillAll(juce::Colours::black);
        // A corner pixel that is not fully opaque is the mark of a clip, as the fill would
        // otherwise cover it whole.
        EXPECT_EQ(picture.getPixelAt(0, 0).getAlpha() < 255, k.clipped) << "zoom " << k.zoom << ", rim " << k.rim;
    }
}

TEST(Zoom, UnclippedComponentsPaintWithTheBareZoom)
{
    Canvas canvas;
    Item &item = canvas.add({10.5, 20.25, 30, 40});
    item.setPaintsUnclipped(true);
    canvas.zoom.ZoomTo(2.0);
    // Larger than the item, which is 60 by 81 at this zoom. The clip still being the whole picture
    // afterwards shows that not even the item's whole-pixel bounds were applied.
    juce::Image picture(juce::Image::ARGB, 80, 90, true);
    juce::Graphics g(picture);
    juce::AffineTransform t;
    item.prepareToPaint(g, t);
    EXPECT_TRUE(t == juce::AffineTransform::scale(2.0f));
    EXPECT_EQ(g.getClipBounds(), juce::Rectangle<int>(0, 0, 80, 90));
}

TEST(Zoom, ToolkitPaintingMarksTheComponentPainted)
{
    Canvas canvas;
    Item &item = canvas.add({0, 0, 10, 10});
    canvas.zoom.ZoomTo(1.0);
    EXPECT_FALSE(item.getHasBeenPainted());
    (void)item.createComponentSnapshot(item.getLocalBounds());
    EXPECT_TRUE(item.getHasBeenPainted());
}

TEST(Zoom, IntegerMovesWinOverStaleFractionalBounds)
{
    Canvas canvas;
    Item &item = canvas.add({10.5, 20.25, 30, 40});
    canvas.zoom.ZoomTo(1.0);
    // Moves the item behind the controller's back, so the fractions kept from the zoom, 10.5 and
    // 20.25, no longer fit and the whole numbers must be used.
    item.setBounds(50, 60, 31, 41);
    EXPECT_EQ(item.getBoundsFractional(), juce::Rectangle<float>(50, 60, 31, 41));
    expect_rect(item.getBoundsCanvasRelative(), 50, 60, 31, 41);
}

TEST(Zoom, HidingAComponentNeverPaintedIsImmediate)
{
    Canvas canvas;
    Item &item = canvas.add({1, 2, 3, 4});
    // A fade of 200 is asked for, but with nothing painted yet there is nothing to fade:
    // visibility and alpha change at once and no animation starts. The bounds are still set, at
    // the controller's starting zoom of 1.
    item.updateComponentBoundsAndVisibility(false, 200);
    EXPECT_FALSE(item.isVisible());
    EXPECT_EQ(item.getAlpha(), 0.0f);
    EXPECT_FALSE(juce::Desktop::getInstance().getAnimator().isAnimating(&item));
    EXPECT_EQ(item.getBounds(), juce::Rectangle<int>(1, 2, 3, 4));
    item.updateComponentBoundsAndVisibility(true, 0);
    EXPECT_TRUE(item.isVisible());
    EXPECT_EQ(item.getAlpha(), 1.0f);
}

TEST(Zoom, AnUnchangedWorldOffsetPlacesNothing)
{
    Canvas canvas;
    Item &item = canvas.add({1, 2, 3, 4});
    // The offset equals the one the controller starts with, so nothing is placed although placing
    // is asked for. The next call changes it but asks for no placing, and the third does both: 1 +
    // 5 and 2 + 5 give 6, 7.
    canvas.zoom.setWorldOffset({}, true);
    EXPECT_EQ(item.placed, 0);
    canvas.zoom.setWorldOffset({4, 4}, false);
    EXPECT_EQ(item.placed, 0);
    canvas.zoom.setWorldOffset({5, 5}, true);
    EXPECT_EQ(item.placed, 1);
    EXPECT_EQ(item.getPosition(), juce::Point<int>(6, 7));
}

TEST(Zoom, ReachesZoomableComponentsUnderPlainOnes)
{
    Canvas canvas;
    Item &outer = canvas.add({0, 0, 100, 100});
    // Sits under a plain component inside another zoomable one, so the walk has to go on through
    // both kinds. It is placed once, not once for each level.
    Item inner(&canvas.zoom, {2, 2, 4, 4});
    juce::Component plain;
    outer.addAndMakeVisible(plain);
    plain.addAndMakeVisible(inner);
    canvas.zoom.ZoomTo(3.0);
    EXPECT_EQ(outer.getBounds(), juce::Rectangle<int>(0, 0, 300, 300));
    EXPECT_EQ(inner.placed, 1);
}

TEST(Zoom, RefusesFactorsItCannotInvert)
{
    Canvas canvas;
    Item &item = canvas.add({10, 10, 20, 20});
    ASSERT_TRUE(canvas.zoom.ZoomTo(2.0));
    // After a refusal the factor, its inverse and the item's bounds must all still be those of
    // zoom 2; a half-applied factor would show in one of them.
    for (double bad : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(canvas.zoom.ZoomTo(bad)) << bad;
        EXPECT_EQ(canvas.zoom.getZoomFactor(), 2.0);
        EXPECT_TRUE(canvas.zoom.getInverseTransform() == juce::AffineTransform::scale(0.5f));
        EXPECT_EQ(item.getBounds(), juce::Rectangle<int>(20, 20, 40, 40));
    }
}

// Bounds saturate to the canvas's reach, within which the toolkit's sums of positions and sizes stay
// integers.
TEST(Zoom, BoundsBeyondTheReachSaturate)
{
    constexpr int reach = ZoomableComponent::kPixelReach;
    const juce::Rectangle<int> far = ZoomableComponent::enclosingBounds({1e12f, -1e12f, 10, 10});
    EXPECT_EQ(far.getX(), reach);
    EXPECT_EQ(far.getY(), -reach);
    // From -1e12 with a width of 2e12, the right edge is at 1e12. Both edges are cut to the reach,
    // so the width becomes twice the reach and must itself fit an int.
    const juce::Rectangle<int> wide = ZoomableComponent::enclosingBounds({-1e12f, 0, 2e12f, 10});
    EXPECT_EQ(wide.getX(), -reach);
    EXPECT_EQ(wide.getRight(), reach);
}

TEST(Zoom, MarksItselfZoomable)
{
    Canvas canvas;
    Item &item = canvas.add({0, 0, 1, 1});
    // The mark is an ordinary component property, so it can be read through a plain
    // juce::Component.
    EXPECT_TRUE(static_cast<bool>(item.getProperties()[ZoomableComponent::PROP_ZOOMABLECOMPONENT]));
}

// Zoomable classes of their own, so that a canvas holds more classes than the walk keeps in mind.
template <int N>
class Kind final : public ZoomableComponent {
public:
    Kind(ZoomController *c, t_rect target) : ZoomableComponent(c), target_(target) {}
    t_rect getTargetBoundsCanvasRelative() const override { return target_; }

private:
    t_rect target_;
};

// Components of several classes, nested in zoomable and plain ones, in layers away from the canvas's
// origin and in a transformed one: a zoom walking the canvas places each as placing it alone does.
TEST(Zoom, AZoomPlacesEachComponentAsPlacingItAloneWould)
{
    Canvas canvas({10, 20});
    juce::Component turned;
    turned.setBounds(0, 0, 300, 300);
    // A parent with a scale of its own: placing a child here takes more than subtracting the
    // parent's position.
    turned.setTransform(juce::AffineTransform::scale(2.0f).translated(30, 40));
    canvas.content.addAndMakeVisible(turned);
    std::vector<std::unique_ptr<ZoomableComponent>> all;
    // Picks one of five classes by the remainder, adds the new component to the given parent, and
    // hands back a reference that the vector keeps alive.
    const auto make = [&](int kind, t_rect target, juce::Component &in) -> ZoomableComponent & {
        switch (kind % 5) {
        case 0: all.push_back(std::make_unique<Item>(&canvas.zoom, target)); break;
        case 1: all.push_back(std::make_unique<Kind<1>>(&canvas.zoom, target)); break;
        case 2: all.push_back(std::make_unique<Kind<2>>(&canvas.zoom, target)); break;
        case 3: all.push_back(std::make_unique<Kind<3>>(&canvas.zoom, target)); break;
        default: all.push_back(std::make_unique<Kind<4>>(&canvas.zoom, target)); break;
        }
        in.addAndMakeVisible(*all.back());
        return *all.back();
    };
    ZoomableComponent &outer = make(0, {5.5, 5.25, 100, 100}, canvas.layer);
    juce::Component plain;
    plain.setBounds(7, 3, 50, 50);
    outer.addAndMakeVisible(plain);
    make(1, {2.5, 2.75, 4, 4}, plain);
    make(2, {9.25, 1, 4, 4}, outer);
    make(3, {3.5, 3.5, 6, 6}, turned);
    // Twelve more, going round all five classes more than twice and changing parent at each step,
    // so that neighbours in a parent differ in class.
    for (int i = 0; i < 12; ++i)
        make(i, {i * 11.5, i * 3.25, 7.5, 5}, i % 2 ? canvas.layer : turned);
    canvas.zoom.setWorldOffset({5, 7}, false);
    ASSERT_TRUE(canvas.zoom.ZoomTo(1.5));
    for (const auto &c : all) {
        // The results of the walk are saved first, because updateComponentBounds overwrites them.
        // Both roundings must then agree exactly, without a tolerance.
        const juce::Rectangle<int> walked = c->getBounds();
        const juce::Rectangle<float> exact = c->getBoundsFractional();
        c->updateComponentBounds();
        EXPECT_EQ(c->getBounds(), walked);
        EXPECT_EQ(c->getBoundsFractional(), exact);
    }
    // 5.5 * 1.5 + 5 = 13.25 and 5.25 * 1.5 + 7 = 14.875; rounded down to 13 and 14, less the
    // layer's 10 and 20, they give 3 and -6.
    EXPECT_EQ(outer.getPosition(), juce::Point<int>(3, -6)) << "the layer's place is taken off";
}

}  // namespace
