// The "pvar" object: talking to a box of its patcher by scripting name, relaying that box's outlets,
// connecting when the name arrives later or at load bang, and letting go when the box goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internals_fixture.h"
#include "kernel/object/object_test_support.h"
#include "patcher/lifecycle/loadbang_queue.h"
#include "patcher/model/jpatcher.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/sched.h"

namespace {

using vorl::test::heard;

// Follows a pvar through waiting, connecting, changing its name and losing its target. Each test
// loads a patcher whose box "pv" holds the pvar; most then connect a probe to each outlet through
// pvar_in. assist reads the connection state as text, and exchange sends an int and a bang whose
// route shows in the shared log. The argument cases check creation alone and need no probes.
class PvarTest : public vorl::test::InternalsFixture {
protected:
    // The pvar's outlets each connected to a probe "pv<n>".
    object *pvar_in(_jpatcher *p)
    {
        object *x = named(p, "pv");
        // Outlets count from 0, so a pvar with two outlets gets the probes "pv0" and "pv1".
        // probe() copies the name, so the temporary string may go after the call.
        for (long n = 0; n < outlet_count(x); ++n)
            listen(x, n, ("pv" + std::to_string(n)).c_str());
        return x;
    }
    // Kind 1 asks about the inlet, 2 about an outlet. The index counts from 0 but the text from 1:
    // index 1 reads "output 2". The buffer starts empty, so an object that writes nothing gives an
    // empty string.
    std::string assist(object *x, long kind, long index)
    {
        char text[512] = "";
        object_method(x, gensym("assist"), nullptr, kind, index, text);
        return text;
    }
    // Sends 5 and a bang to the pvar: the target hears them and what it sends leaves the pvar.
    void exchange(object *x)
    {
        // The number travels as a pointer-sized argument and arrives at the target's "int" method
        // as the long 5.
        object_method(x, _common_symbols->s_int, reinterpret_cast<void *>(5L));
        object_method(x, _common_symbols->s_bang);
    }
};

// Calls nest, which fixes the order: the target records the int, sends it out of its left outlet,
// and the pvar relays it to "pv0" before the bang is sent at all.
const std::vector<std::string> kConnected{"target:int 5", "pv0:int 5", "target:bang", "pv1:bang"};

// The pvar comes before the box that takes its name in the same load.
constexpr const char *kNamedLater = R"({"patcher":{"boxes":[
    {"box":{"vorlclass":"holder","id":"obj-1","varname":"pv","text":["pvar","foo",3]}},
    {"box":{"vorlclass":"pvartarget","id":"obj-2","varname":"foo"}}]}})";

TEST_F(PvarTest, APvarWaitingForItsNameConnectsAtLoadBang)
{
    _jpatcher *p = loaded(kNamedLater);
    object *x = pvar_in(p);
    EXPECT_EQ(outlet_count(x), 3);
    EXPECT_EQ(assist(x, 1, 0), "Messages for Object foo (Disconnected)");
    // The target did not exist yet when the pvar was made; this pass is where it looks for the
    // name again.
    loadbang_dequeue();
    EXPECT_EQ(assist(x, 1, 0), "Messages for Object foo (Connected)");
    EXPECT_EQ(assist(x, 2, 1), "Object foo (Connected) output 2 (In Use)");
    EXPECT_EQ(assist(x, 2, 2), "Object foo (Connected) output 3 (Not In Use)") << "the target has two outlets";
    heard().clear();
    exchange(x);
    EXPECT_EQ(heard(), kConnected);
}

constexpr const char *kUnnamed = R"({"patcher":{"boxes":[
    {"box":{"vorlclass":"holder","id":"obj-1","varname":"pv","text":["pvar","foo",2]}},
    {"box":{"vorlclass":"pvartarget","id":"obj-2"}},
    {"box":{"vorlclass":"pvartarget","id":"obj-3","varname":"bar"}}]}})";

TEST_F(PvarTest, APvarConnectsWhenItsNameIsGivenAfterTheLoad)
{
    _jpatcher *p = loaded(kUnnamed);
    object *x = pvar_in(p);
    loadbang_dequeue();
    exchange(x);
    EXPECT_TRUE(heard().empty()) << "no box holds the name: nothing is forwarded";
    // Naming the box is the one change made here: obj-2 was loaded without a name, and no second
    // load or load-bang pass follows.
    object_attr_setsym(jpatcher_getboxfromid(p, gensym("obj-2")), _common_symbols->s_varname, gensym("foo"));
    // The scheduler runs before the next exchange, so the test leaves room for a connection that
    // is made later than the naming itself.
    sched_dequeue();
    exchange(x);
    EXPECT_EQ(heard(), kConnected);
}

