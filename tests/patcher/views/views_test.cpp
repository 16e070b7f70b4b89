// views_test.cpp: the patcher's views as other objects reach them: making and addressing views ("makeview",
// "getboxview", "getnthview", "view"), showing the patcher ("vis", "ownervis", "front", "wclose"), the
// inspector's questions, progress, titles and the counting steps of walks.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/support/views_support.h"
#include "patcher/views/jpatcher_inspector.h"
#include "patcher/views/jpatcher_views.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using Views = ViewsFixture;
using Log = std::vector<std::string>;

// Message results come back as untyped pointers, even when they are counts or flags, so a number
// has to be cast out of the pointer value.
long answer_of(void *result) { return reinterpret_cast<long>(result); }

TEST_F(Views, ViewAloneAnswersTheCountAndAnIndexAddressesOneView)
{
    struct Case {
        const char *name;
        long view_count;
        std::vector<atom> message;
        long answer;
        Log heard;
    };
    // A leading number is an index from 0, and the rest is the message for that view. Without a
    // message the answer is the view count or, if an index was given, that index, even 7 with two
    // views. Sent to every view, the answer is 0; sent to one, it is the view's own.
    const std::vector<Case> cases = {
        {"no views, no message", 0, {}, 0, {}},
        {"two views, no message", 2, {}, 2, {}},
        {"an index alone answers the index", 2, {l(7)}, 7, {}},
        {"every view in list order", 2, {s("echo"), l(5)}, 0, {"a echo 5", "b echo 5"}},
        {"only the second view, whose answer is the result", 2, {l(1), s("echo"), l(5)}, 20, {"b echo 5"}},
        {"view 1 of a patcher with one view sends nothing", 1, {l(1), s("echo")}, 0, {}},
        {"a negative index sends nothing", 2, {l(-1), s("echo")}, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        _jpatcher *p = patcher();
        const char *labels[] = {"a", "b"};
        // The answers are 10 for "a" and 20 for "b", so the expected 20 proves that the result
        // comes from the view at index 1. The label array has two entries, so view_count must not
        // go above 2.
        for (long i = 0; i < c.view_count; ++i)
            add_view(p, labels[i])->answer = 10 * (i + 1);
        std::vector<atom> message = c.message;
        const long answer = answer_of(typedmess(p, gensym("view"), static_cast<long>(message.size()), message.data()));
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(view_log(), c.heard);
        // The log is shared by all views, also those of other patchers, so it is emptied before
        // the next case.
        view_log().clear();
    }
}

TEST_F(Views, ViewsAreMadeWithThePatcherAndTheirOwnerOrParent)
{
    _jpatcher *p = patcher();
    // This second patcher serves as an object with an address of its own, to be recognised in the
    // view that is made.
    object *parent = reinterpret_cast<object *>(patcher());
    auto *made = static_cast<recording_view *>(object_method(p, gensym("makeview"), parent));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->patcher, &p->p_ob);
    EXPECT_EQ(made->second, parent);
    auto *boxview = static_cast<recording_view *>(object_method(p, gensym("getboxview")));
    ASSERT_NE(boxview, nullptr);
    EXPECT_EQ(boxview->second, _common_symbols->s_empty) << "the view shown inside the holding box";
    // The box view was made second and goes to the end of the list, so it has index 1 and the
    // first view stays first.
    EXPECT_EQ(object_method(p, gensym("getnthview"), reinterpret_cast<void *>(1)), boxview);
    EXPECT_EQ(jpatcher_getfirstview(p), &made->ob);
    // Two views give the valid indexes 0 and 1; 2 is the first one past the end.
    for (long out_of_range : {2L, -1L})
        EXPECT_EQ(jpatcher_getnthview(p, out_of_range), nullptr) << out_of_range;
    EXPECT_EQ(jpatcher_getnthview(nullptr, 0), nullptr);
}

