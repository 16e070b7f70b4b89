// The patcher messages that remove boxes and set their background layer, and the plain calls that
// list a patcher's boxes.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/support/connections_support.h"
#include "kernel/base/method_cast.h"
#include "support/patcher/self_box.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/obex.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::ConnectionsFixture;
using vorl::test::box_ids;
using vorl::test::l;
using vorl::test::s;
using vorl::test::send;
using BoxMessages = ConnectionsFixture;

// Each cord reads outlet to inlet, so "A1>B1" runs from outlet 1 of A to inlet 1 of B. Of the six
// cords only "A0>X1" has no end at B, so it alone survives. box_ids gives the newest box first,
// which is why X comes before A.
TEST_F(BoxMessages, FreeingABoxFreesEveryCordAtIt)
{
    // B has cords in and out, on several inlets and outlets, and one to itself.
    _jpatcher *p = patch({"A", "B", "X"}, {"A0>B0", "A1>B1", "B0>X0", "B1>B0", "X1>B1", "A0>X1"});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(send(p, "remove", {box_atom(p, "B")}), 0);
    EXPECT_EQ(box_ids(p), (std::vector<std::string>{"X", "A"}));
    EXPECT_EQ(cords(p), std::vector<std::string>{"A0>X1"});

    // Freed directly, the same.
    _jpatcher *q = patch({"A", "B"}, {"A0>B0", "B1>A1"});
    ASSERT_NE(q, nullptr);
    object_free(box(q, "A"));
    EXPECT_TRUE(cords(q).empty());
}

TEST_F(BoxMessages, RemoveNamesBoxesByObjectOrIdAndSkipsNamesOfNoBox)
{
    _jpatcher *p = patch({"A", "B", "C", "D"}, {"A0>B0"});
    ASSERT_NE(p, nullptr);
    // A dictionary is a live object that is not a box. The test still owns it after the call and
    // frees it itself, so "remove" has to leave it untouched.
    _dictionary *stray = dictionary_new();
    atom not_a_box;
    atom_setobj(&not_a_box, stray);
    // The five atoms are an id, an unknown id, a number, a non-box object and a box object. C and
    // A go, the other three are passed over, and the answer is still 0. A's cord to B goes with A.
    EXPECT_EQ(send(p, "remove", {s("C"), s("nobody"), l(3), not_a_box, box_atom(p, "A")}), 0);
    EXPECT_EQ(box_ids(p), (std::vector<std::string>{"D", "B"}));
    EXPECT_TRUE(cords(p).empty());
    object_free(stray);
    // An id that names no box: nothing happens, and 0. No arguments: -1.
    EXPECT_EQ(send(p, "remove", {s("nobody")}), 0);
    EXPECT_EQ(send(p, "remove", {}), -1);
    EXPECT_EQ(box_ids(p), (std::vector<std::string>{"D", "B"}));
    // "deleteobj" takes the box itself.
    jpatcher_deleteobj(p, box(p, "D"));
    EXPECT_EQ(box_ids(p), std::vector<std::string>{"B"});
}

// A box named again, by its id or by its object, is freed once: a second free would reach freed memory.
TEST_F(BoxMessages, RemoveFreesEachBoxOnceHoweverOftenItIsNamed)
{
    _jpatcher *p = patch({"A", "B", "C"}, {"A0>B0", "B0>C0"});
    ASSERT_NE(p, nullptr);
    // Six atoms name only two boxes: A four times and B twice. All the atoms are built before the
    // call, so the later ones still hold the addresses of boxes the message is to free.
    EXPECT_EQ(send(p, "remove", {s("A"), s("A"), box_atom(p, "A"), s("B"), box_atom(p, "B"), s("A")}), 0);
    EXPECT_EQ(box_ids(p), std::vector<std::string>{"C"});
    EXPECT_TRUE(cords(p).empty());
}

TEST_F(BoxMessages, RemoveTakesNoBoxOfAnotherPatcher)
{
    _jpatcher *p = patch({"A"}, {});
    _jpatcher *other = patch({"Z"}, {});
    ASSERT_TRUE(p && other);
    // A box that lives in another patcher counts as a name of no box: the answer is 0, not an
    // error, and neither patcher changes.
    EXPECT_EQ(send(p, "remove", {box_atom(other, "Z")}), 0);
    EXPECT_EQ(box_ids(other), std::vector<std::string>{"Z"});
    EXPECT_EQ(box_ids(p), std::vector<std::string>{"A"});
}

