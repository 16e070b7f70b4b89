// genericrepl_test.cpp: typed lines dispatched to targets: bound names, global targets, "::" paths into
// a patcher, values asked for a receiver, "<" redirects, and the lines that are dropped.
#include <map>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "repl_probe.h"

#include "app/console/genericrepl.h"
#include "kernel/base/method_cast.h"
#include "support/patcher/patcher_run.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using vorl::as_method;
using Heard = std::map<std::string, std::vector<std::string>>;

// What targets without a probe took: whole lines and ints.
std::vector<std::string> g_taken;

void take_line(object *, symbol *, object *, object *, object *, const char *text, long, atom *, object *, symbol *,
               object *)
{
    g_taken.push_back(text);
}

void take_int(object *, long n) { g_taken.push_back("int " + std::to_string(n)); }

struct DispatchCase {
    const char *name;
    const char *line;
    bool withReceiver;
    Heard heard;  // by probe; probes not listed hear nothing
};

void PrintTo(const DispatchCase &c, std::ostream *os) { *os << c.name; }

class Dispatch : public ConsoleTest, public ::testing::WithParamInterface<DispatchCase> {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        patcher_classes_up();
        dispatcher = genericrepl_initclass();
        patcher = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, gensym("jpatcher"), 0, nullptr));
        ASSERT_NE(patcher, nullptr);
        probes["knob"] = repl_probe_in(patcher, "knob");
        probes["knob.1"] = repl_probe_in(patcher, "knob.1");
        ASSERT_NE(probes["knob"], nullptr);
        ASSERT_NE(probes["knob.1"], nullptr);
        probes["knob"]->level = 4;
        for (const char *name : {"vorl", "x", "y", "r", "gt"})
            probes[name] = repl_probe_new();
        for (const char *name : {"vorl", "x", "y"}) {
            saved[name] = gensym(name)->thing;
            gensym(name)->thing = probes[name];
        }
        hashtab_store(repl_globaltargets(), gensym("gt"), &probes["gt"]->box.b_ob);
        probes["x"]->level = 9;
        probes["x"]->value->resize(2);
        atom_setlong(&(*probes["x"]->value)[0], 3);
        atom_setlong(&(*probes["x"]->value)[1], 4);
        probes["y"]->value->resize(1);
        atom_setlong(&(*probes["y"]->value)[0], 7);
    }
    void TearDown() override
    {
        hashtab_chuckkey(repl_globaltargets(), gensym("gt"));
        for (auto &[name, thing] : saved)
            gensym(name.c_str())->thing = thing;
        for (const char *name : {"vorl", "x", "y", "r", "gt"})
            object_free(probes[name]);
        object_free(patcher);
        ConsoleTest::TearDown();
    }
    Heard heard()
    {
        Heard all;
        for (auto &[name, probe] : probes)
            if (std::vector<std::string> h = repl_heard(probe); !h.empty())
                all[name] = h;
        return all;
    }

    object *dispatcher = nullptr;
    object *patcher = nullptr;
    std::map<std::string, ReplProbe *> probes;
    std::map<std::string, void *> saved;
};

