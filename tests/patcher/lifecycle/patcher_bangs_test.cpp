// Load, close and free bangs of patchers and their trees; the load-bang chain with its outermost-load
// bang and keyboard inhibition; the upward walks and the post-order traverse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "patcher/lifecycle/jpatcher_bangs.h"
#include "patcher/lifecycle/loadbang_queue.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/support/loadbang_keys.h"
#include "patcher/support/patcher_file_support.h"
#include "patcher/views/jpatcher_errors.h"
#include "kernel/base/method_cast.h"
#include "support/kernel/class_stand_in.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/sched.h"

namespace {

using vorl::as_method;
using vorl::test::free_patcher;
using vorl::test::make_patcher;
using vorl::test::subpatcher_box;

// One log for the whole program, filled by the bang boxes, the listeners and the reentry box as
// their methods run. The order of its entries is what most tests compare. It is emptied in SetUp,
// and a test that looks at a second pass clears it in between.
std::vector<std::string> &events()
{
    static std::vector<std::string> log;
    return log;
}

// A box without a scripting name is recorded as "?", since its varname is null.
std::string name_of(t_jbox *box) { return box->varname ? box->varname->name : "?"; }

// The bang box: a user-interface box under several class names, whose lifecycle methods record the
// box's scripting name with the event (a load bang also whether load bangs were inhibited).
void bangbox_loadbang(t_jbox *box)
{
    events().push_back(name_of(box) + (loadbang_disabled() ? ":loadbang(inhibited)" : ":loadbang"));
}
// The event's name is taken from the message symbol itself, so a box named outer records
// "outer:closebang".
void bangbox_closebang(t_jbox *box, symbol *s) { events().push_back(name_of(box) + ":" + s->name); }
void bangbox_freebang(t_jbox *box) { events().push_back(name_of(box) + ":freebang"); }
// Recorded only by the tests that look at them.
bool g_record_after = false;
void bangbox_after(t_jbox *box)
{
    if (g_record_after)
        events().push_back(name_of(box) + ":aftersnapshotrestore");
}

// One constructor serves all the class names: it looks up the class by the name it was called
// with, so the class must be registered in "box" under that name.
void *bangbox_new(symbol *name, long argc, atom *argv)
{
    auto *box = static_cast<t_jbox *>(object_alloc(class_getifloaded(_common_symbols->s_box, name)));
    // A box that was allocated but could not be set up is freed here, while a failed allocation
    // has nothing to free.
    if (!box || jbox_new(box, 0, argc, argv) != 0) {
        if (box)
            object_free(box);
        return nullptr;
    }
    // A user-interface box is its own object. This is set before jbox_ready, so the box is
    // complete when it is announced as ready.
    box->object = &box->b_ob;
    jbox_ready(box);
    return box;
}

void bangbox_free(t_jbox *box) { jbox_free(box); }

// A client of a patcher that records the lifecycle notifications it hears.
struct listener {
    object ob;
};

void listener_notify(listener *, symbol *, symbol *message, void *, void *data)
{
    // The prefix test catches each phase notification, from loadbang_start to loadbang_end. For
    // varname_set the data is the new name's symbol, and other messages are ignored.
    const std::string m = message->name;
    if (m.rfind("loadbang", 0) == 0 || m == "aftersnapshotrestore")
        events().push_back("notify:" + m);
    if (m == "varname_set")
        events().push_back(std::string("notify:varname_set ") + static_cast<symbol *>(data)->name);
}

vorlclass *g_listener_class = nullptr;

// The bang boxes take the names the load bang sorts its phases by, which the built-in "loadbang" and the
// other fixtures' "metro" also have: they stand in for each test.
std::vector<vorlclass *> g_bangbox_classes;

void classes_up()
{
    // The classes are made once in the process, but the loop at the end puts them in place for
    // each test anew.
    static const bool made = [] {
        for (const char *name : {"preset", "loadbang", "loadmess", "patcherargs", "metro", "silent"}) {
            vorlclass *c = class_new(name, as_method(bangbox_new), as_method(bangbox_free), sizeof(t_jbox), nullptr,
                                     AT_VARARGS, 0);
            jbox_initclass(c, 0);
            // The silent class has none of the lifecycle methods, so a box of it shows that such a
            // box is passed over without an entry.
            if (std::string(name) != "silent") {
                class_addmethod(c, as_method(bangbox_loadbang), "loadbang", 0);
                class_addmethod(c, as_method(bangbox_closebang), "closebang", AT_DIRECT, 0);
                class_addmethod(c, as_method(bangbox_freebang), "freebang", AT_DIRECT, 0);
                class_addmethod(c, as_method(bangbox_after), "aftersnapshotrestore", AT_DIRECT, 0);
            }
            g_bangbox_classes.push_back(c);
        }
        g_listener_class = class_new("testbanglistener", nullptr, nullptr, sizeof(listener), nullptr, 0);
        class_addmethod(g_listener_class, as_method(listener_notify), "notify", AT_DIRECT, 0);
        return true;
    }();
    (void)made;
    for (vorlclass *c : g_bangbox_classes)
        vorl::test::stand_in_class(_common_symbols->s_box, c);
}

class PatcherBangsTest : public vorl::test::PatcherFileFixture {
protected:
    void SetUp() override
    {
        PatcherFileFixture::SetUp();
        classes_up();
        // Patchers join the load-bang chain when they are made. Emptying the chain keeps what an
        // earlier test left there out of this one's log.
        loadbang_clearqueue();
        events().clear();
        g_record_after = false;
    }
    void TearDown() override
    {
        // The keys are let go here and not in the test, so a failed assertion cannot leave them
        // held for the next one.
        vorl::test::release_keys();
        loadbang_clearqueue();
        for (listener *l : listeners_)
            object_free(l);
        PatcherFileFixture::TearDown();
    }
    // A listener attached to the patcher, freed with the test.
    void listen_to(_jpatcher *p)
    {
        auto *l = static_cast<listener *>(object_alloc(g_listener_class));
        // Being attached is what makes the listener hear the patcher's notifications. It is freed
        // in TearDown, after the test has freed the patcher.
        object_attach_byptr(&l->ob, &p->p_ob);
        listeners_.push_back(l);
    }
    _jpatcher *inner(_jpatcher *p, const char *id)
    {
        // The id must name a testsubbox box, as the cast is not checked.
        return reinterpret_cast<subpatcher_box *>(jpatcher_getboxfromid(p, gensym(id)))->inner;
    }

private:
    std::vector<listener *> listeners_;
};

// Boxes given oldest first; the box list holds them newest first.
constexpr const char *kPhases = R"({"patcher":{"boxes":[
    {"box":{"vorlclass":"preset","id":"obj-1","varname":"pr"}},
    {"box":{"vorlclass":"loadbang","id":"obj-2","varname":"lb"}},
    {"box":{"vorlclass":"metro","id":"obj-3","varname":"m"}},
    {"box":{"vorlclass":"loadmess","id":"obj-4","varname":"lm"}},
    {"box":{"vorlclass":"silent","id":"obj-5","varname":"s"}},
    {"box":{"vorlclass":"testsubbox","id":"obj-6","varname":"sub","patcher":{"boxes":[
        {"box":{"vorlclass":"loadbang","id":"obj-1","varname":"inner"}}]}}}]}})";

