// typedmess_call.cpp: calling a method in its own shape with converted atoms. Floats travel as doubles
// and everything else as one pointer-sized word, so each mix of the two needs a call of its own type;
// the table of those calls is generated once at compile time.
#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "kernel/object/message_internal.h"
#include "vorl/post.h"

namespace {

constexpr long max_mixed = 4;  // up to this many arguments, any mix of floats and words
constexpr long max_words = 8;  // up to this many arguments when none is a float

// One argument: the atom's double when it is passed as a float, else its value as a word.
template <bool IsFloat>
auto argument(const atom &a)
{
    if constexpr (IsFloat)
        return a.value.floatval;
    else
        return static_cast<intptr_t>(a.value.longval);
}

template <unsigned Floats, std::size_t I>
constexpr bool is_float = ((Floats >> I) & 1) != 0;

// Calls fn with the atoms of av, argument I as a double when bit I of Floats is set, else as a word;
// Lead is the receiving object's type, or void for a call without one.
template <class Lead, unsigned Floats, std::size_t... I>
void *call_shaped(method fn, void *lead, const atom *av, std::index_sequence<I...>)
{
    auto *untyped = reinterpret_cast<void (*)()>(fn);
    if constexpr (std::is_void_v<Lead>) {
        (void)lead;
        using Fn = void *(*)(decltype(argument<is_float<Floats, I>>(av[I]))...);
        return reinterpret_cast<Fn>(untyped)(argument<is_float<Floats, I>>(av[I])...);
    } else {
        using Fn = void *(*)(Lead, decltype(argument<is_float<Floats, I>>(av[I]))...);
        return reinterpret_cast<Fn>(untyped)(lead, argument<is_float<Floats, I>>(av[I])...);
    }
}

using Shape = void *(*)(method, void *, const atom *);
using ShapeRow = std::array<Shape, 1 << max_mixed>;
using ShapeTable = std::array<ShapeRow, max_words + 1>;

template <class Lead, std::size_t Count, unsigned Floats>
void *shape(method fn, void *lead, const atom *av)
{
    return call_shaped<Lead, Floats>(fn, lead, av, std::make_index_sequence<Count>{});
}

template <class Lead, std::size_t Count, std::size_t... F>
constexpr void fill_row(ShapeRow &row, std::index_sequence<F...>)
{
    ((row[F] = &shape<Lead, Count, F>), ...);
}

// table[count][floats]: the call for count arguments whose floats are the set bits; null where the
// combination is not supported.
template <class Lead, std::size_t... N>
constexpr ShapeTable make_shapes(std::index_sequence<N...>)
{
    ShapeTable table{};
    (fill_row<Lead, N + 1>(table[N + 1], std::make_index_sequence<(N + 1 <= max_mixed ? 1u << (N + 1) : 1u)>{}),
     ...);
    return table;
}

constexpr ShapeTable object_shapes = make_shapes<void *>(std::make_index_sequence<max_words>{});
constexpr ShapeTable plain_shapes = make_shapes<void>(std::make_index_sequence<max_words>{});

// The key of a combination in reports: one hexadecimal digit per argument, 2 for a float and 1
// otherwise, the first argument lowest.
long shape_key(long ac, const atom *av)
{
    long key = 0;
    for (long i = 0; i < ac && i < 16; ++i)
        key |= (av[i].type == AT_FLOAT ? 2L : 1L) << (4 * i);
    return key;
}

// Calls fn for the ac atoms after the lead, or refuses a combination without a shape.
void *call_by_shape(const ShapeTable &shapes, method fn, void *lead, symbol *s, long ac, const atom *av)
{
    if (ac >= 1 && ac <= max_words && av) {
        unsigned floats = 0;
        for (long i = 0; i < ac; ++i)
            floats |= (av[i].type == AT_FLOAT ? 1u : 0u) << i;
        if (floats < (1u << max_mixed))
            if (Shape shape = shapes[ac][floats])
                return shape(fn, lead, av);
    }
    object_error(static_cast<object *>(lead), "%s: %d: unknown argument combination", vorl::dispatch::name_of(s),
                 static_cast<int>(av ? shape_key(ac, av) : 0));
    return nullptr;
}

}  // namespace

void *ob_funcall(method fn, void *x, symbol *s, long ac, const atom *av)
{
    if (ac == 0)
        return reinterpret_cast<void *(*)(void *)>(fn)(x);
    return call_by_shape(object_shapes, fn, x, s, ac, av);
}

void *funcall(method fn, symbol *s, long ac, const atom *av)
{
    if (ac == 0)
        return reinterpret_cast<void *(*)(void *)>(fn)(nullptr);
    return call_by_shape(plain_shapes, fn, nullptr, s, ac, av);
}
