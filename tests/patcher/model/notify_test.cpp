// notify_test.cpp: how model changes reach the views: box and cord notifications, cords kept in
// step with moved boxes (at once, or once at the end of a bulk update), edit transactions, box
// listeners, the dirty state passed up to the enclosing file, the locked state and choosing a view.
#include <functional>
#include <map>
#include <thread>

#include "kernel/base/method_cast.h"
#include "kernel/inout/outlet.h"
#include "patcher/boxes/jpatcher_boxnotify.h"
#include "patcher/cords/jpatcher_bulkupdate.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_notify.h"
#include "patcher/support/connections_support.h"
#include "patcher/views/jpatcher_views.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// A view double: records what its patcher sends and notifies it, as "<label> <what> <message> [<about>]".
struct view_double {
    // Has to stay the first member: the double is handed around as an object pointer and cast
    // back.
    object ob;
    // Its offset is registered in view_class(), which is how the object functions find it.
    void *obex;
    // Starts each log entry, so that views sharing one log can be told apart.
    symbol *label;
    // Registered as an attribute below, as visible is, so the patcher can read it by name while a
    // test writes the field directly.
    char locked;
    char visible;
};

// One log for all the views, so it keeps the order between them as well. It lives as long as the
// process, so the fixture clears it around each test.
std::vector<std::string> &view_log()
{
    static std::vector<std::string> log;
    return log;
}

// Gives the part of an entry that names the cord or box, with its leading space: " A0>B0" for a
// cord, " B" for a box, nothing for a box without an id.
std::string about(symbol *message, object *thing)
{
    // Comes before the first read of the thing, so one that is being freed is never looked into.
    // Its entry therefore ends at "free", with no name.
    if (!thing || message == _common_symbols->s_free)
        return "";
    // The class decides how the thing may be read: whatever isn't a cord is taken for a box by the
    // cast below.
    if (object_classname(thing) == gensym("jpatchline"))
        return " " + ConnectionsFixture::name(thing);
    auto *box = reinterpret_cast<t_jbox *>(thing);
    return box->id ? " " + std::string(box->id->name) : "";
}

// Expects the message symbol in the first atom and the thing it is about in the second. With fewer
// atoms the entry is just shorter.
void record(view_double *v, const char *what, long argc, atom *argv)
{
    std::string entry = std::string(v->label->name) + " " + what;
    if (argc >= 1)
        entry += std::string(" ") + atom_getsym(argv)->name;
    if (argc >= 2)
        entry += about(atom_getsym(argv), static_cast<object *>(atom_getobj(argv + 1)));
    view_log().push_back(entry);
}

void view_boxnotify(view_double *v, symbol *, long argc, atom *argv) { record(v, "boxnotify", argc, argv); }
void view_linenotify(view_double *v, symbol *, long argc, atom *argv) { record(v, "linenotify", argc, argv); }
// Declared AT_DIRECT, so its arguments come as they were passed and not as atoms. The entry leaves
// out the sender and the data.
void view_notify(view_double *v, symbol *, symbol *message, void *, void *)
{
    view_log().push_back(std::string(v->label->name) + " notify " + message->name);
}

vorlclass *view_class()
{
    // The static initializer runs once, so the class is registered a single time however many
    // views the tests make.
    static vorlclass *const c = [] {
        vorlclass *k = class_new("notifytestview", nullptr, nullptr, sizeof(view_double), nullptr, 0);
        class_obexoffset_set(k, offsetof(view_double, obex));
        class_addmethod(k, vorl::as_method(view_boxnotify), "boxnotify", AT_VARARGS, 0);
        class_addmethod(k, vorl::as_method(view_linenotify), "linenotify", AT_VARARGS, 0);
        class_addmethod(k, vorl::as_method(view_notify), "notify", AT_DIRECT, 0);
        // The first letter picks the offset: 'l' gives locked, anything else visible. A further
        // attribute would need a choice of its own here.
        for (const char *name : {"locked", "visible"})
            class_addattr(k, static_cast<object *>(attr_offset_new(
                                 name, _common_symbols->s_char, 0, nullptr, nullptr,
                                 name[0] == 'l' ? offsetof(view_double, locked) : offsetof(view_double, visible))));
        return k;
    }();
    return c;
}

