// object_methods_test.cpp: methods of one object, found before its class's by every dispatch path,
// and removed again with or without freeing their method objects.
#include "dispatch_fixture.h"
#include "vorl/obex.h"

namespace vorl::test {
namespace {

void *class_int(Probe *x, intptr_t n)
{
    note(x, "class int");
    x->words[0] = n;
    return x;
}

void *own_int(Probe *x, intptr_t n)
{
    note(x, "own int");
    x->words[0] = n;
    return x;
}

void *own_only(Probe *x)
{
    note(x, "own only");
    return x;
}

class ObjectMethods : public DispatchTest {};

TEST_F(ObjectMethods, AreFoundBeforeTheClasssAndOnlyForTheirObject)
{
    vorlclass *c = probe_class("own_methods");
    class_addmethod(c, as_method(class_int), "int", AT_LONG, 0);
    Probe *x = new_probe(c);
    Probe *y = new_probe(c);
    ASSERT_EQ(object_addmethod(x, as_method(own_int), "int", AT_LONG, 0), 0);
    ASSERT_EQ(object_addmethod(x, as_method(own_only), "extra", 0), 0);
    EXPECT_TRUE(c->flags & CLASS_FLAG_OBJECT_METHODS);

    atom seven{};
    atom_setlong(&seven, 7);
    typedmess(x, ps_int, 1, &seven);
    EXPECT_STREQ(x->method_name, "own int");
    EXPECT_EQ(x->words[0], 7);
    typedmess(y, ps_int, 1, &seven);
    EXPECT_STREQ(y->method_name, "class int");
    object_method(x, gensym("extra"));
    EXPECT_STREQ(x->method_name, "own only");
    EXPECT_EQ(zgetfn(y, gensym("extra")), nullptr);
    EXPECT_EQ(getfn(x, gensym("extra")), as_method(own_only));
    EXPECT_NE(object_getmethod_object(x, ps_int), object_getmethod_object(y, ps_int));

    EXPECT_EQ(object_deletemethod(x, ps_int), 0);
    typedmess(x, ps_int, 1, &seven);
    EXPECT_STREQ(x->method_name, "class int");
    object *kept = static_cast<object *>(object_getmethod_object(x, gensym("extra")));
    EXPECT_EQ(object_chuckmethod(x, gensym("extra")), 0);
    EXPECT_EQ(zgetfn(x, gensym("extra")), nullptr);
    object_free(kept);  // chucked, so still ours to free
    object_free(x);
    object_free(y);
}

TEST_F(ObjectMethods, RemovalRefusals)
{
    Probe *x = new_probe(probe_class("own_refusals"));
    EXPECT_EQ(object_addmethod(nullptr, as_method(own_only), "m", 0), -2);
    EXPECT_EQ(object_deletemethod(nullptr, gensym("m")), -2);
    EXPECT_EQ(object_deletemethod(x, nullptr), -2);
    EXPECT_EQ(object_deletemethod(x, gensym("m")), -1);  // no store of methods yet
    object_addmethod(x, as_method(own_only), "m", 0);
    EXPECT_EQ(object_chuckmethod(x, gensym("absent")), -1);
    x->ob.magic = 0;
    EXPECT_EQ(object_deletemethod(x, gensym("m")), -1);
    x->ob.magic = OBJECT_MAGIC;
    object_free(x);
}

}  // namespace
}  // namespace vorl::test
