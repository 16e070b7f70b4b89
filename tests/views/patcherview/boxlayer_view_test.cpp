// boxlayer_view_test.cpp: box layers kept by patcher views: the layer table per box and view, the
// exported layer calls with the view's zoom, invalidation in one view or all of them, and painting
// only while the view paints.
#include "graphics/boxlayer/boxlayer.h"
#include "graphics/context/jgraphics_juce.h"
#include "graphics/context/jsurface.h"
#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox.h"
#include "patcherview_fixture.h"
#include "support/patcher/self_box.h"
#include "vorl/class.h"
#include "vorl/jboxlayer.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"

namespace vorl::test {
namespace {

// The t_jbox comes first, so a pointer to the whole object can be cast to t_jbox, as SetUp does
// with the box it makes.
struct layer_box {
    t_jbox box;
};

void *layer_box_new(symbol *, long argc, atom *argv)
{
    // The class is looked up by name at each creation, so a box can be made only once SetUp has
    // registered "layerbox".
    return new_self_box<layer_box>(class_getifloaded(_common_symbols->s_box, gensym("layerbox")), 0, argc, argv);
}

void layer_box_free(layer_box *x) { jbox_free(&x->box); }

class BoxLayers : public Patcherview {
protected:
    void SetUp() override
    {
        Patcherview::SetUp();
        // The static's initialiser runs once per process, so the class is registered by the first
        // test and reused by the later ones, while patcher, views and box are made afresh for
        // each.
        static const bool made = [] {
            boxlayer_initclass();
            vorlclass *c = class_new("layerbox", vorl::as_method(layer_box_new), vorl::as_method(layer_box_free),
                                     sizeof(layer_box), nullptr, AT_VARARGS, 0);
            jbox_initclass(c, 0);
            class_register(_common_symbols->s_box, c);
            return true;
        }();
        (void)made;
        patcher = make_patcher();
        view = make_view(patcher);
        second = make_view(patcher);
        atom a;
        atom_setobj(&a, patcher);
        box = object_new_typed(_common_symbols->s_box, gensym("layerbox"), 1, &a);
        ASSERT_NE(box, nullptr);
        // The tests' expected sizes derive from this 40 by 20 rectangle.
        t_rect r{0, 0, 40, 20};
        jbox_set_patching_rect(reinterpret_cast<t_jbox *>(box), &r);
    }
    void TearDown() override
    {
        // The box goes first, then the views, and last the patcher they were made from; the base
        // fixture, set up first, is torn down after them.
        object_free(box);
        object_free(view);
        object_free(second);
        object_free(patcher);
        Patcherview::TearDown();
    }
    // Starts and ends the layer "bg" in the view; whether a context came.
    bool redrawn(object *v, double w = 0, double h = 0)
    {
        // A start gives a context only when the layer needs drawing, and only then is there a
        // drawing to end.
        t_jgraphics *g = jbox_start_layer(box, v, gensym("bg"), w, h);
        if (g) {
            EXPECT_EQ(jbox_end_layer(box, v, gensym("bg")), 0);
        }
        return g != nullptr;
    }
    // Asking the view makes the layer if it has none yet, so a test gets one without having
    // started it.
    t_boxlayer *layer(object *v) const
    {
        return static_cast<t_boxlayer *>(object_method(v, gensym("getboxlayer"), box, gensym("bg")));
    }
    object *patcher = nullptr;
    object *view = nullptr;
    object *second = nullptr;
    object *box = nullptr;
};

TEST_F(BoxLayers, EachViewKeepsItsOwnLayer)
{
    t_boxlayer *mine = layer(view);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(layer(view), mine);
    EXPECT_NE(layer(second), mine);
    EXPECT_EQ(mine->name, gensym("bg"));
}

TEST_F(BoxLayers, SecondStartWithoutInvalidationDrawsNothing)
{
    EXPECT_TRUE(redrawn(view));
    EXPECT_FALSE(redrawn(view));
    // The refused start left nothing open, so the end answers -1.
    EXPECT_EQ(jbox_end_layer(box, view, gensym("bg")), -1);
}

TEST_F(BoxLayers, ZeroSizeIsTheBoxsAndZoomGrowsTheSurface)
{
    // A zero stands for the box's size in that dimension alone: the width becomes 40 while the
    // height stays the 10 given.
    EXPECT_TRUE(redrawn(view, 0, 10));
    EXPECT_EQ(jgraphics_image_surface_get_width(layer(view)->surface), 40);
    EXPECT_EQ(jgraphics_image_surface_get_height(layer(view)->surface), 10);
    patcherview_set_zoomfactor(view, 2);
    // The new zoom alone makes the layer due again, with no invalidation, and its surface is 40 *
    // 2 = 80 wide.
    EXPECT_TRUE(redrawn(view));
    EXPECT_EQ(jgraphics_image_surface_get_width(layer(view)->surface), 80);
}

TEST_F(BoxLayers, InvalidationReachesOneViewOrAll)
{
    ASSERT_TRUE(redrawn(view));
    ASSERT_TRUE(redrawn(second));
    jbox_invalidate_layer(box, view, gensym("bg"));
    EXPECT_TRUE(redrawn(view));
    EXPECT_FALSE(redrawn(second));
    // A null view means every view. The redrawn calls before and after each invalidation also
    // leave both layers valid again, so the next step starts from a known state.
    jbox_invalidate_layer(box, nullptr, gensym("bg"));
    EXPECT_TRUE(redrawn(view));
    EXPECT_TRUE(redrawn(second));
    // A null name invalidates the box's layers whatever they are called.
    jbox_invalidate_layer(box, nullptr, nullptr);
    EXPECT_TRUE(redrawn(view));
    EXPECT_TRUE(redrawn(second));
}

TEST_F(BoxLayers, RemovedLayerStartsAgainAsNew)
{
    ASSERT_TRUE(redrawn(view));
    jbox_remove_layer(box, view, gensym("bg"));
    // Invalidating does not make a layer, so -1 shows that the removal took it out of the view's
    // table.
    EXPECT_EQ(object_method(view, gensym("invalidateboxlayer"), box, gensym("bg")), reinterpret_cast<void *>(-1));
    EXPECT_TRUE(redrawn(view));
}

TEST_F(BoxLayers, ViewAnswersNothingForABoxItDoesNotShow)
{
    object *other = make_patcher();
    object *elsewhere = make_view(other);
    EXPECT_EQ(object_method(elsewhere, gensym("getboxlayer"), box, gensym("bg")), nullptr);
    EXPECT_EQ(jbox_start_layer(box, elsewhere, gensym("bg"), 10, 10), nullptr);
    EXPECT_EQ(object_method(elsewhere, gensym("removeboxlayer"), box, gensym("bg")), reinterpret_cast<void *>(-1));
    object_free(elsewhere);
    object_free(other);
}

TEST_F(BoxLayers, PaintsOnlyIntoAPaintingView)
{
    t_jgraphics *g = jbox_start_layer(box, view, gensym("bg"), 0, 0);
    ASSERT_NE(g, nullptr);
    jgraphics_set_source_rgba(g, 0, 0, 1, 1);
    jgraphics_rectangle_fill_fast(g, 0, 0, 40, 20);
    jbox_end_layer(box, view, gensym("bg"));
    // The layer is drawn, but the view has no context to paint into.
    EXPECT_EQ(jbox_paint_layer(box, view, gensym("bg"), 0, 0), -1);

    t_jsurface *target = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 60, 30);
    t_jgraphics *painting = jgraphics_create(target);
    patcherview_set_jgraphics(view, painting);
    // Painted at (10, 5), the layer covers x 10 to 50 and y 5 to 25, so (30, 15) lies inside it
    // and (5, 15) to its left stays transparent.
    EXPECT_EQ(jbox_paint_layer(box, view, gensym("bg"), 10, 5), 0);
    // The view lets go of the context before it is destroyed, so it never holds a dangling one.
    patcherview_set_jgraphics(view, nullptr);
    jgraphics_destroy(painting);
    EXPECT_EQ(target->image.getPixelAt(30, 15), juce::Colours::blue);
    EXPECT_EQ(target->image.getPixelAt(5, 15).getAlpha(), 0);
    jgraphics_surface_destroy(target);
}

}  // namespace
}  // namespace vorl::test