TEST_F(PatcherBangsTest, ALoadBangRunsItsPhasesBetweenTheNotificationsAndLeavesSubpatchersAlone)
{
    _jpatcher *p = loaded(kPhases);
    listen_to(p);
    g_record_after = true;
    jpatcher_loadbang(p);
    // The preset is banged first, then the metro, and last the loadmess and the loadbang. Within a
    // phase the newest box comes first, so lm precedes lb. The restore message afterwards goes
    // through all the boxes in one pass, newest first: lm, m, lb, pr. The subpatcher's own
    // loadbang, named inner, does not appear.
    EXPECT_EQ(events(), (std::vector<std::string>{
                            "notify:loadbang_start", "notify:loadbang_pattr", "pr:loadbang", "notify:loadbang_internal",
                            "m:loadbang", "notify:loadbang_loadbang", "lm:loadbang", "lb:loadbang",
                            "notify:loadbang_end", "notify:aftersnapshotrestore", "lm:aftersnapshotrestore",
                            "m:aftersnapshotrestore", "lb:aftersnapshotrestore", "pr:aftersnapshotrestore"}));
    free_patcher(p);
}

TEST_F(PatcherBangsTest, ALoadBangRunsOncePerSerialNumber)
{
    _jpatcher *p = loaded(kPhases);
    jpatcher_loadbang(p);
    const size_t once = events().size();
    // Sent as a message, the load bang meets the same check of the serial number as the direct
    // call.
    object_method(p, _common_symbols->s_loadbang);
    EXPECT_EQ(events().size(), once) << "a second load bang within the same serial does nothing";
    sched_dequeue();  // a pass of the main-thread queue advances the serial number
    jpatcher_loadbang(p);
    EXPECT_EQ(events().size(), 2 * once);
    free_patcher(p);
}

