// The built-in registration tables and steps, and the "loadbang" object in loaded patcher trees: the
// three load-bang phases, innermost patchers first, one bang per pass, and the keyboard inhibition.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "internals_fixture.h"
#include "kernel/object/object_test_support.h"
#include "objects/internals/internals.h"
#include "patcher/lifecycle/loadbang_queue.h"
#include "patcher/model/jpatcher.h"
#include "patcher/support/loadbang_keys.h"
#include "patcher/views/jpatcher_errors.h"
#include "support/logging/log_capture.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/sched.h"

namespace {

using vorl::test::heard;
using InternalsTest = vorl::test::InternalsFixture;

// Checks the built-in class tables, their registration and the load-bang pass over loaded
// patchers. The load-bang tests load JSON, connect probes, run a pass and compare the shared log
// with the expected order. LoadbangTreeTest adds a patcher nested three deep, and LoadbangKeysTest
// repeats that tree for each key case. names() reduces a table to its names, so that one
// comparison covers content and order.
std::vector<std::string> names(std::span<const vorl::objects::BuiltIn> classes)
{
    std::vector<std::string> out;
    for (const auto &c : classes)
        out.emplace_back(c.name);
    return out;
}

// Whole vectors are compared, so an added, missing, repeated or moved entry fails the test; a
// change to a table needs the same change here.
TEST_F(InternalsTest, TheTablesListTheBuiltInClassesInRegistrationOrder)
{
    EXPECT_EQ(names(vorl::objects::internal_classes()),
              (std::vector<std::string>{"abs", "accum", "active", "array", "bag", "bangbang", "change", "closebang",
                                        "dict", "error", "expr", "freebang", "gate", "grab", "if", "int", "vorlpcre",
                                        "operators", "pack", "print", "random", "receive", "route", "messfilt",
                                        "savebang", "select", "send", "string", "stripnote", "switch", "through",
                                        "trigger", "unpack", "value", "#midi", "seq", "textfile", "udpdatagram",
                                        "udpclient"}));
    EXPECT_EQ(names(vorl::objects::midi_classes()),
              (std::vector<std::string>{"bendin", "bendout", "ctlin", "ctlout", "midiformat", "midiin", "xmidiin",
                                        "notein", "noteout", "midiout", "midiparse", "pgmin", "pgmout", "polyin", "polyout",
                                        "rtin", "sysexin", "touchin", "touchout"}));
    EXPECT_EQ(names(vorl::objects::patcher_internal_classes()),
              (std::vector<std::string>{"jbogus_initclass", "jcolor_initclass", "jcolorlistener_initclass",
                                        "loadbang_initclass", "pvar_initclass", "thispatcher_initclass"}));
}

TEST_F(InternalsTest, RegistrationRegistersWhatExistsOnceAndTimesThePatcherSteps)
{
    // Classes are looked up by namespace as well as name: these two are box classes, the next two
    // are found under s_nobox.
    for (const char *name : {"loadbang", "pvar"})
        EXPECT_NE(class_findbyname(_common_symbols->s_box, gensym(name)), nullptr) << name;
    for (const char *name : {"textfile", "vorlpcre"})
        EXPECT_NE(class_findbyname(_common_symbols->s_nobox, gensym(name)), nullptr) << name;
    // SetUp has already brought the classes up, so the internals_initclass() call below is a
    // repeat. Getting the same pointer afterwards shows that the class was not made again.
    vorlclass *before = class_findbyname(_common_symbols->s_box, gensym("loadbang"));
    // Has to exist before the call, whose step lines it collects; the steps are logged on a repeat
    // run too.
    const vorl::test::LogCapture log;
    internals_initclass();
    EXPECT_EQ(class_findbyname(_common_symbols->s_box, gensym("loadbang")), before) << "registered once";
    const std::vector<std::string> lines = log.texts();
    // Gives the position of the first line equal to the text, or end() when there is none.
    const auto at = [&](const std::string &text) { return std::find(lines.begin(), lines.end(), text); };
    // Presence is checked before order, because end() compares greater than any position: a
    // missing pvar line would otherwise pass as coming after the loadbang line.
    ASSERT_NE(at("-> jbogus_initclass()"), lines.end());
    ASSERT_NE(at("-> loadbang_initclass()"), lines.end());
    ASSERT_NE(at("-> pvar_initclass()"), lines.end());
    EXPECT_LT(at("-> jbogus_initclass()"), at("-> loadbang_initclass()"));
    EXPECT_LT(at("-> loadbang_initclass()"), at("-> pvar_initclass()"));
    // The theme-colour classes are steps the preferences contribute; uncontributed they keep their
    // place and timing.
    ASSERT_NE(at("-> jcolor_initclass()"), lines.end());
    EXPECT_LT(at("-> jbogus_initclass()"), at("-> jcolor_initclass()"));
    // A missing listener line needs no check of its own: it would give end(), and the next
    // comparison would then fail.
    EXPECT_LT(at("-> jcolor_initclass()"), at("-> jcolorlistener_initclass()"));
    EXPECT_LT(at("-> jcolorlistener_initclass()"), at("-> loadbang_initclass()"));
    for (const char *name : {"jbogus", "juibogus"})
        EXPECT_NE(class_findbyname(_common_symbols->s_box, gensym(name)), nullptr) << name;
}

// Oldest box first; the box list holds them newest first, so list order is the reverse of the phases.
constexpr const char *kPhases = R"({"patcher":{"boxes":[
    {"box":{"vorlclass":"preset","id":"obj-1"}},
    {"box":{"vorlclass":"metro","id":"obj-2"}},
    {"box":{"vorlclass":"holder","id":"obj-3","varname":"lb","text":["loadbang"]}}]}})";

