// array_merge.cpp: the simple order of "array.sort": texts before numbers, texts by their bytes,
// numbers by value.
#include "objects/array/array_merge.h"

#include <cstring>

#include "vorl/commonsyms.h"
#include "vorl/string_object.h"

namespace {

// Ranks two atoms against each other and feeds the answer to the merge sort. kind_of sorts each
// atom into number, text or other and hands out a text's characters; array_sort_sortfn then
// compares like kinds by value or bytes and unlike ones by kind alone. The void-pointer entries
// fix the direction, while sort_simple turns the 1 or 0 into the Take that MergeSort::run asks
// for.
enum class Kind { number, text, other };

Kind kind_of(const atom &a, const char **text)
{
    switch (a.type) {
    case AT_LONG:
    case AT_FLOAT:
        return Kind::number;
    case AT_SYMBOL:
        *text = a.value.sym ? a.value.sym->name : "";
        return Kind::text;
    case AT_OBJECT:
        if (a.value.obj && object_classname(a.value.obj) == _common_symbols->s_string) {
            const char *chars = string_getptr(reinterpret_cast<_string *>(a.value.obj));
            *text = chars ? chars : "";
            return Kind::text;
        }
        return Kind::other;
    default:
        return Kind::other;
    }
}

double number_of(const atom &a) { return a.type == AT_LONG ? static_cast<double>(a.value.longval) : a.value.floatval; }

}  // namespace

long array_sort_sortfn(const atom *a, const atom *b, long descending)
{
    const char *ta = nullptr;
    const char *tb = nullptr;
    const Kind ka = kind_of(*a, &ta);
    const Kind kb = kind_of(*b, &tb);
    if (ka == Kind::other || kb == Kind::other)
        return 0;
    bool less = false;
    if (ka == Kind::number && kb == Kind::number) {
        // Two longs are compared as integers, since a double cannot tell all integers beyond 2^53
        // apart.
        if (a->type == AT_LONG && b->type == AT_LONG) {
            less = a->value.longval < b->value.longval;
        } else {
            const double x = number_of(*a);
            const double y = number_of(*b);
            // NaN is unequal to itself; without this return the descending flip below would turn
            // its false comparison into 1.
            if (x != x || y != y)
                return 0;
            less = x < y;
        }
    } else if (ka == Kind::text && kb == Kind::text) {
        less = std::strcmp(ta, tb) < 0;  // as unsigned bytes
    } else {
        less = ka == Kind::text;
    }
    // A tie depends on the direction: for 3 against 3 less is false, so ascending answers 0 and
    // the merge takes the right run's element, descending answers 1 and it takes the left run's.
    return (descending ? !less : less) ? 1 : 0;
}

long array_sort_sortfn_ascending(void *a, void *b)
{
    return array_sort_sortfn(static_cast<const atom *>(a), static_cast<const atom *>(b), 0);
}

long array_sort_sortfn_descending(void *a, void *b)
{
    return array_sort_sortfn(static_cast<const atom *>(a), static_cast<const atom *>(b), 1);
}

namespace vorl::arrayobj {

void sort_simple(MergeSort &merge, bool descending)
{
    const long flag = descending ? 1 : 0;
    merge.run([flag](const atom *l, const atom *r) {
        return array_sort_sortfn(l, r, flag) ? MergeSort::take_left : MergeSort::take_right;
    });
}

}  // namespace vorl::arrayobj
