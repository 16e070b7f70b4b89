// Wiretaps: the ids they take, the last message, count and history they record from the cord's
// outlet only while they watch and the debugger traces, the lines they print, the main-thread notice of
// a new message, and what freeing them gives back.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "kernel/inout/msg_stack.h"
#include "patcher/editing/wiretap.h"
#include "patcher/model/jpatchline_record.h"
#include "patcher/support/patcher_test_support.h"
#include "support/kernel/atoms_text.h"
#include "support/kernel/core_double.h"
#include "vorl/notify.h"
#include "vorl/qelem.h"
#include "vorl/sched.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/jpatcher_api.h"
#include "vorl/object.h"
#include "vorl/outlet.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::make_box;
using vorl::test::make_patcher;

// Fixture with two boxes joined by one cord. Taps made through tap() listen on that cord's outlet,
// and messages reach them either through the outlet or directly through monitor().
class Wiretaps : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::patcher_up();
        wiretap_initclass();
        patcher = make_patcher();
        ASSERT_NE(patcher, nullptr);
        auto *from = make_box(patcher, "testbox", "@patching_rect 100 100 50 20");
        auto *to = make_box(patcher, "testbox", "@patching_rect 100 200 50 20");
        ASSERT_TRUE(from && to);
        cord = vorl::test::make_cord_between(patcher, &from->box, &to->box);
        ASSERT_NE(cord, nullptr);
    }
    void TearDown() override
    {
        // The trace switch is global, so it is turned off here; otherwise it would still be on in
        // the next test, and some tests rely on starting with it off.
        g_vorl_trace = 0;
        // Taps go before the patcher, because they were made from its cord, outlet and boxes.
        for (object *tap : taps)
            object_free(tap);
        vorl::test::free_patcher(patcher);
    }

    // Taps the cord and remembers the tap for TearDown. The flags are bits: 1 watches, 2 breaks
    // and 4 prints, so 3 watches and breaks, and 5 watches and prints.
    object *tap(long id, long flags)
    {
        object *made = wiretap_new(cord->outlet, jbox_getobject(cord->box1), jbox_getobject(cord->box2), cord->inlet,
                                   reinterpret_cast<object *>(patcher), &cord->ob, id, flags);
        if (made)
            taps.push_back(made);
        return made;
    }

    // Tells the tap of the message the text gives, its first word the selector, as the outlet would.
    static void monitor(object *tap, const char *text)
    {
        long ac = 0;
        atom *av = nullptr;
        ASSERT_EQ(atom_setparse(&ac, &av, text), 0);
        // For "foo 1" the parse gives two atoms: "foo" becomes the selector, and the count and
        // pointer move on by one to leave the argument 1. The array is then freed from its start,
        // not from the moved pointer.
        vorl::call_method(tap, gensym("monitor"), atom_getsym(av), ac - 1, av + 1);
        sysmem_freeptr(av);
    }

    _jpatcher *patcher = nullptr;
    _jpatchline *cord = nullptr;
    // TearDown frees everything in here, so a test that frees a tap itself must also take it out.
    std::vector<object *> taps;
};

// Reads the attribute as text. The count and pointer start empty, the call supplies the array, and
// it is freed here once its text is made.
std::string lastmessage(object *tap)
{
    long ac = 0;
    atom *av = nullptr;
    object_attr_getvalueof(tap, gensym("lastmessage"), &ac, &av);
    std::string text = vorl::test::atoms_text(ac, av);
    sysmem_freeptr(av);
    return text;
}

// Passing a null pointer makes the call supply the text, which is freed here. With nothing
// recorded the result is an empty string.
std::string history(object *tap)
{
    long length = 0;
    char *text = nullptr;
    EXPECT_EQ(wiretap_historytext(tap, &length, &text), 0);
    std::string out = text ? text : "";
    sysmem_freeptr(text);
    return out;
}

TEST_F(Wiretaps, AWatchingTapRecordsTheLastMessageAsItWasSent)
{
    struct Case {
        const char *sent;
        const char *kept;
    };
    object *watching = tap(0, 1);
    g_vorl_trace = 1;
    // Selectors that the atoms already imply are dropped: "list 1 2 3" is kept as "1 2 3" and "int
    // 4" as "4". "list bar 2" keeps its first word, since "bar 2" would read as a message named
    // "bar".
    for (const Case &c : {Case{"list 1 2 3", "1 2 3"}, Case{"int 4", "4"}, Case{"float 0.5", "0.5"},
                          Case{"foo 1", "foo 1"}, Case{"bang", "bang"}, Case{"list bar 2", "list bar 2"}}) {
        monitor(watching, c.sent);
        EXPECT_EQ(lastmessage(watching), c.kept) << c.sent;
    }
}

