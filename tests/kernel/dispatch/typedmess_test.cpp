// typedmess_test.cpp: typed messages to objects: conversions on the way in, the refusals and their
// kinds, extra arguments still delivered, the "anything" fallback, typed faces of direct methods,
// hashed lookups and messages to the constructor object.
#include <cctype>
#include <string>

#include "dispatch_fixture.h"
#include "kernel/oldstyle/qnew.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"

namespace vorl::test {
namespace {

// Registers recording methods with declared argument types on a probe class, sends them atoms
// through typedmess, and checks which method ran, what it stored and what was posted. The
// recording methods return the probe, so an answer equal to the probe means a call went through,
// while a refused message answers null. Words become atoms in parse, and posted reduces the core
// double's lines to what can be compared. The constructor test takes another path: its function
// gets no receiver and returns a new probe or null.
void *record_int(Probe *x, intptr_t n)
{
    note(x, "int");
    x->words[0] = n;
    return x;
}
// The parameter is a double although the method is declared AT_FLOAT;
// FloatArgumentsArriveAsDoubles depends on that pairing.
void *record_float(Probe *x, double f)
{
    note(x, "float");
    x->doubles[0] = f;
    return x;
}
void *record_pair(Probe *x, intptr_t a, intptr_t b)
{
    note(x, "pair");
    x->words[0] = a;
    x->words[1] = b;
    return x;
}
void *record_direct(Probe *x, intptr_t n)
{
    note(x, "direct");
    x->words[0] = n;
    return x;
}

vorlclass *typed_class(const char *name, bool with_anything)
{
    vorlclass *c = probe_class(name);
    class_addmethod(c, as_method(record_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(record_float), "float", AT_FLOAT, 0);
    // The first argument is required and the second optional: "4" alone arrives as 4 and 0, while
    // no atoms at all is refused.
    class_addmethod(c, as_method(record_pair), "pair", AT_LONG, AT_LONG_OPT, 0);
    class_addmethod(c, as_method(record_direct), "direct", AT_DIRECT, 0);
    // AT_DIRECT states no argument types, so the wrapper supplies them for typed messages: "12"
    // then arrives as the integer 12.
    class_addtypedwrapper(c, as_method(record_direct), "direct", AT_LONG, 0);
    if (with_anything)
        class_addmethod(c, as_method(record_anything), "anything", AT_VARARGS, 0);
    return c;
}

// The spelling of a word picks the kind of atom: "3.7" becomes a float, "-1" a long, and "#1" or
// "x" a symbol. A word with a dot has to start with a number, and one starting with a minus sign
// needs digits after it, because std::stod and std::stol throw otherwise.
std::vector<atom> parse(const std::vector<std::string> &words)
{
    std::vector<atom> atoms(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string &w = words[i];
        // The dot is looked for before the digit; the other way round, "3.7" would be read by
        // std::stol as 3.
        if (w.find('.') != std::string::npos)
            atom_setfloat(&atoms[i], std::stod(w));
        else if (!w.empty() && (std::isdigit(static_cast<unsigned char>(w[0])) || w[0] == '-'))
            atom_setlong(&atoms[i], std::stol(w));
        else
            atom_setsym(&atoms[i], gensym(w.c_str()));
    }
    return atoms;
}

struct Posted {
    long kind;
    std::string text;
    bool operator==(const Posted &) const = default;
};

std::vector<Posted> posted()
{
    std::vector<Posted> lines;
    for (const auto &line : core_double().lines())
        lines.push_back({line.kind, line.text});
    return lines;
}

class Typedmess : public DispatchTest {};

TEST_F(Typedmess, ConvertsRefusesAndFallsBack)
{
    vorlclass *c = typed_class("typed_probe", true);
    // Floats are cut toward zero for a long argument: 3.7 gives 3 and -3.7 gives -3, not -4. The
    // symbol "#1" counts as 0 while "x" is refused. Too many atoms still call the method, with a
    // warning; too few do not. The class has an "anything" method, yet refused arguments do not
    // fall back to it.
    const struct {
        const char *selector;
        std::vector<std::string> args;
        const char *called;  // null: not called
        std::vector<intptr_t> words;
        std::vector<Posted> reports;
    } cases[] = {
        {"int", {"3.7"}, "int", {3}, {}},
        {"int", {"-3.7"}, "int", {-3}, {}},
        {"pair", {"4"}, "pair", {4, 0}, {}},
        {"pair", {"4", "9.9"}, "pair", {4, 9}, {}},
        {"pair", {}, nullptr, {}, {{POST_KIND_ERROR, "missing arguments for message \"pair\""}}},
        {"int", {"5", "6"}, "int", {5}, {{POST_KIND_WARNING, "extra arguments for message \"int\""}}},
        {"int", {"#1"}, "int", {0}, {}},
        {"int", {"x"}, nullptr, {}, {{POST_KIND_ERROR, "bad arguments for message \"int\""}}},
        {"direct", {"12"}, "direct", {12}, {}},
        {"classname", {}, nullptr, {}, {{POST_KIND_ERROR, "missing arguments for message \"classname\""}}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(std::string(k.selector) + " with " + std::to_string(k.args.size()) + " atoms");
        core_double().clear();
        // A new probe and cleared lines for each case make calls == 1 and the list of reports
        // speak for this one message.
        Probe *x = new_probe(c);
        std::vector<atom> atoms = parse(k.args);
        void *answer = typedmess(x, gensym(k.selector), static_cast<long>(atoms.size()), atoms.data());
        EXPECT_EQ(posted(), k.reports);
        if (k.called) {
            EXPECT_EQ(answer, x);
            EXPECT_EQ(x->calls, 1);
            EXPECT_STREQ(x->method_name, k.called);
            // Only the listed words are compared, so a case need not say what the other slots of
            // the probe hold.
            for (size_t i = 0; i < k.words.size(); ++i) {
                EXPECT_EQ(x->words[i], k.words[i]);
            }
        } else {
            EXPECT_EQ(answer, nullptr);
            EXPECT_EQ(x->calls, 0);
        }
        object_free(x);
    }
}

TEST_F(Typedmess, FloatArgumentsArriveAsDoubles)
{
    Probe *x = new_probe(typed_class("typed_float", false));
    // One probe serves the three values in turn. Each expected value differs from the one before,
    // so a message that was not delivered would leave the old number and fail: "#3" must replace
    // 2.25 with 0.
    for (const auto &[given, expected] : {std::pair{"2", 2.0}, std::pair{"2.25", 2.25}, std::pair{"#3", 0.0}}) {
        SCOPED_TRACE(given);
        std::vector<atom> atoms = parse({given});
        typedmess(x, ps_float, 1, atoms.data());
        EXPECT_DOUBLE_EQ(x->doubles[0], expected);
    }
    object_free(x);
}

TEST_F(Typedmess, UnknownSelectorsReachAnythingUnchanged)
{
    Probe *x = new_probe(typed_class("typed_anything", true));
    // A long, a symbol and a float, so the checks below can see that the atoms keep their kinds on
    // the way to "anything".
    std::vector<atom> atoms = parse({"1", "two", "3.5"});
    EXPECT_EQ(typedmess(x, gensym("whatever"), 3, atoms.data()), x);
    EXPECT_STREQ(x->method_name, "anything");
    EXPECT_EQ(x->selector, gensym("whatever"));
    ASSERT_EQ(x->ac, 3);
    EXPECT_EQ(x->av[1].value.sym, gensym("two"));
    EXPECT_DOUBLE_EQ(x->av[2].value.floatval, 3.5);
    // The quiet lookup does not count the "anything" method as a match, even though typedmess has
    // just delivered this selector to it.
    EXPECT_EQ(typedmess_lookup_quiet(x, gensym("whatever"), 1), nullptr);
    EXPECT_TRUE(core_double().lines().empty());
    object_free(x);
}

TEST_F(Typedmess, WithoutAnythingTheMessageIsNotUnderstood)
{
    Probe *x = new_probe(typed_class("typed_plain", false));
    EXPECT_EQ(typedmess(x, gensym("whatever"), 0, nullptr), nullptr);
    EXPECT_EQ(posted(), (std::vector<Posted>{{POST_KIND_ERROR, "doesn't understand \"whatever\""}}));
    // Removes the error of the full send, so that the empty list below speaks for the quiet lookup
    // alone.
    core_double().clear();
    EXPECT_EQ(typedmess_lookup_quiet(x, gensym("whatever"), 0), nullptr);
    EXPECT_TRUE(core_double().lines().empty());
    object_free(x);
}

TEST_F(Typedmess, CorruptObjectsAreReported)
{
    vorlclass *c = typed_class("typed_corrupt", true);
    Probe *x = new_probe(c);
    // Spoils the mark that identifies a valid object. The class has an "int" method and the send
    // carries no atoms, yet the reports name the corrupt object and not missing arguments, so the
    // mark is checked before the arguments.
    x->ob.magic = 0;
    EXPECT_EQ(typedmess(x, ps_int, 0, nullptr), nullptr);
    EXPECT_EQ(posted(), (std::vector<Posted>{{POST_KIND_BUG, "typedmess: int: corrupt object"},
                                             {POST_KIND_ERROR, "doesn't understand \"int\""}}));
    EXPECT_EQ(x->calls, 0);
    EXPECT_EQ(typedmess(nullptr, ps_int, 0, nullptr), nullptr);
    // The mark is put back so that object_free gets the object as it was made.
    x->ob.magic = OBJECT_MAGIC;
    object_free(x);
}

TEST_F(Typedmess, MethodsAddedAfterAnObjectWasMadeAreFound)
{
    vorlclass *c = probe_class("typed_growing");
    // The probe has to be made before the loop. A lookup working from a method list captured when
    // the object was made would miss the methods added later.
    Probe *x = new_probe(c);
    for (int i = 0; i < 30; ++i)
        class_addmethod(c, as_method(record_pair), ("grown" + std::to_string(i)).c_str(), AT_LONG, AT_LONG, 0);
    std::vector<atom> atoms = parse({"1", "2"});
    // "grown29" is the last of the thirty added methods, and the 2 found in words[1] shows that
    // both arguments came along.
    EXPECT_EQ(typedmess(x, gensym("grown29"), 2, atoms.data()), x);
    EXPECT_EQ(x->words[1], 2);
    object_free(x);
}

TEST_F(Typedmess, RegisteredClassesWithManyMethodsAreFoundThroughTheirTable)
{
    vorlclass *c = typed_class("typed_hashed", true);
    for (int i = 0; i < 30; ++i)
        class_addmethod(c, as_method(record_int), ("filler" + std::to_string(i)).c_str(), AT_LONG, 0);
    // Registration follows the last class_addmethod. The asserts make sure that a table exists and
    // the class has more than 20 methods; without them the lookups below could pass without
    // showing anything about the table.
    ASSERT_EQ(class_register(_common_symbols->s_nobox, c), 0);
    ASSERT_NE(c->method_table, nullptr);
    ASSERT_GT(c->method_count, 20);
    Probe *x = new_probe(c);
    const struct {
        const char *selector;
        // The name the recording method notes, not the selector: "filler17" is bound to
        // record_int, so it notes "int".
        const char *called;
    } cases[] = {{"int", "int"}, {"filler17", "int"}, {"pair", "pair"}, {"nothing-like-it", "anything"}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.selector);
        std::vector<atom> atoms = parse({"8"});
        EXPECT_EQ(typedmess(x, gensym(k.selector), 1, atoms.data()), x);
        EXPECT_STREQ(x->method_name, k.called);
    }
    EXPECT_TRUE(core_double().lines().empty());
    object_free(x);
}

// A constructor reached through the constructor object: its arguments without a receiver.
void *make_probe_from_message(intptr_t n)
{
    // The class is looked up by name at the time of the call, so the test has to register it
    // before sending the message.
    vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym("made_by_message"));
    // A negative number makes nothing and returns null, which gives the test a constructor that
    // accepts its arguments but yields no object.
    Probe *x = n >= 0 ? new_probe(c) : nullptr;
    if (x)
        x->words[0] = n;
    return x;
}

TEST_F(Typedmess, ConstructorMessagesRecordTheNewestObject)
{
    class_register(_common_symbols->s_nobox, probe_class("made_by_message"));
    qnew_init();
    object *maker = g_vorl_qnewobj.load();
    ASSERT_NE(maker, nullptr);
    // The constructor becomes a method on the class of the constructor object, so a message named
    // after the class reaches it. It receives only the number, not the object the message was sent
    // to.
    class_addmethod(object_class(maker), as_method(make_probe_from_message), "made_by_message", AT_LONG, 0);
    symbol *s = gensym("made_by_message");

    std::vector<atom> one = parse({"5"});
    auto *made = static_cast<Probe *>(typedmess(maker, s, 1, one.data()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->words[0], 5);
    EXPECT_EQ(g_vorl_newest.load(), &made->ob);
    EXPECT_TRUE(core_double().lines().empty());

    // Refused arguments are not posted for constructors: the constructor object keeps the selector.
    symbol *recorded = nullptr;
    EXPECT_EQ(typedmess(maker, s, 0, nullptr), nullptr);
    EXPECT_EQ(object_obex_lookupsym(maker, gensym("missingarguments"), &recorded), 0);
    EXPECT_EQ(recorded, s);
    std::vector<atom> bad = parse({"x"});
    EXPECT_EQ(typedmess(maker, s, 1, bad.data()), nullptr);
    EXPECT_EQ(object_obex_lookupsym(maker, gensym("badarguments"), &recorded), 0);
    EXPECT_EQ(recorded, s);
    EXPECT_TRUE(core_double().lines().empty());

    // Extra arguments are told on the new object, or on the constructor object when none was made.
    std::vector<atom> two = parse({"6", "7"});
    auto *second = static_cast<Probe *>(typedmess(maker, s, 2, two.data()));
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(core_double().lines().size(), 1u);
    EXPECT_EQ(core_double().lines()[0].x, &second->ob);
    EXPECT_EQ(posted(), (std::vector<Posted>{{POST_KIND_WARNING, "extra arguments creating object"}}));
    core_double().clear();
    // -1 makes the constructor return null and 7 is the extra atom. The newest object is then
    // cleared rather than left at the previous one, and the warning names the message because
    // there is no new object to speak of.
    std::vector<atom> refusing = parse({"-1", "7"});
    EXPECT_EQ(typedmess(maker, s, 2, refusing.data()), nullptr);
    EXPECT_EQ(g_vorl_newest.load(), nullptr);
    ASSERT_EQ(core_double().lines().size(), 1u);
    EXPECT_EQ(core_double().lines()[0].x, maker);
    EXPECT_EQ(posted(), (std::vector<Posted>{{POST_KIND_WARNING, "extra arguments for message \"made_by_message\""}}));
    object_free(made);
    object_free(second);
}

}  // namespace
}  // namespace vorl::test
