// object_method_test.cpp: untyped calls: values passed as they are, the refusals, "free", the answer of
// an object without a value, decorators handing messages on, and classes of the old installer (no
// marker in their class entry), whose boxes hand messages to the object inside.
#include <cstring>

#include "dispatch_fixture.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

void *record_words(Probe *x, intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e, intptr_t f, intptr_t g,
                   intptr_t h)
{
    note(x, "words");
    const intptr_t all[8] = {a, b, c, d, e, f, g, h};
    std::memcpy(x->words, all, sizeof all);
    return reinterpret_cast<void *>(a + h);
}

Probe *g_decorated = nullptr;  // what the decorator below hands messages to
void *decorate(Probe *x, symbol *s)
{
    note(x, "decorator");
    x->selector = s;
    return g_decorated;
}

vorlclass *words_class(const char *name)
{
    vorlclass *c = class_new(name, nullptr, as_method(count_free), sizeof(Probe), nullptr, 0);
    class_addmethod(c, as_method(record_words), "words", AT_DIRECT, 0);
    class_addmethod(c, as_method(record_bang), "bang", 0);
    return c;
}

// A class as the old installer leaves it: no marker in the class entry.
vorlclass *old_style(vorlclass *c)
{
    std::memset(c->method_list[0].type, 0, sizeof c->method_list[0].type);
    return c;
}

void *word(intptr_t v) { return reinterpret_cast<void *>(v); }

class ObjectMethod : public DispatchTest {};

TEST_F(ObjectMethod, PassesEightValuesAsTheyAre)
{
    for (bool old : {false, true}) {
        SCOPED_TRACE(old ? "old installer" : "class_new");
        vorlclass *c = words_class("untyped_words");
        Probe *x = new_probe(old ? old_style(c) : c);
        void *answer = object_method(x, gensym("words"), word(1), word(-2), word(3), word(4), word(5), word(6),
                                     word(7), word(80));
        EXPECT_EQ(answer, word(81));
        const intptr_t expected[8] = {1, -2, 3, 4, 5, 6, 7, 80};
        EXPECT_EQ(std::memcmp(x->words, expected, sizeof expected), 0);
        EXPECT_EQ(object_method_imp(x, gensym("bang"), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr),
                  x);
        EXPECT_EQ(object_method(x, gensym("nothing-here")), nullptr);
        EXPECT_EQ(x->calls, 2);
        object_free(x);
    }
    EXPECT_TRUE(core_double().lines().empty());
}

TEST_F(ObjectMethod, DirectMethodsAreCallable)
{
    Probe *x = new_probe(probe_class("untyped_named"));
    EXPECT_EQ(object_method(x, gensym("classname")), gensym("untyped_named"));
    object_free(x);
}