class Notify : public ConnectionsFixture {
protected:
    void SetUp() override
    {
        ConnectionsFixture::SetUp();
        view_log().clear();
    }
    void TearDown() override
    {
        // Unlinking needs the patcher, so this runs before the base fixture's teardown, and a test
        // must not close a patcher that still has a view here. Each view is unlinked before it is
        // freed, so the patcher never holds a dead one.
        for (auto [p, view] : views_) {
            jpatcher_unlinkview(p, view);
            object_free(view);
        }
        views_.clear();
        // Cleared after the loop, since unlinking and freeing may add entries of their own.
        view_log().clear();
        ConnectionsFixture::TearDown();
    }

    // A view of the patcher that hears its own notifications.
    view_double *add_view(_jpatcher *p, const char *label, bool visible = true)
    {
        // The label, the visible state and the switch for its own notifications are set before the
        // view is linked, so the patcher never sees it half made.
        auto *v = static_cast<view_double *>(object_alloc(view_class()));
        v->label = gensym(label);
        v->visible = visible;
        object_obex_autostimulate_set(&v->ob, 1);
        jpatcher_linkview(p, &v->ob);
        views_.emplace_back(p, &v->ob);
        return v;
    }

    // Goes through jbox_setrect because that call sends the notices; writing to the field would
    // move the box silently. Only x changes, by dx.
    static void move(_jpatcher *p, const char *id, double dx)
    {
        t_jbox *b = box(p, id);
        const t_rect r = b->patching_rect;
        jbox_setrect(b, _common_symbols->s_patching_rect, r.x + dx, r.y, r.width, r.height);
    }

    // How often each cord told the views "linechanged" since the log was cleared.
    static std::map<std::string, int> cords_changed()
    {
        std::map<std::string, int> counts;
        // Counts the entries of the view labelled "v" alone, so a second view doesn't double the
        // numbers. What follows the prefix is the cord: "v linenotify linechanged A0>B0" counts
        // for "A0>B0".
        const std::string prefix = "v linenotify linechanged ";
        for (const std::string &entry : view_log())
            if (entry.starts_with(prefix))
                ++counts[entry.substr(prefix.size())];
        return counts;
    }

    // The subpatcher held by the box of that id.
    _jpatcher *sub(_jpatcher *p, const char *id) { return reinterpret_cast<_jpatcher *>(jbox_getobject(box(p, id))); }

private:
    // Each view with the patcher it is linked to, since teardown needs both.
    std::vector<std::pair<_jpatcher *, object *>> views_;
};

// Numbers from 0, so ids("b", 50) gives "b0" to "b49".
std::vector<std::string> ids(const char *prefix, int count)
{
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(prefix + std::to_string(i));
    return out;
}

TEST_F(Notify, AMovedBoxUpdatesTheCordsAtItOnceEachAndNoOthers)
{
    // B has a cord on either side, while C0>D0 doesn't touch it and must stay out of the counts.
    _jpatcher *p = patch({"A", "B", "C", "D"}, {"A0>B0", "B0>C0", "C0>D0"});
    ASSERT_NE(p, nullptr);
    add_view(p, "v");
    move(p, "B", 5);
    EXPECT_EQ(cords_changed(), (std::map<std::string, int>{{"A0>B0", 1}, {"B0>C0", 1}}));
    EXPECT_EQ(view_log().front(), "v boxnotify patching_rect B") << "the box is told before its cords";
}

