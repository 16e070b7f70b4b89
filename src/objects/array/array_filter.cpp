// array_filter.cpp: "array.filter", "array.some" and "array.every", which hand each element out, wait
// for the patcher's 0 or 1 at their right inlet, and output the elements that passed, or whether some
// or every element passed. The patcher may answer at once, inside the outputs, or later from any
// thread, which then carries the loop on.
#include <memory>
#include <vector>

#include "kernel/base/method_cast.h"
#include "objects/array/array_exchange.h"
#include "objects/array/array_ops.h"
#include "vorl/oldstyle.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace arr = vorl::arrayobj;

// Puts the elements of an array to the patcher one at a time and gathers the replies in a
// FilterState held by the object's ExchangeCore. filter_bang copies the input, makes a fresh state
// and calls run, where FilterLoop sends an element's index and value. filter_answer stores the
// reply and, if the outputs have already returned, carries the loop on itself. At the end finish
// takes the state out of the core and sends the passing elements or a 0/1 verdict. Both
// filter_bang and filter_answer take the ExchangeLock before they touch the state.
enum Variant : char { filter_variant = 0, some_variant = 1, every_variant = 2 };

// Marks a question still open; no reply can be mistaken for it, because filter_answer reduces
// every number to 0 or 1.
constexpr long no_answer = -1;

struct FilterState {
    std::unique_ptr<arr::WorkingCopy> copy;
    std::vector<char> passed;  // one answer per element
    // Index of the element being asked about, -1 before the first question. It keeps its value
    // while a reply is awaited, which tells filter_answer where to resume.
    long position = -1;
    long answer = no_answer;
};

using FilterCore = arr::ExchangeCore<FilterState>;

struct Filter {
    object ob;
    outlet *verdict;  // some and every
    outlet *value;
    outlet *index;
    FilterCore *core;
    char variant;
};

vorlclass *s_filter = nullptr;
vorlclass *s_some = nullptr;

void *filter_make(vorlclass *c, char variant)
{
    auto *x = static_cast<Filter *>(object_alloc(c));
    if (!x)
        return nullptr;
    x->variant = variant;
    // Outlets are created from right to left, so the index ends up rightmost. The filter variant
    // makes no verdict outlet: its leftmost one is the array output it is registered with.
    x->index = outlet_new(x, nullptr);
    x->value = outlet_new(x, nullptr);
    if (variant != filter_variant)
        x->verdict = outlet_new(x, nullptr);
    intin(x, 1);
    arrayobj_setupobject(&x->ob);
    if (variant == filter_variant)
        arrayobj_atomcache_make(&x->ob, nullptr);
    x->core = new FilterCore();
    return x;
}

void *filter_new() { return filter_make(s_filter, filter_variant); }

void *some_new(symbol *name, long, atom *)
{
    return filter_make(s_some, name == gensym("array.every") ? every_variant : some_variant);
}

void filter_free(Filter *x) { delete x->core; }

// The exchange ended: the passing elements, or whether some or every element passed, go out.
void finish(Filter *x)
{
    FilterCore &core = *x->core;
    // The state belongs to this call from here on and must live until the output is done: the
    // atoms collected in kept are plain copies of those in the working copy and own nothing.
    std::unique_ptr<FilterState> state = core.end();
    const long count = state->copy->size();
    if (x->variant == filter_variant) {
        arrayobj_scratch scratch(&x->ob);
        atom *kept = scratch.take(count);
        long n = 0;
        for (long i = 0; kept && i < count; ++i)
            if (state->passed[static_cast<size_t>(i)])
                kept[n++] = (*state->copy)[i];
        if (kept)
            arr::output_array(&x->ob, core.exchange, n, kept);
        return;
    }
    // Answers are 0 or 1, so their sum is the number that passed: 1, 0, 1 gives 2, which is 1 for
    // "array.some" (2 > 0) and 0 for "array.every" (2 is not 3).
    long passed = 0;
    for (char p : state->passed)
        passed += p;
    const bool verdict = x->variant == some_variant ? passed > 0 : passed == count;
    core.exchange.release_for([x, verdict] { outlet_int(x->verdict, verdict ? 1 : 0); });
}

