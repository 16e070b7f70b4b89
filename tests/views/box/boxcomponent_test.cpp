// A box view lies 7 units outside its box at any zoom, keeps its drawing layers through its patcher
// view, caches itself in an image only while small enough and at zooms up to 4, and paints its
// selection outline, its inlets and outlets and its background layer as the box and the view ask.
#include "views/box/boxcomponent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "graphics/boxlayer/boxlayer.h"
#include "graphics/context/jgraphics_juce.h"
#include "patcher/boxes/jnewobj.h"
#include "patcher/model/jpatcher.h"
#include "views/box/box_image_cache.h"
#include "views/support/canvas_fixture.h"
#include "views/textfield/textfield.h"
#include "vorl/attribute.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::Canvas;
using vorl::views::BoxComponent;

class BoxViews : public Canvas {
protected:
    BoxComponent *view_of(int n) const { return pc->boxComponentFromBox(box(n)); }
    juce::Image snapshot() const
    {
        juce::Component &content = *pc->getContentComponent();
        return content.createComponentSnapshot(content.getLocalBounds(), true, 1.0f);
    }
    // The sum of the channel differences of a pixel from a colour.
    static int distance(juce::Colour a, juce::Colour b)
    {
        return std::abs(a.getRed() - b.getRed()) + std::abs(a.getGreen() - b.getGreen()) +
               std::abs(a.getBlue() - b.getBlue());
    }
    static juce::Colour theme(const char *name, bool second = false)
    {
        t_jrgba on{}, off{};
        jcolor_getcolor(gensym(name), &on, &off);
        const t_jrgba &c = second ? off : on;
        return juce::Colour::fromFloatRGBA(static_cast<float>(c.red), static_cast<float>(c.green),
                                           static_cast<float>(c.blue), 1.0f);
    }
};

TEST_F(BoxViews, LieSevenUnitsOutsideTheirBoxesAtAnyZoom)
{
    openFile("views/p4.vorlpat", 400, 300);
    const struct {
        double zoom;
        juce::Rectangle<int> bounds;
    } cases[] = {{1.0, {13, 13, 74, 36}}, {2.0, {26, 26, 148, 72}}};
    for (const auto &c : cases) {
        ASSERT_TRUE(pc->ZoomTo(c.zoom, {0, 0}));
        EXPECT_EQ(view_of(0)->getBounds(), c.bounds) << c.zoom;
    }
}

TEST_F(BoxViews, AreTheirBoxesSizePlusTheMargins)
{
    open({{200, 100, 50, 20}}, 400, 300);
    EXPECT_EQ(view_of(0)->getBounds().getWidth(), 64);
    EXPECT_EQ(view_of(0)->getBounds().getHeight(), 34);
}

TEST_F(BoxViews, KeepTheirLayersThroughTheirPatcherView)
{
    open({{20, 20, 50, 20}}, 400, 300);
    BoxComponent *v = view_of(0);
    symbol *name = gensym("#testlayer");
    EXPECT_EQ(v->removeLayer(name), -1);
    EXPECT_EQ(v->invalidateLayer(name), -1);
    object *layer = v->getLayer(name);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(v->getLayer(name), layer);
    EXPECT_EQ(v->invalidateLayer(name), 0);
    EXPECT_EQ(v->removeLayer(name), 0);
}

TEST_F(BoxViews, CacheThemselvesOnlyWhenSmallEnoughAndNotZoomedPastFour)
{
    open({{20, 20, 50, 20}, {20, 60, 4096, 20}}, 400, 300);
    BoxComponent *small = view_of(0);
    BoxComponent *wide = view_of(1);
    EXPECT_TRUE(small->getWantsImageBuffer());
    EXPECT_NE(small->getCachedComponentImage(), nullptr);
    EXPECT_EQ(wide->getCachedComponentImage(), nullptr);
    small->setBufferedToImage(false);
    EXPECT_EQ(small->getCachedComponentImage(), nullptr);
    small->setBufferedToImage(true);
    ASSERT_TRUE(pc->ZoomTo(5.0, {0, 0}));
    EXPECT_EQ(small->getCachedComponentImage(), nullptr);
    ASSERT_TRUE(pc->ZoomTo(4.0, {0, 0}));
    EXPECT_NE(small->getCachedComponentImage(), nullptr);
}

TEST_F(BoxViews, ASelectedBoxIsOutlinedExceptWhileMovedOrEdited)
{
    open({{40, 40, 60, 22}}, 200, 120);
    BoxComponent *v = view_of(0);
    pc->getSelectedBoxes().addToSelection(v);
    // The outline is 2 units wide, centred one unit outside the box.
    const juce::Colour background = editingBackground();
    const juce::Colour outline = background.overlaidWith(theme("patcher_box_selection").withAlpha(0.8f));
    EXPECT_LE(distance(snapshot().getPixelAt(38, 50), outline), 8);
    EXPECT_LE(distance(snapshot().getPixelAt(70, 62), outline), 8);
    EXPECT_LE(distance(snapshot().getPixelAt(36, 50), background), 8);

    pc->setMovingBoxes(true);
    v->repaint();
    EXPECT_LE(distance(snapshot().getPixelAt(38, 50), background), 8);
    pc->setMovingBoxes(false);
    v->repaint();
    EXPECT_LE(distance(snapshot().getPixelAt(38, 50), outline), 8);
    auto *field = reinterpret_cast<_textfield *>(jbox_get_textfield(reinterpret_cast<t_jbox *>(box(0))));
    ASSERT_NE(field, nullptr);
    field->isediting = 1;
    v->repaint();
    EXPECT_LE(distance(snapshot().getPixelAt(38, 50), background), 8);
    field->isediting = 0;
}