constexpr const char *kNested = R"({"patcher":{"boxes":[
    {"box":{"vorlclass":"loadbang","id":"obj-1","varname":"outer"}},
    {"box":{"vorlclass":"testsubbox","id":"obj-2","patcher":{"boxes":[
        {"box":{"vorlclass":"loadbang","id":"obj-1","varname":"middle"}},
        {"box":{"vorlclass":"testsubbox","id":"obj-2","patcher":{"boxes":[
            {"box":{"vorlclass":"loadbang","id":"obj-1","varname":"innermost"}}]}}}]}}},
    {"box":{"vorlclass":"testsubbox","id":"obj-3","patcher":{"boxes":[
        {"box":{"vorlclass":"loadbang","id":"obj-1","varname":"sibling"}}]}}}]}})";

// Subpatchers come before their patcher's own boxes, and newer boxes before older ones. So obj-3's
// sibling is first, then obj-2's tree from the inside out, and outer is last.
const std::vector<std::string> kNestedOrder{"sibling:loadbang", "innermost:loadbang", "middle:loadbang",
                                            "outer:loadbang"};

TEST_F(PatcherBangsTest, DequeueingBangsQueuedTreesInnermostFirstAndEmptiesTheChain)
{
    _jpatcher *p = loaded(kNested);
    _jpatcher *middle = inner(p, "obj-2");
    EXPECT_EQ(jpatcher_getnextloadbang(p), &inner(p, "obj-3")->p_ob) << "the last made patcher heads the chain";
    loadbang_dequeue();
    EXPECT_EQ(events(), kNestedOrder) << "each patcher once, though its subpatchers were queued on their own";
    for (_jpatcher *x : {p, middle, inner(middle, "obj-2"), inner(p, "obj-3")})
        EXPECT_EQ(jpatcher_getnextloadbang(x), nullptr);
    events().clear();
    // The serial number moves on before the second dequeue. Without that, the empty log could also
    // come from the rule of one load bang per serial.
    sched_dequeue();
    loadbang_dequeue();
    EXPECT_TRUE(events().empty()) << "the chain was emptied";
    free_patcher(p);
}

TEST_F(PatcherBangsTest, ClearingTheChainDropsItsPatchersWithoutBanging)
{
    _jpatcher *p = loaded(kNested);
    loadbang_clearqueue();
    loadbang_dequeue();
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(jpatcher_getnextloadbang(inner(p, "obj-2")), nullptr);
    free_patcher(p);
}

TEST_F(PatcherBangsTest, AFreedPatcherLeavesTheChainWhereverItStands)
{
    _jpatcher *first = loaded(kPhases);
    _jpatcher *second = make_patcher();
    _jpatcher *third = make_patcher();
    // The chain runs third, second, first. Taking out the middle must join third to first, which
    // the next line checks.
    free_patcher(second);  // from the middle of the chain
    EXPECT_EQ(jpatcher_getnextloadbang(third), &first->p_ob);
    free_patcher(third);  // the head
    loadbang_dequeue();
    EXPECT_NE(std::find(events().begin(), events().end(), "pr:loadbang"), events().end()) << "what is left is banged";
    free_patcher(first);
}

