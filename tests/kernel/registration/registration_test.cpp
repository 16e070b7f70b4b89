// registration_test.cpp: registering classes in "box" and "nobox", the results of registration,
// finding classes by name (exactly, ignoring case, without the external suffix), aliases and copies,
// where a class came from, and the hooks run for a class name.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/class/class_support.h"
#include "kernel/oldstyle/qnew.h"
#include "support/kernel/core_double.h"
#include "vorl/hashtab.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// These are functions rather than constants so that the NamespaceCase table can hold them as
// pointers; a test body calls them once the kernel has started, and _common_symbols is read only
// then.
symbol *box() { return _common_symbols->s_box; }
symbol *nobox() { return _common_symbols->s_nobox; }

// The class comes back unregistered, so the caller picks the namespace and can still add methods
// or attributes. Each call makes a separate class, even for a name already used, and the duplicate
// tests rely on that.
vorlclass *plain_class(const char *name) { return class_new(name, nullptr, nullptr, sizeof(Thing), nullptr, 0); }

long value_method(void *) { return 0; }

// The kernel is started here only as far as its base, a state the other tests, which call
// start_obex, cannot share. The check therefore runs in a child process and reports through its
// exit code; the "threadsafe" style runs the test binary afresh for that child, so no earlier
// start-up carries over.
TEST(Registration, BeforeTheNamespacesExistIsRefused)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            vorl_core_init_base();
            vorlclass *c = plain_class("early");
            const bool ok = class_register(nobox(), c) == VORL_ERR_GENERIC &&
                            class_doregister(nobox(), c) == VORL_ERR_GENERIC &&
                            !class_getifloaded(nobox(), gensym("early"));
            std::_Exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

struct RegisterCase {
    const char *name;
    bool box;
};

class RegisterTwice : public testing::TestWithParam<RegisterCase> {};

// Registering the same class again and registering another class of the same name must both be
// refused, with the first class still the one found. The second class must look as class_new left
// it: no flags, no extra and three methods, so the refusal comes before any box step touches it.
TEST_P(RegisterTwice, AnswersDuplicateAndChangesNothing)
{
    start_obex();
    const RegisterCase &k = GetParam();
    symbol *space = k.box ? box() : nobox();
    vorlclass *first = plain_class(k.name);
    vorlclass *second = plain_class(k.name);
    ASSERT_EQ(class_register(space, first), 0);
    // The count is taken after the first registration, which may itself add methods such as
    // sendbox, so a repeated box step would show as a higher number.
    const int64_t count = first->method_count;
    EXPECT_EQ(class_register(space, first), VORL_ERR_DUPLICATE);
    EXPECT_EQ(class_register(space, second), VORL_ERR_DUPLICATE);
    EXPECT_EQ(class_doregister(space, second), VORL_ERR_DUPLICATE);
    EXPECT_EQ(class_getifloaded(space, gensym(k.name)), first);
    EXPECT_EQ(first->method_count, count);
    EXPECT_EQ(second->flags, 0u);
    EXPECT_EQ(second->extra, nullptr);
    EXPECT_EQ(second->method_count, 3);
    EXPECT_EQ(class_register(space, nullptr), VORL_ERR_INVALID_PTR);
    EXPECT_EQ(class_doregister(space, nullptr), VORL_ERR_INVALID_PTR);
}

// The case name is also the class name. Registered classes stay for the rest of the process, so a
// name used by another test would already be a duplicate here.
INSTANTIATE_TEST_SUITE_P(Class, RegisterTwice,
                         testing::Values(RegisterCase{"twice_nobox", false}, RegisterCase{"twice_box", true}),
                         [](const auto &p) { return std::string(p.param.name); });

// A null space stands for registering with a null namespace, and box is the expected outcome
// rather than an input.
struct NamespaceCase {
    const char *name;
    symbol *(*space)();
    bool box;
};

class RegisterIn : public testing::TestWithParam<NamespaceCase> {};

