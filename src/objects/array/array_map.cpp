// array_map.cpp: "array.map" and "array.reduce", which hand each element out (reduce with the value
// accumulated so far), take whatever message the patcher sends back at their right inlet as the
// answer, and output the array of answers, or the last answer. The patcher may answer at once,
// inside the outputs, or later from any thread, which then carries the loop on.
#include <cstddef>
#include <memory>
#include <vector>

#include "kernel/base/method_cast.h"
#include "objects/array/array_exchange.h"
#include "objects/array/array_ops.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/oldstyle.h"
#include "vorl/proxy.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace arr = vorl::arrayobj;

// Runs a question and answer loop over a copy of the input, where a reply can be any message and
// is kept as one owned atom. map_bang builds a MapState and calls run; MapLoop sends an element
// and files the reply that map_atomproc passes to map_answer from the right inlet. For map the
// replies collect in mapped, while for reduce the latest one stays in answer and is offered with
// the next element. finish then sends the collected array or the final value. The state is handled
// under the ExchangeLock.
enum Variant : char { map_variant = 0, reduce_variant = 1 };

// An atom that owns the object it may hold.
void drop(atom &a)
{
    // Frees the object, if there is one, and resets the atom to empty, so dropping it again does
    // nothing.
    if (a.type == AT_OBJECT && a.value.obj)
        object_free(a.value.obj);
    a = atom{};
}

// The empty atom doubles as the mark of an open question.
bool has_answer(const atom &a) { return a.type != AT_NONE; }

// One answer atom from a message: a lone number or symbol as itself, a lone object as its deep copy,
// anything else as a new array owning deep copies of all the atoms (so a list becomes a nested array).
atom answer_atom(long count, const atom *atoms, long kind)
{
    atom a{};
    // The kind matters for a lone number or symbol: a plain 5 is kept as 5, but an array holding
    // just 5 becomes a nested array of one element. A lone object is cloned whatever the kind.
    const bool value_input = kind == ARRAYOBJ_KIND_ARRAY || kind == ARRAYOBJ_KIND_DICTIONARY || kind == ARRAYOBJ_KIND_STRING;
    if (count == 1 && atoms[0].type == AT_OBJECT && atoms[0].value.obj) {
        if (auto *copy = static_cast<object *>(object_clone(atoms[0].value.obj)))
            atom_setobj(&a, copy);
        return a;
    }
    if (count == 1 && !value_input &&
        (atoms[0].type == AT_LONG || atoms[0].type == AT_FLOAT || atoms[0].type == AT_SYMBOL))
        return atoms[0];
    _atomarray *array = atomarray_new(0, nullptr);
    if (!array)
        return a;
    // Makes the new array free the deep copies it receives on the next line.
    atomarray_flags(array, ATOMARRAY_FLAG_FREECHILDREN);
    atomarray_setatoms_clone(array, count, atoms);
    atom_setobj(&a, &array->ob);
    return a;
}

struct MapState {
    std::unique_ptr<arr::WorkingCopy> copy;
    std::vector<atom> mapped;  // map: one owned answer per element
    long position = -1;
    atom answer{};  // owned; reduce: the accumulated value

    // Frees whatever replies are left, which also covers an exchange that is dropped halfway. Code
    // that moves an atom out of the state must therefore empty its place, or the object would be
    // freed twice.
    ~MapState()
    {
        for (atom &a : mapped)
            drop(a);
        drop(answer);
    }
};

using MapCore = arr::ExchangeCore<MapState>;

struct Map {
    object ob;
    outlet *result;  // reduce: the reduced value
    outlet *accumulator;  // reduce
    outlet *value;
    outlet *index;
    void *proxy;
    MapCore *core;
    // Accumulator offered with element 0; set through initial_set and dropped in map_free.
    atom initial;  // reduce, owned
    char variant;
};

vorlclass *s_map = nullptr;
vorlclass *s_reduce = nullptr;

void *map_new(symbol *name, long argc, atom *argv)
{
    const char variant = name == gensym("array.reduce") ? reduce_variant : map_variant;
    auto *x = static_cast<Map *>(object_alloc(variant == reduce_variant ? s_reduce : s_map));
    if (!x)
        return nullptr;
    x->variant = variant;
    // Created from right to left, index first. Only reduce makes its own result outlet, as it is
    // registered without an array output, unlike map.
    x->index = outlet_new(x, nullptr);
    x->value = outlet_new(x, nullptr);
    if (variant == reduce_variant) {
        x->accumulator = outlet_new(x, nullptr);
        x->result = outlet_new(x, nullptr);
    }
    x->proxy = proxy_new(x, 1, nullptr);
    arrayobj_setupobject(&x->ob);
    x->core = new MapCore();
    // The default has to be in place before the attribute arguments are processed, because
    // initial_set drops the old value before it stores a new one.
    atom_setlong(&x->initial, 0);
    attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}

void map_free(Map *x)
{
    proxy_delete(x->proxy);
    delete x->core;
    drop(x->initial);
}

void finish(Map *x)
{
    MapCore &core = *x->core;
    std::unique_ptr<MapState> state = core.end();
    // The replies stay owned by the state, which lives to the end of this call, so they are valid
    // during the output and freed after it.
    if (x->variant == map_variant) {
        arr::output_array(&x->ob, core.exchange, static_cast<long>(state->mapped.size()), state->mapped.data());
        return;
    }
    // The final value moves out of the state, which can then be destroyed before the output; from
    // here on this function has to drop the value.
    atom value = state->answer;
    state->answer = atom{};
    state.reset();
    if (!has_answer(value))
        return;
    core.exchange.release_for([x, &value] { outlet_atoms_ext(x->result, 1, &value, 1); });
    drop(value);
}

