// Messages sent to boxes by scripting ("send", "sendbox", the drawing order) and from code (jpatcher_sendmessage), and a
// box that deletes itself by script while its own method runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/scripting/jpatcher_script.h"
#include "patcher/support/connections_support.h"
#include "kernel/base/method_cast.h"
#include "support/patcher/self_box.h"
#include "vorl/atomprint.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::ConnectionsFixture;
using vorl::test::f;
using vorl::test::l;
using vorl::test::s;

// A box that is its own object and notes each message it receives ("list 1 2 3"); "selfdelete" asks
// its patcher to delete it by script and then notes whether it is still among the patcher's boxes.
struct heard_box {
    // Must stay the first member: the patcher passes the box's own address to the methods below,
    // which take it as a heard_box.
    t_jbox box;
    long marker;
};

// One log for all boxes of the class, since the methods get no pointer to the running test. SetUp
// empties it.
std::vector<std::string> &heard()
{
    static std::vector<std::string> log;
    return log;
}

// Serves both "list" and "anything", so the message symbol is what tells "list 1 2 3" from "set
// 4". Without arguments only the name is noted.
void note(heard_box *, symbol *message, long argc, atom *argv)
{
    long size = 0;
    char *text = nullptr;
    std::string line = message->name;
    // The text starts as null, so atom_gettext provides the buffer, which is freed here once
    // copied.
    if (argc > 0 && atom_gettext(argc, argv, &size, &text, 0) == 0 && text) {
        line += std::string(" ") + text;
        sysmem_freeptr(text);
    }
    heard().push_back(line);
}

// "int" arrives as a C number and not as atoms. Packing it into an atom lets note() write it like
// the rest, for example "int 5".
void note_int(heard_box *x, long n)
{
    atom a;
    atom_setlong(&a, n);
    note(x, _common_symbols->s_int, 1, &a);
}

void note_float(heard_box *x, double n)
{
    atom a;
    atom_setfloat(&a, n);
    note(x, _common_symbols->s_float, 1, &a);
}

// Runs inside a message to x and asks for x's deletion by its scripting name. Everything after the
// script call still uses x, so the deletion must wait until this method has returned.
void delete_self(heard_box *x)
{
    auto *p = reinterpret_cast<_jpatcher *>(x->box.patcher);
    atom command[2];
    atom_setsym(command, gensym("delete"));
    atom_setsym(command + 1, jbox_get_varname(&x->box));
    jpatcher_script(p, gensym("script"), 2, command);
    // The box must still be whole here: its own method is running.
    x->marker = 7;
    bool listed = false;
    // Only the pointer is compared; the items are not read, so the check works for a list without
    // x as well.
    for (void *item : jpatcher_listitems(p->boxes))
        listed = listed || item == &x->box;
    heard().push_back(listed ? "still listed" : "gone");
}

// A message without arguments does not tell the method its name, so the name is built in as a
// template argument, giving one function per message.
template <const char *Message>
void note_plain(heard_box *x)
{
    note(x, gensym(Message), 0, nullptr);
}

// Named arrays are needed here because a string literal cannot be a template argument.
constexpr char bringtofront[] = "bringtofront";
constexpr char sendtoback[] = "sendtoback";

vorlclass *heard_box_class()
{
    // Built and registered on first use and then kept. The constructor calls heard_box_class()
    // again, which works because it runs only when a box is made, after this initialisation has
    // finished.
    static vorlclass *const c = [] {
        vorlclass *made = class_new(
            "scripttestbox", vorl::as_method(+[](symbol *, long argc, atom *argv) -> void * {
                return vorl::test::new_self_box<heard_box>(heard_box_class(), 0, argc, argv);
            }),
            vorl::as_method(+[](heard_box *x) { jbox_free(&x->box); }), sizeof(heard_box), nullptr, AT_VARARGS, 0);
        jbox_initclass(made, 0);
        class_addmethod(made, vorl::as_method(note), "list", AT_VARARGS, 0);
        class_addmethod(made, vorl::as_method(note), "anything", AT_VARARGS, 0);
        class_addmethod(made, vorl::as_method(note_int), "int", AT_LONG, 0);
        class_addmethod(made, vorl::as_method(note_float), "float", AT_FLOAT, 0);
        class_addmethod(made, vorl::as_method(delete_self), "selfdelete", 0);
        class_addmethod(made, vorl::as_method(note_plain<bringtofront>), bringtofront, 0);
        class_addmethod(made, vorl::as_method(note_plain<sendtoback>), sendtoback, 0);
        // Registered among the box classes under the name that with_heard_box() writes as
        // "vorlclass".
        class_register(_common_symbols->s_box, made);
        return made;
    }();
    return c;
}

