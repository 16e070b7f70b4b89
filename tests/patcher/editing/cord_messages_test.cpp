// The patcher messages that make, find, address and free cords ("connect", "disconnect",
// "sendpatchline", "linefromobjects", "freelinesconnectedto") and that save and remake the cords of a
// box ("baglines", "restorelines").
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "patcher/editing/jpatchline_messages.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatchline_record.h"
#include "patcher/support/connections_support.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::ConnectionsFixture;
using CordMessages = ConnectionsFixture;

// Wires small patchers with patch(), sends them cord messages or calls the functions behind these
// directly, and compares what cords() then lists. A cord is written as source box, outlet,
// destination box and inlet, so "A0>B1" runs from outlet 0 of A to inlet 1 of B, and the list has
// the newest cord first. cord_between() fetches the cord itself where a test needs its fields or
// its inlet. The calls answer 0 when accepted and -1 when refused, and errors() holds what was
// reported since the last clear_console().
_jpatchline *cord_between(_jpatcher *p, const char *from, long outlet, const char *to, long inlet)
{
    return reinterpret_cast<_jpatchline *>(jpatcher_getpatchline(p, ConnectionsFixture::box(p, from), outlet,
                                                            ConnectionsFixture::box(p, to), inlet));
}

using vorl::test::f;
using vorl::test::l;
using vorl::test::s;
using vorl::test::send;

// With four arguments hidenext decides whether the cord is hidden. A fifth argument of -1 hides
// it, 0 leaves it visible without a colour of its own, and 3 gives it box colour 3.
TEST_F(CordMessages, ConnectMakesACordColouredOrHiddenByItsFifthArgument)
{
    t_jrgba third{};
    set_jrgba_from_boxcolor_index(3, &third);
    struct Case {
        const char *name;
        long fifth;  // -100: no fifth argument
        long hidenext;
        bool hidden;
        bool coloured;
    };
    const Case cases[] = {
        {"four arguments", -100, 0, false, false},
        {"four arguments while new boxes are hidden", -100, 1, true, false},
        {"fifth -1", -1, 0, true, false},
        {"fifth 0", 0, 0, false, false},
        {"fifth 3", 3, 0, false, true},
    };
    for (const Case &c : cases) {
        // Each case needs a fresh patcher, because a second cord between the same ends would be
        // refused.
        _jpatcher *p = patch({"A", "B"}, {});
        ASSERT_NE(p, nullptr);
        clear_console();  // the placeholders' own reports
        p->hidenext = c.hidenext;
        std::vector<atom> args{box_atom(p, "A"), l(1), box_atom(p, "B"), l(0)};
        // The marker must lie outside the cases, since -1 and 0 both mean something as a fifth
        // argument.
        if (c.fifth != -100)
            args.push_back(l(c.fifth));
        EXPECT_EQ(jpatcher_connect(p, gensym("connect"), static_cast<long>(args.size()), args.data()), 0) << c.name;
        _jpatchline *cord = cord_between(p, "A", 1, "B", 0);
        ASSERT_NE(cord, nullptr) << c.name;
        EXPECT_EQ(cord->hidden != 0, c.hidden) << c.name;
        EXPECT_EQ(cord->owncolor != 0, c.coloured) << c.name;
        if (c.coloured) {
            EXPECT_DOUBLE_EQ(cord->patchlinecolor.red, third.red) << c.name;
            EXPECT_DOUBLE_EQ(cord->patchlinecolor.green, third.green) << c.name;
        }
        EXPECT_EQ(p->lastfastenline, &cord->ob) << c.name;
        EXPECT_TRUE(errors().empty()) << c.name;
    }
}

TEST_F(CordMessages, ConnectNamesBoxesByIndexAndMakesNoSecondCord)
{
    _jpatcher *p = patch({"A", "B"}, {});
    ASSERT_NE(p, nullptr);
    clear_console();
    // Index 0 is the newest box (B), 1 the one before (A).
    EXPECT_EQ(send(p, "connect", {l(1), l(0), l(0), l(1)}), 0);
    EXPECT_EQ(cords(p), std::vector<std::string>{"A0>B1"});
    // Naming the same ends by box object and not by index still finds the existing cord, so
    // nothing is added.
    EXPECT_EQ(send(p, "connect", {box_atom(p, "A"), l(0), box_atom(p, "B"), l(1)}), -1);
    EXPECT_EQ(cords(p), std::vector<std::string>{"A0>B1"});
    // A missing box or an index beyond the list makes nothing, and says nothing.
    EXPECT_EQ(send(p, "connect", {l(5), l(0), l(0), l(0)}), -1);
    atom nobox;
    atom_setobj(&nobox, nullptr);
    EXPECT_EQ(send(p, "connect", {nobox, l(0), l(0), l(0)}), -1);
    EXPECT_EQ(cords(p), std::vector<std::string>{"A0>B1"});
    EXPECT_TRUE(errors().empty());
}