TEST_F(PatcherBangsTest, QueueingAPatcherAgainMovesItToTheHead)
{
    _jpatcher *oldest = make_patcher();
    _jpatcher *newest = make_patcher();
    // The chain starts as newest, then oldest. Each round queues the patcher that is at the tail,
    // so it must become the head with the other behind it.
    for (_jpatcher *again : {oldest, newest, oldest}) {
        loadbang_queueobject(&again->p_ob);
        EXPECT_EQ(jpatcher_getnextloadbang(again), &(again == oldest ? newest : oldest)->p_ob)
            << "queued twice, a patcher would link the chain into a ring";
    }
    EXPECT_EQ(jpatcher_getnextloadbang(newest), nullptr) << "the other is the tail now";
    loadbang_dequeue();  // ends
    EXPECT_EQ(jpatcher_getnextloadbang(oldest), nullptr);
    free_patcher(newest);
    free_patcher(oldest);
}

// Dequeueing again, or clearing, from inside a load bang does nothing: the pass goes on.
struct Reentry {
    object ob;
};

// The box tries both ways of disturbing the pass that is banging it: dropping the chain and
// starting a second pass.
void reentry_loadbang(Reentry *)
{
    events().push_back("reentry");
    loadbang_clearqueue();
    loadbang_dequeue();
}

TEST_F(PatcherBangsTest, TheChainIsNeverEmptiedReentrantly)
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("reentrybox", as_method(bangbox_new), as_method(bangbox_free), sizeof(t_jbox),
                                    nullptr, AT_VARARGS, 0);
        jbox_initclass(made, 0);
        class_addmethod(made, as_method(reentry_loadbang), "loadbang", 0);
        class_register(_common_symbols->s_box, made);
        return made;
    }();
    (void)c;
    // The order of loading matters. The reentry patcher is made last and so heads the chain, which
    // leaves this one still queued behind it when the box tries to clear.
    _jpatcher *queued_first = loaded(kPhases);
    _jpatcher *p = loaded(R"({"patcher":{"boxes":[{"box":{"vorlclass":"reentrybox","id":"obj-1"}}]}})");
    loadbang_dequeue();
    EXPECT_EQ(events().front(), "reentry");
    EXPECT_NE(std::find(events().begin(), events().end(), "pr:loadbang"), events().end())
        << "clearing inside the pass did not drop the patchers still queued";
    free_patcher(p);
    free_patcher(queued_first);
}

class LoadBangKeysTest : public PatcherBangsTest, public testing::WithParamInterface<vorl::test::LoadbangKeyCase> {};

TEST_P(LoadBangKeysTest, CommandAndShiftInhibitLoadbangObjectsForOneOutermostLoad)
{
    const vorl::test::LoadbangKeyCase &k = GetParam();
    _jpatcher *p = loaded(kNested);
    // With the chain emptied, the events can come only from the direct call below.
    loadbang_clearqueue();
    vorl::test::hold_keys(k);
    loadbang_patcher(&p->p_ob);
    std::vector<std::string> expected;
    // The expected text is rebuilt from the name before the colon, so "outer:loadbang" becomes
    // "outer:loadbang(inhibited)". The boxes are still banged, in the same order; what changes is
    // the state they read.
    for (const std::string &e : kNestedOrder)
        expected.push_back(k.inhibited ? e.substr(0, e.find(':')) + ":loadbang(inhibited)" : e);
    EXPECT_EQ(events(), expected);
    // The keys are still held at this point, so it is the end of the load that resets the flag and
    // not their release.
    EXPECT_EQ(loadbang_disabled(), 0) << "only for the one load";
    ASSERT_EQ(jpatcher_obtrusiveerror_count(p), k.inhibited ? 1 : 0);
    if (k.inhibited) {
        const char *message = nullptr;
        symbol *dontshowid = nullptr;
        EXPECT_EQ(jpatcher_get_obtrusiveerror(p, 0, nullptr, &message, nullptr, nullptr, nullptr, nullptr, &dontshowid), 0);
        EXPECT_STREQ(message, "loadbang inhibited (due to cmd and shift keys down)");
        EXPECT_EQ(dontshowid, gensym("loadbang_disable_noshow"));
        EXPECT_TRUE(vorl::test::was_posted("loadbang inhibited (due to cmd and shift keys down)"));
    }
    free_patcher(p);
}

