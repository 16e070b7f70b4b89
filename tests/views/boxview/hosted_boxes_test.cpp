// Boxes that put a component of their own inside their box view ("dict.view", the tree boxes) are shown
// by a real patcher view, and hear "freepatcherview" before the box view goes, so that nothing of theirs
// outlives it.
#include <gtest/gtest.h>

#include "patcher/editing/jpatcher_makers.h"
#include "views/box/boxcomponent.h"
#include "views/boxview/bpatcher_fixture.h"
#include "views/dictview/dictview.h"
#include "views/dictview/dictview_component.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/tree/datatree_component.h"
#include "views/tree/jdatatree.h"
#include "views/tree/tree_box.h"
#include "vorl/jpatcher_api.h"

namespace vorl::test {

namespace {

using HostedBoxes = BpatcherTest;

// Null means either that the patcher view has no box view for this box or that the box view holds
// no component, so both tests assert on the result before comparing it.
juce::Component *contained(object *v, t_jbox *box)
{
    auto *pc = reinterpret_cast<_patcherview *>(v)->patchercomponent;
    vorl::views::BoxComponent *view = pc->boxComponentFromBox(&box->b_ob);
    return view ? view->getContainedComponent() : nullptr;
}

// The tree stores a single component pointer, so one outer view is enough here: the pointer must
// match what the box view shows and be null once that view is freed.
TEST_F(HostedBoxes, ATreeBoxShowsInsideItsBoxViewAndForgetsItWhenTheViewGoes)
{
    jdatatree_initclass();
    t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(parent),
                                    "@vorlclass jdatatreetest @patching_rect 0 0 200 200");
    ASSERT_NE(box, nullptr);
    auto *tree = reinterpret_cast<t_treebox *>(jbox_get_object(box))->tree;
    object *v = view();
    juce::Component *shown = contained(v, box);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(dynamic_cast<vorl::views::DataTreeComponent *>(shown), nullptr);
    EXPECT_EQ(tree->component, shown);
    // The view is freed before the test ends so that the box, still in its patcher, can be looked
    // at afterwards; view() recorded the pointer in views, which must then drop it.
    object_free(v);
    views.clear();
    EXPECT_EQ(tree->component, nullptr) << "the box heard that the view went";
}

// Where the tree keeps one pointer, this box keeps a collection, and dictview_component finds the
// component by the outer view; freeing that view must leave the collection empty.
TEST_F(HostedBoxes, ADictViewShowsInsideItsBoxViewAndKeepsOwningIt)
{
    dictionaryview_initclass();
    t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(parent),
                                    "@vorlclass dict.view @patching_rect 0 0 200 200");
    ASSERT_NE(box, nullptr);
    auto *viewer = reinterpret_cast<t_dictview *>(jbox_get_object(box));
    object *v = view();
    juce::Component *shown = contained(v, box);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, vorl::views::dictview_component(viewer, v));
    object_free(v);
    views.clear();
    EXPECT_TRUE(viewer->views->empty()) << "the box let its component go with the view";
}

}  // namespace

}  // namespace vorl::test
