// The patcher message "script": boxes made, named, connected, disconnected, moved, sized, shown,
// replaced, deleted and sent messages by their scripting names, and the checks its sub-commands make.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "patcher/editing/jpatcher_makers.h"
#include "patcher/jpatcher_class.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatchline_record.h"
#include "patcher/scripting/jpatcher_script.h"
#include "patcher/support/connections_support.h"
#include "kernel/base/method_cast.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::ConnectionsFixture;
using vorl::test::ConsoleLine;
using vorl::test::box_ids;
using vorl::test::f;
using vorl::test::l;
using vorl::test::s;

// Gives the tests boxes that scripts can address by name, and ways to read back what a command
// left: box texts, cords and console posts.
class Script : public ConnectionsFixture {
protected:
    // Object boxes "io.a 0" with ids A, B, ... named a, b, ...
    _jpatcher *named_patch(const std::vector<std::string> &ids, const std::vector<std::string> &cords = {})
    {
        // If the patcher cannot be made, the null is passed on for the ASSERT in each test, and no
        // box is named.
        _jpatcher *p = patch(ids, cords, "io.a 0");
        if (p)
            for (const std::string &id : ids)
                jbox_set_varname(box(p, id.c_str()), gensym(lower(id).c_str()));
        return p;
    }
    static std::string lower(std::string id)
    {
        // std::tolower is undefined for negative values other than EOF, which a plain char may
        // have, hence the cast to unsigned char.
        for (char &c : id)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return id;
    }
    static void *script(_jpatcher *p, std::vector<atom> atoms)
    {
        // The result is passed on because "newobject" answers with the box it made, and the
        // refused commands must answer null.
        return jpatcher_script(p, gensym("script"), static_cast<long>(atoms.size()), atoms.data());
    }
    // The texts of the ordinary posts since the test began.
    static std::vector<std::string> posts()
    {
        std::vector<std::string> out;
        // Kind 0 is the ordinary post. Errors are kept apart and are checked through errors().
        for (const ConsoleLine &line : console())
            if (line.kind == 0)
                out.push_back(line.text);
        return out;
    }
    static std::string text_of(t_jbox *box)
    {
        char **h = nullptr;
        long size = 0;
        // A missing box, a box without text and a failed conversion all give an empty string, so a
        // caller's comparison fails instead of crashing.
        if (!box || !box->text || binbuf_totext(box->text, &h, &size) != 0 || !h)
            return {};
        // Copies by the given size and then frees the handle. A closing zero byte may be included
        // in that size, so zeros and spaces are cut from the end below.
        std::string out(*h, static_cast<size_t>(size));
        sysmem_freehandle(h);
        while (!out.empty() && (out.back() == '\0' || out.back() == ' '))
            out.pop_back();
        return out;
    }
    // Finds the cord by the ids of its two boxes and its outlet and inlet, null if there is none.
    // The cast opens the record, so tests can read its hidden flag and colour.
    _jpatchline *cord(_jpatcher *p, const char *from, long outlet, const char *to, long inlet)
    {
        return reinterpret_cast<_jpatchline *>(jpatcher_getpatchline(p, box(p, from), outlet, box(p, to), inlet));
    }
};