TEST_F(Views, OnlyAPatcherInABoxThatShowsAContainedViewCanDisplayOne)
{
    _jpatcher *top = patcher(R"({"patcher":{"boxes":[{"box":{"id":"obj-1","vorlclass":"newobj","text":"p sub",
        "patching_rect":[10,10,60,22],"patcher":{"boxes":[]}}}]}})");
    ASSERT_NE(top, nullptr);
    t_jbox *holder = jpatcher_getboxfromid(top, gensym("obj-1"));
    // The object inside the box "p sub" is the subpatcher itself, which is why it can be cast to a
    // patcher.
    auto *sub = reinterpret_cast<_jpatcher *>(jbox_getobject(holder));
    EXPECT_EQ(answer_of(object_method(top, gensym("candisplayview"))), 0) << "no holding box";
    EXPECT_EQ(answer_of(object_method(sub, gensym("candisplayview"))), 0) << "a box without a contained view";
    object *contained = reinterpret_cast<object *>(patcher());
    // Stored as not owned, because the fixture already frees this patcher at the end and the box
    // must not free it as well.
    object_obex_storeflags(holder, gensym("jboxview"), contained, HASHTAB_FLAG_NOT_OWNED);
    EXPECT_EQ(answer_of(object_method(sub, gensym("candisplayview"))), 1);
    // Taken off again before cleanup, so the box does not keep a pointer to a patcher that is
    // freed separately.
    object_obex_chuck(holder, gensym("jboxview"));
}

TEST_F(Views, ShowingMakesTheFirstViewInsideAContextNamingThePatcher)
{
    _jpatcher *p = patcher();
    object_method(p, gensym("vis"));
    // The first line is logged while the view is being made, the second when it is told to show.
    // The second "vis" below finds a view in the list, so the making is skipped and one line
    // remains.
    EXPECT_EQ(view_log(), (Log{"made in the patcher's context", "made patchernotify vis"}));
    EXPECT_EQ(linklist_getsize(p->views), 1);
    view_log().clear();
    object_method(p, gensym("vis"));
    EXPECT_EQ(view_log(), Log{"made patchernotify vis"}) << "a patcher with a view is shown in it";
    EXPECT_EQ(linklist_getsize(p->views), 1);
}

TEST_F(Views, OwnervisHandsTheOwnerToTheFirstViewOrMakesAViewWithIt)
{
    object *owner = reinterpret_cast<object *>(patcher());
    _jpatcher *without = patcher();
    // With no view to hand the owner to, the patcher makes one and passes the owner as the second
    // creation value, so it is found in second and not in owner.
    object_method(without, gensym("ownervis"), owner);
    ASSERT_EQ(linklist_getsize(without->views), 1);
    EXPECT_EQ(views(without)[0]->second, owner) << "made with the owner";

    _jpatcher *with = patcher();
    recording_view *a = add_view(with, "a");
    recording_view *b = add_view(with, "b");
    // Here views exist, so the owner goes into the owner field of "a" and the list keeps its two
    // entries.
    object_method(with, gensym("ownervis"), owner);
    EXPECT_EQ(linklist_getsize(with->views), 2) << "no view is made";
    EXPECT_EQ(a->owner, owner);
    EXPECT_EQ(b->owner, nullptr) << "only the first view";
}

TEST_F(Views, FrontShowsThePatcherOnlyWhenTheMainQueueRuns)
{
    for (const char *message : {"front", "frontnocheck"}) {
        SCOPED_TRACE(message);
        _jpatcher *p = patcher();
        object_method(p, gensym(message));
        // The patcher is shown from the main queue even when the message is sent on the main
        // thread, so callers must not count on a view right after "front".
        EXPECT_EQ(linklist_getsize(p->views), 0) << "nothing happens at once";
        for (int i = 0; i < 3; ++i)
            sched_dequeue();
        EXPECT_EQ(linklist_getsize(p->views), 1);
        EXPECT_EQ(view_log(), (Log{"made in the patcher's context", "made patchernotify vis"}));
        // The second message is compared with the same two lines, which would fail if those of the
        // first were still in the log.
        view_log().clear();
    }
}

TEST_F(Views, FrontAskedOnAnotherThreadShowsThePatcherOnTheMainThread)
{
    _jpatcher *p = patcher();
    std::thread worker([p] { jpatcher_front(p); });
    // The worker is finished before the list is read, so the two threads do not touch it at the
    // same time, and a size of 0 means the showing was left to the main queue.
    worker.join();
    EXPECT_EQ(linklist_getsize(p->views), 0);
    for (int i = 0; i < 3; ++i)
        sched_dequeue();
    EXPECT_EQ(view_log(), (Log{"made in the patcher's context", "made patchernotify vis"}));
}

