// funcall_test.cpp: methods called in their own shape: floats as doubles and every other atom as one
// word, in order, for the supported mixes; other mixes refused with their key.
#include <string>

#include "dispatch_fixture.h"

namespace vorl::test {
namespace {

// Checks calls through function pointers by having the called functions write down what arrived.
// Templates generate a recorder for a given argument list in two forms: one takes a probe first
// and is called by ob_funcall, the other has no object and records into this shared probe. A shape
// string such as "fif" drives both the atoms that are sent and the comparison afterwards. Because
// the shared probe outlives a call, it is reset before a call whose record is going to be
// compared.
Probe g_plain;  // what a call without an object received

// Overload resolution picks the array from the argument's type, but both use the position i. For
// "fif" the values land in doubles[0], words[1] and doubles[2], so a swapped order shows up as a
// mismatch.
void store(Probe *x, int i, intptr_t word) { x->words[i] = word; }
void store(Probe *x, int i, double value) { x->doubles[i] = value; }

template <class... A>
void *record_call(Probe *x, A... args)
{
    // The fold over the comma operator runs left to right, so i follows the order of the
    // parameters.
    int i = 0;
    (store(x, i++, args), ...);
    x->ac = sizeof...(A);
    ++x->calls;
    return x;
}

template <class... A>
void *record_plain(A... args)
{
    return record_call(&g_plain, args...);
}

// The atoms of a shape: 'i' a long, 'f' a float, 's' a symbol; each with a value of its position.
std::vector<atom> atoms_for(const std::string &shape)
{
    // Values depend on the position: longs run -7, 3, 13 and so on, floats 0.5, 1.5, 2.5, and
    // symbols are named after their index.
    std::vector<atom> atoms(shape.size());
    for (size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == 'f')
            atom_setfloat(&atoms[i], static_cast<double>(i) + 0.5);
        else if (shape[i] == 's')
            atom_setsym(&atoms[i], gensym(("funcall-" + std::to_string(i)).c_str()));
        else
            atom_setlong(&atoms[i], static_cast<long>(i) * 10 - 7);
    }
    return atoms;
}

void expect_received(const Probe &x, const std::string &shape, const std::vector<atom> &atoms)
{
    ASSERT_EQ(x.ac, static_cast<long>(shape.size()));
    for (size_t i = 0; i < shape.size(); ++i) {
        SCOPED_TRACE(i);
        if (shape[i] == 'f') {
            EXPECT_DOUBLE_EQ(x.doubles[i], atoms[i].value.floatval);
        } else {
            EXPECT_EQ(x.words[i], atoms[i].value.longval);
        }
    }
}

using I = intptr_t;
using D = double;

struct ShapeCase {
    std::string shape;
    method with_object;
    method plain;
};

template <class... A>
ShapeCase shape_case(std::string shape)
{
    return {std::move(shape), as_method(record_call<A...>), as_method(record_plain<A...>)};
}

class Funcall : public DispatchTest {};

TEST_F(Funcall, SupportedShapesReceiveEveryArgumentInOrder)
{
    const ShapeCase cases[] = {
        shape_case<I>("i"),
        shape_case<D>("f"),
        shape_case<I>("s"),
        shape_case<I, D>("if"),
        shape_case<D, I>("fi"),
        shape_case<D, D>("ff"),
        shape_case<I, I, D>("isf"),
        shape_case<D, I, D>("fif"),
        shape_case<D, D, D>("fff"),
        shape_case<I, D, I, D>("ifif"),
        shape_case<D, I, I, I>("fsii"),
        shape_case<D, D, D, D>("ffff"),
        shape_case<I, I, I, D>("iiif"),
        shape_case<I, I, I, I, I>("iiisi"),
        shape_case<I, I, I, I, I, I>("iiiiii"),
        shape_case<I, I, I, I, I, I, I>("isisisi"),
        shape_case<I, I, I, I, I, I, I, I>("iiiiiiii"),
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shape);
        const std::vector<atom> atoms = atoms_for(c.shape);
        Probe x{};
        EXPECT_EQ(ob_funcall(c.with_object, &x, gensym("m"), static_cast<long>(atoms.size()), atoms.data()), &x);
        expect_received(x, c.shape, atoms);
        // A position gets the same value in different shapes, so leftovers from the previous row
        // could hide an argument that never arrived.
        g_plain = Probe{};
        EXPECT_EQ(funcall(c.plain, gensym("m"), static_cast<long>(atoms.size()), atoms.data()), &g_plain);
        expect_received(g_plain, c.shape, atoms);
    }
    EXPECT_TRUE(core_double().lines().empty());
}

void *record_lone(void *first)
{
    g_plain.words[0] = reinterpret_cast<intptr_t>(first);
    ++g_plain.calls;
    return first;
}

TEST_F(Funcall, WithoutArgumentsTheObjectOrANullIsTheOnlyArgument)
{
    Probe x{};
    g_plain = Probe{};
    EXPECT_EQ(ob_funcall(as_method(record_lone), &x, gensym("m"), 0, nullptr), &x);
    EXPECT_EQ(g_plain.words[0], reinterpret_cast<intptr_t>(&x));
    // The -1 makes sure the 0 checked below was written by the call.
    g_plain.words[0] = -1;
    EXPECT_EQ(funcall(as_method(record_lone), gensym("m"), 0, nullptr), nullptr);
    EXPECT_EQ(g_plain.words[0], 0);
    EXPECT_EQ(g_plain.calls, 2);
}

TEST_F(Funcall, OtherCombinationsAreRefusedWithTheirKey)
{
    // In hexadecimal the first two keys are 0x11112 and 0x21111: in these rows the lowest digit
    // belongs to the first argument, and the 2 sits where the float is. The count of -1 gives key
    // 0.
    const struct {
        std::string shape;
        long count;
        const char *report;
    } cases[] = {
        {"fiiii", 5, "mix: 69906: unknown argument combination"},
        {"iiiif", 5, "mix: 135441: unknown argument combination"},
        {"iiiiiiif", 8, "mix: 554766609: unknown argument combination"},
        {"", -1, "mix: 0: unknown argument combination"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shape);
        core_double().clear();
        const std::vector<atom> atoms = atoms_for(c.shape);
        Probe x{};
        EXPECT_EQ(ob_funcall(as_method(record_call<I>), &x, gensym("mix"), c.count, atoms.data()), nullptr);
        EXPECT_EQ(funcall(as_method(record_plain<I>), gensym("mix"), c.count, atoms.data()), nullptr);
        // The recorder does not fit these shapes, so it must not be entered at all.
        EXPECT_EQ(x.calls, 0);
        EXPECT_EQ(posted_texts_of_kind(POST_KIND_ERROR), (std::vector<std::string>{c.report, c.report}));
    }
}

}  // namespace
}  // namespace vorl::test