TEST_P(RegisterIn, BoxClassesGetTheBoxFlagAndSendbox)
{
    start_obex();
    const NamespaceCase &k = GetParam();
    vorlclass *c = plain_class(k.name);
    ASSERT_EQ(class_register(k.space ? k.space() : nullptr, c), 0);
    // A null namespace is expected to mean nobox, so the class is looked for there: "in_null"
    // registers with nullptr and is then found under nobox().
    symbol *space = k.space ? k.space() : nobox();
    EXPECT_EQ(class_getifloaded(space, gensym(k.name)), c);
    EXPECT_EQ(class_namespace(c), space);
    EXPECT_EQ((c->flags & CLASS_FLAG_BOX) != 0, k.box);
    const messlist *sendbox = class_lookup_entry(c, _common_symbols->s_sendbox);
    EXPECT_EQ(sendbox != nullptr, k.box);
    if (sendbox) {
        EXPECT_EQ(sendbox->fn, vorl::as_method(object_sendbox));
        EXPECT_EQ(sendbox->type[0], AT_VARARGS);
    }
    // Registration makes the tables read-only and hands the lookup its method table.
    EXPECT_NE(c->method_table, nullptr);
    EXPECT_NE(c->extra->readonly, 0);
    EXPECT_NE(c->method_table->readonly, 0);
}

// The "in_other" lambda captures nothing, so it converts to the plain function pointer of the
// table, and its gensym runs only inside the test body. The case shows that the box flag belongs
// to the box namespace alone, not to every namespace other than nobox.
INSTANTIATE_TEST_SUITE_P(Class, RegisterIn,
                         testing::Values(NamespaceCase{"in_box", box, true}, NamespaceCase{"in_nobox", nobox, false},
                                         NamespaceCase{"in_null", nullptr, false},
                                         NamespaceCase{"in_other", [] { return gensym("elsewhere"); }, false}),
                         [](const auto &p) { return std::string(p.param.name); });

// The first five switches shape the class before it is registered; parameter is whether
// CLASS_FLAG_PARAMETER is expected afterwards.
struct ParameterCase {
    const char *name;
    bool getvalueof;
    bool setvalueof;
    bool false_setter;
    bool enable_attribute;
    bool box;
    bool parameter;
};

class ParameterClass : public testing::TestWithParam<ParameterCase> {};

// The flag needs everything at once: the box namespace, a getvalueof, a setvalueof other than
// method_false, and no parameter_enable attribute of the class's own. Each case after "both"
// breaks one condition; "false_setter", for example, has both methods, but its setter is
// method_false, so the flag stays off.
TEST_P(ParameterClass, IsABoxClassThatReportsAndTakesAValue)
{
    start_obex();
    const ParameterCase &k = GetParam();
    vorlclass *c = plain_class(k.name);
    if (k.getvalueof)
        class_addmethod(c, vorl::as_method(value_method), "getvalueof", AT_DIRECT, 0);
    if (k.setvalueof)
        class_addmethod(c, vorl::as_method(k.false_setter ? method_false : value_method), "setvalueof", AT_DIRECT, 0);
    // The attribute has to be in place before class_register, which decides the flag. An empty
    // list object serves as the value, since the case is about the class having an entry under
    // that key.
    if (k.enable_attribute) {
        c->attributes = hashtab_new(0);
        hashtab_store(c->attributes, _common_symbols->s_parameter_enable, &linklist_new()->ob);
    }
    ASSERT_EQ(class_register(k.box ? box() : nobox(), c), 0);
    EXPECT_EQ((c->flags & CLASS_FLAG_PARAMETER) != 0, k.parameter);
}

INSTANTIATE_TEST_SUITE_P(Class, ParameterClass,
                         testing::Values(ParameterCase{"both", true, true, false, false, true, true},
                                         ParameterCase{"getter_only", true, false, false, false, true, false},
                                         ParameterCase{"setter_only", false, true, false, false, true, false},
                                         ParameterCase{"false_setter", true, true, true, false, true, false},
                                         ParameterCase{"own_switch", true, true, false, true, true, false},
                                         ParameterCase{"not_box", true, true, false, false, false, false}),
                         [](const auto &p) { return std::string(p.param.name); });

