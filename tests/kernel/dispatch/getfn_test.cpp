// getfn_test.cpp: finding the method a message would call without calling it: the entries for
// special cases, the three getfn forms and their reports, and the functions handed to callers that
// cache them.
#include <cstdio>
#include <cstring>

#include "dispatch_fixture.h"
#include "vorl/commonsyms.h"

namespace vorl::test {
namespace {

// Builds the class the lookup tests search: one method that works, one entry with a null function,
// and one whose function is method_false, the same function some lookups answer for a missing
// method. The tests compare the returned function pointers and the console lines without sending a
// message. Each call makes a new class, so the tests pass different names, and some then alter
// their own class to reach the path for old classes. Probes with a damaged or empty header cover
// invalid targets.
vorlclass *lookup_class(const char *name)
{
    vorlclass *c = probe_class(name);
    class_addmethod(c, as_method(record_bang), "bang", 0);
    class_addmethod(c, nullptr, "hollow", 0);
    class_addmethod(c, as_method(method_false), "nothing", 0);
    return c;
}

class Getfn : public DispatchTest {};

TEST_F(Getfn, TheThreeFormsAndTheirReports)
{
    Probe *x = new_probe(lookup_class("getfn_target"));
    Probe corrupt = *x;
    corrupt.ob.magic = 0;
    const method found = as_method(record_bang);
    const method null_fn = as_method(nullfn);
    enum Form { get, eget, zget };
    // A missing method and an entry without a function give the same answers. getfn reports them
    // and returns nullfn, egetfn returns nullfn silently, and zgetfn returns null silently. A bad
    // object is different: even zgetfn returns nullfn there and posts a bug, so a null from zgetfn
    // means that the method is absent, not that the object is bad.
    const struct {
        const char *name;
        Form form;
        void *target;
        const char *selector;
        method answer;
        long kind;
        const char *report;
    } cases[] = {
        {"getfn found", get, x, "bang", found, 0, nullptr},
        {"egetfn found", eget, x, "bang", found, 0, nullptr},
        {"zgetfn found", zget, x, "bang", found, 0, nullptr},
        {"getfn missing", get, x, "absent", null_fn, POST_KIND_ERROR, "doesn't understand \"absent\""},
        {"egetfn missing", eget, x, "absent", null_fn, 0, nullptr},
        {"zgetfn missing", zget, x, "absent", nullptr, 0, nullptr},
        {"getfn without function", get, x, "hollow", null_fn, POST_KIND_ERROR, "doesn't understand \"hollow\""},
        {"egetfn without function", eget, x, "hollow", null_fn, 0, nullptr},
        {"zgetfn without function", zget, x, "hollow", nullptr, 0, nullptr},
        {"getfn null object", get, nullptr, "bang", null_fn, POST_KIND_BUG, "getfn (bang): corrupt object"},
        {"egetfn corrupt object", eget, &corrupt, "bang", null_fn, POST_KIND_BUG, "egetfn (bang): corrupt object"},
        {"zgetfn corrupt object", zget, &corrupt, "bang", null_fn, POST_KIND_BUG, "zgetfn (bang): corrupt object"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core_double().clear();
        symbol *s = gensym(c.selector);
        // One lookup per row, since a second one would post its report twice and break the
        // comparison with a single line.
        const method answer = c.form == get ? getfn(c.target, s) : c.form == eget ? egetfn(c.target, s) : zgetfn(c.target, s);
        EXPECT_EQ(answer, c.answer);
        if (c.report) {
            EXPECT_EQ(posted_texts_of_kind(c.kind), std::vector<std::string>{c.report});
        } else {
            EXPECT_TRUE(core_double().lines().empty());
        }
    }
    object_free(x);
}

TEST_F(Getfn, EntriesForSpecialCases)
{
    vorlclass *c = lookup_class("getfn_entries");
    Probe *x = new_probe(c);
    symbol *free_sym = _common_symbols->s_free;

    // A null object still gets an entry, one named nonmethod that holds method_false, so its
    // fields can be read without a null check. A valid object without the method gives a null
    // entry instead.
    EXPECT_EQ(object_mess(nullptr, gensym("bang"))->sym, gensym("nonmethod"));
    EXPECT_EQ(object_mess(nullptr, gensym("bang"))->fn, as_method(method_false));
    // The class never added a free method; the lookup supplies object_free for that selector by
    // itself.
    EXPECT_EQ(object_mess(x, free_sym)->fn, as_method(object_free));
    EXPECT_EQ(object_mess(x, gensym("bang"))->fn, as_method(record_bang));
    EXPECT_EQ(object_mess(x, gensym("absent")), nullptr);

    EXPECT_EQ(class_mess(nullptr, gensym("bang"))->sym, gensym("nonmethod"));
    EXPECT_EQ(class_mess(c, free_sym)->sym, free_sym);
    EXPECT_EQ(class_mess(c, gensym("absent")), nullptr);
    // class_fastmess has none of the special entries: free and a null class both give null here,
    // where class_mess gives an entry.
    EXPECT_EQ(class_fastmess(c, free_sym), nullptr);
    EXPECT_EQ(class_fastmess(c, gensym("bang"))->fn, as_method(record_bang));
    EXPECT_EQ(class_fastmess(nullptr, gensym("bang")), nullptr);

    EXPECT_EQ(class_method(c, free_sym), as_method(object_free));
    EXPECT_EQ(class_method(c, gensym("bang")), as_method(record_bang));
    // class_method returns a function and not an entry, and a missing method gives method_false
    // rather than null.
    EXPECT_EQ(class_method(c, gensym("absent")), as_method(method_false));
    EXPECT_EQ(class_method(nullptr, gensym("bang")), as_method(method_false));
    // This has to come before the corrupt object below, whose lookup posts an error.
    EXPECT_TRUE(core_double().lines().empty());

    Probe corrupt = *x;
    corrupt.ob.magic = 0;
    EXPECT_EQ(object_mess(&corrupt, gensym("bang"))->sym, gensym("nonmethod"));
    char report[64];
    // The expected address is narrowed to unsigned, as the report prints it with %x.
    std::snprintf(report, sizeof report, "object_class_internal: bad object %x",
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(&corrupt)));
    EXPECT_EQ(posted_texts_of_kind(POST_KIND_ERROR), std::vector<std::string>{report});
    object_free(x);
}

TEST_F(Getfn, GetmethodTreatsDoNothingMethodsAsAbsent)
{
    vorlclass *c = lookup_class("getmethod_new");
    vorlclass *old = lookup_class("getmethod_old");
    // Both classes come from the same helper, so clearing the type codes of the first entry is
    // what makes this one count as old.
    std::memset(old->method_list[0].type, 0, sizeof old->method_list[0].type);
    Probe *x = new_probe(c);
    Probe *y = new_probe(old);
    // Old classes answer differently in two cases: free gives freeobject instead of object_free,
    // and a missing method gives null instead of method_false. The method registered as
    // method_false cannot be told apart from a missing one by its answer.
    const struct {
        const char *name;
        void *target;
        symbol *s;
        method answer;
    } cases[] = {
        {"null object", nullptr, gensym("bang"), as_method(method_false)},
        {"found", x, gensym("bang"), as_method(record_bang)},
        {"free", x, _common_symbols->s_free, as_method(object_free)},
        {"do-nothing method", x, gensym("nothing"), as_method(method_false)},
        {"missing", x, gensym("absent"), as_method(method_false)},
        {"old: found", y, gensym("bang"), as_method(record_bang)},
        {"old: free", y, _common_symbols->s_free, as_method(freeobject)},
        {"old: missing", y, gensym("absent"), nullptr},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(object_getmethod(k.target, k.s), k.answer);
    }
    EXPECT_TRUE(core_double().lines().empty());
    object_free(x);
    object_free(y);
}

TEST_F(Getfn, DirectGetmethodRefusesWhatItCannotHandOut)
{
    vorlclass *old = lookup_class("direct_old");
    std::memset(old->method_list[0].type, 0, sizeof old->method_list[0].type);
    Probe *x = new_probe(lookup_class("direct_new"));
    Probe *y = new_probe(old);
    // The header is all zeros, so this is a non-null pointer that is still not a valid object.
    Probe headless{};
    const struct {
        const char *name;
        void *target;
        symbol *s;
        method answer;
        // Null here means that the row must leave the console empty. A method that is merely
        // missing gives nullfn without a word, for old classes too, while the refused getvalueof
        // selector, a null selector and invalid objects also give nullfn but post a warning.
        const char *warning;
    } cases[] = {
        {"found", x, gensym("bang"), as_method(record_bang), nullptr},
        {"missing", x, gensym("absent"), as_method(nullfn), nullptr},
        {"old: found", y, gensym("bang"), as_method(record_bang), nullptr},
        {"old: missing", y, gensym("absent"), as_method(nullfn), nullptr},
        {"value without method", x, _common_symbols->s_getvalueof, as_method(nullfn),
         "not allowed to get getvalueof method getvalueof with object_method_get"},
        {"null selector", x, nullptr, as_method(nullfn), "trying to call NULL method"},
        {"null object", nullptr, gensym("bang"), as_method(nullfn), "method bang called on invalid object"},
        {"object without methods", &headless, gensym("bang"), as_method(nullfn),
         "method bang called on invalid object"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        // Cleared for each row, because the comparison expects exactly one warning or no line at
        // all.
        core_double().clear();
        EXPECT_EQ(object_method_direct_getmethod(k.target, k.s), k.answer);
        if (k.warning) {
            EXPECT_EQ(posted_texts_of_kind(POST_KIND_WARNING), std::vector<std::string>{k.warning});
        } else {
            EXPECT_TRUE(core_double().lines().empty());
        }
    }
    object_free(x);
    object_free(y);
}

}  // namespace
}  // namespace vorl::test
