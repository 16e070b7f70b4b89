// array_ops.h: what the operation classes of the "array." family share: their class made as an array
// class with "bang" and "assist", their help texts and the name a box of an aliased class was made
// under, and elements taken from the inputs into an output array.
#pragma once

#include "kernel/base/method_cast.h"
#include "objects/array/arrayobj.h"
#include "objects/common/op_class.h"

namespace vorl::arrayobj {

using valueobj::assist_from;
using valueobj::OpClass;
using valueobj::write_helpname;

// Makes and registers the class in "box", set up as an array class with "bang" and "assist" and the
// methods that more adds before registration; flags omit typed inputs (arrayobj_setupclass).
vorlclass *op_class(const OpClass &desc, void (*more)(vorlclass *) = nullptr, long flags = 0);

// The operation pattern for the input at array inlet 0 and the output of array outlet 0:
// compute(input, output) when both are there.
template <typename Compute>
void run_one_to_one(object *x, Compute compute)
{
    arrayobj_run(x, [&compute](arrayobj_lockhandle &h) {
        _atomarray *in = h.arrays[0];
        _atomarray *out = h.arrays[arrayobj_max_ports];
        if (in && out)
            compute(in, out);
    });
}

// Gives the class "int" and "float" methods that hand their number to number(x, atom) as one atom.
template <typename T, void (*number)(T *, const atom &)>
void add_number_methods(vorlclass *c)
{
    const auto take_int = [](T *x, long n) {
        atom a;
        atom_setlong(&a, n);
        number(x, a);
    };
    const auto take_float = [](T *x, double f) {
        atom a;
        atom_setfloat(&a, f);
        number(x, a);
    };
    class_addmethod(c, as_method(+take_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(+take_float), "float", AT_FLOAT, 0);
}

// The output array emptied, then the atoms appended, each held object retained for it.
void set_output(_atomarray *out, long count, const atom *atoms);
// The atoms appended to the output array, each held object retained for it.
void append_output(_atomarray *out, long count, const atom *atoms);

// The array's elements made fit for output into block[0..count) with the holders of their nested
// values in block[count..2*count) (a long 0 where there is none), so that the references stay taken
// until release_held, after the output has returned: the block holds 2*count atoms.
void prepare_held(const _atomarray *in, atom *block);
void release_held(atom *block, long count);

// Sends one element made fit for output: a symbol as a message of that selector, a float as "float", a
// long as "int", anything else as the message "<unknown".
void send_element(outlet *out, const atom &e);

// Sends "list" with every atom, however many (past 32767 through the long send).
void send_list(outlet *out, long count, atom *atoms);

// An attribute at the offset of the object (type char or long) with its default, its style (none when
// null) and its label: the attribute.
object *add_attr(vorlclass *c, const char *name, symbol *type, long offset, const char *initial, const char *style,
              const char *label);
// A long attribute at the offset, 0 at first, that indexes the values (their text, each value quoted
// where it has blanks): the attribute.
object *add_enum_attr(vorlclass *c, const char *name, long offset, const char *label, const char *values);

}  // namespace vorl::arrayobj

// The registration of each class of the family built so far (array_internals_init calls them).
void array_concat_initclass();
void array_rotate_initclass();
void array_reverse_initclass();
void array_length_initclass();
void array_split_initclass();
void array_iter_initclass();
void array_tolist_initclass();
void array_thin_initclass();
void array_indexof_initclass();
void array_compare_initclass();
void array_change_initclass();
void array_index_initclass();
void array_shuffle_initclass();
void array_subarray_initclass();
void array_remove_initclass();
void array_union_initclass();
void array_indexmap_initclass();
void array_sort_initclass();
void array_filter_initclass();
void array_some_initclass();
void array_map_initclass();
void array_reduce_initclass();
void array_wrap_initclass();
void array_push_initclass();
void array_stream_initclass();
void array_tobuffer_initclass();
void array_frombuffer_initclass();
void array_flatten_initclass();
void array_routepass_initclass();
void array_group_initclass();
void array_insert_initclass();
void array_fill_initclass();
void array_expr_initclass();
void array_min_initclass();
void array_median_initclass();