// One class may sit in two namespaces at once. The second registration succeeds with a warning
// that names the old and the new namespace, both lookups go on finding the class, and
// class_namespace answers the latest one.
TEST(Registration, ASecondNamespaceIsWarnedAndRemembered)
{
    start_obex();
    vorlclass *c = plain_class("wanderer");
    ASSERT_EQ(class_register(box(), c), 0);
    // Clearing the recorded output here leaves only what the second registration posts.
    core_double().clear();
    ASSERT_EQ(class_register(nobox(), c), 0);
    EXPECT_TRUE(was_posted("warning duplicate class registration for wanderer (was box, registering nobox)"));
    EXPECT_EQ(class_namespace(c), nobox());
    EXPECT_EQ(class_getifloaded(box(), gensym("wanderer")), c);
    EXPECT_EQ(class_getifloaded(nobox(), gensym("wanderer")), c);
    // A class that was never registered answers ps_, not a null pointer.
    EXPECT_EQ(class_namespace(plain_class("unregistered")), ps_);
}

// Old-style constructors are methods of the g_vorl_qnewobj object's class, named after the class
// they make. The class is created with AT_VARARGS, and registering it in box replaces that with
// the AT_LONG, AT_SYMBOL of the method "oldmade", which must therefore be added first.
TEST(Registration, ABoxClassNamedByAnOldStyleConstructorTakesItsTypes)
{
    start_obex();
    qnew_init();
    object *qnew = g_vorl_qnewobj.load();
    ASSERT_NE(qnew, nullptr);
    class_addmethod(object_class(qnew), vorl::as_method(value_method), "oldmade", AT_LONG, AT_SYMBOL, 0);
    vorlclass *c = class_new("oldmade", nullptr, nullptr, sizeof(Thing), nullptr, AT_VARARGS, 0);
    ASSERT_EQ(class_register(box(), c), 0);
    // The initializer fills the rest of the array with zeros and memcmp compares all eight bytes,
    // so nothing may be left behind after the two types.
    const char types[8] = {AT_LONG, AT_SYMBOL, 0};
    EXPECT_EQ(std::memcmp(c->ctor_entry->type, types, 8), 0);
}

// exact is the expected result of the case-sensitive lookups, casefree that of the ones ignoring
// case; both suffix forms apply to either kind.
struct FindCase {
    const char *registered;
    const char *asked;
    bool exact;
    bool casefree;
};

class FindByName : public testing::TestWithParam<FindCase> {};

TEST_P(FindByName, FindsExactlyIgnoringCaseAndWithoutTheExternalSuffix)
{
    start_obex();
    const FindCase &k = GetParam();
    // All cases share the class "Finder". Whichever runs first registers it and the others reuse
    // it, because a second registration would answer a duplicate error and fail the ASSERT.
    vorlclass *c = class_getifloaded(box(), gensym(k.registered));
    if (!c) {
        c = plain_class(k.registered);
        ASSERT_EQ(class_register(box(), c), 0);
    }
    symbol *asked = gensym(k.asked);
    EXPECT_EQ(class_getifloaded(box(), asked), k.exact ? c : nullptr);
    // class_findbyname can go on to load an external when no registered class matches, so a null
    // here also means that nothing was loaded.
    EXPECT_EQ(class_findbyname(box(), asked), k.exact ? c : nullptr);
    EXPECT_EQ(class_getifloaded_casefree(box(), asked), k.casefree ? c : nullptr);
    EXPECT_EQ(class_findbyname_casefree(box(), asked), k.casefree ? c : nullptr);
    EXPECT_EQ(class_getifloaded(nobox(), asked), nullptr);
}

// The suffix is matched without regard to case even in the exact lookups: "Finder.QJO" is found,
// while "fINDER.qjo" fails on its stem. Only a whole suffix is removed, so "Finder.qjox" and
// "Finder.qjl_x86" keep theirs and match nothing.
INSTANTIATE_TEST_SUITE_P(Class, FindByName,
                         testing::Values(FindCase{"Finder", "Finder", true, true},
                                         FindCase{"Finder", "finder", false, true},
                                         FindCase{"Finder", "FINDER", false, true},
                                         FindCase{"Finder", "Finder.qjo", true, true},
                                         FindCase{"Finder", "Finder.QJO", true, true},
                                         FindCase{"Finder", "fINDER.qjo", false, true},
                                         FindCase{"Finder", "Finder.qjl_x86_64", true, true},
                                         FindCase{"Finder", "fINDER.QJL_X86_64", false, true},
                                         FindCase{"Finder", "Finder.qjl_x86", false, false},
                                         FindCase{"Finder", "Finder.qjox", false, false},
                                         FindCase{"Finder", "Finde", false, false},
                                         FindCase{"Finder", ".qjo", false, false}),
                         [](const auto &p) { return "case" + std::to_string(p.index); });