TEST_F(Script, NewdefaultMakesANamedObjectBoxOnlyFromMatchingArguments)
{
    struct Case {
        const char *name;
        std::vector<atom> args;
        bool made;
        double x, y;
        const char *text;
    };
    // A position is two integers or two floats. One of each is refused and makes no box, while a
    // symbol straight after the name means that no position was given. The -1 in such rows tells
    // the loop to skip the place. A symbol with a space in it must come back quoted, or it would
    // be read as two words.
    const Case cases[] = {
        {"integer position", {s("newdefault"), s("foo"), l(10), l(20), s("poster"), s("hi")}, true, 10, 20, "poster hi"},
        {"float position", {s("newdefault"), s("foo"), f(30.5), f(40), s("metro"), l(100)}, true, 30.5, 40, "metro 100"},
        {"no position", {s("newdefault"), s("foo"), s("poster"), s("hi")}, true, -1, -1, "poster hi"},
        {"mixed number types", {s("newdefault"), s("foo"), l(10), f(20.5), s("metro"), l(100)}, false, 0, 0, ""},
        {"quoted symbol", {s("newdefault"), s("foo"), s("poster"), s("a b")}, true, -1, -1, "poster \"a b\""},
        {"no class", {s("newdefault"), s("foo"), l(10), l(20)}, false, 0, 0, ""},
    };
    for (const Case &c : cases) {
        // A new patcher per case, so "foo" cannot still name a box from the case before.
        _jpatcher *p = named_patch({});
        ASSERT_NE(p, nullptr);
        script(p, c.args);
        t_jbox *made = jpatcher_getnamedbox(p, gensym("foo"));
        ASSERT_EQ(made != nullptr, c.made) << c.name;
        EXPECT_EQ(linklist_getsize(p->boxes), c.made ? 1 : 0) << c.name;
        if (!made)
            continue;
        EXPECT_EQ(object_classname(made), _common_symbols->s_newobj) << c.name;
        EXPECT_EQ(made->hidden, 0) << c.name;
        if (c.x >= 0) {
            EXPECT_DOUBLE_EQ(made->patching_rect.x, c.x) << c.name;
            EXPECT_DOUBLE_EQ(made->patching_rect.y, c.y) << c.name;
        }
        // Looks for the text as a part, which leaves room for anything the box adds around it. The
        // message shows the full text on failure.
        EXPECT_NE(text_of(made).find(c.text), std::string::npos) << c.name << ": " << text_of(made);
    }
}

TEST_F(Script, HiddenNewdefaultMakesAHiddenBox)
{
    _jpatcher *p = named_patch({});
    ASSERT_NE(p, nullptr);
    // "hidden" stands before the command and changes how it works; the rest reads as it would
    // alone.
    script(p, {s("hidden"), s("newdefault"), s("foo"), l(1), l(2), s("poster")});
    ASSERT_NE(jpatcher_getnamedbox(p, gensym("foo")), nullptr);
    EXPECT_EQ(jpatcher_getnamedbox(p, gensym("foo"))->hidden, 1);
}

TEST_F(Script, ConnectMakesACordOrSaysWhyNot)
{
    _jpatcher *p = named_patch({"A", "B"});
    ASSERT_NE(p, nullptr);
    // The first cord is made with the "hidden" prefix and the next without it, so the flag must
    // hold for one command only.
    script(p, {s("hidden"), s("connect"), s("a"), l(0), s("b"), l(0)});
    ASSERT_NE(cord(p, "A", 0, "B", 0), nullptr);
    EXPECT_EQ(cord(p, "A", 0, "B", 0)->hidden, 1);
    script(p, {s("connect"), s("a"), l(0), s("b"), l(1)});
    ASSERT_NE(cord(p, "A", 0, "B", 1), nullptr);
    EXPECT_EQ(cord(p, "A", 0, "B", 1)->hidden, 0);
    // Drops whatever was posted so far, so that the silence checked next belongs to the repeated
    // connect.
    clear_console();
    // A cord that exists already is no failure: nothing is posted and no second cord made.
    script(p, {s("connect"), s("a"), l(0), s("b"), l(1)});
    EXPECT_TRUE(posts().empty());
    EXPECT_EQ(cords(p).size(), 2u);

    struct Case {
        std::vector<atom> args;
        const char *posted;
    };
    // Four reasons, one form of message: a box to itself, an outlet below zero, a name no box has,
    // and outlet 5, which "io.a 0" does not have. The text repeats the ends as they were given, so
    // the unknown name appears in it.
    const Case refused[] = {
        {{s("connect"), s("a"), l(0), s("a"), l(0)}, "script connect: can't make connection (a 0 -> a 0)"},
        {{s("connect"), s("a"), l(-1), s("b"), l(0)}, "script connect: can't make connection (a -1 -> b 0)"},
        {{s("connect"), s("a"), l(0), s("nobody"), l(0)}, "script connect: can't make connection (a 0 -> nobody 0)"},
        {{s("connect"), s("a"), l(5), s("b"), l(0)}, "script connect: can't make connection (a 5 -> b 0)"},
    };
    for (const Case &c : refused) {
        clear_console();
        script(p, c.args);
        // Equality with a single entry also shows that a refusal is posted once.
        EXPECT_EQ(posts(), std::vector<std::string>{c.posted});
    }
    clear_console();
    // Wrong types do nothing and say nothing.
    script(p, {s("connect"), s("a"), f(0), s("b"), l(0)});
    EXPECT_TRUE(posts().empty());
    // Still the two cords from the start: neither the refusals nor the wrong type added one.
    EXPECT_EQ(cords(p).size(), 2u);
}

