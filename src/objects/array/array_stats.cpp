// array_stats.cpp: the statistics of the numbers in an array, one object per statistic named by the
// box: "array.min", "array.zaz", "array.mean", "array.median", "array.mode" and "array.stddev". Only
// longs and floats count; other elements are passed over.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/inout/outlet_list_long.h"
#include "objects/array/array_merge.h"
#include "objects/array/array_ops.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/oldstyle.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace arr = vorl::arrayobj;

// Computes one statistic over the longs and floats of an array and sends it from a plain outlet.
// The box name fixes the statistic when the object is made. On each bang, stats_bang gathers
// pointers to the numeric atoms, compute picks the function, and the answer comes back as a vector
// of atoms: none, one or several. That vector holds copies, so it can be sent after the input
// array has been given back.
enum Statistic : long { min_stat, zaz_stat, mean_stat, median_stat, mode_stat, stddev_stat };
// Indexed by Statistic, both to find the statistic from the box name and to write the help name,
// so the two orders must agree.
constexpr const char *names[] = {"array.min", "array.zaz", "array.mean", "array.median", "array.mode", "array.stddev"};

// The values follow the order of the labels given to the "evenmode" attribute.
enum EvenMode : long { average = 0, low = 1, high = 2 };

struct Stats {
    object ob;
    outlet *out;
    long statistic;
    long evenmode;  // median only
};

vorlclass *s_min = nullptr;
vorlclass *s_median = nullptr;

void *stats_new(symbol *name, long argc, atom *argv)
{
    long statistic = min_stat;
    for (long i = 0; i < static_cast<long>(std::size(names)); ++i)
        if (name == gensym(names[i]))
            statistic = i;
    // Only the median is allocated from the class that has "evenmode". The other aliases of that
    // class become objects of s_min, so both classes must be set up before such a box is made.
    auto *x = static_cast<Stats *>(object_alloc(statistic == median_stat ? s_median : s_min));
    if (!x)
        return nullptr;
    arrayobj_setupobject(&x->ob);
    x->out = outlet_new(x, nullptr);
    x->statistic = statistic;
    if (statistic == median_stat)
        attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}

// Expects a long or a float, as any other type would be read as a float. Longs beyond 2^53 are
// rounded: 9007199254740993 compares equal to 9007199254740992.
double value_of(const atom &a) { return a.type == AT_LONG ? static_cast<double>(a.value.longval) : a.value.floatval; }

// The element that beats every other strictly (smaller, or with greater set larger): the first of
// equal ones wins; none when there are no numbers.
std::vector<atom> extreme(const std::vector<const atom *> &numbers, bool greater)
{
    double best = greater ? -DBL_MAX : DBL_MAX;
    const atom *found = nullptr;
    for (const atom *a : numbers) {
        const double v = value_of(*a);
        // The comparison is strict, so a later equal value does not replace the first, and a NaN
        // is never chosen.
        if (greater ? v > best : v < best) {
            best = v;
            found = a;
        }
    }
    // The atom itself is copied, so a long stays a long: the smallest of 3 and 4.5 is the long 3.
    return found ? std::vector<atom>{*found} : std::vector<atom>{};
}

std::vector<atom> one_float(double f)
{
    atom a;
    atom_setfloat(&a, f);
    return {a};
}

double sum_of(const std::vector<const atom *> &numbers)
{
    double sum = 0;
    for (const atom *a : numbers)
        sum += value_of(*a);
    return sum;
}

std::vector<atom> median(const std::vector<const atom *> &numbers, long evenmode)
{
    const size_t n = numbers.size();
    // Without numbers, low and high have no element to pick and give nothing, while average gives
    // 0.0.
    if (n == 0)
        return evenmode == low || evenmode == high ? std::vector<atom>{} : one_float(0.0);
    arr::MergeSort merge(numbers);
    arr::sort_simple(merge, false);
    const std::vector<const atom *> &sorted = merge.items();
    // For 1 2 3 10, c is 2: high gives sorted[2] = 3, low gives sorted[1] = 2, and average gives
    // the float 2.5. With an odd count, c is the middle and evenmode plays no part; the element
    // then keeps its type.
    const size_t c = n / 2;
    if (n % 2 == 1 || evenmode == high)
        return {*sorted[c]};
    if (evenmode == low)
        return {*sorted[c - 1]};
    return one_float((value_of(*sorted[c]) + value_of(*sorted[c - 1])) * 0.5);
}