// A null namespace finds the class in nobox, and a null name finds nothing instead of failing. The
// last line shows that class_load does not answer from the registered classes: "nullspace" is
// registered, yet loading it gives -1.
TEST(FindByName, NullNamesAndNamespaces)
{
    start_obex();
    vorlclass *c = plain_class("nullspace");
    ASSERT_EQ(class_register(nullptr, c), 0);
    EXPECT_EQ(class_getifloaded(nullptr, gensym("nullspace")), c);
    EXPECT_EQ(class_getifloaded(nobox(), nullptr), nullptr);
    EXPECT_EQ(class_getifloaded_casefree(nobox(), nullptr), nullptr);
    EXPECT_EQ(class_findbyname(nobox(), nullptr), nullptr);
    EXPECT_EQ(class_load(nullptr), -1);
    EXPECT_EQ(class_load(gensym("nullspace")), -1);
}

// The stem has 507 characters, so with the four of ".qjo" the name is 511 long and still finds the
// class. One more character makes 512; the cut then spoils the suffix, and the lookup answers
// null.
TEST(FindByName, LongNamesAreCutBeforeTheSuffixIsLookedFor)
{
    start_obex();
    const std::string stem(507, 'x');
    vorlclass *c = plain_class(stem.c_str());
    ASSERT_EQ(class_register(box(), c), 0);
    EXPECT_EQ(class_getifloaded(box(), gensym((stem + ".qjo").c_str())), c);
    EXPECT_EQ(class_getifloaded(box(), gensym((stem + "y.qjo").c_str())), nullptr);
}

// The entry is built by hand with only its key set, as the comparison needs no more. It answers 1
// for a match and 0 otherwise, a null name included, which is the reverse of strcmp.
TEST(FindByName, CasefreeComparisonOfEntries)
{
    start_obex();
    _hashtab_entry entry{};
    entry.key = gensym("MiXeD");
    EXPECT_EQ(class_symcompare_casefree(&entry, gensym("mixed")), 1);
    EXPECT_EQ(class_symcompare_casefree(&entry, gensym("mixer")), 0);
    EXPECT_EQ(class_symcompare_casefree(&entry, nullptr), 0);
}

// An answer of 1 means the search path is worth asking. The patcher symbol is ruled out in box but
// not in nobox, and an unknown name such as "ondisk" is worth a search until an old-style
// constructor of that name exists, as "oldstyle" shows after qnew_init.
TEST(ShouldCheckExternals, ByNamespaceNameAndOldStyleConstructors)
{
    start_obex();
    EXPECT_EQ(class_should_check_externals(nobox(), _common_symbols->s_patcher), 1);
    EXPECT_EQ(class_should_check_externals(box(), _common_symbols->s_patcher), 0);
    EXPECT_EQ(class_should_check_externals(nullptr, _common_symbols->s_p), 0);
    EXPECT_EQ(class_should_check_externals(box(), gensym("ondisk")), 1);
    qnew_init();
    class_addmethod(object_class(g_vorl_qnewobj.load()), vorl::as_method(value_method), "oldstyle", AT_VARARGS, 0);
    EXPECT_EQ(class_should_check_externals(box(), gensym("oldstyle")), 0);
    EXPECT_EQ(class_should_check_externals(box(), gensym("ondisk")), 1);
    EXPECT_EQ(class_findbyname(box(), _common_symbols->s_patcher), nullptr);
}

// The constructor object is global, so its magic is saved and put back for the tests that follow.
// While it is damaged the answer is 0, so no search is made, and the message names the class that
// was asked for.
TEST(ShouldCheckExternals, ACorruptConstructorObjectIsReported)
{
    start_obex();
    qnew_init();
    object *qnew = g_vorl_qnewobj.load();
    const int64_t magic = qnew->magic;
    qnew->magic = 0;
    core_double().clear();
    EXPECT_EQ(class_should_check_externals(box(), gensym("anything_at_all")), 0);
    qnew->magic = magic;
    EXPECT_TRUE(was_posted("zgetfn (anything_at_all): corrupt object"));
}