TEST_F(Script, ConnectcolorColoursTheCordFromThePalette)
{
    _jpatcher *p = named_patch({"A", "B"});
    ASSERT_NE(p, nullptr);
    // Without the colour index the command is incomplete. It makes no cord at all, not one in the
    // default colour.
    script(p, {s("connectcolor"), s("a"), l(0), s("b"), l(0)});
    EXPECT_TRUE(cords(p).empty());
    script(p, {s("connectcolor"), s("a"), l(0), s("b"), l(0), l(3)});
    ASSERT_NE(cord(p, "A", 0, "B", 0), nullptr);
    t_jrgba third{};
    // The expected colour is taken from the same palette function, so the test holds if the
    // palette's values change.
    set_jrgba_from_boxcolor_index(3, &third);
    EXPECT_DOUBLE_EQ(cord(p, "A", 0, "B", 0)->patchlinecolor.red, third.red);
    EXPECT_DOUBLE_EQ(cord(p, "A", 0, "B", 0)->patchlinecolor.blue, third.blue);
}

TEST_F(Script, DisconnectFreesTheCordOrReportsItMissing)
{
    _jpatcher *p = named_patch({"A", "B"}, {"A0>B0"});
    ASSERT_NE(p, nullptr);
    script(p, {s("disconnect"), s("a"), l(0), s("b"), l(0)});
    EXPECT_TRUE(cords(p).empty());
    EXPECT_TRUE(errors().empty());
    // The second attempt finds no cord, as the first has freed it. This is reported as an error,
    // where a refused connect uses an ordinary post.
    script(p, {s("disconnect"), s("a"), l(0), s("b"), l(0)});
    EXPECT_EQ(errors(), std::vector<std::string>{"script disconnect: connection not found"});
}

TEST_F(Script, GeometryAndFlagsFollowTheNamedBox)
{
    _jpatcher *p = named_patch({"A", "B"});
    ASSERT_NE(p, nullptr);
    t_jbox *a = box(p, "A");
    script(p, {s("move"), s("a"), l(10), l(20)});
    EXPECT_EQ(a->patching_rect.x, 10);
    EXPECT_EQ(a->patching_rect.y, 20);
    // "move" sets the corner only; the width of 60 remains.
    EXPECT_EQ(a->patching_rect.width, 60);
    // The two numbers must be of one type. With 10.5 and 99 nothing moves: y is still 20, and the
    // offset that follows gives x = 10 + 5 = 15, so x was still 10.
    script(p, {s("move"), s("a"), f(10.5), l(99)});
    EXPECT_EQ(a->patching_rect.y, 20);
    script(p, {s("offset"), s("a"), l(5), l(-5)});
    EXPECT_EQ(a->patching_rect.x, 15);
    EXPECT_EQ(a->patching_rect.y, 15);
    script(p, {s("size"), s("a"), l(80), l(30)});
    EXPECT_EQ(a->patching_rect.width, 80);
    EXPECT_EQ(a->patching_rect.height, 30);
    // No box is called "bar", so no size may change. The width of 80 checked further down confirms
    // it for A.
    script(p, {s("size"), s("bar"), l(10), l(10)});
    // B sits at 100 0, 60 x 20: its far corner is 160 20.
    script(p, {s("offsetfrom"), s("a"), s("b"), l(1), l(2), l(3)});
    // The 1 measures from B's far corner: 160 + 2 = 162 and 20 + 3 = 23. The 0 in the next command
    // measures from B's near corner, so x becomes 100 + 0.
    EXPECT_EQ(a->patching_rect.x, 162);
    EXPECT_EQ(a->patching_rect.y, 23);
    EXPECT_EQ(a->patching_rect.width, 80);
    script(p, {s("offsetfrom"), s("a"), s("b"), l(0), l(0), l(0)});
    EXPECT_EQ(a->patching_rect.x, 100);
    script(p, {s("hide"), s("a")});
    EXPECT_EQ(a->hidden, 1);
    script(p, {s("show"), s("a")});
    EXPECT_EQ(a->hidden, 0);
    script(p, {s("ignoreclick"), s("a")});
    EXPECT_EQ(a->ignoreclick, 1);
    script(p, {s("respondtoclick"), s("a")});
    EXPECT_EQ(a->ignoreclick, 0);
    // Any number other than 0 switches it on, and it is stored as 1, not as the 7 that was sent.
    script(p, {s("background"), s("a"), l(7)});
    EXPECT_EQ(jbox_get_background(a), 1);
    script(p, {s("background"), s("a"), l(0)});
    EXPECT_EQ(jbox_get_background(a), 0);
}