// Every value that occurs most often, in the order of its first occurrence: values are told apart
// by their 64-bit word, so 1 and 1.0 differ and 0 and 0.0 do not. The list leaves whole, however
// long: an input of distinct values is its own mode.
std::vector<atom> mode(const std::vector<const atom *> &numbers)
{
    struct Tally {
        long count;
        atom last;  // of the latest number counted under the word
    };
    std::unordered_map<uint64_t, Tally> tallies;
    // The map has no useful order, so the words are also listed as they first appear.
    std::vector<uint64_t> order;
    long most = 0;
    for (const atom *a : numbers) {
        uint64_t word = 0;
        std::memcpy(&word, &a->value, sizeof word);
        // A new tally starts at 0 because the increment below counts its first number too. For 1 2
        // 2 1 3 the counts are 2, 2 and 1, so most ends at 2 and the modes are 1 and 2.
        auto [it, fresh] = tallies.try_emplace(word, Tally{0, *a});
        if (fresh)
            order.push_back(word);
        // Matters where two types share a word: 0 followed by 0.0 counts as one value occurring
        // twice, and it is sent as the float.
        it->second.last = *a;
        most = std::max(most, ++it->second.count);
    }
    std::vector<atom> modes;
    for (uint64_t word : order)
        if (tallies[word].count == most)
            modes.push_back(tallies[word].last);
    return modes;
}

// The deviation of the whole population: the squares are divided by n, not n - 1. For 1 and 3 the
// mean is 2, the squares add up to 2, and the result is sqrt(2 / 2) = 1. A single finite number
// gives 0.
std::vector<atom> stddev(const std::vector<const atom *> &numbers)
{
    if (numbers.empty())
        return {};
    const auto n = static_cast<double>(numbers.size());
    const double m = sum_of(numbers) / n;
    double squares = 0;
    for (const atom *a : numbers)
        squares += (value_of(*a) - m) * (value_of(*a) - m);
    return one_float(std::sqrt(squares / n));
}

std::vector<atom> compute(const Stats *x, const std::vector<const atom *> &numbers)
{
    switch (x->statistic) {
    case zaz_stat: return extreme(numbers, true);
    case mean_stat: return one_float(sum_of(numbers) / static_cast<double>(numbers.size()));
    case median_stat: return median(numbers, x->evenmode);
    case mode_stat: return mode(numbers);
    case stddev_stat: return stddev(numbers);
    default: return extreme(numbers, false);
    }
}

void stats_bang(Stats *x)
{
    std::vector<atom> result;
    arrayobj_run(&x->ob, [&](arrayobj_lockhandle &h) {
        // These pointers lead into the input array and must not outlive the lambda.
        std::vector<const atom *> numbers;
        if (_atomarray *in = h.arrays[0])
            for (long i = 0; i < in->count; ++i)
                if (in->atoms[i].type == AT_LONG || in->atoms[i].type == AT_FLOAT)
                    numbers.push_back(&in->atoms[i]);
        result = compute(x, numbers);
    });
    // An empty result sends nothing. The modes can be as many as the input's elements, hence the
    // list outlet that takes a long count.
    if (result.size() == 1)
        outlet_atoms(x->out, 1, result.data());
    else if (!result.empty())
        outlet_list_long(x->out, nullptr, static_cast<long>(result.size()), result.data());
}

void stats_assist(object *, void *, long m, long a, char *s) { arr::assist_from(m, a, {"array in"}, {"result out"}, s); }

void stats_helpname(Stats *x, char *buffer) { arr::write_helpname(gensym(names[x->statistic]), buffer); }

// Declares one array input and no array output, since the result leaves through the object's own
// outlet. The function passed as more adds what differs between the two classes.
vorlclass *stats_class(const char *name, void (*more)(vorlclass *))
{
    return arr::op_class({name, as_method(stats_new), nullptr, sizeof(Stats), 1, 0, as_method(stats_bang),
                          as_method(stats_assist), AT_VARARGS},
                         more);
}

void add_helpname(vorlclass *c) { class_addmethod(c, as_method(stats_helpname), "helpname", AT_DIRECT, 0); }

}  // namespace

void array_min_initclass() { s_min = stats_class("array.min", add_helpname); }

void array_median_initclass()
{
    s_median = stats_class("array.median", [](vorlclass *c) {
        add_helpname(c);
        arr::add_enum_attr(c, "evenmode", offsetof(Stats, evenmode), "Even Length Behavior", "Average Low High");
    });
    for (const char *alias : {"array.zaz", "array.mean", "array.mode", "array.stddev"})
        class_alias(s_median, gensym(alias));
}
