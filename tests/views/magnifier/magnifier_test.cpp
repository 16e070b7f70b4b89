// The magnifier on the program's own Xvfb: the first toggle centres it on the main display and it comes
// back where it was hidden; it magnifies the patcher window under the pointer (in the second mode only
// while Option is held; over a box showing another patcher, still the window's, also with the magnifier
// itself over the point), keeps the selection and presentation of both views alike, and empties its lens
// without closing when the magnified patcher goes.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/graphics/display_environment.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/bpatcher/jbpatcher.h"
#include "views/magnifier/magnifier.h"
#include "views/magnifier/patcher_magnifier_component.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/support/canvas_fixture.h"
#include "views/support/contained_view.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using views::PatcherMagnifierComponent;

class Magnifier : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        patcher_views_up();
    }
    void TearDown() override
    {
        if (PatcherMagnifierComponent *m = magnifier(); m && m->isOnDesktop())
            magnifier_toggle();
        if (patcher)
            close(patcher);
        run_toolkit();
        BuiltinPatcherRun::TearDown();
    }
    static PatcherMagnifierComponent *magnifier()
    {
        t_magnifier *x = magnifier_get();
        return x ? x->component : nullptr;
    }
    // The four-box patcher shown in its window at (100, 100), 240 × 200 (or another patcher file).
    void showPatcher(const char *file = "views/p4.vorlpat")
    {
        patcher = load(file);
        ASSERT_NE(patcher, nullptr);
        object_method(patcher, gensym("vis"));
        run_toolkit(100);
        view = reinterpret_cast<_patcherview *>(jpatcher_get_firstview(patcher));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->patchercomponent->isShowing());
    }
    // A move of the pointer over the canvas point (x, y) of the shown patcher, as the magnifier hears it.
    void moveOver(int x, int y, bool option)
    {
        juce::Component *canvas = view->patchercomponent->getContentComponent();
        const juce::MouseEvent e(juce::Desktop::getInstance().getMainMouseSource(),
                                 {static_cast<float>(x), static_cast<float>(y)},
                                 option ? juce::ModifierKeys::altModifier : juce::ModifierKeys(), 0, 0, 0, 0, 0, canvas,
                                 canvas, juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 0, false);
        magnifier()->mouseMove(e);
    }
    long selectedCount(object *v) const
    {
        long ac = 0;
        atom *av = nullptr;
        object_attr_getvalueof(v, gensym("selectedboxes"), &ac, &av);
        sysmem_freeptr(av);
        return ac;
    }
    object *patcher = nullptr;
    _patcherview *view = nullptr;
};

TEST_F(Magnifier, TheFirstToggleCentresItAndItComesBackWhereItWasHidden)
{
    ASSERT_EQ(PatcherMagnifierComponent::getLastPosition(), juce::Point<int>()) << "this test runs first";
    magnifier_toggle();
    PatcherMagnifierComponent *m = magnifier();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->isOnDesktop());
    EXPECT_EQ(m->getWidth(), 200);
    EXPECT_EQ(m->getHeight(), 200);
    const juce::Rectangle<int> user = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    EXPECT_EQ(m->getScreenBounds().getCentre(), user.getCentre());
    EXPECT_EQ(m->getFloatingView(), nullptr) << "nothing under the pointer";
    m->setTopLeftPosition(30, 40);
    magnifier_toggle();
    EXPECT_FALSE(m->isOnDesktop());
    magnifier_toggle();
    EXPECT_EQ(m->getScreenPosition(), juce::Point<int>(30, 40));
}

TEST_F(Magnifier, InTheSecondModeItFollowsOnlyWhileOptionIsHeld)
{
    showPatcher();
    magnifier_toggle();
    PatcherMagnifierComponent *m = magnifier();
    ASSERT_NE(m, nullptr);
    m->setMode(PatcherMagnifierComponent::underCursorWithOption);
    moveOver(40, 40, false);
    EXPECT_EQ(m->getSourceView(), nullptr);
    moveOver(40, 40, true);
    EXPECT_EQ(m->getSourceView(), &view->ob);
    ASSERT_NE(m->getFloatingView(), nullptr);
    EXPECT_EQ(reinterpret_cast<_patcherview *>(m->getFloatingView())->patcher, patcher);
    m->setMode(PatcherMagnifierComponent::underCursor);
}

TEST_F(Magnifier, OverABoxShowingAPatcherItMagnifiesTheWindowsPatcherAlsoFromUnderItsOwnLens)
{
    views::jbpatcher_initclass();
    // The embedded patcher is found beside the embedding one.
    short previous = 0;
    ASSERT_TRUE(set_default_folder_to_that_of("views/p4.vorlpat", &previous));
    showPatcher("views/bpatcher_p4.vorlpat");
    path_setdefault(previous, 0);
    juce::Component *canvas = view->patchercomponent->getContentComponent();
    juce::Component *under = canvas->getComponentAt(60, 50);
    ASSERT_NE(under, nullptr);
    auto *inner = dynamic_cast<views::PatcherComponent *>(under);
    if (!inner)
        inner = under->findParentComponentOfClass<views::PatcherComponent>();
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(inner, view->patchercomponent) << "the point lies on the embedded patcher's canvas";
    magnifier_toggle();
    PatcherMagnifierComponent *m = magnifier();
    // The magnifier lies over the point itself: the walk of the windows passes over it and the view
    // its lens shows.
    m->setCentrePosition(canvas->localPointToGlobal(juce::Point<int>(60, 50)));
    for (int pass = 0; pass < 2; ++pass) {
        moveOver(60, 50, false);
        EXPECT_EQ(m->getSourceView(), &view->ob) << pass;
        ASSERT_NE(m->getFloatingView(), nullptr);
        EXPECT_EQ(reinterpret_cast<_patcherview *>(m->getFloatingView())->patcher, patcher) << pass;
    }
}

TEST_F(Magnifier, SelectionAndPresentationFollowBothWays)
{
    showPatcher();
    magnifier_toggle();
    PatcherMagnifierComponent *m = magnifier();
    moveOver(40, 40, false);
    object *floating = m->getFloatingView();
    ASSERT_NE(floating, nullptr);
    atom one;
    atom_setobj(&one, jpatcher_get_firstobject(patcher));
    object_attr_setvalueof(&view->ob, gensym("selectedboxes"), 1, &one);
    EXPECT_EQ(selectedCount(floating), 1) << "from the window to the magnifier";
    atom two[2];
    atom_setobj(two, jpatcher_get_firstobject(patcher));
    atom_setobj(two + 1, jbox_get_nextobject(reinterpret_cast<t_jbox *>(jpatcher_get_firstobject(patcher))));
    object_attr_setvalueof(floating, gensym("selectedboxes"), 2, two);
    EXPECT_EQ(selectedCount(&view->ob), 2) << "from the magnifier to the window";
    object_attr_setlong(&view->ob, gensym("presentation"), 1);
    EXPECT_EQ(object_attr_getlong(floating, gensym("presentation")), 1);
}

TEST_F(Magnifier, ClosingTheMagnifiedPatcherEmptiesTheLensWithoutClosingIt)
{
    showPatcher();
    magnifier_toggle();
    PatcherMagnifierComponent *m = magnifier();
    moveOver(40, 40, false);
    ASSERT_NE(m->getFloatingView(), nullptr);
    close(patcher);
    patcher = nullptr;
    run_toolkit(50);
    EXPECT_EQ(m->getFloatingView(), nullptr);
    EXPECT_EQ(m->getSourceView(), nullptr);
    EXPECT_TRUE(m->isOnDesktop());
}

}  // namespace
}  // namespace vorl::test
