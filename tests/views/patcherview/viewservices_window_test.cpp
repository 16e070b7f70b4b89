// viewservices_window_test.cpp: what a patcher view answers its window, owner and host: the window and
// views behind it, the patcher of "subpatcher", the device scale, the canvas, components shown inside
// boxes, the end of a box's text edit, window requests passed to the holder (with the close bang held
// back while "exec" re-makes the window) and the close that only a window's first view may ask for.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "views/box/boxcomponent.h"
#include "views/overlays/tinge_component.h"
#include "views/patcherview/patcherview.h"
#include "views/support/canvas_fixture.h"
#include "views/support/notice_recorder.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

// A holder of views that writes down the requests it gets, with whether the view it holds was holding
// back its close bang meanwhile; "assoc" names the view the window shows first.
struct WindowHolder {
    // The object header comes first, so a pointer to the holder and one to its object are the same
    // address, which the casts between them rely on.
    object ob;
    // Read by the view as an attribute and set directly by the tests. The holder does not own it.
    object *assoc;
};

// The requests in order of arrival, shared by all holders and emptied before each test.
std::vector<std::string> g_requests;
// Null unless a test has called hold, in which case the window method looks at this view's flag.
_patcherview *g_held = nullptr;

// Makes the class on the first call and reuses it after that, so each call just allocates a
// holder, which the caller must free.
object *make_holder()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("v11b_testholder", nullptr, nullptr, sizeof(WindowHolder), nullptr, 0);
        // The attribute reads straight from the struct at this offset, so a test can change assoc
        // by plain assignment.
        class_addattr(made, static_cast<object *>(attr_offset_new("assoc", _common_symbols->s_object, 0, nullptr,
                                                                  nullptr, offsetof(WindowHolder, assoc))));
        class_addmethod(made, vorl::as_method(+[](WindowHolder *, symbol *s, long ac, atom *av) {
                            std::string line = s->name;
                            // Each atom is read as a symbol, so the tests must send symbols here.
                            // For example, "flags" and "nogrow" give the line "window flags
                            // nogrow".
                            for (long i = 0; i < ac; ++i)
                                line += std::string(" ") + atom_getsym(av + i)->name;
                            // The flag has to be read while the request is running, because the
                            // view has put it back by the time the test can look.
                            if (g_held && g_held->suppressclosebang)
                                line += " (no closebang)";
                            g_requests.push_back(line);
                        }),
                        "window", AT_VARARGS, 0);
        class_addmethod(made, vorl::as_method(+[](WindowHolder *) { g_requests.push_back("close"); }), "close", 0);
        // The question mark records a null argument, so a missing object shows up in the compared
        // list.
        class_addmethod(made,
                        vorl::as_method(+[](WindowHolder *, object *v) { g_requests.push_back(v ? "vis" : "vis?"); }),
                        "vis", AT_DIRECT, 0);
        class_addmethod(made,
                        vorl::as_method(+[](WindowHolder *, object *v) { g_requests.push_back(v ? "invis" : "invis?"); }),
                        "invis", AT_DIRECT, 0);
        // The holder answers itself as the window, which lets a test tell a held view's answer
        // from that of a view on its own.
        class_addmethod(made, vorl::as_method(+[](WindowHolder *h) -> void * { return h; }), "getwind", 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

// Opens two boxes on one line and adds a holder when a test asks for one. Tests without hold see a
// view that stands alone; the others see what the view passes on, by way of g_requests.
class ViewWindowServices : public vorl::test::Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        g_requests.clear();
        open({{40, 40, 60, 22}, {200, 40, 60, 22}}, 400, 300);
        // Taken after open, which has to have made the view by then. It gives the tests the view's
        // own fields.
        x = reinterpret_cast<_patcherview *>(view);
    }
    void TearDown() override
    {
        if (holder) {
            // The view lets go of the holder before it is freed, and both happen before the base
            // class tears down, so the view is not left pointing to a freed object.
            x->holder = nullptr;
            object_free(holder);
        }
        g_held = nullptr;
        Canvas::TearDown();
    }
    // Holds the view in a test holder whose first view is first (the view itself when null).
    void hold(object *first = nullptr)
    {
        // Meant for one call per test: TearDown frees the holder in this field, so a second call
        // would leak the first.
        holder = make_holder();
        reinterpret_cast<WindowHolder *>(holder)->assoc = first ? first : view;
        x->holder = holder;
        g_held = x;
    }
    void *ask(const char *message) { return object_method(view, gensym(message)); }
    template <typename T>
    T *out(const char *message)
    {
        // The answer starts as a pointer that is not null, so an expected null proves that the
        // view wrote it and did not just leave the variable alone.
        T *answer = reinterpret_cast<T *>(0x1);
        object_method(view, gensym(message), &answer);
        return answer;
    }

    _patcherview *x = nullptr;
    object *holder = nullptr;
};