struct MapLoop {
    Map *x;
    MapState &state;

    bool question(long position)
    {
        // Takes the previous reply out of the state, which also reopens the question for
        // map_answer. Reducing 3, 4 by addition from 0 offers 0 with the 3, gets 3 back, offers
        // that with the 4 and ends with 7.
        atom accumulated = state.answer;  // reduce: the previous answer is this question's accumulator
        state.answer = atom{};
        const arr::Prepared element((*state.copy)[position]);
        const arr::Prepared offered(position > 0 ? accumulated : x->initial);
        Map *const self = x;
        // Sent from right to left, so the index and the value have arrived by the time the
        // accumulator does. The lambda reads nothing from the state, which a bang inside these
        // outputs replaces.
        const bool current = x->core->exchange.ask([&] {
            outlet_int(self->index, position);
            arr::send_element(self->value, element.get());
            if (self->variant == reduce_variant)
                arr::send_element(self->accumulator, offered.get());
        });
        // Freed only now, since the accumulator offered above was prepared from it.
        drop(accumulated);
        return current;
    }
    bool answered() const { return has_answer(state.answer); }
    void apply(long position)
    {
        // For map the reply moves into its slot and answer is emptied, leaving one owner. For
        // reduce it stays where it is and becomes the next accumulator, or the result after the
        // last element.
        if (x->variant == map_variant) {
            state.mapped[static_cast<size_t>(position)] = state.answer;
            state.answer = atom{};
        }
    }
    void finish() { ::finish(x); }
};

void run(Map *x)
{
    MapState &state = *x->core->state;
    MapLoop loop{x, state};
    arr::run_elements(state.position, state.copy->size(), loop);
}

void map_bang(Map *x)
{
    MapCore &core = *x->core;
    arr::ExchangeLock lock(core.exchange);
    core.drop();
    auto copy = arr::copy_input(&x->ob);
    if (!copy || (x->variant == map_variant && copy->size() == 0))
        return;
    core.state = std::make_unique<MapState>();
    // Filled with empty atoms, so the destructor can drop every slot even if only some were
    // answered. The size is read before copy is moved away below.
    if (x->variant == map_variant)
        core.state->mapped.assign(static_cast<size_t>(copy->size()), atom{});
    core.state->copy = std::move(copy);
    run(x);
}

void map_answer(Map *x, long count, atom *atoms, long kind)
{
    MapCore &core = *x->core;
    arr::ExchangeLock lock(core.exchange);
    MapState *state = core.state.get();
    // Replies without an open question are ignored, so a second message for the same element
    // cannot overwrite the first or leak its object.
    if (!state || state->position < 0 || has_answer(state->answer))
        return;
    state->answer = answer_atom(count, atoms, kind);
    // Inside the outputs the reply is only stored, and the asking loop picks it up when they
    // return. A later reply has no such loop, so it is applied here and the run continues on this
    // thread.
    if (core.exchange.asking())
        return;
    MapLoop{x, *state}.apply(state->position);
    run(x);
}

long map_atomproc(Map *x, long count, atom *atoms, long kind)
{
    // Messages at the left inlet are ordinary array input; those at the right inlet are taken as
    // replies.
    if (arrayobj_arrival_inlet(&x->ob) == 0)
        return arrayobj_atomproc_default(&x->ob, count, atoms, kind);
    map_answer(x, count, atoms, kind);
    return 1;
}

void map_cancel(Map *x) { x->core->cancel(); }

long initial_set(Map *x, void *, long argc, atom *argv)
{
    // The new value is deep-copied before the old one is dropped, so it may even come from the old
    // one. No arguments give the integer 0, and a list becomes a nested array, as for a reply.
    atom made{};
    if (argc > 0 && argv)
        made = answer_atom(argc, argv, ARRAYOBJ_KIND_ANYTHING);
    else
        atom_setlong(&made, 0);
    drop(x->initial);
    x->initial = made;
    return 0;
}

void map_assist(Map *x, void *, long m, long a, char *s)
{
    if (x->variant == map_variant)
        arr::assist_from(m, a, {"array in", "map response"}, {"mapped array out", "element value", "element index"}, s);
    else
        arr::assist_from(m, a, {"array in", "reduce response"},
                         {"reduced value out", "accumulated value", "element value", "element index"}, s);
}

void add_exchange_methods(vorlclass *c)
{
    class_addmethod(c, as_method(map_atomproc), "atomproc", AT_DIRECT, 0);
    class_addmethod(c, as_method(map_cancel), "cancel", 0);
}

}  // namespace

void array_map_initclass()
{
    s_map = arr::op_class({"array.map", as_method(map_new), as_method(map_free), sizeof(Map), 1, 1,
                           as_method(map_bang), as_method(map_assist), AT_VARARGS},
                          add_exchange_methods);
}

void array_reduce_initclass()
{
    s_reduce = arr::op_class({"array.reduce", as_method(map_new), as_method(map_free), sizeof(Map), 1, 0,
                              as_method(map_bang), as_method(map_assist), AT_VARARGS},
                             [](vorlclass *c) {
                                 add_exchange_methods(c);
                                 // The setter is custom because the atom may own an object:
                                 // writing straight to the field would lose the old one and keep
                                 // no copy of the new.
                                 class_addattr(c, static_cast<object *>(attr_offset_new(
                                                      "initial", _common_symbols->s_atom, 0, nullptr,
                                                      as_method(initial_set), offsetof(Map, initial))));
                                 class_attr_addattr_parse(c, "initial", "default", _common_symbols->s_atom, 0, "0");
                                 class_attr_addattr_format(c, "initial", "label", _common_symbols->s_symbol, 0, "s",
                                                           gensym("Initial Accumulator Value"));
                             });
}