TEST_F(InternalsTest, LoadBangsComeInPhasesPresetThenOtherObjectsThenLoadbangObjects)
{
    _jpatcher *p = loaded(kPhases);
    // Connected before the pass runs, as a bang sent earlier would reach no probe and leave no
    // line.
    listen(named(p, "lb"), 0, "lb");
    loadbang_dequeue();
    EXPECT_EQ(heard(), (std::vector<std::string>{"preset:loadbang", "metro:loadbang", "lb:bang"}));
    heard().clear();
    // This goes to the patcher, and none of the three boxes records a second time. The limit is
    // not in the loadbang object, which bangs again when the key test sends it "loadbang"
    // directly.
    object_method(p, _common_symbols->s_loadbang);
    EXPECT_TRUE(heard().empty()) << "\"loadbang\" twice within one serial bangs once";
}

// The ids obj-1 and obj-2 repeat on each level, which works because a box is looked up by id
// within one patcher.
constexpr const char *kNested = R"({"patcher":{"boxes":[
    {"box":{"vorlclass":"holder","id":"obj-1","varname":"outer","text":["loadbang"]}},
    {"box":{"vorlclass":"holder","id":"obj-2","patcher":{"boxes":[
        {"box":{"vorlclass":"holder","id":"obj-1","varname":"middle","text":["loadbang"]}},
        {"box":{"vorlclass":"holder","id":"obj-2","patcher":{"boxes":[
            {"box":{"vorlclass":"holder","id":"obj-1","varname":"innermost","text":["loadbang"]}}]}}}]}}}]}})";

// The tree's loadbang objects, each connected to a probe of its own name.
struct Tree {
    _jpatcher *top;
    // Belongs to its holder box, as the innermost patcher does; just the top one is on the
    // fixture's list of patchers to free.
    _jpatcher *middle;
    _jpatcher *innermost;
};

class LoadbangTreeTest : public InternalsTest {
protected:
    // Follows obj-2 down two levels. The probes are connected from the outermost in, the reverse
    // of the expected firing order, so the log cannot pass merely by following the order of
    // connection.
    Tree tree()
    {
        Tree t{};
        t.top = loaded(kNested);
        t.middle = inner(t.top, "obj-2");
        t.innermost = inner(t.middle, "obj-2");
        listen(named(t.top, "outer"), 0, "outer");
        listen(named(t.middle, "middle"), 0, "middle");
        listen(named(t.innermost, "innermost"), 0, "innermost");
        return t;
    }
};