TEST_F(BoxMessages, RemoveOffTheMainThreadIsQueuedWhole)
{
    _jpatcher *p = patch({"A", "B", "C"}, {"A0>B0", "B0>C0"});
    ASSERT_NE(p, nullptr);
    // This starting value is one the call is not expected to give, so the 0 checked below must
    // come from the worker.
    long result = -100;
    // The vector of atoms is a temporary that dies when the call returns, long before the queue
    // runs. The queued removal therefore needs its own copy of the arguments. The join that
    // follows makes it sound to read result here.
    std::thread worker([&] { result = jpatcher_remove(p, gensym("remove"), 2, std::vector<atom>{s("A"), s("B")}.data()); });
    worker.join();
    EXPECT_EQ(result, 0);
    // Nothing changed on the worker: the boxes go when the main thread runs its queue.
    EXPECT_EQ(box_ids(p), (std::vector<std::string>{"C", "B", "A"}));
    // Several passes are made so that the test does not rest on the removal being done in the very
    // first one.
    for (int i = 0; i < 4; ++i)
        sched_dequeue();
    EXPECT_EQ(box_ids(p), std::vector<std::string>{"C"});
    EXPECT_TRUE(cords(p).empty());
}

TEST_F(BoxMessages, QueuedRemovalSkipsBoxesFreedMeanwhile)
{
    _jpatcher *p = patch({"A", "B"}, {});
    ASSERT_NE(p, nullptr);
    // These atoms hold the boxes' addresses, not their ids, so the queued message still carries
    // A's address after A is freed.
    atom named[2] = {box_atom(p, "A"), box_atom(p, "B")};
    std::thread worker([&] { jpatcher_remove(p, gensym("remove"), 2, named); });
    worker.join();
    // A goes between the queueing and the running of the removal. When the queue runs, A's address
    // must be told from a live box without reading through it, and B must still be removed.
    object_free(box(p, "A"));
    for (int i = 0; i < 4; ++i)
        sched_dequeue();
    EXPECT_TRUE(box_ids(p).empty());
}

TEST_F(BoxMessages, IncludebgAndExcludebgSetTheBackgroundOfTheNamedBoxes)
{
    _jpatcher *p = patch({"A", "B", "C"}, {});
    ASSERT_NE(p, nullptr);
    // One box is named by object and one by id, and both forms work in the same message. B is not
    // named and keeps 0.
    EXPECT_EQ(send(p, "includebg", {box_atom(p, "A"), s("C")}), 0);
    for (const auto &[id, on] : {std::pair{"A", 1}, {"B", 0}, {"C", 1}})
        EXPECT_EQ(jbox_get_background(box(p, id)), on) << id;
    // Only C is turned off. A keeps the 1 it got from the message before, so the message changes
    // no box it does not name.
    EXPECT_EQ(send(p, "excludebg", {s("C")}), 0);
    for (const auto &[id, on] : {std::pair{"A", 1}, {"B", 0}, {"C", 0}})
        EXPECT_EQ(jbox_get_background(box(p, id)), on) << id;
    // The mark is a field of the patcher, shared by its messages, so each must leave it at 0 for
    // the next one.
    EXPECT_EQ(p->tempmark, 0);
}

// A box class that answers the drawing-order messages by noting them ("A bringtofront").
struct order_box {
    // The box comes first, so a pointer to the whole struct is also a valid pointer to its t_jbox.
    t_jbox box;
};

// All instances write to this one log, which outlives each test, so a test has to clear it before
// it sends anything.
std::vector<std::string> &order_log()
{
    static std::vector<std::string> log;
    return log;
}

// A method gets only the box, not the name of the message that called it. Making the name a
// template argument gives each message its own function that knows what to note.
template <const char *Message>
void note_order(order_box *x)
{
    order_log().push_back(std::string(x->box.id->name) + " " + Message);
}

// These are named arrays because a string literal cannot be a template argument, while an array
// with static storage can.
constexpr char bringtofront[] = "bringtofront";
constexpr char sendtoback[] = "sendtoback";
constexpr char bringforward[] = "bringforward";
constexpr char sendbackward[] = "sendbackward";

// The class is built and registered on the first call, and later calls return the same pointer.
// The constructor below calls this function again, which is sound only because it runs when a box
// is made, after the static has been set.
vorlclass *order_box_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new(
            "ordertestbox", vorl::as_method(+[](symbol *, long argc, atom *argv) -> void * {
                return vorl::test::new_self_box<order_box>(order_box_class(), 0, argc, argv);
            }),
            vorl::as_method(+[](order_box *x) { jbox_free(&x->box); }), sizeof(order_box), nullptr, AT_VARARGS, 0);
        jbox_initclass(made, 0);
        class_addmethod(made, vorl::as_method(note_order<bringtofront>), bringtofront, 0);
        class_addmethod(made, vorl::as_method(note_order<sendtoback>), sendtoback, 0);
        class_addmethod(made, vorl::as_method(note_order<bringforward>), bringforward, 0);
        class_addmethod(made, vorl::as_method(note_order<sendbackward>), sendbackward, 0);
        // Registered among the box classes, so that patcher text can ask for it by name.
        class_register(_common_symbols->s_box, made);
        return made;
    }();
    return c;
}