TEST_F(ObjectMethod, RefusalsAreWarnings)
{
    Probe *x = new_probe(words_class("untyped_refusals"));
    Probe headless{};
    const struct {
        const char *name;
        void *target;
        symbol *s;
        const char *warning;
    } cases[] = {
        {"null selector", x, nullptr, "trying to call NULL method"},
        {"null object", nullptr, gensym("bang"), "method bang called on invalid object"},
        {"object without methods", &headless, gensym("bang"), "method bang called on invalid object"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core_double().clear();
        EXPECT_EQ(object_method(c.target, c.s), nullptr);
        EXPECT_EQ(posted_texts_of_kind(POST_KIND_WARNING), std::vector<std::string>{c.warning});
        EXPECT_EQ(core_double().lines().size(), 1u);
    }
    EXPECT_EQ(x->calls, 0);
    object_free(x);
}

TEST_F(ObjectMethod, FreeFreesTheObject)
{
    for (bool old : {false, true}) {
        SCOPED_TRACE(old ? "old installer" : "class_new");
        g_frees = 0;
        vorlclass *c = words_class("untyped_free");
        Probe *x = new_probe(old ? old_style(c) : c);
        EXPECT_EQ(object_method(x, _common_symbols->s_free), nullptr);
        EXPECT_EQ(g_frees, 1);
    }
    EXPECT_TRUE(core_double().lines().empty());
}

TEST_F(ObjectMethod, AnObjectWithoutValueAnswersItsClassName)
{
    Probe *x = new_probe(probe_class("untyped_valueless"));
    long ac = 0;
    atom *av = nullptr;
    EXPECT_EQ(object_method(x, _common_symbols->s_getvalueof, &ac, &av), nullptr);
    ASSERT_EQ(ac, 1);
    ASSERT_NE(av, nullptr);
    EXPECT_EQ(av[0].value.sym, gensym("object (untyped_valueless)"));
    sysmem_freeptr(av);
    object_free(x);
}

TEST_F(ObjectMethod, DecoratorsHandMessagesTheyLackOn)
{
    vorlclass *decorating = probe_class("untyped_decorating");
    class_addmethod(decorating, as_method(record_bang), "bang", 0);
    class_addmethod(decorating, as_method(decorate), "decorator", AT_DIRECT, 0);
    Probe *front = new_probe(decorating);
    Probe *inner = new_probe(words_class("untyped_decorated"));
    const struct {
        const char *name;
        Probe *decorated;
        const char *selector;
        void *answer;
        long inner_calls;
    } cases[] = {
        {"own methods first", inner, "bang", front, 0},
        {"missing ones go on", inner, "words", word(0), 1},
        {"decorator keeps the message", nullptr, "words", nullptr, 0},
        {"decorator names its own object", front, "words", nullptr, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        g_decorated = c.decorated;
        inner->calls = 0;
        EXPECT_EQ(object_method(front, gensym(c.selector), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr),
                  c.answer);
        EXPECT_EQ(inner->calls, c.inner_calls);
    }
    g_decorated = inner;
    EXPECT_EQ(object_method_direct_getobject(front, gensym("words")), inner);
    EXPECT_EQ(object_method_direct_getobject(front, gensym("bang")), front);
    EXPECT_EQ(object_method_direct_getmethod(front, gensym("words")), as_method(record_words));
    EXPECT_EQ(object_getmethod(front, gensym("words")), as_method(record_words));
    EXPECT_EQ(front->selector, gensym("words"));
    EXPECT_TRUE(core_double().lines().empty());
    g_decorated = nullptr;
    object_free(front);
    object_free(inner);
}

TEST_F(ObjectMethod, OldStyleBoxesHandMessagesToTheObjectInside)
{
    Probe *box = new_probe(old_style(probe_class("untyped_box")));
    Probe *inner = new_probe(words_class("untyped_boxed"));
    core_double().set_newex(&box->ob, &inner->ob);
    EXPECT_EQ(object_method(box, gensym("bang")), inner);
    EXPECT_EQ(inner->calls, 1);
    EXPECT_EQ(object_method(box, gensym("nothing-here")), nullptr);
    core_double().set_newex(&box->ob, &box->ob);  // a box that names itself
    EXPECT_EQ(object_method(box, gensym("bang")), nullptr);
    core_double().set_newex(nullptr, nullptr);
    EXPECT_EQ(object_method(box, gensym("bang")), nullptr);
    EXPECT_EQ(inner->calls, 1);
    EXPECT_TRUE(core_double().lines().empty());
    object_free(box);
    object_free(inner);
}

TEST_F(ObjectMethod, OldStyleCorruptObjectsAreReported)
{
    Probe *x = new_probe(old_style(words_class("untyped_corrupt")));
    x->ob.magic = 0;
    EXPECT_EQ(object_method(x, gensym("bang")), nullptr);
    EXPECT_EQ(posted_texts_of_kind(POST_KIND_BUG), std::vector<std::string>{"zgetfn (bang): corrupt object"});
    EXPECT_EQ(x->calls, 0);
    x->ob.magic = OBJECT_MAGIC;
    object_free(x);
}

}  // namespace
}  // namespace vorl::test