// Each row breaks one thing: too few atoms, a symbol for a box, a float outlet, a symbol inlet, a
// float box, a float fifth argument. A wrong type or count is reported, unlike a box that is not
// found, which is refused silently.
TEST_F(CordMessages, MalformedConnectArgumentsAreReported)
{
    _jpatcher *p = patch({"A", "B"}, {});
    ASSERT_NE(p, nullptr);
    const std::vector<std::vector<atom>> malformed{
        {box_atom(p, "A"), l(0), box_atom(p, "B")},
        {s("A"), l(0), box_atom(p, "B"), l(0)},
        {box_atom(p, "A"), f(0), box_atom(p, "B"), l(0)},
        {box_atom(p, "A"), l(0), box_atom(p, "B"), s("zero")},
        {box_atom(p, "A"), l(0), f(1.5), l(0)},
        {box_atom(p, "A"), l(0), box_atom(p, "B"), l(0), f(-1)},
    };
    for (size_t i = 0; i < malformed.size(); ++i) {
        clear_console();
        EXPECT_EQ(send(p, "connect", malformed[i]), -1) << i;
        EXPECT_EQ(errors(), std::vector<std::string>{"patcher: connect: invalid arguments"}) << i;
    }
    EXPECT_TRUE(cords(p).empty());
}

TEST_F(CordMessages, DisconnectFreesTheFirstCordWithTheseEnds)
{
    _jpatcher *p = patch({"A", "B"}, {"A0>B0", "A0>B1", "A1>B0"});
    ASSERT_NE(p, nullptr);
    // Outlet 0 to inlet 1 matches just the middle cord. The two left are listed newest first, so
    // A1>B0 precedes A0>B0.
    EXPECT_EQ(send(p, "disconnect", {box_atom(p, "A"), l(0), box_atom(p, "B"), l(1)}), 0);
    EXPECT_EQ(cords(p), (std::vector<std::string>{"A1>B0", "A0>B0"}));
    // By box id too; a cord that is not there, or too few atoms: -1.
    EXPECT_EQ(send(p, "disconnect", {s("A"), l(1), s("B"), l(0)}), 0);
    EXPECT_EQ(send(p, "disconnect", {s("A"), l(1), s("B"), l(0)}), -1);
    EXPECT_EQ(send(p, "disconnect", {s("A"), l(0), s("B")}), -1);
    EXPECT_EQ(cords(p), std::vector<std::string>{"A0>B0"});
}

// The first four atoms address the cord, and the rest, here "hidden 1", is the message passed on
// to it. An address without a cord and an address without a message both give -1.
TEST_F(CordMessages, SendpatchlineHandsTheMessageToTheCord)
{
    _jpatcher *p = patch({"A", "B"}, {"A0>B0"});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(send(p, "sendpatchline", {box_atom(p, "A"), l(0), box_atom(p, "B"), l(0), s("hidden"), l(1)}), 0);
    EXPECT_EQ(cord_between(p, "A", 0, "B", 0)->hidden, 1);
    // No cord leaves outlet 1. If the message reached the other cord all the same, hidden would
    // become 0 and the last check would fail.
    EXPECT_EQ(send(p, "sendpatchline", {box_atom(p, "A"), l(1), box_atom(p, "B"), l(0), s("hidden"), l(0)}), -1);
    EXPECT_EQ(send(p, "sendpatchline", {box_atom(p, "A"), l(0), box_atom(p, "B"), l(0)}), -1);
    EXPECT_EQ(cord_between(p, "A", 0, "B", 0)->hidden, 1);
}

// The search has a direction: A to B is found, while B to A gives null although the two boxes are
// joined.
TEST_F(CordMessages, LinefromobjectsFindsACordByTheObjectsAtItsEndsAndItsOutlet)
{
    _jpatcher *p = patch({"A", "B"}, {"A0>B0", "A1>B1"});
    ASSERT_NE(p, nullptr);
    object *a = &box(p, "A")->b_ob;
    object *b = &box(p, "B")->b_ob;
    EXPECT_EQ(jpatcher_linefromobjects(p, a, b, 1, 1), &cord_between(p, "A", 1, "B", 1)->ob);
    EXPECT_EQ(jpatcher_linefromobjects(p, a, b, 0, 0), &cord_between(p, "A", 0, "B", 0)->ob);
    EXPECT_EQ(jpatcher_linefromobjects(p, b, a, 0, 0), nullptr);
    // As the debugger asks it, by name.
    EXPECT_EQ(object_method(p, gensym("linefromobjects"), a, b, reinterpret_cast<void *>(1L), reinterpret_cast<void *>(1L)),
              &cord_between(p, "A", 1, "B", 1)->ob);
}

