// Making objects by class name, with arguments as they are or as atoms checked against the
// constructor's types, and the constructor object they go through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/class/class_internal.h"
#include "object_test_support.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"

namespace {

using vorl::test::F;
using vorl::test::float_atom;
using vorl::test::L;
using vorl::test::long_atom;
using vorl::test::S;
using vorl::test::sym_atom;

struct Pair {
    object ob;
    long number;
    symbol *name;
    long count;
};

Pair *new_pair(long number, symbol *name)
{
    static vorlclass *const c = class_new("pair_instance", nullptr, nullptr, sizeof(Pair), nullptr, 0);
    auto *x = static_cast<Pair *>(object_alloc(c));
    x->number = number;
    x->name = name;
    return x;
}

void *pair_new(long number, symbol *name) { return new_pair(number, name); }

void *pair_new_list(symbol *, long ac, atom *av)
{
    Pair *x = new_pair(ac ? atom_getlong(av) : -1, nullptr);
    x->count = ac;
    return x;
}

void *pair_new_raw(void *a, void *b) { return new_pair(reinterpret_cast<long>(a), static_cast<symbol *>(b)); }

vorlclass *registered(vorlclass *c)
{
    class_register(_common_symbols->s_nobox, c);
    return c;
}

struct TypedCase {
    const char *name;
    std::vector<vorl::test::AtomValue> args;
    bool made;
    long number;
    const char *symbol_text;
    const char *warning;  // posted on the new object
    friend void PrintTo(const TypedCase &c, std::ostream *os) { *os << c.name; }
};

class TypedCreation : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedCreation, ChecksAndConvertsTheArgumentsAgainstTheConstructor)
{
    vorl::test::objects_up();
    const TypedCase &param = GetParam();
    static vorlclass *const c = registered(class_new("objtest_pair", vorl::as_method(pair_new), nullptr, sizeof(Pair),
                                                     nullptr, AT_LONG, AT_SYMBOL_OPT, 0));
    std::vector<atom> args = vorl::test::make_atoms(param.args);
    vorl::test::core_double().clear();
    auto *x = reinterpret_cast<Pair *>(
        object_new_typed(nullptr, c->name, static_cast<long>(args.size()), args.data()));
    const std::vector<vorl::test::PostedLine> lines = vorl::test::core_double().lines();
    if (!param.made) {
        EXPECT_EQ(x, nullptr);
        EXPECT_TRUE(lines.empty()) << lines.front().text;
        return;
    }
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(g_vorl_newest.load(), &x->ob);
    EXPECT_EQ(x->number, param.number);
    EXPECT_EQ(x->name, gensym(param.symbol_text));
    if (param.warning) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, param.warning);
        EXPECT_EQ(lines[0].kind, POST_KIND_WARNING);
        EXPECT_EQ(lines[0].x, &x->ob);
    } else {
        EXPECT_TRUE(lines.empty()) << lines.front().text;
    }
    object_free(x);
}

INSTANTIATE_TEST_SUITE_P(
    Object, TypedCreation,
    testing::Values(TypedCase{"both", {L(5), S("x")}, true, 5, "x", nullptr},
                    TypedCase{"float_to_long_optional_left_out", {F(-5.7)}, true, -5, "", nullptr},
                    TypedCase{"extra", {L(1), S("a"), L(3)}, true, 1, "a", "extra arguments creating object"},
                    TypedCase{"missing", {}, false, 0, "", nullptr},
                    TypedCase{"bad", {S("x")}, false, 0, "", nullptr}),
    vorl::test::CaseName());

TEST(Object, NewTypedGivesAWholeMessageConstructorTheAtoms)
{
    vorl::test::objects_up();
    vorlclass *c = registered(class_new("objtest_list", vorl::as_method(pair_new_list),
                                                         nullptr, sizeof(Pair), nullptr, AT_VARARGS, 0));
    atom args[] = {long_atom(4), sym_atom("y"), float_atom(1.5)};
    auto *x = reinterpret_cast<Pair *>(object_new_typed(nullptr, c->name, 3, args));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->count, 3);
    EXPECT_EQ(x->number, 4);
    EXPECT_EQ(g_vorl_newest.load(), &x->ob);
    object_free(x);
}

