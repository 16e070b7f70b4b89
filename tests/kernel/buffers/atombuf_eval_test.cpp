// atombuf_eval_test.cpp: sending an atom buffer's messages: receivers by name, dollar arguments, the
// separators, and the faults that are reported and skipped.
#include "atombuf_support.h"

namespace vorl::test {
namespace {

// Each test sends a small atom buffer through atombuf_eval and compares the call log and the
// posted errors with what is expected. The last argument of atombuf_eval decides how the buffer
// starts: with a receiver, the first atom is already a selector; with null, it is looked up as a
// name. Both bound receivers are fixture members, so their names resolve during the whole test
// body.
class AtombufEval : public InoutTest {
protected:
    BoundReceiver r{"r", "R"};
    BoundReceiver bar{"bar", "B"};
};

TEST_F(AtombufEval, DollarArgumentReachesTheNamedReceiverAfterASemicolon)
{
    atombuf *x = parsed("foo 1 2; bar $1");
    const atom five = long_atom(5);
    atombuf_eval(x, 1, &five, r.ob());
    EXPECT_EQ(call_log(), (std::vector<std::string>{"R foo 1 2", "B int 5"}));
    atombuf_free(x);
}

// The word bar after the comma is a selector for r, even though a receiver of that name is bound;
// after the semicolon it is looked up instead.
TEST_F(AtombufEval, CommasKeepTheReceiverAndSemicolonsEndIt)
{
    atombuf *x = parsed("r foo, bar 2, 3.5; bar 7 8");
    atombuf_eval(x, 0, nullptr, nullptr);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"R foo", "R bar 2", "R float 3.5", "B list 7 8"}));
    atombuf_free(x);
}

TEST_F(AtombufEval, DollarOutOfRangeIsReportedAndSentAsItsText)
{
    atom dollar{};
    dollar.type = AT_DOLLAR;
    dollar.value.longval = 2;
    atombuf *x = atombuf_new(1, &dollar);
    const atom one = long_atom(1);
    atombuf_eval(x, 1, &one, r.ob());
    EXPECT_TRUE(was_posted("\"$\" variable out of range (2)"));
    EXPECT_EQ(call_log(), (std::vector<std::string>{"R $2"}));
    atombuf_free(x);
}

TEST_F(AtombufEval, UnknownReceiverSkipsToTheNextSeparator)
{
    atombuf *x = parsed("nosuchreceiver 1 2; bar 4, 5");
    atombuf_eval(x, 0, nullptr, nullptr);
    EXPECT_TRUE(was_posted("nosuchreceiver: no such object"));
    EXPECT_EQ(call_log(), (std::vector<std::string>{"B int 4", "B int 5"}));
    atombuf_free(x);
}

// $1 gives the symbol bar and resolves, $2 gives the number 9, and $3 lies past the two arguments.
// Each failure drops just its own message.
TEST_F(AtombufEval, DollarReceiversMustNameSymbolArguments)
{
    atombuf *x = parsed("$1 1; $2 2; $3 3");
    const std::vector<atom> args = {sym_atom("bar"), long_atom(9)};
    atombuf_eval(x, 2, args.data(), nullptr);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"B int 1"}));
    EXPECT_TRUE(was_posted("$2: not a symbol"));
    EXPECT_TRUE(was_posted("$3: argument out of range"));
    atombuf_free(x);
}

// A dollar symbol holds its text without the sign, so the unmatched $2-y goes out as 2-y and the
// message is still sent.
TEST_F(AtombufEval, DollarSymbolsJoinTheArgumentText)
{
    atombuf *x = parsed("set $1-x $2-y");
    const atom arg = sym_atom("a");
    atombuf_eval(x, 1, &arg, r.ob());
    EXPECT_TRUE(was_posted("\"$\" symbol variable out of range"));
    EXPECT_EQ(call_log(), (std::vector<std::string>{"R set a-x 2-y"}));
    atombuf_free(x);
}

// A placeholder ends after one digit: #i10 has a second one and passes unchanged.
TEST_F(AtombufEval, TypedNumberPlaceholdersBecomeZero)
{
    atombuf *x = parsed("go #i1 #f2 #i10");
    atombuf_eval(x, 0, nullptr, r.ob());
    EXPECT_EQ(call_log(), (std::vector<std::string>{"R go 0 0 #i10"}));
    atombuf_free(x);
}

TEST_F(AtombufEval, ShortSymbolsAreNoTypedNumberPlaceholders)
{
    // The empty symbol's text is one byte; the address sanitizer reports a look past it.
    atombuf *x = parsed("go \"\" # #i #f1x");
    atombuf_eval(x, 0, nullptr, r.ob());
    EXPECT_EQ(call_log(), (std::vector<std::string>{"R go  # #i #f1x"}));
    atombuf_free(x);
}

TEST_F(AtombufEval, ObjectAtomsSpoilTheirMessage)
{
    atombuf *x = parsed("go 1; bar 2");
    atom object_atom{};
    atom_setobj(&object_atom, r.ob());
    // Index 1 is the number after go. The message holding the object is dropped whole, selector
    // included, and evaluation goes on after the semicolon.
    atombuf_subst(x, &object_atom, 1);
    atombuf_eval(x, 0, nullptr, r.ob());
    EXPECT_TRUE(was_posted("bad argument (4)"));
    EXPECT_EQ(call_log(), (std::vector<std::string>{"B int 2"}));
    atombuf_free(x);
}

TEST_F(AtombufEval, TheResultIsThatOfTheLastMethodCalled)
{
    atombuf *x = parsed("foo");
    EXPECT_EQ(atombuf_eval(x, 0, nullptr, nullptr), nullptr);
    EXPECT_TRUE(was_posted("foo: no such object"));
    atombuf_free(x);
}

TEST_F(AtombufEval, MoreThanNineteenArgumentsAreCutWithAnError)
{
    atombuf *x = parsed("bar $9");
    std::vector<atom> args;
    // Each value equals its dollar number, so "B int 9" shows that $9 still picks the ninth
    // argument after the cut.
    for (long i = 1; i <= 25; ++i)
        args.push_back(long_atom(i));
    atombuf_eval(x, static_cast<long>(args.size()), args.data(), nullptr);
    EXPECT_TRUE(was_posted("atombuf_eval: 25 arguments, only the first 19 are used"));
    EXPECT_EQ(call_log(), (std::vector<std::string>{"B int 9"}));
    atombuf_free(x);
}

}  // namespace
}  // namespace vorl::test