INSTANTIATE_TEST_SUITE_P(Keys, LoadBangKeysTest, vorl::test::loadbang_key_cases(), vorl::test::CaseName());

TEST_F(PatcherBangsTest, TheOutermostLoadBangLeavesTheChainAlone)
{
    _jpatcher *p = loaded(kNested);
    loadbang_patcher(&p->p_ob);
    EXPECT_EQ(events(), kNestedOrder);
    // The call bangs the whole tree without taking it off the chain. A later loadbang_dequeue
    // would still find the patcher there.
    EXPECT_NE(jpatcher_getnextloadbang(p), nullptr) << "still queued";
    loadbang_patcher(nullptr);  // no patcher: nothing to bang
    EXPECT_EQ(events().size(), kNestedOrder.size());
    free_patcher(p);
}

TEST_F(PatcherBangsTest, CloseBangsReachThePatchersOwnObjectsOnly)
{
    _jpatcher *p = loaded(kNested);
    jpatcher_closebang(p);
    EXPECT_EQ(events(), (std::vector<std::string>{"outer:closebang"}));
    free_patcher(p);
}

TEST_F(PatcherBangsTest, FreeBangsReachTheWholeTreeOnceSubpatchersFirst)
{
    _jpatcher *p = loaded(kNested);
    // Freeing the patcher is what sends the free bangs. The log holds copied strings, so it can be
    // read after the boxes are gone.
    free_patcher(p);
    EXPECT_EQ(events(), (std::vector<std::string>{"sibling:freebang", "innermost:freebang", "middle:freebang",
                                                  "outer:freebang"}));
}

TEST_F(PatcherBangsTest, TheUpwardWalksFindTopAndFilePatchers)
{
    _jpatcher *p = loaded(kNested);
    _jpatcher *middle = inner(p, "obj-2");
    _jpatcher *innermost = inner(middle, "obj-2");
    EXPECT_EQ(jpatcher_gettoppatcher(innermost), p);
    EXPECT_EQ(jpatcher_gettoppatcher(p), p) << "a patcher without parent is its own top";
    EXPECT_EQ(object_attr_getobj(innermost, gensym("toppatcher")), &p->p_ob);
    // The write is tried with a different patcher, so the unchanged answer shows that it had no
    // effect.
    object_attr_setobj(innermost, gensym("toppatcher"), &innermost->p_ob);
    EXPECT_EQ(object_attr_getobj(innermost, gensym("toppatcher")), &p->p_ob) << "read-only";
    EXPECT_EQ(jpatcher_gettopfilepatcher(innermost), p) << "no file anywhere: the top";
    // With a file name on middle, the walk up from innermost ends there and does not go on to p.
    // The walk from middle answers middle itself.
    object_attr_setsym(middle, gensym("filename"), gensym("middle.vorlpat"));
    EXPECT_EQ(jpatcher_gettopfilepatcher(innermost), middle);
    EXPECT_EQ(jpatcher_gettopfilepatcher(middle), middle);
    EXPECT_TRUE(jpatcher_containedwithin(innermost, gensym("testsubbox"), 1));
    EXPECT_FALSE(jpatcher_containedwithin(p, gensym("testsubbox"), 0));
    EXPECT_FALSE(jpatcher_containedwithin(innermost, gensym("poly~"), 0));
    free_patcher(p);
}

