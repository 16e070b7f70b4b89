// command_test.cpp: a class's named commands and their enablers: registering them (as methods or
// not), finding them for an object, running them and asking whether they are enabled.
#include "class_support.h"
#include "kernel/base/method_call.h"
#include "vorl/command.h"
#include "vorl/message.h"

namespace vorl::test {
namespace {

// Registers a class with three commands, one with an enabler, one with a separate handler and one
// flagged to have no method, then finds, runs and queries them by name. Each test gets a fresh
// instance of that one class. A run shows in the returned number, in the result atom and in
// x->value. The enabler answers with this global, so a test that sets it to 0 must put it back to
// 1.
long g_enabled = 1;

long cut(Thing *x, symbol *message, long ac, atom *, atom *result)
{
    // Adds the argument count, so two arguments on a fresh object leave 2.
    x->value += ac;
    // Hands back the name the command was called by, which shows that it was passed on.
    atom_setsym(result, message);
    return 7;
}

long cut_enabled(Thing *, symbol *) { return g_enabled; }

// Differs from cut so that a lookup can tell which of the two functions it was given.
long cut_handler(Thing *x, symbol *, long, atom *, atom *)
{
    x->value = -1;
    return 0;
}

vorlclass *commands_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("commanded", nullptr, nullptr, sizeof(Thing), nullptr, 0);
        class_addcommand(made, as_method(cut), as_method(cut_enabled), nullptr, "cut");
        class_addcommand(made, as_method(cut), nullptr, as_method(cut_handler), "paste");
        class_addcommand_flags(made, as_method(cut), nullptr, nullptr, "hidden", COMMAND_FLAG_NO_METHOD);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

class Commands : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_obex();
        x = static_cast<Thing *>(object_alloc(commands_class()));
        // cut adds to this field, so it needs a known start.
        x->value = 0;
    }
    void TearDown() override { object_free(x); }
    Thing *x = nullptr;
};

TEST_F(Commands, RunAndAskByName)
{
    atom args[2] = {};
    atom result{};
    EXPECT_EQ(object_handlecommand(x, gensym("cut"), 2, args, &result), 7);
    EXPECT_EQ(x->value, 2);
    EXPECT_EQ(result.value.sym, gensym("cut"));
    g_enabled = 1;
    EXPECT_EQ(object_commandenabled(x, gensym("cut")), 1);
    // The enabler is asked anew each time; an answer kept from the call above would still be 1.
    g_enabled = 0;
    EXPECT_EQ(object_commandenabled(x, gensym("cut")), 0);
    g_enabled = 1;
    method fn = nullptr;
    EXPECT_EQ(object_getcommand(x, gensym("cut"), &fn), 0);
    EXPECT_EQ(fn, as_method(cut));
    EXPECT_EQ(object_getenabler(x, gensym("cut"), &fn), 0);
    EXPECT_EQ(fn, as_method(cut_enabled));
}

TEST_F(Commands, CommandsAreMethodsUnlessFlagged)
{
    EXPECT_EQ(object_getmethod(x, gensym("cut")), as_method(cut));
    // The handler, when given, is the method; the command stays the command.
    EXPECT_EQ(object_getmethod(x, gensym("paste")), as_method(cut_handler));
    method fn = nullptr;
    EXPECT_EQ(object_getcommand(x, gensym("paste"), &fn), 0);
    EXPECT_EQ(fn, as_method(cut));
    // A selector without a method yields method_false, not null, so that is how the flagged
    // command shows that it is no method.
    EXPECT_EQ(object_getmethod(x, gensym("hidden")), as_method(method_false));
    EXPECT_EQ(object_getcommand(x, gensym("hidden"), &fn), 0);
}

TEST_F(Commands, MissingCommandsAndEnablers)
{
    method fn = nullptr;
    atom result{};
    EXPECT_EQ(object_getcommand(x, gensym("nosuch"), &fn), -1);
    // The command exists, but without a place for the function the lookup fails just as for an
    // unknown name.
    EXPECT_EQ(object_getcommand(x, gensym("cut"), nullptr), -1);
    EXPECT_EQ(object_getcommand(nullptr, gensym("cut"), &fn), -1);
    // paste was registered with a null enabler, so this fails although the command itself can be
    // found.
    EXPECT_EQ(object_getenabler(x, gensym("paste"), &fn), -1);
    // Nothing runs and the call gives 0, where cut would have given 7.
    EXPECT_EQ(object_handlecommand(x, gensym("nosuch"), 0, nullptr, &result), 0);
    // A command without an enabler is not enabled.
    EXPECT_EQ(object_commandenabled(x, gensym("paste")), 0);
    // A class that was never given any command, as opposed to one that lacks the name asked for.
    vorlclass *plain = class_new("uncommanded", nullptr, nullptr, sizeof(Thing), nullptr, 0);
    auto *y = static_cast<Thing *>(object_alloc(plain));
    EXPECT_EQ(object_getcommand(y, gensym("cut"), &fn), -1);
    EXPECT_EQ(object_commandenabled(y, gensym("cut")), 0);
    object_free(y);
}

}  // namespace
}  // namespace vorl::test