TEST_P(Dispatch, LineReachesItsTarget)
{
    const DispatchCase &c = GetParam();
    object *receiver = c.withReceiver ? &probes["r"]->box.b_ob : nullptr;
    genericrepl_exec(dispatcher, patcher, nullptr, c.line, receiver, nullptr, nullptr);
    EXPECT_EQ(heard(), c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Dispatch,
    ::testing::Values(
        DispatchCase{"GlobalObjectByItsName", "vorl foo 1", false, {{"vorl", {"foo 1"}}}},
        DispatchCase{"OneInteger", "x 5", false, {{"x", {"int 5"}}}},
        DispatchCase{"OneFloat", "x 2.5", false, {{"x", {"float 2.5"}}}},
        DispatchCase{"ThreeNumbers", "x 1 2 3", false, {{"x", {"list 1 2 3"}}}},
        DispatchCase{"WordAndArguments", "x foo a 2", false, {{"x", {"foo a 2"}}}},
        DispatchCase{"NameAloneAsksValue", "x", true, {{"r", {"list 3 4"}}}},
        DispatchCase{"NameAloneWithoutReceiverSendsNothing", "x", false, {}},
        DispatchCase{"NameAndWordReadsAttribute", "x level", true, {{"r", {"int 9"}}}},
        DispatchCase{"RedirectSendsValue", "x < y", false, {{"x", {"int 7"}}}},
        DispatchCase{"PathWithWholeName", "::knob.1 bang", false, {{"knob.1", {"bang"}}}},
        DispatchCase{"PathFallsBackBeforeDot", "::knob.2 bang", false, {{"knob", {"bang"}}}},
        DispatchCase{"GlobalTargetCutAtDot", "gt.sub 3", false, {{"gt", {"int 3"}}}},
        DispatchCase{"LeadingNumberDropped", "5 x", false, {}},
        DispatchCase{"UnknownNameDropped", "nobodyhere 1", false, {}},
        DispatchCase{"EmptyLineDropped", "", false, {}}),
    [](const auto &test) { return std::string(test.param.name); });

TEST_F(Dispatch, PathMessageReadsAttributeForReceiver)
{
    // The value goes out under the attribute's name, so a receiver with that attribute takes it.
    genericrepl_exec(dispatcher, patcher, nullptr, "::knob::level", &probes["r"]->box.b_ob, nullptr, nullptr);
    EXPECT_EQ(probes["r"]->level, 4);
    EXPECT_EQ(heard(), Heard{});
}

TEST_F(Dispatch, OverlongPathNameIsCutNotOverrun)
{
    // A box name far past the name buffer, with a two-byte character across the buffer's end.
    std::string line = "::" + std::string(1021, 'k') + "\xC3\xA9" + std::string(2000, 'k') + " bang";
    genericrepl_exec(dispatcher, patcher, nullptr, line.c_str(), nullptr, nullptr, nullptr);
    EXPECT_EQ(heard(), Heard{});
}

// Between two lines a global target may be stored, replaced or removed, silently or not: each line
// reaches what the table holds when it is typed.
TEST_F(Dispatch, EachLineReachesTheGlobalTargetTheTableHoldsThen)
{
    symbol *name = gensym("later");
    const long flags = HASHTAB_FLAG_SILENT | HASHTAB_FLAG_NOT_OWNED;
    const auto type = [&](const char *line) {
        genericrepl_exec(dispatcher, patcher, nullptr, line, nullptr, nullptr, nullptr);
    };
    type("later 1");
    hashtab_storeflags(repl_globaltargets(), name, &probes["y"]->box.b_ob, flags);
    type("later 2");
    hashtab_storeflags(repl_globaltargets(), name, &probes["x"]->box.b_ob, flags);
    type("later 3");
    hashtab_chuckkey(repl_globaltargets(), name);
    type("later 4");
    EXPECT_EQ(heard(), (Heard{{"x", {"int 3"}}, {"y", {"int 2"}}}));
}

// The global targets are the table their holder symbol holds: one put in its place between two lines,
// with no table changed, is the one the next line looks in.
TEST_F(Dispatch, EachLineLooksInTheGlobalTargetTableItsHolderHoldsThen)
{
    symbol *holder = gensym("##repler_globaltargets##");
    _hashtab *own = repl_globaltargets();
    _hashtab *other = hashtab_new(0);
    hashtab_flags(other, HASHTAB_FLAG_NOT_OWNED);
    hashtab_store(other, gensym("gt"), &probes["y"]->box.b_ob);
    const auto type = [&](const char *line) {
        genericrepl_exec(dispatcher, patcher, nullptr, line, nullptr, nullptr, nullptr);
    };
    type("gt 1");
    holder->thing = other;
    type("gt 2");
    holder->thing = own;
    type("gt 3");
    hashtab_chuck(other);
    EXPECT_EQ(heard(), (Heard{{"gt", {"int 1", "int 3"}}, {"y", {"int 2"}}}));
}

// A method that takes whole lines, added between two lines to a target's class or to one object, takes
// the next line to every object of the class or to that object alone.
TEST_F(Dispatch, AWholeLineMethodAddedBetweenLinesTakesTheNextOne)
{
    vorlclass *c = class_new("repl_late_target", nullptr, nullptr, sizeof(object), nullptr, 0);
    class_addmethod(c, as_method(take_int), "int", AT_LONG, 0);
    class_register(_common_symbols->s_nobox, c);
    auto *late = static_cast<object *>(object_alloc(c));
    symbol *name = gensym("late");
    void *const saved_thing = name->thing;
    name->thing = late;
    const auto type = [&](const char *line) {
        genericrepl_exec(dispatcher, patcher, nullptr, line, nullptr, nullptr, nullptr);
    };
    g_taken.clear();
    type("late 1");
    class_addmethod(c, as_method(take_line), "repl", AT_DIRECT, 0);
    type("late 2");
    type("y 3");
    object_addmethod(probes["x"], as_method(take_line), "repl", AT_DIRECT, 0);
    type("x 4");
    type("y 5");
    EXPECT_EQ(g_taken, (std::vector<std::string>{"int 1", "late 2", "x 4"}));
    EXPECT_EQ(heard(), (Heard{{"y", {"int 3", "int 5"}}}));
    name->thing = saved_thing;
    object_free(late);
}

}  // namespace
}  // namespace vorl::test