TEST_F(PvarTest, APvarLetsGoOfAFreedTargetAndFollowsItsNewName)
{
    _jpatcher *p = loaded(kNamedLater);
    object *x = pvar_in(p);
    loadbang_dequeue();
    // Frees the target under a connected pvar while the patcher lives on. The pvar keeps the name
    // foo in its text, but the state and the outlet's use must change.
    object_free(jpatcher_getboxfromid(p, gensym("obj-2")));
    EXPECT_EQ(assist(x, 1, 0), "Messages for Object foo (Disconnected)");
    EXPECT_EQ(assist(x, 2, 0), "Object foo (Disconnected) output 1 (Not In Use)");
    heard().clear();
    exchange(x);
    EXPECT_TRUE(heard().empty());
}

TEST_F(PvarTest, SetnameTalksToAnotherBoxFromNowOn)
{
    _jpatcher *p = loaded(kUnnamed);
    object *x = pvar_in(p);
    // No load-bang pass has run in this test, so setname has to make the connection by itself.
    object_method(x, gensym("setname"), gensym("bar"));
    exchange(x);
    EXPECT_EQ(heard(), kConnected);
    heard().clear();
    // No box has this name: the old target must be dropped even though there is no new one to take
    // its place.
    object_method(x, gensym("setname"), gensym("nobody"));
    exchange(x);
    EXPECT_TRUE(heard().empty()) << "the old target is left";
    EXPECT_EQ(assist(x, 1, 0), "Messages for Object nobody (Disconnected)");
}

TEST_F(PvarTest, APvarNeverTalksToItself)
{
    // The pvar is given the scripting name of its own box, so the lookup can find a box and the
    // pvar still has to stay disconnected.
    _jpatcher *p = loaded(R"({"patcher":{"boxes":[
        {"box":{"vorlclass":"holder","id":"obj-1","varname":"pv","text":["pvar","pv"]}}]}})");
    object *x = pvar_in(p);
    loadbang_dequeue();
    exchange(x);
    EXPECT_TRUE(heard().empty());
    EXPECT_EQ(assist(x, 1, 0), "Messages for Object pv (Disconnected)");
}

struct ArgumentCase {
    const char *name;
    // A JSON array, pasted unquoted into the document as the box's "text".
    const char *text;
    long outlets;
    const char *assist;
    bool complains;
};

class PvarArgumentsTest : public PvarTest, public testing::WithParamInterface<ArgumentCase> {};

TEST_P(PvarArgumentsTest, ArgumentsGiveTheNameAndTheOutletCount)
{
    const ArgumentCase &c = GetParam();
    const std::string json = std::string(R"({"patcher":{"boxes":[{"box":{"vorlclass":"holder","id":"obj-1","varname":"pv","text":)") +
                             c.text + "}}]}}";
    object *x = named(loaded(json.c_str()), "pv");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(outlet_count(x), c.outlets);
    EXPECT_EQ(assist(x, 1, 0), c.assist);
    // Checked both ways: the valid cases must leave the message unposted.
    EXPECT_EQ(vorl::test::was_posted("pvar: bad outlet count argument"), c.complains);
}

// One outlet is the default. A whole number may stand first, so ["pvar",2] gives two outlets and
// no name, while 2.5 is not taken as a count and leaves one. A count of -1 gives no outlets and is
// the one case that complains. Without a name, the assist text shows two spaces in a row.
INSTANTIATE_TEST_SUITE_P(
    Arguments, PvarArgumentsTest,
    testing::Values(ArgumentCase{"None", R"(["pvar"])", 1, "Messages for Object  (Disconnected)", false},
                    ArgumentCase{"NameOnly", R"(["pvar","foo"])", 1, "Messages for Object foo (Disconnected)", false},
                    ArgumentCase{"NameAndCount", R"(["pvar","foo",4])", 4, "Messages for Object foo (Disconnected)", false},
                    ArgumentCase{"CountOnly", R"(["pvar",2])", 2, "Messages for Object  (Disconnected)", false},
                    ArgumentCase{"FloatIgnored", R"(["pvar",2.5])", 1, "Messages for Object  (Disconnected)", false},
                    ArgumentCase{"NegativeCount", R"(["pvar","foo",-1])", 0, "Messages for Object foo (Disconnected)", true}),
    vorl::test::CaseName());

}  // namespace