TEST_F(Notify, AMoveOffTheMainThreadReachesViewsAndCordsWhenTheMainThreadRunsItsQueue)
{
    _jpatcher *p = patch({"A", "B", "C"}, {"A0>B0", "B0>C0"});
    ASSERT_NE(p, nullptr);
    add_view(p, "v");
    std::thread worker([&] { move(p, "B", 5); });
    // Joined before the log is read, so the two threads never use it at the same time.
    worker.join();
    EXPECT_TRUE(view_log().empty()) << "nothing is told on the worker";
    // The move only queued its notices; they reach the view as the main thread takes them from the
    // queue.
    for (int i = 0; i < 4; ++i)
        sched_dequeue();
    EXPECT_EQ(view_log().front(), "v boxnotify patching_rect B");
    EXPECT_EQ(cords_changed(), (std::map<std::string, int>{{"A0>B0", 1}, {"B0>C0", 1}}));
}

TEST_F(Notify, MovingFiftyBoxesInABulkUpdateUpdatesEachAffectedCordOnceAtTheEnd)
{
    std::vector<std::string> boxes = ids("b", 50);
    std::vector<std::string> cords;
    // Chains the boxes with 49 cords, each from outlet 0 to inlet 0 of the next: i = 0 gives
    // "b00>b10". They come first in the list, so cords[i] can be used again for the expected
    // counts.
    for (int i = 0; i + 1 < 50; ++i)
        cords.push_back(boxes[i] + "0>" + boxes[i + 1] + "0");
    for (const char *still : {"x", "y"})
        boxes.push_back(still);
    // The boxes x and y never move. The first of these two cords has no moved end and must not be
    // told; the second ends at b0, which moves.
    cords.push_back("x0>y0");
    cords.push_back("x0>b00");
    _jpatcher *p = patch(boxes, cords);
    ASSERT_NE(p, nullptr);
    add_view(p, "v");
    const int64_t marks_before = p->tempmark;

    jpatcher_beginbulkupdate(p);
    EXPECT_EQ(p->bulkupdate, 1);
    // Two rounds move each box twice, so a cord between two of them is affected four times and
    // still has to be told once.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 50; ++i)
            move(p, ("b" + std::to_string(i)).c_str(), 3);
    EXPECT_TRUE(cords_changed().empty()) << "no cord is touched before the bulk update ends";
    jpatcher_finishbulkupdate(p);

    // Fifty cords in all: the 49 of the chain and the one from x to b0.
    std::map<std::string, int> expected{{"x0>b00", 1}};
    for (int i = 0; i + 1 < 50; ++i)
        expected[cords[i]] = 1;
    EXPECT_EQ(cords_changed(), expected) << "x0>y0 joins no moved box";
    EXPECT_EQ(p->bulkupdate, 0);
    EXPECT_EQ(p->tempmark, marks_before) << "the bulk update's mark level is closed";

    // Emptied so that the counts below belong to the single move. The names read as box, then
    // outlet or inlet: "b60>b70" runs from b6 to b7.
    view_log().clear();
    move(p, "b7", 1);
    EXPECT_EQ(cords_changed(), (std::map<std::string, int>{{"b60>b70", 1}, {"b70>b80", 1}}))
        << "after the bulk update a move updates at once again";
}

TEST_F(Notify, ABulkUpdateFinishedInsideAnotherEndsTheOuterDeferralToo)
{
    _jpatcher *p = patch({"A", "B", "C"}, {"A0>B0", "B0>C0"});
    ASSERT_NE(p, nullptr);
    add_view(p, "v");
    jpatcher_beginbulkupdate(p);
    // Marks A at the outer level, before the inner one opens.
    move(p, "A", 1);
    jpatcher_beginbulkupdate(p);
    // Closes the inner level and takes the flag down for both. A's mark belongs to the outer level
    // and stays pending.
    jpatcher_finishbulkupdate(p);
    EXPECT_TRUE(cords_changed().empty()) << "the inner level marked nothing";
    move(p, "C", 1);
    EXPECT_EQ(cords_changed(), (std::map<std::string, int>{{"B0>C0", 1}})) << "the flag is down: at once";
    // Still needed although the flag is down: it handles the box marked at the outer level and
    // closes that level.
    jpatcher_finishbulkupdate(p);
    // The log wasn't cleared in between, so the 1 for B0>C0 is the earlier move, not a second
    // notice.
    EXPECT_EQ(cords_changed(), (std::map<std::string, int>{{"A0>B0", 1}, {"B0>C0", 1}}))
        << "the outer level's marked box has its cord updated at the outer end";
    EXPECT_EQ(p->tempmark, 0);
}

