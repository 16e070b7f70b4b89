// typedmess.cpp: typed messages: checking atoms against a method's argument types, reporting
// refusals, and calling the method in its own shape with the converted atoms (floats travel as doubles and
// everything else as one pointer-sized word, so each mix of the two needs a call of its own).
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "kernel/class/class_internal.h"
#include "kernel/dispatch/message_internal.h"
#include "kernel/inout/inlet.h"
#include "kernel/base/object_valid.h"
#include "kernel/oldstyle/qnew.h"
#include "kernel/post/post.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/registry.h"

using namespace vorl::dispatch;

// Typed messages: the selector is looked up on the object (falling back on its
// "anything" method), the atoms are tested and converted against the method's types, and the method
// is called in its own shape. Messages to the constructor object make objects: their method takes no
// receiver, and what it answers is kept as the newest object.
namespace {

enum : long { accepted = 0, bad_arguments = -1, extra_arguments = -2, missing_arguments = -3 };

// A method that takes no atoms answers through its typed face, where it has one.
[[gnu::noinline]] messlist *typed_face(object *x, vorlclass *c, messlist *m, symbol *s)
{
    if (vorl::class_flags(c) & CLASS_FLAG_OBJECT_METHODS)
        return object_typedwrapper_get(x, s);
    messlist *wrapper = class_typedwrapper_get(c, s);
    return wrapper ? wrapper : m;
}

bool is_reference(const symbol *s) { return s && std::strncmp(s->name, "obj:", 4) == 0; }

messlist *anything_entry(vorlclass *c) { return class_lookup_entry(c, _common_symbols->s_anything); }

// A message named by the single symbol of a registered object ("obj:namespace:name") is looked up
// by that object's class name instead; null when that finds nothing but "anything".
messlist *reference_entry(object *x, vorlclass *c, symbol *s)
{
    symbol *name_space = nullptr;
    symbol *name = nullptr;
    if (reg_object_singlesym_split_resolve(s, &name_space, &name, nullptr) != VORL_ERR_NONE)
        return nullptr;
    // Held while its class is read: on another thread its last holder may be letting it go.
    object *referred = object_findregistered_retain(name_space, name);
    if (!referred)
        return nullptr;
    symbol *class_name = object_classname(referred);
    object_release(referred);
    if (class_name == ps_)
        return nullptr;
    static symbol *const array = gensym("array");
    messlist *m = nullptr;
    if (class_name == _common_symbols->s_atomarray)
        m = typedmess_lookup_quiet(x, array, 0);
    if (!m || m == anything_entry(c))
        m = typedmess_lookup(x, class_name, 0);
    return m != anything_entry(c) ? m : nullptr;
}

// What answers a selector the object has no method for: an attribute, a reference to a registered
// object, or the "anything" method.
[[gnu::noinline]] messlist *fallback(object *x, vorlclass *c, symbol *s, long nofallback)
{
    if (!(vorl::class_flags(c) & CLASS_FLAG_NOATTRIBUTES)) {
        void *attr = nullptr;
        long isget = 0;
        if (object_attr_method(x, s, &attr, &isget)) {
            nofallback = 0;
            const auto *cs = _common_symbols;
            if (object_method(attr, isget ? cs->s_usercanget : cs->s_usercanset))
                return isget ? &g_mess_attr_getdump : &g_mess_attr_setvalueof;
        }
    }
    if (nofallback)
        return nullptr;
    if (is_reference(s))
        if (messlist *m = reference_entry(x, c, s))
            return m;
    return anything_entry(c);
}

// The entry of typedmess_lookup_quiet, kept small for the common case of a method of the object's own.
inline messlist *find_typed_entry(object *x, symbol *s, long nofallback)
{
    if (!vorl::object_isvalid(x)) [[unlikely]] {
        bug("typedmess: %s: corrupt object", name_of(s));
        return nullptr;
    }
    vorlclass *c = class_of(x);
    messlist *m = own_entry(x, c, s);
    if (!m) [[unlikely]]
        return fallback(x, c, s, nofallback);
    return m->type[0] != AT_DIRECT ? m : typed_face(x, c, m, s);
}

// The object named when a message to x is refused: an inlet passes what it gets on for its owner, so
// its owner is named.
object *refused_by(object *x) { return vorl::object_isvalid(x) ? inlet_owner_or_self(x) : x; }

inline messlist *find_or_report(object *x, symbol *s, long nofallback)
{
    messlist *m = find_typed_entry(x, s, nofallback);
    if (!m) [[unlikely]]
        object_error(refused_by(x), "doesn't understand \"%s\"", name_of(s));
    return m;
}

// Records a refused constructor call on the constructor object, where the patcher layer reads it.
void record_refusal(object *constructor, long checked, symbol *s)
{
    static symbol *const missing = gensym("missingarguments");
    static symbol *const bad = gensym("badarguments");
    object_obex_storeflags(constructor, checked == missing_arguments ? missing : bad, reinterpret_cast<object *>(s),
                           HASHTAB_FLAG_NOT_OBJECT);
}

// Calls the entry's method with the atoms checked and converted against its types.
void *call_checked(object *ob, messlist *m, symbol *s, long ac, atom *av)
{
    const bool constructor = ob && ob == g_vorl_qnewobj.load(std::memory_order_acquire);
    if (m->type[0] == AT_VARARGS) {
        if (!constructor)
            return reinterpret_cast<void *(*)(void *, symbol *, long, atom *)>(m->fn)(ob, s, ac, av);
        void *made = reinterpret_cast<void *(*)(symbol *, long, atom *)>(m->fn)(s, ac, av);
        g_vorl_newest.store(static_cast<object *>(made), std::memory_order_release);
        return made;
    }
    atom converted[converted_capacity];
    long count = 0;
    const long checked = typedmess_checkandconverttypes(m, ac, av, &count, converted);
    if (checked == missing_arguments || checked == bad_arguments) {
        if (constructor)
            record_refusal(ob, checked, s);
        else
            object_error(refused_by(ob),
                         checked == missing_arguments ? "missing arguments for message \"%s\""
                                                      : "bad arguments for message \"%s\"",
                         name_of(s));
        return nullptr;
    }
    if (checked != accepted && checked != extra_arguments)
        return nullptr;
    if (!constructor) {
        if (checked == extra_arguments)
            object_warn(refused_by(ob), "extra arguments for message \"%s\"", name_of(s));
        return ob_funcall(m->fn, ob, s, count, converted);
    }
    void *made = funcall(m->fn, s, count, converted);
    g_vorl_newest.store(static_cast<object *>(made), std::memory_order_release);
    if (checked == extra_arguments) {
        if (made)
            object_warn(static_cast<object *>(made), "extra arguments creating object");
        else
            object_warn(ob, "extra arguments for message \"%s\"", name_of(s));
    }
    return made;
}

// A message named by a registered object's single symbol goes to the method found for it: objects of
// the named-value namespaces get the single symbol itself before the atoms, others without atoms get
// the registered name.
void *call_with_reference(object *ob, messlist *m, symbol *s, long ac, atom *av)
{
    symbol *name_space = nullptr;
    symbol *name = nullptr;
    if (reg_object_singlesym_split_resolve(s, &name_space, &name, nullptr) != VORL_ERR_NONE)
        return call_checked(ob, m, s, ac, av);
    static symbol *const array = gensym("array");
    const bool named_value = name_space == _common_symbols->s_dictionary || name_space == array ||
                             name_space == _common_symbols->s_string;
    if (!named_value && ac != 0)
        return call_checked(ob, m, s, ac, av);
    atom local[2];
    const long count = named_value ? ac + 1 : 1;
    atom *args = atom_dynamic_start(local, 2, count);
    if (!args)
        return nullptr;
    atom_setsym(args, named_value ? s : name);
    for (long i = 1; i < count; ++i)
        args[i] = av[i - 1];
    void *result = call_checked(ob, m, m->sym, count, args);
    atom_dynamic_end(local, args);
    return result;
}

}  // namespace

messlist *typedmess_lookup_quiet(void *x, symbol *s, long nofallback)
{
    return find_typed_entry(static_cast<object *>(x), s, nofallback);
}

messlist *typedmess_lookup(void *x, symbol *s, long nofallback)
{
    return find_or_report(static_cast<object *>(x), s, nofallback);
}

void *typedmess_fun(void *x, messlist *m, symbol *s, long ac, atom *av)
{
    if (!m || !m->fn)
        return nullptr;
    auto *ob = static_cast<object *>(x);
    if (is_reference(s) && vorl::object_isvalid(ob) && m != anything_entry(class_of(ob))) [[unlikely]]
        return call_with_reference(ob, m, s, ac, av);
    return call_checked(ob, m, s, ac, av);
}

void *typedmess(void *x, symbol *s, long ac, atom *av)
{
    messlist *m = find_or_report(static_cast<object *>(x), s, 0);
    return m ? typedmess_fun(x, m, s, ac, av) : nullptr;
}

// Calling a method in its own shape with converted atoms. Floats travel as doubles
// and everything else as one pointer-sized word, so each mix of the two needs a call of its own type;
// the table of those calls is generated once at compile time.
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