TEST_F(BoxViews, ACornerSizeOf5RoundsTheSelectionOutlineWithRadii8)
{
    open({{40, 40, 60, 22}}, 200, 120);
    BoxComponent *v = view_of(0);
    pc->getSelectedBoxes().addToSelection(v);
    const juce::Colour background = editingBackground();
    const juce::Colour outline = background.overlaidWith(theme("patcher_box_selection").withAlpha(0.8f));
    // Square, the outline (2 units centred on the rectangle 1 unit outside the box) reaches its corner.
    EXPECT_GT(distance(snapshot().getPixelAt(38, 38), background), 40);
    ASSERT_EQ(object_addattr_format(box(0), "cornersize", gensym("float64"), 0, "d", 5.0), 0);
    v->repaint();
    const juce::Image rounded = snapshot();
    EXPECT_GT(distance(rounded.getPixelAt(38, 38), outline), 100) << "the corner is cut";
    EXPECT_LE(distance(rounded.getPixelAt(38, 52), outline), 8) << "the edges stay";
    // On the diagonal the arc of radius 8 about (47, 47) crosses pixel 41; one of radius 5 about (44, 44)
    // would cross pixel 40.
    EXPECT_GT(distance(rounded.getPixelAt(41, 41), background), 40);
    EXPECT_LT(distance(rounded.getPixelAt(40, 40), background), distance(rounded.getPixelAt(41, 41), background));
}

TEST_F(BoxViews, AHilitedInletGrowsAtSmallZooms)
{
    open({{40, 40, 60, 22}}, 300, 200);
    BoxComponent *v = view_of(0);
    v->setHilitedInletOutlet(0, false);
    const juce::Colour hilite = theme("patcher_hot_inlet", true);
    // The first inlet sits about the point (49, 40) on the box's top edge. At zoom 1 the hilited disc is
    // 11 units across, its ring reaching 5 units above that point; at zoom 2 it is 7 units across.
    EXPECT_LE(distance(snapshot().getPixelAt(49, 35), hilite), 24);
    ASSERT_TRUE(pc->ZoomTo(2.0, {0, 0}));
    EXPECT_GT(distance(snapshot().getPixelAt(98, 70), hilite), 24);
    EXPECT_LE(distance(snapshot().getPixelAt(98, 74), hilite), 24);
}

TEST_F(BoxViews, NoIoletsInPresentation)
{
    open({{40, 40, 60, 22}}, 300, 200);
    const juce::Colour inlet = theme("patcher_io_unconnected");
    // The first inlet's lower half disc lies just inside the box's top edge about x 49.
    EXPECT_LE(distance(snapshot().getPixelAt(49, 41), inlet), 24);
    object_attr_setlong(box(0), gensym("presentation"), 1);
    t_rect r{40, 40, 60, 22};
    jbox_set_presentation_rect(reinterpret_cast<t_jbox *>(box(0)), &r);
    setViewAttr("presentation", 1);
    EXPECT_GT(distance(snapshot().getPixelAt(49, 41), inlet), 24);
    EXPECT_GT(distance(snapshot().getPixelAt(49, 41), theme("presentation_frame")), 24);
}

TEST_F(BoxViews, ANewBoxFillColourRedrawsTheBackgroundLayer)
{
    open({{40, 40, 60, 22}}, 300, 200);
    // The object box's own fill is made clear, so that the background layer shows.
    t_jrgba clear{1.0, 1.0, 1.0, 0.0};
    object_attr_setcolor(box(0), gensym("bgcolor"), &clear);
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    p->boxfillcolor = {1.0, 0.0, 0.0, 1.0};
    EXPECT_LE(distance(snapshot().getPixelAt(70, 51), juce::Colours::red), 8);
    p->boxfillcolor = {0.0, 0.0, 1.0, 1.0};
    view_of(0)->repaint();
    EXPECT_LE(distance(snapshot().getPixelAt(70, 51), juce::Colours::blue), 8);
}

