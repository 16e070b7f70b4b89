// Objects following the mouse over a patcher view: each listener calls its own object's methods with the
// point on the canvas, removing one leaves the others, and the box snap margin preference the patcher
// component defines keeps no negative margin.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/base/method_cast.h"
#include "prefs/preferences/preferences.h"
#include "views/settings/views_settings.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview_fixture.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/jgraphics.h"
#include "vorl/linklist.h"
#include "vorl/message.h"

namespace {

using vorl::test::Patcherview;

// One call as a follower received it. The pointers are kept for comparison only and own nothing.
struct Heard {
    object *who;
    object *view;
    t_pt pt;
};

// One list for the whole program, so a test clears it before its press and counts only what
// follows.
std::vector<Heard> &heard()
{
    static std::vector<Heard> h;
    return h;
}

void follower_mousedown(object *x, object *view, t_pt pt, long) { heard().push_back({x, view, pt}); }

// The class is made and registered on the first call only; later calls just allocate from it. The
// caller frees the follower.
object *make_follower()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("mousefollower", nullptr, nullptr, sizeof(object), nullptr, 0);
        class_addmethod(made, vorl::as_method(follower_mousedown), "mousedown", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

// The method's result comes back as a pointer and is read as a number: 0 when the object was
// added, -1 when it was refused, as for a null object.
long add(object *view, object *o) { return reinterpret_cast<long>(object_method(view, gensym("addmouselistener"), o)); }

// Answers 0 when the object was listening and -1 when it was not, whether never added or already
// removed.
long remove(object *view, object *o)
{
    return reinterpret_cast<long>(object_method(view, gensym("removemouselistener"), o));
}

// A press at a pixel of the canvas component, as the toolkit hands it to every listener of the view.
void press(object *view, juce::Point<float> at)
{
    auto *x = reinterpret_cast<_patcherview *>(view);
    juce::Component *canvas = x->patchercomponent->getContentComponent();
    const juce::MouseEvent e(juce::Desktop::getInstance().getMainMouseSource(), at, {}, 0, 0, 0, 0, 0, canvas, canvas,
                             juce::Time(), at, juce::Time(), 1, false);
    // The count is read once, which holds as long as no listener is added or removed during the
    // press; the followers here only record.
    for (long i = 0, n = linklist_getsize(x->mouselisteners); i < n; ++i)
        static_cast<juce::MouseListener *>(linklist_getindex(x->mouselisteners, i))->mouseDown(e);
}

// Follower b goes and a stays, so the one press must be heard exactly once, by a.
TEST_F(Patcherview, RemovingOneMouseListenerLeavesTheOthers)
{
    object *p = make_patcher();
    object *view = make_view(p, _common_symbols->s_empty);
    object *a = make_follower();
    object *b = make_follower();
    EXPECT_EQ(remove(view, a), -1);
    EXPECT_EQ(add(view, nullptr), -1);
    ASSERT_EQ(add(view, a), 0);
    ASSERT_EQ(add(view, b), 0);
    EXPECT_EQ(remove(view, b), 0);
    EXPECT_EQ(remove(view, b), -1);
    heard().clear();
    press(view, {3, 4});
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_EQ(heard()[0].who, a);
    EXPECT_EQ(heard()[0].view, view);
    object_free(p);
    object_free(a);
    object_free(b);
}

// The offset is in pixels and comes off before the zoom divides: (25 - 5) / 2 = 10 and (27 - 7) /
// 2 = 10. The offsets differ so that swapped axes would show, as 9 and 11.
TEST_F(Patcherview, MouseListenersHearCanvasPoints)
{
    object *p = make_patcher();
    object *view = make_view(p, _common_symbols->s_empty);
    auto &pc = *reinterpret_cast<_patcherview *>(view)->patchercomponent;
    object *a = make_follower();
    ASSERT_EQ(add(view, a), 0);
    pc.ZoomTo(2.0);
    // Set after the zoom, so that this offset is the one in force at the press.
    pc.getZoomController()->setWorldOffset({5, 7}, true);
    heard().clear();
    press(view, {25, 27});
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_DOUBLE_EQ(heard()[0].pt.x, 10.0);
    EXPECT_DOUBLE_EQ(heard()[0].pt.y, 10.0);
    object_free(p);
    object_free(a);
}

TEST_F(Patcherview, TheBoxSnapMarginIsNeverNegative)
{
    object *p = make_patcher();
    object *view = make_view(p, _common_symbols->s_empty);
    struct Case {
        long set;
        long stored;
    };
    // 6 comes first so that -5 must visibly become 0 and not leave the old value; 2 comes last
    // because the checks after the loop count on it.
    for (const Case c : {Case{6, 6}, Case{-5, 0}, Case{0, 0}, Case{2, 2}}) {
        EXPECT_EQ(preferences_setlong("patcher_boxsnapmargin", c.set), 0);
        EXPECT_EQ(preferences_getlong("patcher_boxsnapmargin"), c.stored) << c.set;
        EXPECT_EQ(vorl::views::views_settings().boxsnapmargin, c.stored) << c.set;
    }
    // A call without atoms succeeds and leaves the margin at 2.
    EXPECT_EQ(patchercomponent_setboxsnapmargin(nullptr, nullptr, 0, nullptr), 0);
    EXPECT_EQ(vorl::views::views_settings().boxsnapmargin, 2);
    (void)view;
    object_free(p);
}

}  // namespace