// Bagging turns each cord at a box into a dictionary, from which restoring makes the cord again.
// For B that is the cord coming in, A0>B0, and the one going out, B1>X0, but not X1>A1, hence a
// count of 2.
TEST_F(CordMessages, TheCordsOfABoxAreBaggedAndRestored)
{
    _jpatcher *p = patch({"A", "B", "X"}, {"A0>B0", "B1>X0", "X1>A1"});
    ASSERT_NE(p, nullptr);
    long count = -1;
    atom *bagged = nullptr;
    ASSERT_EQ(jpatcher_baglines(p, box(p, "B"), &count, &bagged), 0);
    ASSERT_EQ(count, 2);
    for (long i = 0; i < count; ++i) {
        _dictionary *entry = reinterpret_cast<_dictionary *>(atom_getobj(bagged + i));
        EXPECT_TRUE(dictionary_hasentry(entry, gensym("patchline"))) << i;
    }
    // The box's cords go away and come back from the bag.
    for (const char *cord : {"A0>B0", "B1>X0"}) {
        // Takes the notation apart by position: in "B1>X0" character 0 is box B, 1 its outlet, 3
        // box X and 4 its inlet. This holds only for ids and numbers of one character.
        const std::string c = cord;
        EXPECT_EQ(send(p, "disconnect", {s(c.substr(0, 1).c_str()), l(c[1] - '0'), s(c.substr(3, 1).c_str()), l(c[4] - '0')}),
                  0);
    }
    EXPECT_EQ(cords(p), std::vector<std::string>{"X1>A1"});
    EXPECT_EQ(jpatcher_restorelines(p, count, bagged), 0);
    const std::vector<std::string> restored = cords(p);
    // Compared without regard to order, so the test does not fix where restored cords land in the
    // list.
    EXPECT_EQ(std::multiset<std::string>(restored.begin(), restored.end()),
              (std::multiset<std::string>{"A0>B0", "B1>X0", "X1>A1"}));
    // The bag still belongs to the caller after a restore. The dictionaries go first, because they
    // are reached through the array.
    for (long i = 0; i < count; ++i)
        object_free(atom_getobj(bagged + i));
    sysmem_freeptr(bagged);

    // A box without cords gives nothing; missing outputs or arguments are refused.
    _jpatcher *lone = patch({"L"}, {});
    ASSERT_NE(lone, nullptr);
    // count still holds 2 and bagged the freed array, so 0 and null show that both outputs are
    // written even when there is no cord.
    EXPECT_EQ(jpatcher_baglines(lone, box(lone, "L"), &count, &bagged), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(bagged, nullptr);
    EXPECT_EQ(jpatcher_baglines(lone, box(lone, "L"), nullptr, &bagged), -1);
    EXPECT_EQ(jpatcher_restorelines(lone, 1, nullptr), -1);
}

TEST_F(CordMessages, FreeingAnInletOrOutletFreesTheCordsAtItOnly)
{
    _jpatcher *p = patch({"A", "B"}, {"A0>B0", "A0>B1", "A1>B1"});
    ASSERT_NE(p, nullptr);
    // Fetched for its inlet pointer. The message below frees this cord, so it must not be used
    // after that.
    _jpatchline *into_second = cord_between(p, "A", 0, "B", 1);
    ASSERT_NE(into_second, nullptr);
    // As the kernel sends it when an inlet goes: the box, no flag, the inlet.
    object_method(p, gensym("freelinesconnectedto"), box(p, "B"), nullptr, into_second->inlet);
    EXPECT_EQ(cords(p), std::vector<std::string>{"A0>B0"});
    // With no inlet or outlet named nothing is freed, although A still has a cord.
    EXPECT_EQ(jpatcher_freelinesconnectedto(p, box(p, "A"), 0, nullptr), 0);
    EXPECT_EQ(cords(p), std::vector<std::string>{"A0>B0"});
}

TEST_F(CordMessages, WithTheFlagTheInletGoesTooAndTheCordsLeftAreRenumbered)
{
    // B's inlets are made for the cords: 0, 1 and 2.
    _jpatcher *p = patch({"A", "B"}, {"A0>B0", "A0>B1", "A1>B2"});
    ASSERT_NE(p, nullptr);
    t_jbox *b = box(p, "B");
    ASSERT_EQ(jbox_numinlets(b), 3);
    _jpatchline *middle = cord_between(p, "A", 0, "B", 1);
    ASSERT_NE(middle, nullptr);
    // The flag 1 removes the inlet together with its cord, so B drops from three inlets to two.
    EXPECT_EQ(jpatcher_freelinesconnectedto(p, b, 1, static_cast<object *>(middle->inlet)), 0);
    EXPECT_EQ(jbox_numinlets(b), 2);
    // The cord that entered inlet 2 now enters inlet 1.
    EXPECT_EQ(cords(p), (std::vector<std::string>{"A1>B1", "A0>B0"}));
}

}  // namespace