TEST_F(Notify, MovingADestinationResortsTheSendingOrderOfItsOutlet)
{
    for (const bool bulk : {false, true}) {
        SCOPED_TRACE(bulk ? "inside a bulk update" : "at once");
        // A's outlet sends right to left: to C (x 200) before B (x 100).
        _jpatcher *p = patch({"A", "B", "C"}, {"A0>B0", "A0>C0"});
        ASSERT_NE(p, nullptr);
        // Order is asked of the outlet for one inlet at a time; position 0 is sent to first.
        auto *out = static_cast<outlet *>(jbox_getoutlet(box(p, "A"), 0));
        auto order = [&](const char *id) { return outlet_getorder(out, jbox_getinlet(box(p, id), 0)); };
        ASSERT_EQ(order("C"), 0);
        ASSERT_EQ(order("B"), 1);
        if (bulk)
            jpatcher_beginbulkupdate(p);
        // Takes B from x 100 to x 400, to the right of C at 200, so the two have to change places.
        move(p, "B", 300);
        if (bulk) {
            EXPECT_EQ(order("B"), 1) << "not before the end";
            jpatcher_finishbulkupdate(p);
        }
        EXPECT_EQ(order("B"), 0);
        EXPECT_EQ(order("C"), 1);
    }
}

TEST_F(Notify, FreeingABoxFreesEveryCordAtItAndTheViewsHearIt)
{
    // Three of the four cords touch B, one of them at its second inlet; A0>C0 has to survive.
    _jpatcher *p = patch({"A", "B", "C"}, {"A0>B0", "B0>C0", "A0>C0", "C0>B1"});
    ASSERT_NE(p, nullptr);
    add_view(p, "v");
    object_free(box(p, "B"));
    EXPECT_EQ(cords(p), (std::vector<std::string>{"A0>C0"}));
    int cords_freed = 0;
    // Compares the whole entry, because a freed cord is logged without its name. The comparison
    // adds 1 or 0.
    for (const std::string &entry : view_log())
        cords_freed += entry == "v linenotify free";
    EXPECT_EQ(cords_freed, 3);
    // The box's own notice comes last, after those of its cords.
    EXPECT_EQ(view_log().back(), "v boxnotify free");
}

TEST_F(Notify, CordNotificationsReachEveryViewAndShortOnesAreIgnored)
{
    _jpatcher *p = patch({"A", "B"}, {"A0>B0"});
    ASSERT_NE(p, nullptr);
    add_view(p, "v");
    add_view(p, "w");
    object *cord = static_cast<object *>(linklist_getindex(p->lines, 0));
    atom one;
    // A single atom, with a message but nothing it is about: the two calls that pass it below must
    // leave no entry.
    atom_setsym(&one, gensym("hello"));
    jpatcher_linenotify(p, cord, gensym("hello"));
    jpatcher_dolinenotify(p, nullptr, 1, &one);
    jpatcher_doboxnotify(p, nullptr, 1, &one);
    jpatcher_updateline_func(cord, p);
    // Each notice goes to the views in the order they were linked, v before w, and the next one
    // starts after both have heard it.
    EXPECT_EQ(view_log(), (std::vector<std::string>{"v linenotify hello A0>B0", "w linenotify hello A0>B0",
                                                     "v linenotify linechanged A0>B0",
                                                     "w linenotify linechanged A0>B0"}));
}