// The alias is a class of its own with its own name, but it shares the original's method_list. It
// goes into the namespace of the original: "helper2" appears in nobox and not in box.
TEST(Alias, AnswersTheSameMethodsUnderASecondName)
{
    start_obex();
    vorlclass *c = plain_class("original");
    class_addmethod(c, numbered_method(1), "bang", 0);
    ASSERT_EQ(class_register(box(), c), 0);
    // Taken after registration, so the count already includes what the box steps added; the alias
    // must show the same number.
    const int64_t count = c->method_count;
    ASSERT_EQ(class_alias(c, gensym("othername")), 0);
    vorlclass *alias = class_getifloaded(box(), gensym("othername"));
    ASSERT_NE(alias, nullptr);
    EXPECT_NE(alias, c);
    EXPECT_EQ(alias->name, gensym("othername"));
    EXPECT_TRUE(alias->flags & CLASS_FLAG_ALIAS);
    EXPECT_TRUE(alias->flags & CLASS_FLAG_BOX);
    EXPECT_EQ(alias->method_list, c->method_list);
    EXPECT_EQ(alias->method_count, count) << "the box steps do not run again";
    EXPECT_EQ(class_lookup_entry(alias, gensym("bang"))->fn, numbered_method(1));
    EXPECT_EQ(class_namespace(c), box());
    EXPECT_EQ(class_alias(c, gensym("othername")), VORL_ERR_DUPLICATE);
    EXPECT_EQ(class_alias(nullptr, gensym("x")), VORL_ERR_INVALID_PTR);

    vorlclass *helper = plain_class("helper");
    ASSERT_EQ(class_register(nobox(), helper), 0);
    ASSERT_EQ(class_alias(helper, gensym("helper2")), 0);
    EXPECT_NE(class_getifloaded(nobox(), gensym("helper2")), nullptr);
    EXPECT_EQ(class_getifloaded(box(), gensym("helper2")), nullptr);
}

// The copy takes its flags from the source, not from the target namespace, so it keeps
// CLASS_FLAG_BOX although it is registered in nobox. A null or unknown source name gives
// VORL_ERR_GENERIC.
TEST(Copy, RegistersACopyInAnotherNamespace)
{
    start_obex();
    vorlclass *c = plain_class("source");
    class_addmethod(c, numbered_method(2), "bang", 0);
    ASSERT_EQ(class_register(box(), c), 0);

    ASSERT_EQ(class_copy(box(), gensym("source"), nobox(), gensym("copied")), 0);
    vorlclass *copy = class_getifloaded(nobox(), gensym("copied"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->flags & CLASS_FLAG_BOX);
    EXPECT_TRUE(copy->flags & CLASS_FLAG_ALIAS);
    EXPECT_EQ(class_getifloaded(box(), gensym("copied")), nullptr);
    EXPECT_EQ(class_lookup_entry(copy, gensym("bang"))->fn, numbered_method(2));
    EXPECT_EQ(class_namespace(c), box()) << "a copy leaves the original's namespace alone";

    // Without names the copy keeps the name and the namespace, which already has it.
    EXPECT_EQ(class_copy(box(), gensym("source"), nullptr, nullptr), VORL_ERR_DUPLICATE);
    // With only the name left out, the copy is still called "source"; this works because
    // "elsewhere" has no class of that name.
    ASSERT_EQ(class_copy(box(), gensym("source"), gensym("elsewhere"), nullptr), 0);
    EXPECT_NE(class_getifloaded(gensym("elsewhere"), gensym("source")), nullptr);
    EXPECT_EQ(class_copy(box(), nullptr, nobox(), gensym("x")), VORL_ERR_GENERIC);
    EXPECT_EQ(class_copy(box(), gensym("nosuchclass"), nobox(), gensym("x")), VORL_ERR_GENERIC);
}

// The path alone does not make a class external: classname_isexternal goes by name, so it answers
// 0 until the class is registered. Any path but 0 counts, negative ones too, as -7 shows, while
// "builtin" keeps path 0 and stays internal.
TEST(Path, IsKeptAndMakesAnExternal)
{
    start_obex();
    vorlclass *c = plain_class("fromdisk");
    EXPECT_EQ(class_getpath(c), 0);
    EXPECT_EQ(class_setpath(c, -7), 0);
    EXPECT_EQ(class_getpath(c), -7);
    EXPECT_EQ(class_setpath(nullptr, 3), VORL_ERR_GENERIC);
    EXPECT_EQ(class_getpath(nullptr), 0);
    EXPECT_EQ(classname_isexternal(gensym("fromdisk")), 0);
    ASSERT_EQ(class_register(box(), c), 0);
    EXPECT_EQ(classname_isexternal(gensym("fromdisk")), 1);
    vorlclass *builtin = plain_class("builtin");
    ASSERT_EQ(class_register(box(), builtin), 0);
    EXPECT_EQ(classname_isexternal(gensym("builtin")), 0);
}

TEST(Namespace, ListsItsClassNames)
{
    start_obex();
    for (const char *name : {"listed_a", "listed_b"})
        ASSERT_EQ(class_register(gensym("listing"), plain_class(name)), 0);
    long count = 0;
    symbol **names = nullptr;
    EXPECT_EQ(class_namespace_getclassnames(gensym("listing"), &count, &names), 0);
    ASSERT_EQ(count, 2);
    // The names are sorted because the test does not count on the namespace listing them in the
    // order of registration.
    std::vector<std::string> texts{names[0]->name, names[1]->name};
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"listed_a", "listed_b"}));
    // The array belongs to the caller, who frees it with sysmem_freeptr. The next call must
    // overwrite both outputs, since names still holds the freed pointer; for an empty namespace it
    // sets null, which leaves nothing to free.
    sysmem_freeptr(names);
    EXPECT_EQ(class_namespace_getclassnames(gensym("emptyspace"), &count, &names), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(names, nullptr);
    EXPECT_NE(class_namespace_fromsym(gensym("emptyspace")), nullptr);
}