TEST_F(ViewWindowServices, AViewWithoutHolderAnswersForItselfAndItsPatcher)
{
    EXPECT_EQ(ask("getwind"), view);
    EXPECT_EQ(ask("getassoc"), view);
    EXPECT_EQ(out<object>("rootpatcherview"), view);
    EXPECT_EQ(out<object>("currenttabpatcherview"), view);
    EXPECT_EQ(out<juce::Component>("getframecomponent"), nullptr);
    EXPECT_EQ(ask("getsyswind"), nullptr);
    // The argument decides the answer: 0 gives the patcher, 1 gives null.
    EXPECT_EQ(object_method(view, gensym("subpatcher"), reinterpret_cast<void *>(0), nullptr), patcher);
    EXPECT_EQ(object_method(view, gensym("subpatcher"), reinterpret_cast<void *>(1), nullptr), nullptr);
    EXPECT_EQ(out<juce::Component>("patchercontentcomponent"), pc->getContentComponent());
}

TEST_F(ViewWindowServices, TheDeviceScaleIsOneWithoutAPatcherComponent)
{
    double scale = 0;
    // Zero is no possible right answer, so a message that writes nothing fails the check.
    object_method(view, gensym("getdevicescalefactor"), &scale);
    EXPECT_GT(scale, 0);
    // The component is taken away for this one message and put back before the check, so that the
    // teardown finds the view whole.
    vorl::views::PatcherComponent *kept = x->patchercomponent;
    x->patchercomponent = nullptr;
    scale = 0;
    object_method(view, gensym("getdevicescalefactor"), &scale);
    x->patchercomponent = kept;
    EXPECT_EQ(scale, 1.0);
}

TEST_F(ViewWindowServices, ABoxShowsTheComponentGivenUntilItGoes)
{
    // The test owns this component and deletes it below; the box merely shows it.
    auto *shown = new juce::Component();
    object_method(view, gensym("setcontainedcomponent"), box(0), shown);
    vorl::views::BoxComponent *v = pc->boxComponentFromBox(box(0));
    EXPECT_EQ(shown->getParentComponent(), v);
    juce::Component *answered = nullptr;
    object_method(view, gensym("getcontainedcomponent"), box(0), &answered);
    EXPECT_EQ(answered, shown);
    // answered still holds the component from the question before, so the null below must have
    // been written by this call.
    object_method(view, gensym("getcontainedcomponent"), patcher, &answered);
    EXPECT_EQ(answered, nullptr) << "the patcher is no box of the view";
    object_method(view, gensym("forgetcontainedcomponent"), box(0));
    object_method(view, gensym("getcontainedcomponent"), box(0), &answered);
    EXPECT_EQ(answered, shown) << "only a view holder lets go when told to forget";
    // A JUCE component takes itself out of its parent when it is deleted, and the view must then
    // stop answering with the old pointer.
    delete shown;
    object_method(view, gensym("getcontainedcomponent"), box(0), &answered);
    EXPECT_EQ(answered, nullptr) << "a component deleted is no longer shown";
}

TEST_F(ViewWindowServices, EndEditBoxAnswersTheBoxWhoseEditEnded)
{
    EXPECT_EQ(ask("endeditbox"), nullptr) << "no box edited";
    object_method(view, gensym("begineditbox"), box(1));
    ASSERT_NE(pc->getCurrentEditBox(), nullptr);
    // The message answers the box itself, where the component's own endEditBox answers a box view.
    EXPECT_EQ(ask("endeditbox"), box(1));
    EXPECT_EQ(pc->getCurrentEditBox(), nullptr);
}