TEST_F(Script, ClassAndNthNameBoxesTakingTheNameFromAnother)
{
    _jpatcher *p = named_patch({"A", "B", "C"});
    ASSERT_NE(p, nullptr);
    // The list is newest first: C, B, A.
    script(p, {s("nth"), s("b"), s("io.a"), l(1)});
    // With 1, "nth" picks C, the first in the list, so it counts from 1. The name "b" is moved,
    // not shared: B is left with the empty name, as a lookup by name could not tell two boxes
    // apart.
    EXPECT_EQ(jpatcher_getnamedbox(p, gensym("b")), box(p, "C"));
    EXPECT_EQ(jbox_get_varname(box(p, "B")), _common_symbols->s_empty);
    // With 0, "class" picks C as well, which now gives up "b" for "a". With 1 it names nothing,
    // and "z" remains unknown.
    script(p, {s("class"), s("a"), s("io.a"), l(0)});
    EXPECT_EQ(jpatcher_getnamedbox(p, gensym("a")), box(p, "C"));
    script(p, {s("class"), s("z"), s("io.a"), l(1)});
    EXPECT_EQ(jpatcher_getnamedbox(p, gensym("z")), nullptr);
}

TEST_F(Script, DeleteAndReplaceKeepNamesOnTheLivingBox)
{
    _jpatcher *p = named_patch({"A", "B", "C"}, {"A0>B0", "B0>C1"});
    ASSERT_NE(p, nullptr);
    // The replacement must look like the old box from outside: the same name, id, place and list
    // position, with both cords joined to the new object.
    script(p, {s("replace"), s("b"), s("io.b"), l(5)});
    t_jbox *now = jpatcher_getnamedbox(p, gensym("b"));
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(object_classname(jbox_getobject(now)), gensym("io.b"));
    EXPECT_EQ(now->patching_rect.x, 100);
    EXPECT_EQ(box_ids(p), (std::vector<std::string>{"C", "B", "A"}));
    const std::vector<std::string> kept = cords(p);
    EXPECT_EQ(std::multiset<std::string>(kept.begin(), kept.end()), (std::multiset<std::string>{"A0>B0", "B0>C1"}));
    // Both cords end at B, one at each side, so deleting B leaves none. The name must not lead to
    // the freed box either.
    script(p, {s("delete"), s("b")});
    EXPECT_EQ(jpatcher_getnamedbox(p, gensym("b")), nullptr);
    EXPECT_EQ(box_ids(p), (std::vector<std::string>{"C", "A"}));
    EXPECT_TRUE(cords(p).empty());
    script(p, {s("delete"), s("nobody")});
    EXPECT_EQ(box_ids(p).size(), 2u);
}

