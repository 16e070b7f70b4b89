// Showing a patcher view without a display: the patcher's count of visible views, what the view asks
// of its window, when its clients hear that it became visible, and the component its window shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/model/jpatcher.h"
#include "patcher/views/jpatcher_vis.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_fixture.h"
#include "views/frame/patcherframecomponent.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"

namespace {

using vorl::test::Patcherview;

std::vector<std::string> &vis_heard()
{
    static std::vector<std::string> lines;
    return lines;
}

long g_focusonvis = 1;

// A window object of its own ("showholder"), which is its own window, takes focus on showing as
// g_focusonvis says and writes down what reaches it; and a client of the view ("showclient").
struct recorder {
    object ob;
    void *obex;
};

void *holder_new(symbol *, long, atom *)
{
    static vorlclass *const c = class_getifloaded(_common_symbols->s_nobox, gensym("showholder"));
    return object_alloc(c);
}

void holder_vis(recorder *, long flag) { vis_heard().push_back("vis " + std::to_string(flag)); }

recorder *holder_getwind(recorder *x) { return x; }

long holder_focusonvis(recorder *)
{
    vis_heard().emplace_back("focusonvis");
    return g_focusonvis;
}

void *client_new()
{
    static vorlclass *const c = class_getifloaded(_common_symbols->s_nobox, gensym("showclient"));
    return object_alloc(c);
}

vorl_err client_notify(recorder *, symbol *, symbol *message, void *, void *data)
{
    if (message == _common_symbols->s_attr_modified)
        vis_heard().push_back(std::string("attr_modified ") + attr_getname(static_cast<_attr *>(data))->name);
    return VORL_ERR_NONE;
}

class PatcherviewShow : public Patcherview {
protected:
    void SetUp() override
    {
        Patcherview::SetUp();
        static const bool made = [] {
            using vorl::as_method;
            vorlclass *h = class_new("showholder", as_method(holder_new), nullptr, sizeof(recorder), nullptr,
                                     AT_VARARGS, 0);
            class_addmethod(h, as_method(holder_vis), "vis", AT_DIRECT, 0);
            class_addmethod(h, as_method(holder_getwind), "getwind", AT_DIRECT, 0);
            class_addmethod(h, as_method(holder_focusonvis), "focusonvis", AT_DIRECT, 0);
            class_register(_common_symbols->s_nobox, h);
            vorlclass *o = class_new("showclient", as_method(client_new), nullptr, sizeof(recorder), nullptr, 0);
            class_addmethod(o, as_method(client_notify), "notify", AT_DIRECT, 0);
            class_register(_common_symbols->s_nobox, o);
            return true;
        }();
        (void)made;
        vis_heard().clear();
        g_focusonvis = 1;
        patcher = make_patcher();
    }
    void TearDown() override
    {
        object_free(patcher);
        Patcherview::TearDown();
    }
    object *make_window_view()
    {
        atom holder;
        atom_setsym(&holder, gensym("showholder"));
        return make_view_with(patcher, {holder});
    }
    int32_t visible_views() const { return reinterpret_cast<_jpatcher *>(patcher)->visviews; }
    object *patcher = nullptr;
};

TEST_F(PatcherviewShow, EachViewCountsOnceAmongItsPatchersVisibleViews)
{
    object *first = make_window_view();
    object *second = make_window_view();
    object_method(first, gensym("vis"));
    EXPECT_EQ(visible_views(), 1);
    object_method(second, gensym("vis"));
    EXPECT_EQ(visible_views(), 2) << "the first show of a second view";
    object_method(second, gensym("makefrontmost"));
    object_method(second, gensym("makevisible"));
    EXPECT_EQ(visible_views(), 2) << "showing again counts nothing";
    object_free(second);
    EXPECT_EQ(visible_views(), 1) << "a view that goes hides first";
    object_free(first);
}

// The patcher shows its views by telling them "vis": the count is theirs alone, however often shown.
TEST_F(PatcherviewShow, AShownPatcherCountsTheViewItMadeOnce)
{
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    object *view = jpatcher_vis_imp(p, 0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(reinterpret_cast<_patcherview *>(view)->visible, 1);
    EXPECT_EQ(visible_views(), 1);
    EXPECT_EQ(jpatcher_vis_imp(p, 0), view) << "the view made first is shown again";
    EXPECT_EQ(visible_views(), 1);
}

// The window hears the flag; asked whether it takes focus only when the view is made visible, a
// window that declines ends the showing before the view's clients hear of it.
TEST_F(PatcherviewShow, AWindowThatTakesNoFocusOnShowingSilencesTheVisibleNotice)
{
    const struct {
        const char *message;
        long focusonvis;
        std::vector<std::string> heard;
    } cases[] = {
        {"vis", 1, {"vis 1", "focusonvis", "attr_modified visible"}},
        {"vis", 0, {"vis 1", "focusonvis"}},
        {"makevisible", 0, {"vis 0", "attr_modified visible"}},
    };
    for (const auto &c : cases) {
        object *view = make_window_view();
        object *client = static_cast<object *>(client_new());
        object_attach_byptr(client, view);
        g_focusonvis = c.focusonvis;
        vis_heard().clear();
        object_method(view, gensym(c.message));
        EXPECT_EQ(vis_heard(), c.heard) << c.message << " " << c.focusonvis;
        EXPECT_EQ(reinterpret_cast<_patcherview *>(view)->visible, 1) << "marked visible all the same";
        object_detach_byptr(client, view);
        object_free(view);
        object_free(client);
    }
}

TEST_F(PatcherviewShow, TheWindowShowsTheFrameElseThePatcherComponent)
{
    object *framed = make_view(patcher);
    object *inside = make_view(patcher, _common_symbols->s_empty);
    juce::Component *shown = nullptr;
    object_method(framed, gensym("getcomponent"), &shown);
    EXPECT_EQ(shown, reinterpret_cast<_patcherview *>(framed)->framecomponent);
    EXPECT_TRUE(shown->isParentOf(reinterpret_cast<_patcherview *>(framed)->patchercomponent))
        << "the frame holds the view's canvas";
    object_method(inside, gensym("getcomponent"), &shown);
    EXPECT_EQ(shown, reinterpret_cast<_patcherview *>(inside)->patchercomponent);
    object_free(inside);
    object_free(framed);
}

}  // namespace
