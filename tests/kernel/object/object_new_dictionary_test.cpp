// Making objects of dictionary-constructor classes: the one dictionary their constructor is handed,
// where it comes from (a given one, the class's prototype, the patcher's overriding prototype), the
// arguments written into it, "#D" around a user-interface constructor, and who frees it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/object/object_internal.h"
#include "object_test_support.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"

namespace {

using vorl::test::L;
using vorl::test::S;

symbol *sym(const char *name) { return gensym(name); }

// Counts its frees: a probe left in a dictionary tells whether the dictionary was freed.
int g_probes_freed = 0;

void probe_free(object *) { ++g_probes_freed; }

object *new_probe()
{
    static vorlclass *const c = class_new("dictnew_probe", nullptr, vorl::as_method(probe_free), sizeof(object),
                                          nullptr, 0);
    return static_cast<object *>(object_alloc(c));
}

// What a constructor saw: the dictionary it was handed, a copy of it as it was then, its argument
// count and what "#D" named during the call.
struct Made {
    object ob;
    _dictionary *received;
    _dictionary *state;
    long argc;
    void *bound_d;
};

void made_free(Made *x) { object_free(x->state); }

// Reads the arguments a class of its own reads: their count and, when there are any, the atoms.
long made_stdargs(_dictionary *d, symbol *class_name, long ac, atom *av)
{
    dictionary_appendlong(d, sym("stdargs_count"), ac);
    dictionary_appendsym(d, sym("stdargs_class"), class_name);
    if (ac > 0)
        dictionary_appendatoms(d, sym("stdargs"), ac, av);
    return 0;
}

vorlclass *made_class_of(symbol *name);

int g_constructed = 0;

void *made_new(symbol *name, long ac, atom *av)
{
    ++g_constructed;
    auto *x = static_cast<Made *>(object_alloc(made_class_of(name)));
    x->received = reinterpret_cast<_dictionary *>(object_dictionaryarg(ac, av));
    x->state = x->received ? dictionary_clone(x->received) : nullptr;
    x->argc = ac;
    x->bound_d = _common_symbols->s_pound_D->thing;
    if (x->received)
        dictionary_appendobject(x->received, sym("probe"), new_probe());
    return x;
}

// The dictionary-constructor test classes: with "stdargs" or without, user-interface or not, taking
// all arguments through "stdargs" or only those before the first attribute argument.
struct ClassKind {
    const char *name;
    long flags;
    bool stdargs;
};

const ClassKind kClasses[] = {
    {"dictnew_plain", CLASS_FLAG_NEWDICTIONARY, true},
    {"dictnew_ui", CLASS_FLAG_NEWDICTIONARY | CLASS_FLAG_UI, true},
    {"dictnew_all", CLASS_FLAG_NEWDICTIONARY | CLASS_FLAG_STDARGS_ALL, true},
    {"dictnew_noargs", CLASS_FLAG_NEWDICTIONARY, false},
};

vorlclass *made_class_of(symbol *name) { return class_findbyname(_common_symbols->s_nobox, name); }

vorlclass *made_class(const char *name)
{
    if (vorlclass *c = class_findbyname(_common_symbols->s_nobox, sym(name)))
        return c;
    for (const ClassKind &kind : kClasses) {
        if (std::string(kind.name) != name)
            continue;
        vorlclass *c = class_new(kind.name, vorl::as_method(made_new), vorl::as_method(made_free), sizeof(Made),
                                 nullptr, AT_VARARGS, 0);
        if (kind.stdargs)
            class_addmethod(c, vorl::as_method(made_stdargs), "stdargs", AT_DIRECT, 0);
        c->flags |= kind.flags;
        // The prototype of every test class: two defaults.
        _dictionary *prototype = dictionary_prototypefromclass(c);
        dictionary_appendsym(prototype, sym("color"), sym("red"));
        dictionary_appendlong(prototype, sym("size"), 12);
        class_register(_common_symbols->s_nobox, c);
        return c;
    }
    return nullptr;
}

// The application's side of prototypes as the kernel relies on it: a copy of the class's prototype,
// and its missing defaults added to a given dictionary; the class set as refused gets no dictionary.
class PrototypeDouble : public vorl::test::CoreDouble {
public:
    _dictionary *clone_class_prototype(vorlclass *c) override
    {
        if (c == refused)
            return nullptr;
        return dictionary_clone(dictionary_prototypefromclass(c));
    }
    void copy_unique_defaults(_dictionary *d, vorlclass *c) override
    {
        dictionary_copyunique(d, dictionary_prototypefromclass(c));
    }
    vorlclass *refused = nullptr;
};

// A patcher stand-in that answers "getoverriddenprototype" with the dictionary it holds (null: none).
struct Overrider {
    object ob;
    _dictionary *prototype;
    symbol *asked;
};

void *overrider_answer(Overrider *x, symbol *name)
{
    x->asked = name;
    return x->prototype;
}

Overrider *new_overrider(_dictionary *prototype)
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("dictnew_overrider", nullptr, nullptr, sizeof(Overrider), nullptr, 0);
        class_addmethod(made, vorl::as_method(overrider_answer), "getoverriddenprototype", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *x = static_cast<Overrider *>(object_alloc(c));
    x->prototype = prototype;
    return x;
}

class DictionaryConstruction : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::objects_up();
        vorlcore_set_interface(&double_);
        g_probes_freed = 0;
        g_constructed = 0;
    }
    void TearDown() override
    {
        _common_symbols->s_pound_P->thing = nullptr;
        _common_symbols->s_pound_D->thing = nullptr;
        vorl::test::core_double().install();
    }

    Made *make(const char *class_name, std::vector<atom> args, long flags = 0)
    {
        return reinterpret_cast<Made *>(object_new_typed_flags(_common_symbols->s_nobox, made_class(class_name)->name,
                                                               static_cast<long>(args.size()), args.data(), flags));
    }

    PrototypeDouble double_;
};

