// typedcall_test.cpp: typed messages sent from values, arrays, texts, buffers and formats, by name and
// straight to a method function.
#include "kernel/buffers/atombuf_support.h"
#include "kernel/attr/attr_fixture.h"
#include "vorl/typedcall.h"

namespace vorl::test {
namespace {

// Sends messages to one recording receiver and compares the log of what arrived. Calls that name a
// selector reach the receiver's own methods, while direct calls go to counting_method, whose
// return value reports the full atom count. Each test makes its own receiver, freed in TearDown,
// and compares the whole log at the end, so a missing, extra or reordered call fails.
class TypedCall : public InoutTest {
protected:
    Receiver *r = new_receiver(receiver_class("typedreceiver", M_ALL), "R");
    void TearDown() override { freeobject(&r->ob); }
};

// A method of the shape direct calls use; records what it got and answers its count.
void *counting_method(Receiver *x, symbol *s, long ac, atom *av, atom *)
{
    // At most three atoms are logged, so a 3000-atom call still leaves a short line; the full
    // count travels in the return value instead.
    rec_message(x, s, std::min(ac, 3L), av);
    return reinterpret_cast<void *>(ac);
}

TEST_F(TypedCall, ValuesAreSentAsOneAtom)
{
    object_method_long(r, gensym("int"), 3, nullptr);
    object_method_double(r, gensym("float"), 0.25, nullptr);
    object_method_float(r, gensym("float"), 0.5f, nullptr);
    // 200 is above 127, the top of a signed 8-bit char. The log must show 200 and not -56, which
    // is what sign extension would give.
    object_method_char(r, gensym("int"), 200, nullptr);
    object_method_sym(r, gensym("go"), gensym("x"), nullptr);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"R int 3", "R float 0.25", "R float 0.5", "R int 200", "R go x"}));
}

TEST_F(TypedCall, ArraysTextsBuffersAndFormats)
{
    const long longs[] = {1, 2, 3};
    object_method_long_array(r, gensym("list"), 3, longs, nullptr);
    symbol *const symbols[] = {gensym("a"), gensym("b")};
    object_method_sym_array(r, gensym("pair"), 2, symbols, nullptr);
    object_method_parse(r, gensym("parsed"), "x 2.5", nullptr);
    binbuf *b = binbuf_new();
    char *text = const_cast<char *>("in buffer");
    binbuf_text(b, &text, -1);
    object_method_binbuf(r, gensym("buffered"), b, nullptr);
    // The log holds text, so the buffer can go as soon as the send is back.
    freeobject(reinterpret_cast<object *>(b));
    // One format letter per argument: l takes 4, s takes the symbol and z the C string, which
    // makes three atoms.
    object_method_format(r, gensym("formatted"), nullptr, "lsz", 4, gensym("s"), "z");
    EXPECT_EQ(call_log(), (std::vector<std::string>{"R list 1 2 3", "R pair a b", "R parsed x 2.5",
                                                    "R buffered in buffer", "R formatted 4 s z"}));
}

// Another object's attribute value becomes the arguments, by name and straight to a function; a
// missing attribute sends the message with no arguments.
TEST_F(TypedCall, AttributeValuesAreSentAsTheirAtoms)
{
    Owner *source = new_owner();
    long values[] = {4, 5, 6};
    object_attr_setlong_array(source, gensym("list"), 3, values);
    object_method_attrval(r, gensym("listed"), gensym("list"), source, nullptr);
    EXPECT_EQ(call_method_attrval(as_method(counting_method), r, gensym("direct"), gensym("list"), source, nullptr), 3);
    object_method_attrval(r, gensym("none"), gensym("nosuch"), source, nullptr);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"R listed 4 5 6", "R direct 4 5 6", "R none"}));
    object_free(source);
}

TEST_F(TypedCall, ArraysLongerThanTheLocalListAreSentWhole)
{
    std::vector<double> values(3000, 1.5);
    // The returned 3000 shows that the whole array arrived; the log line holds the first three
    // values only.
    EXPECT_EQ(call_method_double_array(as_method(counting_method), r, gensym("many"), 3000, values.data(), nullptr), 3000);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"R many 1.5 1.5 1.5"}));
}

TEST_F(TypedCall, DirectCallsNeedAFunction)
{
    // A null function answers with an error code and logs nothing: the final log holds just the
    // two later calls.
    EXPECT_EQ(call_method_long(nullptr, r, gensym("int"), 1, nullptr), VORL_ERR_INVALID_PTR);
    EXPECT_EQ(call_method_sym(as_method(counting_method), r, gensym("direct"), gensym("x"), nullptr), 1);
    atom args[2] = {long_atom(1), long_atom(2)};
    EXPECT_EQ(call_method_typed(as_method(counting_method), r, gensym("ready"), 2, args, nullptr), 2);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"R direct x", "R ready 1 2"}));
}

}  // namespace
}  // namespace vorl::test