TEST_F(Notify, TransactionsRedrawsAndRefreshesAreNotifiedToTheViews)
{
    _jpatcher *p = patch({"A"}, {});
    ASSERT_NE(p, nullptr);
    view_double *v = add_view(p, "v");
    add_view(p, "w");
    struct Case {
        std::function<void()> run;
        std::vector<std::string> heard;
    };
    // Null addresses all the views and a given view only itself; redraw and refresh have no such
    // choice and reach both. The lambdas are run later, in the loop, which clears the log before
    // each one.
    const std::vector<Case> cases = {
        {[&] { jpatcher_notifybegintransaction(p, nullptr); }, {"v notify begintransaction", "w notify begintransaction"}},
        {[&] { jpatcher_notifyendtransaction(p, nullptr); }, {"v notify endtransaction", "w notify endtransaction"}},
        {[&] { jpatcher_notifybegintransaction(p, &v->ob); }, {"v notify begintransaction"}},
        {[&] { jpatcher_notifyendtransaction(p, &v->ob); }, {"v notify endtransaction"}},
        {[&] { jpatcher_redraw(p); }, {"v notify redraw", "w notify redraw"}},
        {[&] { jpatcher_dorefresh(p); }, {"v notify refresh", "w notify refresh"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        view_log().clear();
        cases[i].run();
        EXPECT_EQ(view_log(), cases[i].heard) << "case " << i;
    }
}

TEST_F(Notify, BoxListenersComeAndGoWithTheirList)
{
    _jpatcher *p = patch({"A", "B"}, {});
    ASSERT_NE(p, nullptr);
    object *a = &box(p, "A")->b_ob, *b = &box(p, "B")->b_ob;
    EXPECT_EQ(p->boxlisteners, nullptr);
    // The first removal comes before a list exists and must not create one.
    jpatcher_removeboxlistener(p, a);
    EXPECT_EQ(p->boxlisteners, nullptr) << "removing from no list makes none";
    // The first listener added brings the list into being.
    jpatcher_addboxlistener(p, a);
    jpatcher_addboxlistener(p, b);
    ASSERT_NE(p->boxlisteners, nullptr);
    EXPECT_EQ(linklist_getsize(p->boxlisteners), 2);
    jpatcher_removeboxlistener(p, a);
    jpatcher_removeboxlistener(p, a);
    EXPECT_EQ(linklist_getsize(p->boxlisteners), 1) << "a listener that is gone is not removed twice";
    jpatcher_removeboxlistener(p, b);
    EXPECT_EQ(p->boxlisteners, nullptr) << "the last listener takes the list along";
}

// Three levels, each held by a box of the one above: the top, the patcher in "outer" and the
// patcher in "inner".
constexpr const char *nested_document = R"({"patcher":{"boxes":[
{"box":{"id":"outer","vorlclass":"newobj","text":"p outer","patching_rect":[10,10,60,22],
 "patcher":{"boxes":[{"box":{"id":"inner","vorlclass":"newobj","text":"p inner","patching_rect":[5,5,50,22],
  "patcher":{"boxes":[]}}}]}}}]}})";