TEST_F(BoxMessages, DrawingOrderMessagesReachTheNamedBoxesFromTheirEnd)
{
    // This call also registers the class, so it has to come before the text that names
    // "ordertestbox" is read.
    ASSERT_NE(order_box_class(), nullptr);
    _jpatcher *p = from_text(R"({"patcher":{"boxes":[
{"box":{"id":"A","vorlclass":"ordertestbox","patching_rect":[0,0,20,20]}},
{"box":{"id":"B","vorlclass":"ordertestbox","patching_rect":[30,0,20,20]}},
{"box":{"id":"C","vorlclass":"ordertestbox","patching_rect":[60,0,20,20]}}]}})");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(box_ids(p), (std::vector<std::string>{"C", "B", "A"}));
    // Forward messages walk the list from its first box, backward ones from its last.
    struct Case {
        const char *message;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"bringtofront", {"C bringtofront", "A bringtofront"}},
        {"bringforward", {"C bringforward", "A bringforward"}},
        {"sendtoback", {"A sendtoback", "C sendtoback"}},
        {"sendbackward", {"A sendbackward", "C sendbackward"}},
    };
    for (const Case &c : cases) {
        order_log().clear();
        // The atoms always come as A, C and an unknown id, yet the log order changes with the
        // message. With the list at C, B, A, "bringtofront" meets C first and "sendtoback" meets A
        // first, so the list decides the order, not the arguments.
        EXPECT_EQ(send(p, c.message, {s("A"), box_atom(p, "C"), s("nobody")}), 0) << c.message;
        EXPECT_EQ(order_log(), c.expected) << c.message;
    }
    EXPECT_EQ(p->tempmark, 0);
    // Boxes that do not answer are left alone.
    _jpatcher *plain = patch({"A", "B"}, {});
    ASSERT_NE(plain, nullptr);
    // The log still holds the notes of the last case above, and would fail the check below if
    // kept.
    order_log().clear();
    EXPECT_EQ(send(plain, "bringtofront", {s("A")}), 0);
    EXPECT_TRUE(order_log().empty());
}

TEST_F(BoxMessages, TheBoxesOfAPatcherNewestFirst)
{
    _jpatcher *p = patch({"A", "B", "C"}, {});
    ASSERT_NE(p, nullptr);
    long count = 0;
    atom *boxes = nullptr;
    // The call hands over an array that the caller must release with sysmem_freeptr.
    ASSERT_EQ(jpatcher_getboxes(p, &count, &boxes), 0);
    ASSERT_EQ(count, 3);
    for (long i = 0; i < count; ++i)
        EXPECT_EQ(atom_getobj(boxes + i), jpatcher_getnthobject(p, i)) << i;
    EXPECT_EQ(jpatcher_getnthobject(p, 0), box(p, "C"));
    // With three boxes the valid indexes are 0 to 2, so 3 is the first one past the end. It and a
    // negative index both give null.
    EXPECT_EQ(jpatcher_getnthobject(p, 3), nullptr);
    EXPECT_EQ(jpatcher_getnthobject(p, -1), nullptr);
    sysmem_freeptr(boxes);
    EXPECT_EQ(jpatcher_getboxes(p, nullptr, &boxes), -1);

    _jpatcher *empty = patch({}, {});
    ASSERT_NE(empty, nullptr);
    // count is still 3 and boxes still holds the address freed above, so the 0 and the null below
    // show that the call writes both results even when there are no boxes.
    ASSERT_EQ(jpatcher_getboxes(empty, &count, &boxes), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(boxes, nullptr);
}

TEST_F(BoxMessages, TheNumberStoredOnABoxsObject)
{
    _jpatcher *p = patch({"A"}, {});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(jpatcher_box_check_no(p, box(p, "A")), 0);
    // The number itself is stored in place of an object pointer, so the slot holds the address 7,
    // which must never be followed.
    object_obex_store(jbox_getobject(box(p, "A")), gensym("No"), reinterpret_cast<object *>(7L));
    EXPECT_EQ(jpatcher_box_check_no(p, box(p, "A")), 7);
    // Taken out again before the box is freed, so that nothing can treat 7 as a real object.
    object_obex_store(jbox_getobject(box(p, "A")), gensym("No"), nullptr);
    EXPECT_EQ(jpatcher_box_check_no(p, nullptr), 0);
}

}  // namespace