// The frame layer (border, inlets and outlets) of a box with a border is drawn again after each change
// that alters it: the box made wider, the view locked (hiding the unconnected inlets of a box that shows
// none while locked), a new border colour.
TEST_F(BoxViews, TheFrameLayerIsDrawnAgainAfterEachChangeThatAltersIt)
{
    open({{40, 40, 60, 22}}, 300, 200);
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    p->bordercolor = {0.0, 0.0, 0.0, 1.0};
    p->borderthickness = 1.0;
    reinterpret_cast<t_jbox *>(box(0))->drawframe = 1;
    view_of(0)->repaint();
    const juce::Colour black = juce::Colours::black, inlet = theme("patcher_io_unconnected");
    // The border runs half a unit inside the box; the first inlet's half disc lies below its top edge
    // about x 49.
    juce::Image before = snapshot();
    ASSERT_LE(distance(before.getPixelAt(99, 51), black), 60);
    ASSERT_LE(distance(before.getPixelAt(49, 42), inlet), 60);
    const struct {
        const char *change;
        std::function<void()> make;
        int x, y;
        juce::Colour shown;
        bool near;
    } steps[] = {
        {"wider: the right edge moves",
         [&] {
             t_rect r{40, 40, 80, 22};
             jbox_set_patching_rect(reinterpret_cast<t_jbox *>(box(0)), &r);
         },
         119, 51, black, true},
        {"wider: no edge where it was", [] {}, 99, 51, black, false},
        {"locked: the unconnected inlet goes",
         [&] {
             reinterpret_cast<t_jbox *>(box(0))->ioletswhenlocked = 0;
             setViewAttr("locked", 1);
         },
         49, 42, inlet, false},
        {"a new border colour",
         [&] {
             p->bordercolor = {1.0, 0.0, 0.0, 1.0};
             view_of(0)->repaint();
         },
         119, 51, juce::Colours::red, true},
    };
    for (const auto &step : steps) {
        step.make();
        const int d = distance(snapshot().getPixelAt(step.x, step.y), step.shown);
        if (step.near)
            EXPECT_LE(d, 60) << step.change;
        else
            EXPECT_GT(d, 60) << step.change;
    }
}

// A view is painted straight the first time and whenever it was repainted since its last paint, and
// drawn from its image when painted again with no repaint between: every change it is repainted for
// shows, and a view that let its image go (its patcher hidden) paints straight again.
TEST_F(BoxViews, CacheOnlyWhenPaintedUnchangedAndShowEveryChangeTheyAreRepaintedFor)
{
    open({{40, 40, 60, 22}}, 300, 200);
    t_jrgba clear{1.0, 1.0, 1.0, 0.0};
    object_attr_setcolor(box(0), gensym("bgcolor"), &clear);
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    BoxComponent *v = view_of(0);
    auto *cache = dynamic_cast<vorl::views::BoxImageCache *>(v->getCachedComponentImage());
    ASSERT_NE(cache, nullptr);
    const auto fill = [&](juce::Colour c, bool repainted) {
        p->boxfillcolor = jrgba_from_juce_color(c);
        if (repainted)
            v->repaint();
        return snapshot().getPixelAt(70, 51);
    };
    const struct {
        juce::Colour set;
        bool repainted;
        bool released;
        juce::Colour shown;
        bool imageAfter;
    } steps[] = {
        {juce::Colours::red, false, false, juce::Colours::red, false},
        // Repainted: straight again; painted unchanged: into the image and from it.
        {juce::Colours::blue, true, false, juce::Colours::blue, false},
        {juce::Colours::blue, false, false, juce::Colours::blue, true},
        // Not repainted: the image still shows the last paint.
        {juce::Colours::lime, false, false, juce::Colours::blue, true},
        // Repainted: straight over the stale image, which is drawn again at the next unchanged paint.
        {juce::Colours::lime, true, false, juce::Colours::lime, true},
        {juce::Colours::lime, false, false, juce::Colours::lime, true},
        {juce::Colours::yellow, false, true, juce::Colours::yellow, false},
        {juce::Colours::red, true, false, juce::Colours::red, false},
        {juce::Colours::red, false, false, juce::Colours::red, true},
    };
    int n = 0;
    for (const auto &step : steps) {
        if (step.released)
            cache->releaseResources();
        EXPECT_LE(distance(fill(step.set, step.repainted), step.shown), 8) << "step " << n;
        EXPECT_EQ(cache->holdsImage(), step.imageAfter) << "step " << n;
        ++n;
    }
}

// Freeing the canvas's cached images lets a view's image go and keeps the view caching from then on.
TEST_F(BoxViews, FreedCachedImagesAreMadeAnewByTheNextPaints)
{
    open({{40, 40, 60, 22}}, 300, 200);
    BoxComponent *v = view_of(0);
    const auto cache = [v] { return dynamic_cast<vorl::views::BoxImageCache *>(v->getCachedComponentImage()); };
    // A view fills its image when it is painted again unchanged.
    snapshot();
    snapshot();
    ASSERT_NE(cache(), nullptr);
    ASSERT_TRUE(cache()->holdsImage());
    pc->freeCachedImages();
    ASSERT_NE(cache(), nullptr) << "the view still caches";
    EXPECT_FALSE(cache()->holdsImage());
    snapshot();
    snapshot();
    EXPECT_TRUE(cache()->holdsImage());
}

}  // namespace