TEST(Object, NewTypedUsesTheTypedWrapperOfAConstructorNotCallableByMessage)
{
    vorl::test::objects_up();
    vorlclass *c = class_new("objtest_wrapped", vorl::as_method(pair_new_raw), nullptr, sizeof(Pair),
                             nullptr, AT_DIRECT, 0);
    class_addtypedwrapper(c, vorl::as_method(pair_new), "new", AT_LONG, AT_SYMBOL, 0);
    registered(c);
    atom args[] = {long_atom(9), sym_atom("z")};
    auto *x = reinterpret_cast<Pair *>(object_new_typed_flags(_common_symbols->s_nobox, c->name, 2, args, 0));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->number, 9);
    EXPECT_EQ(x->name, gensym("z"));
    object_free(x);
}

TEST(Object, NewPassesItsArgumentsAsTheyAre)
{
    vorl::test::objects_up();
    vorlclass *c = registered(class_new("objtest_raw", vorl::as_method(pair_new_raw), nullptr,
                                                       sizeof(Pair), nullptr, AT_DIRECT, 0));
    void *none = nullptr;
    auto *x = static_cast<Pair *>(object_new(nullptr, c->name, reinterpret_cast<void *>(42), gensym("w"), none, none,
                                             none, none, none, none));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->number, 42);
    EXPECT_EQ(x->name, gensym("w"));
    object_free(x);
}

TEST(Object, NewOfAMissingOrUnconstructibleClassIsNull)
{
    vorl::test::objects_up();
    void *none = nullptr;
    EXPECT_EQ(object_new(nullptr, gensym("objtest_nowhere"), none, none, none, none, none, none, none, none), nullptr);
    EXPECT_EQ(object_new(nullptr, nullptr, none, none, none, none, none, none, none, none), nullptr);
    EXPECT_EQ(object_new_typed(nullptr, gensym("objtest_nowhere"), 0, nullptr), nullptr);
    EXPECT_EQ(object_new_typed(nullptr, nullptr, 0, nullptr), nullptr);
    // "#N" has no constructor of its own.
    EXPECT_EQ(object_new(nullptr, _common_symbols->s_pound_N, none, none, none, none, none, none, none, none),
              nullptr);
}

TEST(Object, TheConstructorObjectIsTheOneInstanceOfPoundN)
{
    vorl::test::objects_up();
    object *qnew = g_vorl_qnewobj.load();
    ASSERT_NE(qnew, nullptr);
    EXPECT_EQ(_common_symbols->s_pound_N->thing, qnew);
    EXPECT_EQ(object_classname(qnew), _common_symbols->s_pound_N);
    EXPECT_EQ(class_getifloaded(_common_symbols->s_nobox, _common_symbols->s_pound_N), object_class(qnew));
    EXPECT_EQ(object_class(qnew)->instance_size, static_cast<int64_t>(sizeof(object)));
    qnew_init();
    EXPECT_EQ(g_vorl_qnewobj.load(), qnew);
}

TEST(Object, DictionaryArgIsTheDictionaryObjectOfTheFirstAtom)
{
    vorl::test::objects_up();
    vorlclass *dictionary = class_new("dictionary", nullptr, nullptr, sizeof(object), nullptr, 0);
    vorlclass *other = class_new("other", nullptr, nullptr, sizeof(object), nullptr, 0);
    auto *d = static_cast<object *>(object_alloc(dictionary));
    auto *o = static_cast<object *>(object_alloc(other));
    atom with_dictionary[2]{}, with_other{}, with_symbol = sym_atom("dictionary");
    atom_setobj(&with_dictionary[0], d);
    with_dictionary[1] = long_atom(1);
    atom_setobj(&with_other, o);
    EXPECT_EQ(object_dictionaryarg(2, with_dictionary), d);
    EXPECT_EQ(object_dictionaryarg(0, with_dictionary), nullptr);
    EXPECT_EQ(object_dictionaryarg(1, nullptr), nullptr);
    EXPECT_EQ(object_dictionaryarg(1, &with_other), nullptr);
    EXPECT_EQ(object_dictionaryarg(1, &with_symbol), nullptr);
    object_free(d);
    object_free(o);
}

}  // namespace