symbol *sym_of(_dictionary *d, const char *key)
{
    symbol *s = nullptr;
    return dictionary_getsym(d, sym(key), &s) == 0 ? s : nullptr;
}

long long_of(_dictionary *d, const char *key, long otherwise = -1)
{
    long n = otherwise;
    dictionary_getlong(d, sym(key), &n);
    return n;
}

object *object_of(_dictionary *d, const char *key)
{
    object *o = nullptr;
    return dictionary_getobject(d, sym(key), &o) == 0 ? o : nullptr;
}

TEST_F(DictionaryConstruction, WithoutArgumentsTheConstructorGetsItsClassPrototypeInADictionaryFreedAfterwards)
{
    Made *x = make("dictnew_plain", {});
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->argc, 1) << "one atom: the dictionary";
    ASSERT_NE(x->state, nullptr);
    EXPECT_NE(x->received, dictionary_prototypefromclass(made_class("dictnew_plain"))) << "a copy, not the prototype";
    EXPECT_EQ(sym_of(x->state, "color"), sym("red"));
    EXPECT_EQ(long_of(x->state, "size"), 12);
    EXPECT_FALSE(dictionary_hasentry(x->state, _common_symbols->s_pound_P)) << "no patcher is being built";
    EXPECT_FALSE(dictionary_hasentry(x->state, sym("stdargs_count"))) << "no arguments remain";
    EXPECT_EQ(g_probes_freed, 1) << "the dictionary made for the constructor is freed";
    EXPECT_FALSE(dictionary_hasentry(dictionary_prototypefromclass(made_class("dictnew_plain")), sym("probe")));
    object_free(x);
}

TEST_F(DictionaryConstruction, APatchersOverridingPrototypeIsClonedAndNamesThePatcher)
{
    _dictionary *overriding = dictionary_new();
    dictionary_appendsym(overriding, sym("color"), sym("blue"));
    Overrider *patcher = new_overrider(overriding);
    _common_symbols->s_pound_P->thing = patcher;
    Made *x = make("dictnew_plain", {});
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(patcher->asked, gensym("dictnew_plain")) << "the patcher is asked by the class's name";
    EXPECT_NE(x->received, overriding) << "the constructor gets a clone";
    EXPECT_EQ(sym_of(x->state, "color"), sym("blue"));
    EXPECT_FALSE(dictionary_hasentry(x->state, sym("size"))) << "the overriding prototype stands for the class's";
    EXPECT_EQ(object_of(x->state, "#P"), &patcher->ob);
    EXPECT_EQ(dictionary_getentrycount(overriding), 1) << "the patcher's prototype is left as it was";
    EXPECT_EQ(g_probes_freed, 1);
    object_free(x);
    object_free(patcher);
    object_free(overriding);
}

TEST_F(DictionaryConstruction, APatcherWithoutAnOverrideGetsTheClassPrototypeNamingThePatcher)
{
    Overrider *patcher = new_overrider(nullptr);
    _common_symbols->s_pound_P->thing = patcher;
    Made *x = make("dictnew_plain", {});
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(sym_of(x->state, "color"), sym("red"));
    EXPECT_EQ(long_of(x->state, "size"), 12);
    EXPECT_EQ(object_of(x->state, "#P"), &patcher->ob);
    object_free(x);
    // Freeing the made dictionary left the patcher it named alone.
    EXPECT_TRUE(vorl::object_isvalid(&patcher->ob));
    object_free(patcher);
}