TEST_F(Notify, DirtinessClimbsToTheFirstPatcherSavedAsAFile)
{
    struct Case {
        const char *name;
        bool middle_is_file;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"subpatchers saved in their parent", false, {"inner notify dirty", "middle notify dirty", "top notify dirty"}},
        {"an abstraction in between", true, {"inner notify dirty", "middle notify dirty"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        _jpatcher *top = from_text(nested_document);
        ASSERT_NE(top, nullptr);
        _jpatcher *middle = sub(top, "outer");
        ASSERT_NE(middle, nullptr);
        _jpatcher *inner = sub(middle, "inner");
        ASSERT_NE(inner, nullptr);
        // A nonzero vol makes a patcher count as a file of its own. With middle at 0 the notice
        // climbs from inner to top; with middle at 2 it stops there, and top hears nothing.
        top->vol = 1;
        middle->vol = c.middle_is_file ? 2 : 0;
        // Views are linked from the top down but are expected to hear from the inside out, so the
        // log shows the climb and not the order of linking.
        for (auto [p, label] : {std::pair{top, "top"}, {middle, "middle"}, {inner, "inner"}})
            add_view(p, label);
        // Drops anything that building and linking may have logged.
        view_log().clear();
        jpatcher_updatedirty(inner);
        EXPECT_EQ(view_log(), c.heard);
    }
}

TEST_F(Notify, ThePatcherIsLockedWhenEveryViewIsLocked)
{
    _jpatcher *p = patch({"A"}, {});
    ASSERT_NE(p, nullptr);
    view_double *v = add_view(p, "v");
    view_double *w = add_view(p, "w");
    static symbol *const locked = gensym("locked");
    v->locked = 1;
    // Tells the patcher that this view's attribute changed. Only one of the two is locked, so the
    // patcher stays unlocked.
    jpatcher_viewnotify(p, &v->ob, locked);
    EXPECT_EQ(object_attr_getlong(p, locked), 0);
    EXPECT_EQ(v->locked, 1) << "the views keep their own states";
    EXPECT_EQ(w->locked, 0);
    w->locked = 1;
    // Both views are locked by now, but the patcher looks at their states again only when told of
    // "locked".
    jpatcher_viewnotify(p, &w->ob, gensym("zoom"));
    EXPECT_EQ(object_attr_getlong(p, locked), 0) << "other notifications leave it";
    jpatcher_viewnotify(p, &w->ob, locked);
    EXPECT_EQ(object_attr_getlong(p, locked), 1);
    // One unlocked view is enough to unlock the patcher again.
    v->locked = 0;
    jpatcher_viewnotify(p, &v->ob, locked);
    EXPECT_EQ(object_attr_getlong(p, locked), 0);
}

TEST_F(Notify, AViewIsChosenByItsFlagsAndUpTheParentChain)
{
    _jpatcher *top = from_text(nested_document);
    ASSERT_NE(top, nullptr);
    _jpatcher *middle = sub(top, "outer");
    _jpatcher *inner = sub(middle, "inner");
    ASSERT_NE(inner, nullptr);
    // Linked before the shown one, so that asking without flags gives the hidden view and asking
    // for a visible one has to pass over it.
    view_double *hidden_top = add_view(top, "hidden top", false);
    view_double *shown_top = add_view(top, "shown top");
    view_double *hidden_middle = add_view(middle, "hidden middle", false);
    struct Case {
        _jpatcher *patcher;
        long flags;
        object *expected;
    };
    // The middle patcher has just a hidden view, so asking for a visible one gives null until the
    // parents may be searched as well. From inner, which has no view, the parents flag alone stops
    // at the nearest view, the hidden one in the middle; with the visible flag added it goes on to
    // the top. Neither view of top counts as a window, hence null in the last row.
    const std::vector<Case> cases = {
        {top, 0, &hidden_top->ob},
        {top, JPATCHER_GETVIEW_VISIBLE, &shown_top->ob},
        {middle, 0, &hidden_middle->ob},
        {middle, JPATCHER_GETVIEW_VISIBLE, nullptr},
        {middle, JPATCHER_GETVIEW_VISIBLE | JPATCHER_GETVIEW_PARENTS, &shown_top->ob},
        {inner, JPATCHER_GETVIEW_VISIBLE | JPATCHER_GETVIEW_PARENTS, &shown_top->ob},
        {inner, JPATCHER_GETVIEW_PARENTS, &hidden_middle->ob},
        {top, JPATCHER_GETVIEW_WINDOW, nullptr},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(jpatcher_getview(cases[i].patcher, cases[i].flags), cases[i].expected) << "case " << i;
    EXPECT_EQ(jpatcher_canbevisible(inner), 1) << "no view, but a parent";
}

}  // namespace
}  // namespace vorl::test