const std::vector<std::string> kInnermostFirst{"innermost:bang", "middle:bang", "outer:bang"};

TEST_F(LoadbangTreeTest, NestedSubpatchersFireInnermostFirst)
{
    tree();
    loadbang_dequeue();
    EXPECT_EQ(heard(), kInnermostFirst);
    heard().clear();
    // Runs scheduled work before the second pass, so that a load bang it might queue would show up
    // in the log.
    sched_dequeue();
    loadbang_dequeue();
    EXPECT_TRUE(heard().empty()) << "the chain is empty after its pass";
}

// Joins the tree helper with a key case as parameter, so each case gets a fresh tree and an empty
// log.
class LoadbangKeysTest : public LoadbangTreeTest, public testing::WithParamInterface<vorl::test::LoadbangKeyCase> {};

TEST_P(LoadbangKeysTest, CommandAndShiftSilenceLoadbangObjectsForOneLoad)
{
    const vorl::test::LoadbangKeyCase &k = GetParam();
    Tree t = tree();
    // Loading has queued a load bang of its own. Dropping it leaves the direct loadbang_patcher
    // call as the one pass under test.
    loadbang_clearqueue();
    // Held after the load, so the keys are down for the pass itself. The test does not release
    // them; TearDown does, even after a failed check.
    vorl::test::hold_keys(k);
    loadbang_patcher(&t.top->p_ob);
    EXPECT_EQ(heard(), k.inhibited ? std::vector<std::string>{} : kInnermostFirst);
    // One error per load and not per object: three loadbang objects are silenced, yet the top
    // patcher counts 1.
    EXPECT_EQ(jpatcher_obtrusiveerror_count(t.top), k.inhibited ? 1 : 0);
    // Compared with the flag in both directions, so a case that does not inhibit must also leave
    // the message unposted.
    EXPECT_EQ(vorl::test::was_posted("loadbang inhibited (due to cmd and shift keys down)"), k.inhibited);
    heard().clear();
    object *outer = named(t.top, "outer");
    object_method(outer, gensym("dblclick"));
    object_method(outer, _common_symbols->s_bang);
    EXPECT_EQ(heard(), (std::vector<std::string>{"outer:bang", "outer:bang"})) << "a double-click and a bang still fire";
    heard().clear();
    // Sent straight to the object with no release of the keys before it, so the silence belongs to
    // the patcher's pass and does not stick to the object.
    object_method(outer, _common_symbols->s_loadbang);
    EXPECT_EQ(heard(), (std::vector<std::string>{"outer:bang"})) << "the next load bangs normally";
}

INSTANTIATE_TEST_SUITE_P(Keys, LoadbangKeysTest, vorl::test::loadbang_key_cases(), vorl::test::CaseName());

TEST_F(InternalsTest, LoadbangExplainsItselfAndLabelsItsDoubleClick)
{
    // Made outside any patcher, so no box or document is involved and the test frees the object
    // itself at the end.
    auto *x = static_cast<object *>(object_new(_common_symbols->s_box, _common_symbols->s_loadbang));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(outlet_count(x), 1);
    char text[512] = "";
    // Kind 1 asks about an inlet and kind 2 about an outlet; this object gives the same text for
    // both.
    for (long kind : {1L, 2L}) {
        object_method(x, gensym("assist"), nullptr, kind, 0L, text);
        EXPECT_STREQ(text, " Outputs bang When Patcher Window is Loaded");
    }
    object *dblclick = class_getmethod_object(object_class(x), gensym("dblclick"));
    ASSERT_NE(dblclick, nullptr);
    // Symbols are unique per text, so comparing the pointers compares the labels.
    EXPECT_EQ(object_attr_getsym(dblclick, gensym("label")), gensym("Retrigger"));
    object_free(x);
}

}  // namespace