TEST_F(Wiretaps, TheOutletTellsAWatchingTapWhileTheDebuggerTraces)
{
    object *watching = tap(0, 1);
    outlet_bang(cord->outlet);
    EXPECT_EQ(lastmessage(watching), "") << "the debugger is off";
    // Flags 2 leave out the watching bit, so the tap stays silent although tracing is now on. With
    // 3 the same tap hears the next bang.
    object_attr_setlong(watching, gensym("flags"), 2);
    g_vorl_trace = 1;
    outlet_bang(cord->outlet);
    EXPECT_EQ(lastmessage(watching), "") << "the outlet tells only a watching tap";
    object_attr_setlong(watching, gensym("flags"), 3);
    outlet_bang(cord->outlet);
    EXPECT_EQ(lastmessage(watching), "bang");
    // Replaces the recorded "bang" with "1", so that a bang heard after the removal would show.
    // The removed tap can still be read, and TearDown frees it.
    monitor(watching, "int 1");
    wiretap_remove(watching);
    outlet_bang(cord->outlet);
    EXPECT_EQ(lastmessage(watching), "1") << "a removed tap hears no more";
}

TEST_F(Wiretaps, CountAndHistoryFollowTheMessagesOnlyWhileWatchedAndTraced)
{
    struct Case {
        const char *what;
        long flags;
        long trace;
        std::vector<const char *> sent;  // through the outlet: one number, or "list" for 1 2 3
        int64_t count;
        const char *history;
    };
    // In the last case 7, the list 1 2 3 and 8 make three messages but five atoms: the count
    // follows messages, the history follows atoms.
    const std::vector<Case> cases = {
        {"trace off: nothing, even watching", 1, 0, {"7", "list"}, 0, ""},
        {"break alone: the outlet never tells the tap", 2, 1, {"7", "list"}, 0, ""},
        {"a list is one message of three atoms", 1, 1, {"list"}, 1, "1 2 3"},
        {"each message adds its atoms in order", 3, 1, {"7", "list", "8"}, 3, "7 1 2 3 8"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        object *t = tap(0, k.flags);
        g_vorl_trace = k.trace;
        for (const char *m : k.sent) {
            // Wrapped in std::string because comparing two char pointers would compare addresses,
            // not text.
            if (std::string(m) == "list") {
                atom three[3];
                for (long i = 0; i < 3; ++i)
                    atom_setlong(three + i, i + 1);
                outlet_list(cord->outlet, nullptr, 3, three);
            } else {
                atom one;
                atom_setlong(&one, std::stol(m));
                outlet_list(cord->outlet, nullptr, 1, &one);
            }
        }
        EXPECT_EQ(wiretap_messagecount(t), k.count);
        EXPECT_EQ(history(t), k.history);
        // The cases share one outlet, so each tap is removed before the next is made; it would
        // otherwise go on hearing later cases.
        wiretap_remove(t);
    }
}

TEST_F(Wiretaps, TheHistoryKeepsTheNewest2048AtomsOldestFirst)
{
    object *t = tap(0, 1);
    g_vorl_trace = 1;
    // 2049 messages of one atom each are one more than the history holds, so the 1 drops out and
    // the text begins with 2. The message count is not limited this way and reaches 2049.
    for (long i = 1; i <= 2049; ++i)
        monitor(t, ("int " + std::to_string(i)).c_str());
    const std::string text = history(t);
    EXPECT_EQ(text.substr(0, 4), "2 3 ");
    EXPECT_EQ(text.substr(text.size() - 9), "2048 2049");
    EXPECT_EQ(wiretap_messagecount(t), 2049);
    // A caller's buffer takes the text cut to its length.
    char buffer[8];
    // A pointer that is not null makes the call write into this buffer, with length giving its
    // size. Of the 8 bytes, 7 hold "2 3 4 5" and one the terminating zero; the length that comes
    // back leaves out the zero.
    char *into = buffer;
    long length = sizeof buffer;
    EXPECT_EQ(wiretap_historytext(t, &length, &into), 0);
    EXPECT_STREQ(buffer, "2 3 4 5");
    EXPECT_EQ(length, 7);
}

TEST_F(Wiretaps, PrintingPostsEachRecordedMessageToTheReceiversClass)
{
    object *printing = tap(0, 5);
    object *quiet = tap(0, 1);
    g_vorl_trace = 1;
    // Both taps get the same three messages, yet only three lines are expected, so the tap without
    // the printing bit posts nothing.
    for (object *t : {printing, quiet}) {
        monitor(t, "foo 1");
        monitor(t, "int 4");
        monitor(t, "bang");
    }
    const std::string receiver = object_classname(jbox_getobject(cord->box2))->name;
    // The spacing is part of the format: a number has no selector to show, which leaves two spaces
    // before the 4, and "bang" without arguments is still followed by a space.
    EXPECT_EQ(vorl::test::posted_texts(), (std::vector<std::string>{"(to " + receiver + ") foo 1",
                                                                     "(to " + receiver + ")  4",
                                                                     "(to " + receiver + ") bang "}));
}

// Counts the notices a client hears from a tap, and those heard off the thread that made it.
struct Listener {
    object ob;
    long heard;
    long elsewhere;
};

std::thread::id g_main_thread;

void listener_notify(Listener *x, symbol *, symbol *msg, object *, void *)
{
    // Other notifications, such as those about attaching or freeing, are not counted.
    if (msg != gensym("attr_modified"))
        return;
    ++x->heard;
    if (std::this_thread::get_id() != g_main_thread)
        ++x->elsewhere;
}

TEST_F(Wiretaps, ASenderOnAnotherThreadRecordsUnderTheLockAndClientsHearOnTheMainThread)
{
    static vorlclass *const listener_class = [] {
        vorlclass *c = class_new("wiretap_listener", nullptr, nullptr, sizeof(Listener), nullptr, 0);
        class_addmethod(c, vorl::as_method(listener_notify), "notify", AT_DIRECT, 0);
        class_register(gensym("nobox"), c);
        return c;
    }();
    // Set before the listener is attached and the sender starts, so every notice is compared with
    // the right thread.
    g_main_thread = std::this_thread::get_id();
    auto *listener = static_cast<Listener *>(object_alloc(listener_class));
    object *t = tap(0, 1);
    object_attach_byptr_register(&listener->ob, t, gensym("nobox"));
    g_vorl_trace = 1;
    constexpr long kSent = 20000;
    // Atomic because the sender thread writes it while the main thread polls it.
    std::atomic<bool> done{false};
    std::thread sender([this, &done] {
        for (long i = 1; i <= kSent; ++i) {
            atom one;
            atom_setlong(&one, i);
            outlet_list(cord->outlet, nullptr, 1, &one);
        }
        done = true;
    });
    // While the sender records, this thread delivers queued notices and reads the last message, so
    // reading and writing the tap overlap for as long as the sender runs.
    while (!done) {
        sched_dequeue();
        (void)lastmessage(t);
    }
    sender.join();
    EXPECT_EQ(wiretap_messagecount(t), kSent);
    // The sender may queue a notice after the loop's last pass, so the queue is run once more
    // before the listener is checked.
    sched_dequeue();
    // Only one notice is required, not 20000, because several messages may share one before the
    // main thread gets to it. The message count, in contrast, must be exact.
    EXPECT_GE(listener->heard, 1);
    EXPECT_EQ(listener->elsewhere, 0);
    EXPECT_EQ(lastmessage(t), std::to_string(kSent));
    // The tap outlives the listener, as TearDown frees it later, so the listener is detached
    // before it is freed.
    object_detach_byptr(&listener->ob, t);
    object_free(listener);
}

TEST_F(Wiretaps, IdsAreTakenAsRequestedElseTheLowestFreeAndZeroWhenAllAreTaken)
{
    // The first tap takes 5 as asked. The second finds 5 taken and gets 1, a request of 0 gets 2,
    // and 1001 is out of range and gets 3.
    EXPECT_EQ(wiretap_get_id(tap(5, 1)), 5);
    EXPECT_EQ(wiretap_get_id(tap(5, 1)), 1);
    EXPECT_EQ(wiretap_get_id(tap(0, 1)), 2);
    EXPECT_EQ(wiretap_get_id(tap(1001, 1)), 3);
    // Four taps exist by now, so the loop adds 996 and uses up all the ids.
    while (taps.size() < 1000)
        tap(0, 0);
    EXPECT_EQ(wiretap_count(), 1000);
    EXPECT_EQ(wiretap_get_id(tap(0, 0)), 0);

    // The second tap made holds id 1. It is freed here and then erased from the list, so that
    // TearDown does not free it again.
    object_free(taps[1]);
    taps.erase(taps.begin() + 1);
    EXPECT_EQ(wiretap_get_id(tap(0, 0)), 1) << "a freed tap gives its id back";
}

}  // namespace