TEST_F(ViewWindowServices, WindowRequestsReachTheHolderAndExecHoldsTheCloseBangBack)
{
    hold();
    EXPECT_EQ(ask("getwind"), holder);
    atom av[2];
    atom_setsym(av, gensym("flags"));
    atom_setsym(av + 1, gensym("nogrow"));
    object_method_typed(view, gensym("window"), 2, av, nullptr);
    // The view is marked visible by hand just for the exec request, and the mark is cleared before
    // the teardown.
    x->visible = 1;
    atom_setsym(av, gensym("exec"));
    object_method_typed(view, gensym("window"), 1, av, nullptr);
    x->visible = 0;
    // Both requests arrive word for word, and the close bang was held back during exec but not
    // during flags.
    EXPECT_EQ(g_requests, (std::vector<std::string>{"window flags nogrow", "window exec (no closebang)"}));
    EXPECT_EQ(x->suppressclosebang, 0) << "put back after the request";
    EXPECT_EQ(x->skipactivatenotify, 1) << "left for the activation that follows";
}

TEST_F(ViewWindowServices, OnlyTheWindowsFirstViewClosesIt)
{
    // The patcher merely stands in as some object other than the view, so the view is not the
    // window's first.
    hold(patcher);
    ask("wclose");
    EXPECT_TRUE(g_requests.empty()) << "a tab's view that is not the first";
    // The same message on the same holder now gets through, so the difference lies in assoc alone.
    reinterpret_cast<WindowHolder *>(holder)->assoc = view;
    ask("wclose");
    EXPECT_EQ(g_requests, std::vector<std::string>{"close"});
}

TEST_F(ViewWindowServices, NoticesOfSizeAndTitleNameTheirAttributes)
{
    object *client = vorl::test::make_notice_recorder();
    object_attach_byptr(client, view);
    // Cleared after attaching, so that just the notices caused by the three messages below are
    // compared.
    vorl::test::notices().clear();
    for (const char *message : {"resizenotify", "visiblecanvasrectnotify", "updatetitle"})
        ask(message);
    EXPECT_EQ(vorl::test::attributes_modified(), (std::vector<std::string>{"rect", "visiblecanvasrect", "title"}));
    // The recorder is detached before it is freed, so the view does not go on notifying a dead
    // object.
    object_detach_byptr(client, view);
    object_free(client);
}

TEST_F(ViewWindowServices, TemporaryWindowsFollowTheViewsActivity)
{
    // This holder is the temporary window and does not hold the view, so TearDown knows nothing of
    // it and the test frees it itself.
    object *temporary = make_holder();
    object_method(view, gensym("addtempwindow"), temporary);
    object_method(view, gensym("processactive"), reinterpret_cast<void *>(1));
    object_method(view, gensym("processactive"), reinterpret_cast<void *>(0));
    // Removed before the last activation, which must therefore add no second "vis", and before the
    // holder is freed below.
    object_method(view, gensym("removetempwindow"), temporary);
    object_method(view, gensym("processactive"), reinterpret_cast<void *>(1));
    EXPECT_EQ(g_requests, (std::vector<std::string>{"vis", "invis"}));
    object_free(temporary);
}

TEST_F(ViewWindowServices, TingeFlashesOverTheBoxesNamedAndAnswersAKeptTinge)
{
    atom boxes[2];
    atom_setobj(boxes, box(0));
    atom_setobj(boxes + 1, box(1));
    // The first argument counts the atoms. Two boxes still make one tinge, and the last argument,
    // 1, keeps it, so the message has a tinge to answer.
    void *kept = object_method(view, gensym("tinge"), reinterpret_cast<void *>(2), boxes, nullptr,
                               reinterpret_cast<void *>(0), reinterpret_cast<void *>(0), reinterpret_cast<void *>(1));
    ASSERT_EQ(pc->getTinges().size(), 1u);
    EXPECT_EQ(kept, pc->getTinges().front().get());
    const t_rect r = pc->getTinges().front()->getTargetBoundsCanvasRelative();
    // The boxes run from 40 to 200 + 60 = 260, a span of 220. With the margin of 4 on each side
    // the tinge starts at 36 and is 228 wide.
    EXPECT_EQ(r.x, 40 - 4);
    EXPECT_EQ(r.width, 220 + 8) << "over the span of both boxes";
}

}  // namespace