TEST_F(PatcherBangsTest, TheHubHolderIsTheOutermostPatcherOfThePlugInDevice)
{
    _jpatcher *p = loaded(kNested);
    _jpatcher *middle = inner(p, "obj-2");
    _jpatcher *innermost = inner(middle, "obj-2");
    static symbol *const plugdevice = gensym("##plugdevice##");
    EXPECT_EQ(jpatcher_get_hubholder(innermost), p) << "without a device: the top";
    EXPECT_EQ(jpatcher_getplugdevice(innermost), nullptr);
    _jpatcher *device_patcher = make_patcher();  // any object stands for the device
    object *device = &device_patcher->p_ob;
    // The flag keeps the patcher's storage from owning the device, which this test frees itself at
    // the end.
    object_obex_storeflags(middle, plugdevice, device, HASHTAB_FLAG_NOT_OWNED);
    EXPECT_EQ(jpatcher_get_hubholder(innermost), middle);
    object_obex_storeflags(innermost, plugdevice, device, HASHTAB_FLAG_NOT_OWNED);
    // Both innermost and middle now store the device, so the walk passes innermost. It stops at
    // middle because p stores none.
    EXPECT_EQ(jpatcher_get_hubholder(innermost), middle) << "up while the parent stores the same device";
    EXPECT_EQ(jpatcher_getplugdevice(innermost), device) << "kept by the hub holder";
    object *answered = nullptr;
    // As a message the device comes back through the pointer passed in, not as the return value.
    object_method(innermost, gensym("getplugdevice"), &answered);
    EXPECT_EQ(answered, device);
    _jpatcher *assoc = make_patcher();
    innermost->assoc = &assoc->p_ob;
    EXPECT_EQ(jpatcher_get_hubholder_ext(innermost, 1), innermost) << "the flag stops at an associated object";
    EXPECT_EQ(jpatcher_get_hubholder_ext(innermost, 0), middle) << "no \"filterparams\" there";
    innermost->assoc = nullptr;
    // The entries and the associated object are taken out before the patchers they point to are
    // freed, so nothing in the tree is left with a pointer to a freed object.
    for (_jpatcher *x : {middle, innermost})
        object_obex_chuck(x, plugdevice);
    free_patcher(assoc);
    free_patcher(device_patcher);
    free_patcher(p);
}

TEST_F(PatcherBangsTest, APostOrderTraverseVisitsThePatcherLastUnlessStopped)
{
    _jpatcher *p = loaded(kNested);
    std::vector<_jpatcher *> seen;
    auto record = [](_jpatcher *x, void *data) -> long {
        static_cast<std::vector<_jpatcher *> *>(data)->push_back(x);
        return 0;
    };
    EXPECT_EQ(jpatcher_traverse_flags(p, record, &seen, JPATCHER_TRAVERSE_POSTORDER), 0);
    _jpatcher *middle = inner(p, "obj-2");
    EXPECT_EQ(seen, (std::vector<_jpatcher *>{inner(p, "obj-3"), inner(middle, "obj-2"), middle, p}));
    seen.clear();
    EXPECT_EQ(jpatcher_traverse_flags(p, [](_jpatcher *x, void *data) -> long {
        static_cast<std::vector<_jpatcher *> *>(data)->push_back(x);
        // The first patcher visited is the one in obj-3, which returns 5. That ends the walk and
        // becomes its answer. The top patcher has no box, hence the null check.
        return x->box && x->box->id == gensym("obj-3") ? 5 : 0;
    }, &seen, JPATCHER_TRAVERSE_POSTORDER), 5);
    EXPECT_EQ(seen.size(), 1u) << "the stop came before the patcher's own call";
    free_patcher(p);
}

TEST_F(PatcherBangsTest, TheWalksAnswerAsMessages)
{
    _jpatcher *p = loaded(kNested);
    _jpatcher *middle = inner(p, "obj-2");
    t_jbox *stopped = nullptr;
    // A nonzero return stops the iteration. The cast holds because the flags ask for boxes.
    auto stop_at_middle = [](void *, object *x) -> long {
        return reinterpret_cast<t_jbox *>(x)->varname == gensym("middle");
    };
    object_method(p, gensym("iterate"), vorl::as_method(+stop_at_middle), nullptr,
                  reinterpret_cast<void *>(long{JPATCHER_ITERATE_DESCEND | JPATCHER_ITERATE_BOXES}), &stopped);
    // The box named middle lies inside obj-2's patcher, yet the answer is obj-2 itself: the box of
    // p through which the descent went, not the one it stopped at.
    EXPECT_EQ(stopped, jpatcher_getboxfromid(p, gensym("obj-2")));
    void *answer = nullptr;
    // The callback returns the patcher's address as its nonzero stop value, so the traverse's
    // answer can be read as the patcher found.
    auto find_middle = [](_jpatcher *x, void *data) -> long {
        return x == data ? reinterpret_cast<long>(x) : 0;
    };
    object_method(p, gensym("traverse"), vorl::as_method(+find_middle), middle, &answer);
    EXPECT_EQ(answer, middle);
    // The mark is set by hand on a subpatcher, so the check shows that clearing goes below the
    // patcher that got the message.
    middle->visited = 1;
    object_method(p, gensym("traverseclear"));
    EXPECT_EQ(middle->visited, 0);
    EXPECT_EQ(object_method(middle, gensym("gethubholder")), p);
    free_patcher(p);
}

