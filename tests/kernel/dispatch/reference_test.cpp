// reference_test.cpp: a message named by the single symbol of a registered object reaches the method
// named after that object's class, with the arguments its namespace calls for.
#include "dispatch_fixture.h"
#include "vorl/commonsyms.h"
#include "vorl/registry.h"

namespace vorl::test {
namespace {

void *record_name(Probe *x, symbol *name)
{
    note(x, "named");
    x->selector = name;
    return x;
}

class References : public DispatchTest {};

TEST_F(References, ReachTheMethodOfTheReferredClass)
{
    vorlclass *dictionary_like = probe_class("dictionary");
    vorlclass *plain_like = probe_class("ref_plain");
    vorlclass *receiver = probe_class("ref_receiver");
    class_addmethod(receiver, as_method(record_anything), "dictionary", AT_VARARGS, 0);
    class_addmethod(receiver, as_method(record_name), "ref_plain", AT_SYMBOL, 0);
    class_addmethod(receiver, as_method(record_anything), "anything", AT_VARARGS, 0);
    Probe *dict = new_probe(dictionary_like);
    Probe *plain = new_probe(plain_like);
    object_register(_common_symbols->s_dictionary, gensym("d1"), &dict->ob);
    object_register(_common_symbols->s_nobox, gensym("p1"), &plain->ob);
    Probe *x = new_probe(receiver);

    // A named value: the single symbol itself comes first, then the atoms.
    atom one{};
    atom_setlong(&one, 1);
    typedmess(x, gensym("obj:dictionary:d1"), 1, &one);
    EXPECT_STREQ(x->method_name, "anything");
    EXPECT_EQ(x->selector, gensym("dictionary"));
    ASSERT_EQ(x->ac, 2);
    EXPECT_EQ(x->av[0].value.sym, gensym("obj:dictionary:d1"));
    EXPECT_EQ(x->av[1].value.longval, 1);

    // Another namespace: a message without atoms gets the registered name.
    typedmess(x, gensym("obj:nobox:p1"), 0, nullptr);
    EXPECT_STREQ(x->method_name, "named");
    EXPECT_EQ(x->selector, gensym("p1"));

    // Not registered: the "anything" method gets the selector as it came.
    typedmess(x, gensym("obj:nobox:nobody"), 0, nullptr);
    EXPECT_STREQ(x->method_name, "anything");
    EXPECT_EQ(x->selector, gensym("obj:nobox:nobody"));
    EXPECT_TRUE(core_double().lines().empty());
    for (Probe *p : {x, dict, plain})
        object_free(p);
}

}  // namespace
}  // namespace vorl::test