struct FilterLoop {
    Filter *x;
    FilterState &state;

    bool question(long position)
    {
        // Reopens the question before anything goes out; with the previous answer still in place,
        // filter_answer would ignore the reply to this element.
        state.answer = no_answer;
        const arr::Prepared element((*state.copy)[position]);
        outlet *value = x->value;
        outlet *index = x->index;
        // The outputs use locals only, since a bang arriving inside them replaces the state. The
        // index goes first, so it is already in place when the value triggers the patcher's test.
        return x->core->exchange.ask([&] {
            outlet_int(index, position);
            arr::send_element(value, element.get());
        });
    }
    bool answered() const { return state.answer != no_answer; }
    void apply(long position) { state.passed[static_cast<size_t>(position)] = static_cast<char>(state.answer); }
    void finish() { ::finish(x); }
};

void run(Filter *x)
{
    FilterState &state = *x->core->state;
    FilterLoop loop{x, state};
    arr::run_elements(state.position, state.copy->size(), loop);
}

void filter_bang(Filter *x)
{
    FilterCore &core = *x->core;
    arr::ExchangeLock lock(core.exchange);
    // A new bang abandons an exchange still waiting for its reply, even when the new input turns
    // out to be empty.
    core.drop();
    auto copy = arr::copy_input(&x->ob);
    if (!copy || copy->size() == 0)
        return;
    core.state = std::make_unique<FilterState>();
    // Sized before the next line moves copy away and leaves it null.
    core.state->passed.assign(static_cast<size_t>(copy->size()), 0);
    core.state->copy = std::move(copy);
    run(x);
}

void filter_answer(Filter *x, long n)
{
    FilterCore &core = *x->core;
    arr::ExchangeLock lock(core.exchange);
    FilterState *state = core.state.get();
    // A reply is ignored when no exchange runs, when no element has been asked about yet, or when
    // the current one is already answered: the first reply counts.
    if (!state || state->position < 0 || state->answer != no_answer)
        return;
    // Any nonzero number passes; without the reduction a reply of -1 would read as no_answer.
    state->answer = n != 0 ? 1 : 0;
    // The reply came from inside the outputs, so the loop that asked is still on the stack and
    // goes on with the stored answer; running it here as well would start a second one.
    if (core.exchange.asking())
        return;
    FilterLoop{x, *state}.apply(state->position);
    run(x);
}

void filter_cancel(Filter *x) { x->core->cancel(); }

void filter_assist(Filter *x, void *, long m, long a, char *s)
{
    if (x->variant == filter_variant) {
        arr::assist_from(m, a, {"array in", "filter inclusion response (0/1)"},
                         {"filtered array out", "element value", "element index"}, s);
        return;
    }
    char verdict[128];
    const bool every = x->variant == every_variant;
    std::snprintf(verdict, sizeof verdict, "%s of input array pass%s test (0/1)", every ? "every element" : "some elements",
                  every ? "es" : "");
    arr::assist_from(m, a, {"array in", "test response (0/1)"}, {verdict, "element value", "element index"}, s);
}

void some_helpname(Filter *x, char *buffer)
{
    arr::write_helpname(gensym(x->variant == every_variant ? "array.every" : "array.some"), buffer);
}

void add_exchange_methods(vorlclass *c)
{
    class_addmethod(c, as_method(filter_answer), "in1", AT_LONG, 0);
    class_addmethod(c, as_method(filter_cancel), "cancel", 0);
}

}  // namespace

void array_filter_initclass()
{
    s_filter = arr::op_class({"array.filter", as_method(filter_new), as_method(filter_free), sizeof(Filter), 1, 1,
                              as_method(filter_bang), as_method(filter_assist), 0},
                             add_exchange_methods);
}

void array_some_initclass()
{
    s_some = arr::op_class({"array.some", as_method(some_new), as_method(filter_free), sizeof(Filter), 1, 0,
                            as_method(filter_bang), as_method(filter_assist), AT_VARARGS},
                           [](vorlclass *c) {
                               add_exchange_methods(c);
                               class_addmethod(c, as_method(some_helpname), "helpname", AT_DIRECT, 0);
                           });
    class_alias(s_some, gensym("array.every"));
}
