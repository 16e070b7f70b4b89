// closecheck_test.cpp: a patcher refuses to close while an object is held by the debugger or asks
// to stay open, reports why, and tells its objects when a close was cancelled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patcher/editing/jpatcher_makers.h"
#include "patcher/lifecycle/jpatcher_closecheck.h"
#include "patcher/model/jpatcher.h"
#include "patcher/support/errors_support.h"
#include "patcher/views/jpatcher_errors.h"
#include "kernel/inout/msg_stack.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// A box object that answers "forbidclose" as told and counts "close_canceled".
struct guard {
    // The header must stay the first member, because a guard is passed around and cast as a plain
    // object.
    object ob;
    long forbid;
    long canceled;
};

vorlclass *g_guard = nullptr;

// The first argument in the box's text becomes the answer, so "closeguard 1" refuses to close and
// "closeguard 0" agrees. Without an argument it agrees too.
void *guard_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<guard *>(object_alloc(g_guard));
    x->forbid = argc > 0 ? atom_getlong(argv) : 0;
    x->canceled = 0;
    return x;
}
long guard_forbidclose(guard *x) { return x->forbid; }
void guard_close_canceled(guard *x) { ++x->canceled; }

class CloseCheck : public ErrorsFixture {
protected:
    void SetUp() override
    {
        ErrorsFixture::SetUp();
        // SetUp runs before each test, but the static's initialiser runs once in the process, so
        // the class is made and registered a single time.
        static const bool up = [] {
            g_guard = class_new("closeguard", as_method(guard_new), nullptr, sizeof(guard), nullptr, AT_VARARGS, 0);
            class_addmethod(g_guard, as_method(guard_forbidclose), "forbidclose", AT_DIRECT, 0);
            class_addmethod(g_guard, as_method(guard_close_canceled), "close_canceled", AT_DIRECT, 0);
            class_register(_common_symbols->s_box, g_guard);
            return true;
        }();
        (void)up;
    }
    // The cast holds only for an id that names a closeguard box. The other boxes hold objects of
    // different types.
    static guard *guard_of(_jpatcher *p, const char *id) { return reinterpret_cast<guard *>(jbox_getobject(box(p, id))); }
};

TEST_F(CloseCheck, AnObjectThatAsksToStayOpenKeepsThePatcherOpenWithAWarning)
{
    struct Case {
        std::vector<std::string> boxes;
        long forbidden;
        std::vector<std::string> warnings;
    };
    // A metro does not hinder closing. In the third case two boxes refuse, and still one warning
    // is expected.
    const Case cases[] = {
        {{"metro 1", "closeguard 0"}, 0, {}},
        {{"closeguard 1"}, 1, {"patcher cannot be closed at this time"}},
        {{"closeguard 0", "closeguard 1", "closeguard 1"}, 1, {"patcher cannot be closed at this time"}},
        {{}, 0, {}},
    };
    for (const Case &c : cases) {
        _jpatcher *p = with_boxes(c.boxes);
        clear_console();
        EXPECT_EQ(jpatcher_forbidclose(p) != 0, c.forbidden != 0) << c.boxes.size() << " boxes";
        EXPECT_EQ(warnings(), c.warnings) << "the first box that refuses is reported, once";
        // A box that refuses gives a console warning and leaves no obtrusive error, unlike an
        // object held by the debugger.
        EXPECT_EQ(jpatcher_obtrusiveerror_count(p), 0);
    }
    EXPECT_EQ(jpatcher_forbidclose(nullptr), 0);
}

TEST_F(CloseCheck, AnObjectHeldByTheDebuggerKeepsThePatcherOpenWithAnObtrusiveError)
{
    _jpatcher *p = with_boxes({"metro 1", "closeguard 0"});
    guard *held = guard_of(p, "obj-2");
    msg_stack *stack = msg_stack_current();
    // A message frame for the guard on the current stack makes it count as in use by the debugger.
    // The guard itself answers 0 to "forbidclose", so the refusal can come from the stack alone.
    msg_stack_push(stack, &held->ob, gensym("bang"), 0, nullptr);
    clear_console();
    const long forbidden = jpatcher_forbidclose(p);
    // The stack is emptied before the first check, so a failed assertion cannot leave the frame
    // behind for later tests. The last call below relies on it as well.
    msg_stack_obliterate(stack);
    EXPECT_NE(forbidden, 0);
    const char *text = nullptr;
    object *about = nullptr;
    ASSERT_EQ(jpatcher_get_obtrusiveerror(p, 0, &about, &text, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_STREQ(text, "patcher cannot be closed because objects are in use by debugger");
    EXPECT_EQ(about, &held->ob);
    EXPECT_EQ(errors(), std::vector<std::string>{"patcher cannot be closed because objects are in use by debugger"});
    EXPECT_EQ(jpatcher_forbidclose(p), 0) << "once the debugger lets go the patcher may close";
}

TEST_F(CloseCheck, OnlyThePatchersOwnBoxesAreAsked)
{
    _jpatcher *p = with_subpatcher({}, "inner");
    _jpatcher *inner = subpatcher(p);
    ASSERT_NE(inner, nullptr);
    t_jbox *made = newobject_fromboxtext(inner, "closeguard 1");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(jpatcher_forbidclose(p), 0) << "a subpatcher's objects do not keep the enclosing patcher open";
    EXPECT_NE(jpatcher_forbidclose(inner), 0);
}

TEST_F(CloseCheck, ACancelledCloseIsToldToEveryObjectThatListens)
{
    _jpatcher *p = with_boxes({"closeguard 0", "metro 1", "closeguard 1"});
    jpatcher_close_canceled(p);
    // Both guards are told once, whatever they answer to "forbidclose", and the metro between them
    // does not stop the round.
    EXPECT_EQ(guard_of(p, "obj-1")->canceled, 1);
    EXPECT_EQ(guard_of(p, "obj-3")->canceled, 1);
    jpatcher_close_canceled(nullptr);
}

}  // namespace
}  // namespace vorl::test