TEST_F(Views, WcloseReachesEveryViewEvenAsEachLeavesThePatcher)
{
    _jpatcher *p = patcher();
    add_view(p, "a");
    add_view(p, "b");
    add_view(p, "c");
    // The views leave the list while the message is still being handed round. A walk that lost its
    // place on a removal would skip "b" or "c", so all three names are expected, in order, and the
    // list is empty afterwards.
    object_method(p, gensym("wclose"));
    EXPECT_EQ(view_log(), (Log{"a wclose", "b wclose", "c wclose"}));
    EXPECT_EQ(linklist_getsize(p->views), 0);
}

TEST_F(Views, ProgressReachesEveryViewInListOrder)
{
    _jpatcher *p = patcher();
    add_view(p, "a");
    add_view(p, "b");
    jpatcher_setprogress(p, 0.25);
    // The colour travels as four atoms with their count, and the views receive it in that form.
    atom colour[] = {l(1), l(0), l(0), l(1)};
    jpatcher_setprogresscolor(p, 4, colour);
    // Both views get the progress before either gets the colour: each call finishes its walk of
    // the list before it returns.
    EXPECT_EQ(view_log(), (Log{"a setprogress 0.250000", "b setprogress 0.250000", "a setprogresscolor 1 0 0 1",
                               "b setprogresscolor 1 0 0 1"}));
    // The calls above are plain functions; this checks that the patcher class also answers to both
    // names as messages.
    EXPECT_NE(zgetfn(p, gensym("setprogress")), nullptr);
    EXPECT_NE(zgetfn(p, gensym("setprogresscolor")), nullptr);
}

TEST_F(Views, TheInspectorIsGivenThePatchersOwnWindow)
{
    _jpatcher *p = patcher();
    t_rect r{};
    // The answers of these questions are written through the pointers passed in, so the structs
    // are zeroed first and a question nobody answers would leave zeros that fail the comparison.
    object_method(p, gensym("inspector_rect"), &r);
    EXPECT_EQ((std::vector<double>{r.x, r.y, r.width, r.height}), (std::vector<double>{100, 100, 560, 500}));
    t_jrgba c{};
    object_method(p, gensym("inspector_color"), &c);
    EXPECT_DOUBLE_EQ(c.red, 0.9529411764705882);
    EXPECT_DOUBLE_EQ(c.green, 0.9294117647058824);
    EXPECT_DOUBLE_EQ(c.blue, 0.9215686274509803);
    EXPECT_DOUBLE_EQ(c.alpha, 1.0);
    // The patcher gives the names of three attributes, not a font: the inspector has to look up
    // the values itself.
    symbol *names[3] = {};
    object_method(p, gensym("inspector_fontattr"), &names[0], &names[1], &names[2]);
    EXPECT_EQ((std::vector<std::string>{names[0]->name, names[1]->name, names[2]->name}),
              (std::vector<std::string>{"default_fontname", "default_fontsize", "default_fontface"}));
    EXPECT_EQ(static_cast<symbol *>(object_method(p, gensym("inspector_toolbarid"))), gensym("patcherinspector"));
}

TEST_F(Views, TheInspectorTitleNamesThePatcher)
{
    struct Case {
        const char *name;
        const char *title;
    };
    // The name "100%s" must come out unchanged, which fails if the name is ever used as a format
    // string. An empty name still gets the space and the word after it.
    for (const Case &c : {Case{"mixer", "mixer inspector"}, Case{"", " inspector"}, Case{"100%s", "100%s inspector"}}) {
        _jpatcher *p = patcher();
        p->name = gensym(c.name);
        EXPECT_STREQ(static_cast<symbol *>(object_method(p, gensym("inspector_title")))->name, c.title) << c.name;
    }
}

TEST_F(Views, TheInspectorNameColumnIsWidened)
{
    struct inspector_double {
        object ob;
        long name_width;
    };
    // Static, so the class is made once even if the test is repeated in the same run.
    static vorlclass *const c = [] {
        vorlclass *k = class_new("views_test_inspector", nullptr, nullptr, sizeof(inspector_double), nullptr, 0);
        // The attribute is tied to the field by its offset, so setting "name_width" on the object
        // changes name_width directly and the test can read the field.
        class_addattr(k, static_cast<object *>(attr_offset_new("name_width", _common_symbols->s_long, 0, nullptr,
                                                               nullptr, offsetof(inspector_double, name_width))));
        return k;
    }();
    auto *inspector = static_cast<inspector_double *>(object_alloc(c));
    object_method(patcher(), gensym("inspector_customize"), inspector);
    EXPECT_EQ(inspector->name_width, 260);
    object_free(inspector);
}

