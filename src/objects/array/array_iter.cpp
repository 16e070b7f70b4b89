// array_iter.cpp: "array.iter" and its alias "array.foreach", which send an array's elements one by
// one (the foreach form with each element's index before it and a bang when done), nested values as
// reference symbols that stay resolvable until their element has gone out.
#include "kernel/base/method_cast.h"
#include "objects/array/array_ops.h"
#include "vorl/obex.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace arr = vorl::arrayobj;

// Sends the elements of the input array out one by one from a prepared block rather than from the
// array itself. iter_bang fills the block inside arrayobj_run and sends only afterwards, so the
// patcher's reactions don't run while the input is being read. One struct serves both names: the
// flag set in iter_new decides which outlets exist and what iter_bang sends.
struct Iter {
    object ob;
    char foreach;
    outlet *index_out;    // foreach only
    outlet *element_out;
    outlet *bang_out;     // foreach only
};

vorlclass *s_iter = nullptr;

symbol *sym_foreach() { static symbol *const s = gensym("array.foreach"); return s; }

void *iter_new(symbol *name, long, atom *)
{
    auto *x = static_cast<Iter *>(object_alloc(s_iter));
    if (!x)
        return nullptr;
    x->foreach = name == sym_foreach() ? 1 : 0;
    // Created from right to left: index, element, then the bang outlet leftmost. The plain form
    // leaves the two extra pointers null, so their use must stay behind the foreach flag.
    x->index_out = x->foreach ? outlet_new(x, nullptr) : nullptr;
    x->element_out = outlet_new(x, nullptr);
    x->bang_out = x->foreach ? outlet_new(x, nullptr) : nullptr;
    arrayobj_setupobject(&x->ob);
    arrayobj_atomcache_make(&x->ob, nullptr);
    return x;
}

void iter_bang(Iter *x)
{
    long count = 0;
    arrayobj_scratch scratch(&x->ob);
    atom *block = nullptr;
    arrayobj_run(&x->ob, [&](arrayobj_lockhandle &h) {
        _atomarray *in = h.arrays[0];
        // The block has two halves: the atoms to send, then what keeps each of them alive. Three
        // elements take 6 atoms, and element 1 is block[1] with its hold in block[4]. On an empty
        // input or a failed take, count stays 0 and nothing is sent.
        if (!in || in->count <= 0 || !(block = scratch.take(2 * static_cast<long>(in->count))))
            return;
        count = static_cast<long>(in->count);
        arr::prepare_held(in, block);
    });
    for (long i = 0; i < count; ++i) {
        if (x->foreach)
            outlet_int(x->index_out, i);
        arr::send_element(x->element_out, block[i]);
        // Released only after the element has gone out, because its reference symbol must resolve
        // while the patcher handles it.
        if (block[count + i].type == AT_OBJECT)
            object_release(block[count + i].value.obj);
    }
    if (x->foreach && count > 0)
        outlet_bang(x->bang_out);
}

void iter_assist(Iter *x, void *, long m, long a, char *s)
{
    if (x->foreach)
        arr::assist_from(m, a, {"array in"}, {"bang when finished", "element value", "element index"}, s);
    else
        arr::assist_from(m, a, {"array in"}, {"iterated array elements"}, s);
}

void iter_helpname(Iter *x, char *buffer) { arr::write_helpname(x->foreach ? sym_foreach() : gensym("array.iter"), buffer); }

}  // namespace

void array_iter_initclass()
{
    s_iter = arr::op_class({"array.iter", as_method(iter_new), nullptr, sizeof(Iter), 1, 0, as_method(iter_bang),
                            as_method(iter_assist), AT_VARARGS},
                           [](vorlclass *c) { class_addmethod(c, as_method(iter_helpname), "helpname", AT_DIRECT, 0); });
    class_alias(s_iter, sym_foreach());
}