class ScriptSend : public ConnectionsFixture {
protected:
    void SetUp() override
    {
        ConnectionsFixture::SetUp();
        heard().clear();
    }
    _jpatcher *with_heard_box()
    {
        // The class must be registered before the patcher is read, or the reader would not find
        // "scripttestbox".
        if (!heard_box_class())
            return nullptr;
        return from_text(R"({"patcher":{"boxes":[{"box":{"id":"H","vorlclass":"scripttestbox","varname":"foo",
"patching_rect":[0,0,20,20]}}]}})");
    }
    static void script(_jpatcher *p, std::vector<atom> atoms)
    {
        jpatcher_script(p, gensym("script"), static_cast<long>(atoms.size()), atoms.data());
    }
};

TEST_F(ScriptSend, SendPicksTheMessageFromTheFirstAtom)
{
    _jpatcher *p = with_heard_box();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(jpatcher_getnamedbox(p, gensym("foo")), nullptr);
    struct Case {
        std::vector<atom> atoms;
        const char *heard;  // null: nothing is sent
    };
    // One number alone goes as "int" or "float"; a number followed by more goes as "list", so 2.5
    // x becomes "list 2.5 x". A leading symbol is itself the message, and the rest are its
    // arguments. With nothing after the name, or with an unknown name, the log stays empty.
    const Case cases[] = {
        {{s("send"), s("foo"), l(1), l(2), l(3)}, "list 1 2 3"},
        {{s("send"), s("foo"), l(5)}, "int 5"},
        {{s("send"), s("foo"), f(2.5)}, "float 2.5"},
        {{s("send"), s("foo"), f(2.5), s("x")}, "list 2.5 x"},
        {{s("send"), s("foo"), s("set"), l(4)}, "set 4"},
        {{s("sendbox"), s("foo"), l(1), l(2)}, "list 1 2"},
        {{s("send"), s("foo")}, nullptr},
        {{s("bringtofront"), s("foo")}, "bringtofront"},
        {{s("sendtoback"), s("foo")}, "sendtoback"},
        {{s("send"), s("nobody"), l(1)}, nullptr},
    };
    for (const Case &c : cases) {
        heard().clear();
        script(p, c.atoms);
        EXPECT_EQ(heard(), c.heard ? std::vector<std::string>{c.heard} : std::vector<std::string>{});
    }
}

TEST_F(ScriptSend, SendmessageSendsNothingForOtherFirstAtoms)
{
    _jpatcher *p = with_heard_box();
    ASSERT_NE(p, nullptr);
    // The test above showed what numbers and symbols do. Here the first atom is an object, which
    // names no message, and the second call passes a count of 0.
    object *x = &jpatcher_getnamedbox(p, gensym("foo"))->b_ob;
    atom atoms[2];
    atom_setobj(atoms, x);
    atom_setlong(atoms + 1, 1);
    jpatcher_sendmessage(x, 2, atoms);
    jpatcher_sendmessage(x, 0, atoms);
    EXPECT_TRUE(heard().empty());
}

TEST_F(ScriptSend, ABoxDeletingItselfIsFreedAfterItsMethodReturns)
{
    _jpatcher *p = with_heard_box();
    ASSERT_NE(p, nullptr);
    // The method notes "still listed", so the box was in the patcher even after the delete command
    // had returned.
    script(p, {s("send"), s("foo"), s("selfdelete")});
    EXPECT_EQ(heard(), std::vector<std::string>{"still listed"});
    // The deletion waits in the scheduler's queue, and nothing else runs that queue here. Several
    // passes leave room for work that queues more work.
    for (int i = 0; i < 4; ++i)
        sched_dequeue();
    EXPECT_TRUE(jpatcher_listitems(p->boxes).empty());
}

}  // namespace