TEST_F(Views, TitlesAreUpdatedInEveryViewOfTheTree)
{
    _jpatcher *top = patcher(R"({"patcher":{"boxes":[{"box":{"id":"obj-1","vorlclass":"newobj","text":"p sub",
        "patching_rect":[10,10,60,22],"patcher":{"boxes":[]}}}]}})");
    ASSERT_NE(top, nullptr);
    auto *sub = reinterpret_cast<_jpatcher *>(jbox_getobject(jpatcher_getboxfromid(top, gensym("obj-1"))));
    add_view(top, "top");
    add_view(sub, "sub1");
    add_view(sub, "sub2");
    // The patcher's own views come first, then those of the subpatcher in its box, each group in
    // list order.
    jpatcher_updatealltitles(top);
    EXPECT_EQ(view_log(), (Log{"top updatetitle", "sub1 updatetitle", "sub2 updatetitle"}));
    view_log().clear();
    // Starting at the subpatcher leaves "top" out, so renaming an inner patcher does not by itself
    // refresh the windows around it.
    jpatcher_updatealltitles(sub);
    EXPECT_EQ(view_log(), (Log{"sub1 updatetitle", "sub2 updatetitle"})) << "not upwards";
}

TEST_F(Views, WalkStepsCountBoxesAndViews)
{
    // One box without "background" and two with it, so the two counts differ and swapped steps
    // would show.
    _jpatcher *p = patcher(R"({"patcher":{"boxes":[
        {"box":{"id":"obj-1","vorlclass":"newobj","text":"nosuch","patching_rect":[0,0,60,22]}},
        {"box":{"id":"obj-2","vorlclass":"newobj","text":"nosuch","patching_rect":[0,40,60,22],"background":1}},
        {"box":{"id":"obj-3","vorlclass":"newobj","text":"nosuch","patching_rect":[0,80,60,22],"background":1}}]}})");
    ASSERT_NE(p, nullptr);
    long fg = 0, bg = 0;
    // Each box goes through both steps; a step adds to its counter for its own kind and leaves it
    // alone for the other, giving 1 and 2.
    for (void *box : jpatcher_listitems(p->boxes)) {
        jpatcher_countfgboxes(static_cast<t_jbox *>(box), &fg);
        jpatcher_countbgboxes(static_cast<t_jbox *>(box), &bg);
    }
    EXPECT_EQ(fg, 1);
    EXPECT_EQ(bg, 2);

    recording_view *a = add_view(p, "a");
    recording_view *b = add_view(p, "b");
    // One of the two views owns its window, so the count must be 1 and not the number of views.
    a->viewownswindow = 1;
    long windows = 0;
    // The step only ever clears this value, so whoever starts a walk must set it to 1 first; one
    // unlocked view is then enough to bring it to 0.
    long all_locked = 1;
    for (recording_view *v : {a, b}) {
        jpatcher_checkviewclass_cb(&v->ob, &windows);
        jpatcher_clearifunlocked(&v->ob, &all_locked);
    }
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(all_locked, 1) << "both views are locked";
    // The same view is asked again after being unlocked, which shows that the answer follows the
    // view's present state.
    b->locked = 0;
    jpatcher_clearifunlocked(&b->ob, &all_locked);
    EXPECT_EQ(all_locked, 0);
}

TEST_F(Views, ZoomIsSetOnTheView)
{
    struct zoom_view {
        object ob;
        double zoomfactor;
    };
    static vorlclass *const c = [] {
        vorlclass *k = class_new("views_test_zoomview", nullptr, nullptr, sizeof(zoom_view), nullptr, 0);
        class_addattr(k, static_cast<object *>(attr_offset_new("zoomfactor", _common_symbols->s_float64, 0, nullptr,
                                                               nullptr, offsetof(zoom_view, zoomfactor))));
        return k;
    }();
    auto *view = static_cast<zoom_view *>(object_alloc(c));
    // The view has no zoom method, just the attribute, so the value can reach the field only by
    // way of the attribute "zoomfactor".
    jpatcher_dosetviewzoomfactor(&view->ob, 1.5);
    EXPECT_DOUBLE_EQ(view->zoomfactor, 1.5);
    // Made here and not through the fixture, so the test has to free it itself.
    object_free(view);
}

}  // namespace
}  // namespace vorl::test