TEST_F(DictionaryConstruction, AGivenDictionaryKeepsItsKeysGainsTheMissingDefaultsAndIsNotFreed)
{
    _dictionary *given = dictionary_new();
    dictionary_appendsym(given, sym("color"), sym("green"));
    atom first;
    atom_setobj(&first, given);
    Made *x = make("dictnew_plain", {first, vorl::test::long_atom(3)});
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->received, given);
    EXPECT_EQ(x->argc, 1) << "the dictionary is handed over alone";
    EXPECT_EQ(sym_of(x->state, "color"), sym("green"));
    EXPECT_EQ(long_of(x->state, "size"), 12);
    EXPECT_EQ(long_of(x->state, "stdargs_count"), 1) << "the atoms after the dictionary are its arguments";
    EXPECT_EQ(g_probes_freed, 0) << "a given dictionary is the caller's";
    EXPECT_TRUE(dictionary_hasentry(given, sym("probe")));
    object_free(x);
    object_free(given);
    EXPECT_EQ(g_probes_freed, 1);
}

// What the remaining arguments become: "stdargs" sees those before the first attribute argument, or
// all of them for a class that takes them all or when the caller's flags ask for it; attribute
// arguments are stored under their names, over the defaults.
struct ArgumentCase {
    const char *name;
    const char *class_name;
    long flags;
    std::vector<vorl::test::AtomValue> args;
    long stdargs_count;  // -1: "stdargs" not called
    long size;
    const char *label;  // the "@label" argument's symbol, or null when none is stored
};

class DictionaryArguments : public DictionaryConstruction, public testing::WithParamInterface<ArgumentCase> {};

TEST_P(DictionaryArguments, GoThroughStdargsAndAttributeArguments)
{
    const ArgumentCase &k = GetParam();
    Made *x = make(k.class_name, vorl::test::make_atoms(k.args), k.flags);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(long_of(x->state, "stdargs_count"), k.stdargs_count);
    EXPECT_EQ(sym_of(x->state, "stdargs_class"), k.stdargs_count >= 0 ? sym(k.class_name) : nullptr);
    EXPECT_EQ(long_of(x->state, "size"), k.size);
    EXPECT_EQ(sym_of(x->state, "label"), k.label ? sym(k.label) : nullptr);
    EXPECT_EQ(g_probes_freed, 1);
    object_free(x);
}

INSTANTIATE_TEST_SUITE_P(
    Object, DictionaryArguments,
    testing::Values(
        ArgumentCase{"plain_only_leading", "dictnew_plain", 0, {L(1), L(2), S("@size"), L(5)}, 2, 5, nullptr},
        ArgumentCase{"plain_no_attributes", "dictnew_plain", 0, {L(1), S("x")}, 2, 12, nullptr},
        ArgumentCase{"plain_attributes_only", "dictnew_plain", 0, {S("@label"), S("on")}, 0, 12, "on"},
        ArgumentCase{"flag_takes_all", "dictnew_plain", 1, {L(1), S("@size"), L(7)}, 3, 7, nullptr},
        ArgumentCase{"class_takes_all", "dictnew_all", 0, {L(1), S("@label"), S("hi")}, 3, 12, "hi"},
        ArgumentCase{"without_stdargs", "dictnew_noargs", 0, {L(1), S("@size"), L(9), S("@label"), S("a")}, -1, 9,
                     "a"}),
    vorl::test::CaseName());

TEST_F(DictionaryConstruction, PoundDNamesTheDictionaryOnlyDuringAUserInterfaceConstructor)
{
    object *before = new_probe();
    _common_symbols->s_pound_D->thing = before;
    Made *ui = make("dictnew_ui", {});
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->bound_d, ui->received);
    EXPECT_EQ(_common_symbols->s_pound_D->thing, before) << "the earlier value is put back";
    Made *plain = make("dictnew_plain", {});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->bound_d, before) << "other classes do not see their dictionary under #D";
    object_free(ui);
    object_free(plain);
    object_free(before);
}

TEST_F(DictionaryConstruction, NoDictionaryMeansNoObjectAndNoConstructorCall)
{
    double_.refused = made_class("dictnew_plain");
    EXPECT_EQ(make("dictnew_plain", vorl::test::make_atoms({L(1)})), nullptr);
    EXPECT_EQ(g_constructed, 0);
    long made = 1;
    EXPECT_EQ(object_dictionary_fromnewargs(nullptr, nullptr, 0, nullptr, 0, &made), nullptr);
    EXPECT_EQ(made, 0);
}

// With nothing above the kernel a class has no defaults: the constructor gets an empty dictionary
// holding only what the arguments put there.
TEST(Object, WithoutTheApplicationADictionaryConstructorGetsOnlyItsArguments)
{
    vorl::test::objects_up();
    vorlclass *c = made_class("dictnew_plain");
    atom args[] = {vorl::test::sym_atom("@label"), vorl::test::sym_atom("bare")};
    auto *x = reinterpret_cast<Made *>(object_new_typed(_common_symbols->s_nobox, c->name, 2, args));
    ASSERT_NE(x, nullptr);
    ASSERT_NE(x->state, nullptr);
    EXPECT_EQ(sym_of(x->state, "label"), sym("bare"));
    EXPECT_FALSE(dictionary_hasentry(x->state, sym("color")));
    EXPECT_EQ(long_of(x->state, "stdargs_count"), 0);
    object_free(x);
}

}  // namespace
