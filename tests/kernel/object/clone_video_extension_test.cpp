// Tests of fetching the video extension's functions from its interface object.
#include <string>
#include <vector>

#include "clone_support.h"
#include "kernel/obex/obex_plq.h"

namespace {

using namespace vorl::test;

// Builds interface objects that answer the first so many of these names and binds them to the
// pallox symbol, where obex_plq_init looks for them. The one test goes from nothing bound, through
// a partial and a corrupt interface, to a complete one. That order matters: a filled table stays
// filled, so each failing step has to come before the one that succeeds.
const std::vector<std::string> function_names{
    "exp_plq_object_getmethod",          "exp_plq_object_findregistered",
    "exp_vorl_plq_obex_plqob_get",       "exp_vorl_plq_method_is_attr",
    "exp_vorl_plq_method_is_undocumented", "exp_vorl_plq_method_is_groupreference",
    "exp_vorl_plq_obex_attrlist_get",    "exp_plq_mop_ioproc_tosym",
    "exp_vorl_plq_classex_get",          "exp_vorl_defer_method",
    "exp_vorl_plq_usurp_method"};

void *one_function(void *) { return nullptr; }

// An interface object answering the first `count` names.
object *new_interface(int count)
{
    // The count is part of the name, so the partial and the complete interface have classes of
    // different names.
    const std::string name = "plqtest_interface" + std::to_string(count);
    vorlclass *c = class_new(name.c_str(), nullptr, nullptr, sizeof(object), nullptr, 0);
    for (int i = 0; i < count; ++i)
        class_addmethod(c, vorl::as_method(one_function), function_names[i].c_str(), AT_DIRECT, 0);
    return static_cast<object *>(object_alloc(c));
}

void bind_pallox(object *x) { gensym("pallox")->thing = x; }

TEST_F(CloneTest, TheExtensionTableIsFilledOnceEveryFunctionIsThere)
{
    bind_pallox(nullptr);
    EXPECT_EQ(obex_plq_init(), 0);
    EXPECT_EQ(plq_object_findregistered(gensym("anything")), nullptr);

    // Ten of eleven: only the last name, exp_vorl_plq_usurp_method, is left out. object_getmethod
    // must still be null although its function could be found, so a partial set fills nothing.
    object *partial = new_interface(10);
    bind_pallox(partial);
    EXPECT_EQ(obex_plq_init(), 0);
    EXPECT_EQ(vorl::plq::functions().object_getmethod, nullptr);

    // A corrupt interface object is reported and gives no table.
    object *complete = new_interface(11);
    complete->magic = 0;
    bind_pallox(complete);
    core_double().clear();
    EXPECT_EQ(obex_plq_init(), 0);
    EXPECT_TRUE(was_posted("zgetfn (exp_plq_object_getmethod): corrupt object"));
    complete->magic = OBJECT_MAGIC;

    // The same object as in the failed try, with its magic restored: a failure does not keep a
    // later call from succeeding.
    EXPECT_EQ(obex_plq_init(), 1);
    const vorl::plq::function_table &table = vorl::plq::functions();
    // All eleven methods are the same function, so this shows that every field is filled, not
    // which name filled it.
    for (method fn : {table.object_getmethod, table.object_findregistered, table.obex_plqob_get, table.method_is_attr,
                      table.method_is_undocumented, table.method_is_groupreference, table.obex_attrlist_get,
                      table.mop_ioproc_tosym, table.classex_get, table.defer_method, table.usurp_method})
        EXPECT_EQ(fn, vorl::as_method(one_function));

    // Once complete it stays so, whatever is bound later.
    bind_pallox(partial);
    EXPECT_EQ(obex_plq_init(), 1);
    // The symbol lets go of the interface before the objects are freed, so it is not left pointing
    // at freed memory.
    bind_pallox(nullptr);
    object_free(partial);
    object_free(complete);
}

}  // namespace