// The two classes differ only in their names and neither is registered, so ispatcher can tell them
// apart only by the class name.
TEST(Patcher, IsTheClassJpatcher)
{
    start_obex();
    auto *patcher = static_cast<object *>(object_alloc(plain_class("jpatcher")));
    auto *other = static_cast<object *>(object_alloc(plain_class("notpatcher")));
    EXPECT_EQ(ispatcher(patcher), 1);
    EXPECT_EQ(ispatcher(other), 0);
    object_free(patcher);
    object_free(other);
}

// The hooks are plain functions without a context argument, so they record their calls in this
// global; a test clears it before each run it checks.
std::vector<std::string> g_hook_calls;

void first_hook(vorlclass *c) { g_hook_calls.push_back(std::string("first ") + c->name->name); }
// Adding a method as well as recording the call lets the test see that a hook can change the very
// class it is given.
void second_hook(vorlclass *c)
{
    g_hook_calls.push_back(std::string("second ") + c->name->name);
    class_addmethod(c, numbered_method(9), "hooked", 0);
}

// Hooks are attached before main runs, as the modules that add methods to other classes do.
const bool g_hooks_attached = [] {
    // start_obex has not run yet at this point, so the hooks are attached by a text name. Two
    // share one name to test their order, and the third sits under another name to test that names
    // are kept apart.
    register_class_registration_hook("withhooks", first_hook);
    register_class_registration_hook("withhooks", second_hook);
    register_class_registration_hook("otherhooks", first_hook);
    return true;
}();

TEST(Hooks, RunInTheOrderTheyWereAttached)
{
    start_obex();
    ASSERT_TRUE(g_hooks_attached);
    g_hook_calls.clear();
    vorlclass *c = plain_class("withhooks");
    run_class_registration(c);
    EXPECT_EQ(g_hook_calls, (std::vector<std::string>{"first withhooks", "second withhooks"}));
    EXPECT_NE(class_lookup_entry(c, gensym("hooked")), nullptr);

    // The given name picks the hooks while the class is passed on unchanged: "otherhooks" runs
    // first_hook on c, which records "first withhooks". A class without hooks and a null class add
    // nothing to the record.
    g_hook_calls.clear();
    run_class_registration_with_name(c, "otherhooks");
    run_class_registration(plain_class("nohooks"));
    run_class_registration(nullptr);
    EXPECT_EQ(g_hook_calls, (std::vector<std::string>{"first withhooks"}));
}

}  // namespace
}  // namespace vorl::test
