// binbuf_eval_test.cpp: evaluating message buffers: padded arguments and the unique argument 0,
// receivers, the reports of faults, and the evaluations of loaders.
#include "binbuf_support.h"
#include "support/kernel/table_maker.h"

namespace vorl::test {
namespace {

// Runs message buffers through the evaluating functions and checks what the bound receiver logged
// and which faults were posted. With a null receiver, the first atom of a message names its
// target; a comma keeps that target and a semicolon ends it. Arguments are padded before use, so a
// dollar number past the given ones reads as 0 here instead of being reported. The fixture base
// frees the buffers.
class BinbufEval : public BinbufTest {
protected:
    BoundReceiver r{"r", "R"};
};

// Two arguments are given, so $3 reads the padding and bar arrives with 0.
TEST_F(BinbufEval, MessagesGoToTheirReceiversWithArguments)
{
    binbuf *x = from_text("r foo $1 $2, bar $3; r 4.5");
    const std::vector<atom> args = {long_atom(7), sym_atom("s")};
    binbuf_eval(x, 2, const_cast<atom *>(args.data()), nullptr);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"R foo 7 s", "R bar 0", "R float 4.5"}));
}

TEST_F(BinbufEval, DollarZeroIsOutOfRangeInAMessage)
{
    atom zero{};
    zero.type = AT_DOLLAR;
    binbuf *x = empty();
    binbuf_insq(x, 1, &zero, 0, 0);
    binbuf_eval(x, 0, nullptr, r.ob());
    EXPECT_TRUE(was_posted("\"$\" variable out of range"));
    EXPECT_EQ(call_log(), (std::vector<std::string>{"R $0"}));
}

TEST_F(BinbufEval, ArgumentZeroIsNewForEveryEvaluation)
{
    binbuf *x = empty();
    // The symbol #0-b is turned into a placeholder by binbuf_insert, so each evaluation fills in
    // its own number.
    std::vector<atom> message = {sym_atom("r"), sym_atom("#0-b")};
    binbuf_insert(x, nullptr, 2, message.data());
    binbuf_eval(x, 0, nullptr, nullptr);
    binbuf_eval(x, 0, nullptr, nullptr);
    ASSERT_EQ(call_log().size(), 2u);
    // substr(2) drops "R " and stol stops at the hyphen. A first line "R 1000-b" therefore asks
    // for "R 1001-b" as the second.
    const long first = std::stol(call_log()[0].substr(2));
    EXPECT_GE(first, 1000);
    EXPECT_EQ(call_log()[1], "R " + std::to_string(first + 1) + "-b");
}

TEST_F(BinbufEval, ArgpadGivesTenAtoms)
{
    const atom one = long_atom(1);
    short count = 0;
    // argpad fills ten atoms whatever the number of arguments, so the array must have that room.
    // The first argument lands at index 1, matching $1.
    std::vector<atom> out(10);
    argpad(1, const_cast<atom *>(&one), &count, out.data());
    EXPECT_EQ(count, 10);
    EXPECT_EQ(out[1].value.longval, 1);
    EXPECT_EQ(out[9].type, AT_LONG);
}

// Both $1, which is the number 3, and $2, which is padding, get the same report, as neither names
// a receiver. After the unknown nobody, skipping stops at the comma and the next atom is read as a
// new receiver name, so "r e" is delivered.
TEST_F(BinbufEval, ReceiverFaultsSkipTheirMessage)
{
    binbuf *x = from_text("$1 a; $2 b; nobody d, r e");
    const std::vector<atom> args = {long_atom(3)};
    binbuf_make(x, 1, const_cast<atom *>(args.data()), nullptr);
    EXPECT_TRUE(was_posted("$1: argument out of range"));
    EXPECT_TRUE(was_posted("$2: argument out of range"));
    EXPECT_TRUE(was_posted("nobody: no such object"));
    EXPECT_EQ(call_log(), (std::vector<std::string>{"R e"}));
}

TEST_F(BinbufEval, ObjectAtomsAreBadArguments)
{
    binbuf *x = from_text("r a");
    atom o{};
    atom_setobj(&o, r.ob());
    binbuf_insq(x, 1, &o, 0, 0);
    binbuf_eval(x, 0, nullptr, nullptr);
    EXPECT_TRUE(was_posted("evalreceiver: bad argument"));
    EXPECT_TRUE(call_log().empty());
}

TEST_F(BinbufEval, MessagesLongerThanTheWorkingListOverflow)
{
    binbuf *x = from_text("r a b c; r d");
    // With a working list of 2, "r a b c" does not fit and is dropped whole, while "r d" still
    // fits and arrives.
    binbuf_eval_dynamic(x, 0, nullptr, nullptr, 2);
    EXPECT_TRUE(was_posted("Message stack overflow"));
    EXPECT_EQ(call_log(), (std::vector<std::string>{"R d"}));
}

// The message is delivered, but it makes no object, so the answer is null.
TEST_F(BinbufEval, LoadevalAnswersOnlyTheNewestMadeObject)
{
    binbuf *x = from_text("r foo");
    EXPECT_EQ(binbuf_loadeval(x, 0, nullptr, nullptr), nullptr);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"R foo"}));
}

// Table text loads as a table of the numbers up to the first other atom, which is warned about: the
// numbers go to the table maker, whose table is answered.
TEST_F(BinbufEval, LoadevalMakesTablesOfTableText)
{
    TableMaker tables;
    void *t = binbuf_loadeval(from_text("table 4 -2 x"), 0, nullptr, nullptr);
    ASSERT_EQ(tables.made().size(), 1u);
    EXPECT_EQ(t, tables.made().front());
    EXPECT_EQ(tables.tables().front(), (std::vector<int64_t>{4, -2}));
    EXPECT_TRUE(was_posted("extra baggage after table"));
}

}  // namespace
}  // namespace vorl::test
