// Tests of the setter that hands an attribute's value to a method of the owner through the method
// object in the attribute's "typedfun" attribute.
#include <string>
#include <vector>

#include "kernel/attr/attr_fixture.h"

namespace {

using namespace vorl::test;

struct Received {
    void *x;
    std::string selector;
    std::vector<atom> atoms;
};

std::vector<Received> &received()
{
    static std::vector<Received> calls;
    return calls;
}

void *take_list(void *x, symbol *s, long ac, atom *av)
{
    received().push_back({x, s->name, std::vector<atom>(av, av + ac)});
    return nullptr;
}

void *take_long(void *x, long n)
{
    received().push_back({x, "", {long_atom(n)}});
    return nullptr;
}

// A value attribute whose "typedfun" holds the method object, or no "typedfun" at all.
void *attribute_calling(object *method_object)
{
    void *attr = attribute_new("routed", _common_symbols->s_long, 0, nullptr, nullptr);
    if (method_object) {
        atom a{};
        atom_setobj(&a, method_object);
        give_property(attr, "typedfun", _common_symbols->s_atom, {a});
    }
    return attr;
}

struct TypedfunCase {
    const char *name;
    method fn;
    int type;
    std::string selector;  // "" for the typed long method
    std::vector<long> expected;  // empty: not called
};

class Typedfun : public AttrTest, public ::testing::WithParamInterface<TypedfunCase> {};

TEST_P(Typedfun, PassesTheAtomsAsTheEntrySays)
{
    const TypedfunCase &k = GetParam();
    received().clear();
    object *m = method_object_new(k.fn, "route", k.type, 0);
    void *attr = attribute_calling(m);
    Owner *x = new_owner();
    std::vector<atom> value{float_atom(7.9), long_atom(8)};
    EXPECT_EQ(attr_typedfun_set(x, attr, long(value.size()), value.data()), 0);
    if (k.expected.empty()) {
        EXPECT_TRUE(received().empty());
    } else {
        ASSERT_EQ(received().size(), 1u);
        EXPECT_EQ(received()[0].x, x);
        EXPECT_EQ(received()[0].selector, k.selector);
        std::vector<long> got;
        for (const atom &a : received()[0].atoms)
            got.push_back(atom_getlong(&a));
        EXPECT_EQ(got, k.expected);
    }
    object_free(x);
    object_free(attr);
    object_free(m);
}

INSTANTIATE_TEST_SUITE_P(
    Types, Typedfun,
    ::testing::Values(TypedfunCase{"VariableList", vorl::as_method(take_list), AT_VARARGS, "route", {7, 8}},
                      TypedfunCase{"OlderListCode", vorl::as_method(take_list), 66, "route", {7, 8}},
                      // Typed: the float is converted for the long argument; the extra atom is dropped.
                      TypedfunCase{"TypedLong", vorl::as_method(take_long), AT_LONG, "", {7}},
                      TypedfunCase{"DirectCallOnly", vorl::as_method(take_list), AT_DIRECT, "", {}},
                      TypedfunCase{"ResultList", vorl::as_method(take_list), AT_VARARGS_RESULT, "", {}}),
    CaseName{});

TEST_F(AttrTest, ATypedfunWithoutAMethodObjectIsReported)
{
    received().clear();
    Owner *x = new_owner();
    void *attr = attribute_calling(nullptr);
    atom one = long_atom(1);
    core_double().clear();
    EXPECT_EQ(attr_typedfun_set(x, attr, 1, &one), 0);
    EXPECT_TRUE(was_posted("attr_typedfun_set: no method object"));

    // An object that is no method object is reported the same way.
    void *other = attribute_calling(&x->ob);
    core_double().clear();
    EXPECT_EQ(attr_typedfun_set(x, other, 1, &one), 0);
    EXPECT_TRUE(was_posted("attr_typedfun_set: no method object"));
    EXPECT_TRUE(received().empty());

    EXPECT_EQ(attr_typedfun_set(x, nullptr, 1, &one), VORL_ERR_INVALID_PTR);
    object_free(other);
    object_free(attr);
    object_free(x);
}

}  // namespace
