// object_method_typed_test.cpp: typed calls that say whether the method ran and may fill a result
// atom, by the kind of the method's first type code, and the selector taken from the atoms.
#include "dispatch_fixture.h"
#include "vorl/commonsyms.h"

namespace vorl::test {
namespace {

void *whole_message(Probe *x, symbol *s, long ac, atom *av, atom *rv)
{
    note(x, "whole");
    x->selector = s;
    x->ac = ac;
    if (ac > 0)
        x->av[0] = av[0];
    if (rv)
        atom_setlong(rv, 99);
    return reinterpret_cast<void *>(intptr_t{7});
}

void *typed_int(Probe *x, intptr_t n)
{
    note(x, "int");
    x->words[0] = n;
    return nullptr;
}

vorlclass *typed_call_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = probe_class("typed_call");
        class_addmethod(made, as_method(whole_message), "whole", AT_VARARGS, 0);
        class_addmethod(made, as_method(whole_message), "other", 66, 0);
        class_addmethod(made, as_method(whole_message), "result", AT_VARARGS_RESULT, 0);
        class_addmethod(made, as_method(whole_message), "direct", AT_DIRECT, 0);
        class_addmethod(made, as_method(typed_int), "int", AT_LONG, 0);
        class_addmethod(made, as_method(whole_message), "list", AT_VARARGS, 0);
        return made;
    }();
    return c;
}

class ObjectMethodTyped : public DispatchTest {};

TEST_F(ObjectMethodTyped, AnswersByTheKindOfMethod)
{
    const struct {
        const char *name;
        const char *selector;
        bool with_result;
        long answer;
        const char *called;
        long result;  // the result atom's long afterwards
    } cases[] = {
        {"whole message", "whole", true, 0, "whole", 99},
        {"passed like a whole message", "other", true, 0, "whole", 99},
        {"whole message with result", "result", true, 7, "whole", 99},
        {"whole message with result, none given", "result", false, -1, nullptr, 0},
        {"direct", "direct", true, -1, nullptr, 0},
        {"typed", "int", true, 0, "int", 0},
        {"not understood", "absent", true, -1, nullptr, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Probe *x = new_probe(typed_call_class());
        atom arg{};
        atom_setlong(&arg, 3);
        atom rv{};
        atom_setsym(&rv, gensym("stale"));
        EXPECT_EQ(object_method_typed(x, gensym(c.selector), 1, &arg, c.with_result ? &rv : nullptr), c.answer);
        if (c.called) {
            EXPECT_STREQ(x->method_name, c.called);
        } else {
            EXPECT_EQ(x->calls, 0);
        }
        if (c.with_result) {
            EXPECT_EQ(rv.type, c.result ? AT_LONG : AT_NONE);
            EXPECT_EQ(rv.value.longval, c.result);
        }
        object_free(x);
    }
}

TEST_F(ObjectMethodTyped, TheSelectorMayComeFromTheAtoms)
{
    Probe *x = new_probe(typed_call_class());
    atom args[2] = {};
    atom_setsym(&args[0], gensym("whole"));
    atom_setlong(&args[1], 5);
    EXPECT_EQ(object_method_typed(x, nullptr, 2, args, nullptr), 0);
    EXPECT_EQ(x->selector, gensym("whole"));
    EXPECT_EQ(x->ac, 1);
    EXPECT_EQ(x->av[0].value.longval, 5);

    EXPECT_EQ(object_method_typed(x, nullptr, 1, &args[1], nullptr), 0);
    EXPECT_EQ(x->selector, ps_list);
    EXPECT_EQ(x->ac, 1);
    EXPECT_TRUE(core_double().lines().empty());
    object_free(x);
}

TEST_F(ObjectMethodTyped, RefusesInvalidObjectsAndNullEntries)
{
    EXPECT_EQ(object_method_typed(nullptr, gensym("whole"), 0, nullptr, nullptr), -1);
    EXPECT_EQ(posted_texts_of_kind(POST_KIND_WARNING),
              std::vector<std::string>{"method whole called on invalid object"});
    Probe *x = new_probe(typed_call_class());
    atom rv{};
    atom_setlong(&rv, 1);
    EXPECT_EQ(object_method_typedfun(x, nullptr, gensym("whole"), 0, nullptr, &rv), -1);
    EXPECT_EQ(rv.type, AT_NONE);
    EXPECT_EQ(object_method_typedfun(x, class_fastmess(object_class(x), gensym("result")), gensym("result"), 0,
                                     nullptr, &rv),
              7);
    object_free(x);
}

}  // namespace
}  // namespace vorl::test