TEST_F(Script, PastereplaceCopiesTheSourceOverEachTarget)
{
    _jpatcher *p = named_patch({"A", "B", "C"});
    ASSERT_NE(p, nullptr);
    // A is first given another class than the rest. Otherwise a paste that did nothing would look
    // the same as one that worked.
    script(p, {s("replace"), s("a"), s("io.b"), l(2)});
    // The first name is the source and the others are targets. The unknown name and the number 4
    // are skipped, and "c" after them must still be reached.
    script(p, {s("pastereplace"), s("a"), s("b"), s("nobody"), l(4), s("c")});
    for (const char *id : {"A", "B", "C"})
        EXPECT_EQ(object_classname(jbox_getobject(box(p, id))), gensym("io.b")) << id;
    EXPECT_EQ(box_ids(p).size(), 3u);
}

TEST_F(Script, DeleteAndReplaceOffTheMainThreadAreQueuedWhole)
{
    _jpatcher *p = named_patch({"A", "B"}, {"A0>B0"});
    ASSERT_NE(p, nullptr);
    // The lambda captures p by reference. That holds because join() follows at once, before p goes
    // out of scope.
    std::thread worker([&] {
        script(p, {s("delete"), s("a")});
        script(p, {s("replace"), s("b"), s("io.b"), l(1)});
    });
    worker.join();
    // Nothing changed on the worker thread: names, boxes and cords are the main thread's.
    EXPECT_EQ(jpatcher_getnamedbox(p, gensym("a")), box(p, "A"));
    // Checked before the queue is run, so a command that had only been queued in part, with the
    // rest done on the worker, would show here.
    EXPECT_EQ(object_classname(jbox_getobject(box(p, "B"))), gensym("io.a"));
    // Runs the queued commands on this thread. Several passes leave room for work that queues
    // more.
    for (int i = 0; i < 4; ++i)
        sched_dequeue();
    // Both commands took effect in full: A is gone, and the replacement has B's id and its name
    // "b".
    EXPECT_EQ(box_ids(p), std::vector<std::string>{"B"});
    EXPECT_EQ(object_classname(jbox_getobject(box(p, "B"))), gensym("io.b"));
    EXPECT_EQ(jpatcher_getnamedbox(p, gensym("b")), box(p, "B"));
}

TEST_F(Script, UnknownOrMalformedCommandsDoNothing)
{
    _jpatcher *p = named_patch({"A"});
    ASSERT_NE(p, nullptr);
    // Covers an empty command, a number in place of the command name, an unknown command, "hidden"
    // with nothing usable after it, a number where a name belongs, and a missing or wrongly typed
    // argument.
    const std::vector<std::vector<atom>> commands = {
        {}, {l(1)}, {s("nosuchcommand"), s("a")}, {s("hidden")}, {s("hidden"), l(3)}, {s("delete"), l(1)},
        {s("send")}, {s("nth"), s("x"), s("io.a"), f(1)},
    };
    for (const std::vector<atom> &command : commands)
        EXPECT_EQ(script(p, command), nullptr);
    EXPECT_EQ(box_ids(p), std::vector<std::string>{"A"});
    // An empty console means neither posts nor errors, so a malformed command is ignored in
    // silence.
    EXPECT_TRUE(console().empty());
}

// Creation messages the patcher answers for the "new" tests: one gives the box back, the other leaves
// it as the newest object only.
long make_answered(_jpatcher *p, symbol *, long, atom *, atom *rv)
{
    // Hands the box over in rv, so the caller need not search for it.
    atom_setobj(rv, newobject_fromboxtext(p, "io.a 1"));
    return 0;
}

long make_unanswered(_jpatcher *p, symbol *, long, atom *, atom *)
{
    // Leaves rv as it was. The script command then has to find the box as the newest one in the
    // patcher.
    newobject_fromboxtext(p, "io.b 1");
    return 0;
}

// Answers an object that is no box (kept so the test can free it).
object *g_plain = nullptr;
// Answers success with an object that is in no box list, so a caller must check what it got before
// treating it as a box.
long make_plain(_jpatcher *, symbol *, long, atom *, atom *rv)
{
    g_plain = reinterpret_cast<object *>(dictionary_new());
    atom_setobj(rv, g_plain);
    return 0;
}

