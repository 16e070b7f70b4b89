// array_internals.cpp: the registration of the "array." family in its fixed order. Every class of the
// family has its place in the table; one whose code is not in the application yet has no function and
// is passed over, so that the order stays whole as the classes arrive.
#include "objects/array/array_box.h"
#include "objects/array/array_ops.h"
#include "vorl/symbol.h"

namespace {

struct Member {
    const char *name;
    void (*initclass)();
};

constexpr Member family[] = {
    {"array.concat", array_concat_initclass},
    {"array.rotate", array_rotate_initclass},
    {"array.reverse", array_reverse_initclass},
    {"array.length", array_length_initclass},
    {"array.split", array_split_initclass},
    {"array.iter", array_iter_initclass},
    {"array.tolist", array_tolist_initclass},
    {"array.thin", array_thin_initclass},
    {"array.indexof", array_indexof_initclass},
    {"array.compare", array_compare_initclass},
    {"array.change", array_change_initclass},
    {"array.index", array_index_initclass},
    {"array.shuffle", array_shuffle_initclass},
    {"array.subarray", array_subarray_initclass},
    {"array.remove", array_remove_initclass},
    {"array.union", array_union_initclass},
    {"array.indexmap", array_indexmap_initclass},
    {"array.sort", array_sort_initclass},
    {"array.filter", array_filter_initclass},
    {"array.some", array_some_initclass},
    {"array.map", array_map_initclass},
    {"array.reduce", array_reduce_initclass},
    {"array.wrap", array_wrap_initclass},
    {"array.push", array_push_initclass},
    {"array.stream", array_stream_initclass},
    {"array.tobuffer", array_tobuffer_initclass},
    {"array.frombuffer", array_frombuffer_initclass},
    {"array.flatten", array_flatten_initclass},
    {"array.routepass", array_routepass_initclass},
    {"array.group", array_group_initclass},
    {"array.insert", array_insert_initclass},
    {"array.fill", array_fill_initclass},
    {"array.expr", array_expr_initclass},
    {"array.min", array_min_initclass},
    {"array.median", array_median_initclass},
};

}  // namespace

void array_internals_init()
{
    for (const char *word : {"emptystring", "emptyarray", "emptydict", "<empty>"})
        gensym(word);
    for (const Member &c : family)
        if (c.initclass)
            c.initclass();
}