TEST_F(PatcherBangsTest, LoadEventContextsAreRecognised)
{
    _jpatcher *p = loaded(kNested);
    _jpatcher *middle = inner(p, "obj-2");
    EXPECT_EQ(jpatcher_loading_eventcontext(), 0);
    EXPECT_EQ(jpatcher_in_toplevel_load(middle), 0);
    eventcontext_begin(8, 0x401, 0, middle);
    EXPECT_EQ(jpatcher_loading_eventcontext(), 1);
    EXPECT_EQ(jpatcher_in_toplevel_load(middle), 0) << "the context names a patcher that is not the top";
    // Contexts nest: this one, for the top patcher, covers the one begun for middle. Each begin
    // needs its own end, hence the two calls below.
    eventcontext_begin(8, 0x401, 0, p);
    EXPECT_EQ(jpatcher_in_toplevel_load(middle), 1);
    eventcontext_end();
    eventcontext_end();
    free_patcher(p);
}

TEST_F(PatcherBangsTest, NamesGivenAreAnnouncedOnceThePatcherWasLoadBanged)
{
    _jpatcher *p = loaded(kPhases);
    listen_to(p);
    // This is the silent box, so the load bang adds no entry for it.
    t_jbox *box = jpatcher_getboxfromid(p, gensym("obj-5"));
    object_attr_setsym(box, _common_symbols->s_varname, gensym("early"));
    // The queue is run before each look at the log, so an announcement that was put off would show
    // up.
    sched_dequeue();
    EXPECT_TRUE(events().empty()) << "not yet load-banged";
    jpatcher_loadbang(p);
    events().clear();
    object_attr_setsym(box, _common_symbols->s_varname, gensym("later"));
    sched_dequeue();
    EXPECT_EQ(events(), (std::vector<std::string>{"notify:varname_set later"}));
    free_patcher(p);
}

TEST_F(PatcherBangsTest, ObtrusiveErrorsAreKeptOncePerText)
{
    _jpatcher *p = make_patcher();
    jpatcher_error_obtrusive(p, nullptr, "one", "link", "vorl:x", nullptr);
    // The text alone decides what is a duplicate. The second "one" has no link and is dropped, and
    // the first keeps its own.
    jpatcher_error_obtrusive(p, nullptr, "one", nullptr, nullptr, nullptr);
    jpatcher_error_obtrusive(p, &p->p_ob, "two", nullptr, nullptr, gensym("key"));
    ASSERT_EQ(jpatcher_obtrusiveerror_count(p), 2);
    // The pointer starts out set, so the null found below shows that the call wrote it for an
    // error without an object.
    object *x = &p->p_ob;
    const char *message = nullptr;
    const char *link = nullptr;
    EXPECT_EQ(jpatcher_get_obtrusiveerror(p, 0, &x, &message, nullptr, nullptr, &link, nullptr, nullptr), 0);
    EXPECT_EQ(x, nullptr);
    EXPECT_STREQ(message, "one");
    EXPECT_STREQ(link, "link");
    EXPECT_EQ(jpatcher_get_obtrusiveerror(p, 1, &x, &message, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(x, &p->p_ob);
    // Index 2 equals the count and is refused. The message, which still pointed to "two", is set
    // back to null.
    EXPECT_EQ(jpatcher_get_obtrusiveerror(p, 2, &x, &message, nullptr, nullptr, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(message, nullptr);
    EXPECT_EQ(jpatcher_obtrusiveerror_count(nullptr), 0);
    free_patcher(p);
}

}  // namespace