// Adds the creation messages above to the patcher class, once.
bool add_creation_messages()
{
    // The methods go onto the patcher class, which all tests in the process share. The static
    // makes sure that they are added a single time, whichever test comes first.
    static const bool added = [] {
        class_addmethod(vorl::patcher::patcher_class(), vorl::as_method(make_answered), "scripttestanswered",
                        AT_VARARGS_RESULT, 0);
        class_addmethod(vorl::patcher::patcher_class(), vorl::as_method(make_unanswered), "scripttestunanswered",
                        AT_VARARGS_RESULT, 0);
        class_addmethod(vorl::patcher::patcher_class(), vorl::as_method(make_plain), "scripttestplain",
                        AT_VARARGS_RESULT, 0);
        return true;
    }();
    return added;
}

TEST_F(Script, NewNamesTheBoxTheMessageMadeTakingTheNameFromAnother)
{
    ASSERT_TRUE(add_creation_messages());
    _jpatcher *p = named_patch({"A"});
    ASSERT_NE(p, nullptr);
    // The name "foo" is already in use when "new" asks for it, so the test shows it being taken
    // away from A.
    jbox_set_varname(box(p, "A"), gensym("foo"));
    script(p, {s("new"), s("foo"), s("scripttestanswered")});
    t_jbox *made = jpatcher_getnamedbox(p, gensym("foo"));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, box(p, "A"));
    EXPECT_EQ(object_classname(jbox_getobject(made)), gensym("io.a"));
    // A stays in the patcher but has no name now, so "foo" leads to the new box alone.
    EXPECT_EQ(jbox_get_varname(box(p, "A")), _common_symbols->s_empty);
    EXPECT_EQ(made->hidden, 0);

    // This message gives no answer, so the box is found as the newest one. Both the name and the
    // hidden flag must reach it.
    script(p, {s("hidden"), s("new"), s("bar"), s("scripttestunanswered")});
    t_jbox *hidden = jpatcher_getnamedbox(p, gensym("bar"));
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(object_classname(jbox_getobject(hidden)), gensym("io.b"));
    EXPECT_EQ(hidden->hidden, 1);
    // The hide-new-boxes switch is back as it was.
    EXPECT_EQ(p->hidenext, 0);

    // A message that makes nothing, or makes no box, names nothing.
    script(p, {s("new"), s("baz"), s("nosuchmessage")});
    EXPECT_EQ(jpatcher_getnamedbox(p, gensym("baz")), nullptr);
    // The dictionary comes back as the answer but is no box, so it gets no name and is not freed
    // by the command. The test frees it through g_plain.
    script(p, {s("new"), s("baz"), s("scripttestplain")});
    EXPECT_EQ(jpatcher_getnamedbox(p, gensym("baz")), nullptr);
    object_free(g_plain);
    // Three boxes: A and the two made by the answered and unanswered messages. The last two
    // commands added none.
    EXPECT_EQ(linklist_getsize(p->boxes), 3);
}

TEST_F(Script, NewobjectMakesTheBoxFromItsAtoms)
{
    _jpatcher *p = named_patch({});
    ASSERT_NE(p, nullptr);
    // Two forms are accepted. Here the box class "newobj" is followed by attributes, with the
    // object's text in "@text"; the second call gives the object's class and its arguments
    // directly, as they would be typed into a box.
    auto *made = static_cast<t_jbox *>(script(p, {s("newobject"), s("newobj"), s("@text"), s("io.a 7"), s("@varname"),
                                                  s("seven")}));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(jpatcher_getnamedbox(p, gensym("seven")), made);
    auto *typed = static_cast<t_jbox *>(script(p, {s("newobject"), s("io.b"), l(1)}));
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(object_classname(jbox_getobject(typed)), gensym("io.b"));
}

TEST_F(Script, SendpatchlineReachesTheCordWithTheseEnds)
{
    _jpatcher *p = named_patch({"A", "B"}, {"A0>B0"});
    ASSERT_NE(p, nullptr);
    // The four atoms after the command choose the cord, and what follows is the message for it:
    // here "hidden" with 1.
    script(p, {s("sendpatchline"), s("a"), l(0), s("b"), l(0), s("hidden"), l(1)});
    EXPECT_EQ(cord(p, "A", 0, "B", 0)->hidden, 1);
    // Without a message, or to a cord that is not there, nothing is sent.
    script(p, {s("sendpatchline"), s("a"), l(0), s("b"), l(0)});
    // This cord would end at inlet 1, and no such cord exists. If the message went to the nearest
    // match, the flag checked below would have dropped to 0.
    script(p, {s("sendpatchline"), s("a"), l(0), s("b"), l(1), s("hidden"), l(0)});
    EXPECT_EQ(cord(p, "A", 0, "B", 0)->hidden, 1);
    EXPECT_TRUE(console().empty());
}

// A stand-in editing controller that notes what it is asked ("duplicate 2").
struct noting_controller {
    // Must come first, since the patcher holds the controller as a pointer to this member and
    // messages arrive with that address.
    object ob;
    // A pointer and not a vector: object_alloc knows the size only, so no C++ constructor would
    // run for a vector here.
    std::vector<std::string> *heard;
};

// Notes the name, the number of arguments and the first one if it is a symbol. "begintransaction 1
// dummy" has a symbol, while "duplicate 2" carries arguments of another type.
void note_controller(noting_controller *x, symbol *message, long argc, atom *argv)
{
    std::string line = std::string(message->name) + " " + std::to_string(argc);
    if (argc > 0 && atom_gettype(argv) == AT_SYMBOL)
        line += std::string(" ") + atom_getsym(argv)->name;
    x->heard->push_back(line);
}

TEST_F(Script, DuplicateAsksTheControllerOutsideTheUndoHistory)
{
    static vorlclass *const controller_class = [] {
        vorlclass *c = class_new("scripttestcontroller", nullptr, nullptr, sizeof(noting_controller), nullptr, 0);
        // All three messages use one method, so the log shows their order as well as their
        // contents.
        for (const char *message : {"begintransaction", "duplicate", "canceltransaction"})
            class_addmethod(c, vorl::as_method(note_controller), message, AT_VARARGS, 0);
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    _jpatcher *p = named_patch({"A", "B"});
    ASSERT_NE(p, nullptr);
    std::vector<std::string> heard;
    auto *stand_in = static_cast<noting_controller *>(object_alloc(controller_class));
    ASSERT_NE(stand_in, nullptr);
    // Must be set before the first message, as note_controller writes through it unchecked.
    stand_in->heard = &heard;
    object *own = p->controller;
    p->controller = &stand_in->ob;
    // Two of the four atoms name boxes, so two are passed on. The next command names none and must
    // not even open a transaction.
    script(p, {s("duplicate"), s("a"), s("nobody"), l(3), s("b")});
    script(p, {s("duplicate"), s("nobody")});
    p->controller = own;
    object_free(stand_in);
    // The transaction is cancelled and not ended, which keeps the copies out of the undo history.
    EXPECT_EQ(heard, (std::vector<std::string>{"begintransaction 1 dummy", "duplicate 2", "canceltransaction 0"}));
}

TEST_F(Script, ReplaceThroughACreationMessageKeepsNamePlaceAndCords)
{
    ASSERT_TRUE(add_creation_messages());
    _jpatcher *p = named_patch({"A", "B"}, {"A0>B0"});
    ASSERT_NE(p, nullptr);
    jbox_set_varname(box(p, "B"), gensym("target"));
    // The message makes its "io.b 1" box in the patcher and does not answer with it. "replace" has
    // to find that box, use it for the target, and leave only the two boxes it started with.
    script(p, {s("replace"), s("target"), s("scripttestunanswered")});
    t_jbox *now = jpatcher_getnamedbox(p, gensym("target"));
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(object_classname(jbox_getobject(now)), gensym("io.b"));
    // B's place, 100, and not the place where the message put its own box.
    EXPECT_EQ(now->patching_rect.x, 100);
    // The box the message made is gone; the replacement took the target's id and cord.
    EXPECT_EQ(box_ids(p), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(cords(p), std::vector<std::string>{"A0>B0"});
    // A log left open would go on recording boxes made by later commands.
    EXPECT_EQ(p->newobjectslog, nullptr);
}

}  // namespace
