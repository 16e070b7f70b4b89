// array_stack.cpp: "array.push" and its sisters "array.pop", "array.unshift" and "array.shift", which
// keep an array between messages as a stack or a queue: the right inlet defines the array worked on,
// values at the left inlet of push and unshift are added at its end or front, and "bang" at the left
// inlet of pop and shift takes one element off and sends it.
#include <cstddef>

#include "kernel/base/method_cast.h"
#include "kernel/containers/atomarray_nolock.h"
#include "objects/array/array_ops.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictobj.h"
#include "vorl/obex.h"
#include "vorl/oldstyle.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace arr = vorl::arrayobj;

enum Operation : char { push_op = 0, pop_op = 1, unshift_op = 2, shift_op = 3 };

constexpr const char *operation_names[] = {"array.push", "array.pop", "array.unshift", "array.shift"};

constexpr long in_left = 0;
constexpr long in_right = 1;
constexpr long out_kept = arrayobj_max_ports;

struct Stack {
    object ob;
    char operation;
    char wrapmode;
    char right_pending;  // the right array waits to become the kept array
    char left_stale;     // the right inlet received last: the left array is dropped at the next bang
    char left_arrived;   // the left inlet received since the last bang
    outlet *element;     // pop and shift
    outlet *empty;       // pop and shift
};

vorlclass *s_stack = nullptr;

bool takes_elements(const Stack *x) { return x->operation == pop_op || x->operation == shift_op; }

void *stack_new(symbol *name, long argc, atom *argv)
{
    auto *x = static_cast<Stack *>(object_alloc(s_stack));
    if (!x)
        return nullptr;
    for (char op = push_op; op <= shift_op; ++op)
        if (name == gensym(operation_names[static_cast<size_t>(op)]))
            x->operation = op;
    arrayobj_setupobject(&x->ob);
    arrayobj_atomcache_make(&x->ob, nullptr);
    if (takes_elements(x)) {
        x->element = outlet_new(x, nullptr);
        x->empty = bangout(x);
        static symbol *const wrapmode = gensym("wrapmode");
        object_attr_setdisabled(x, wrapmode, 1);
        object_attr_setinvisible(x, wrapmode, 1);
    }
    attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}

// Stores what arrived at an inlet: as it came, or with "wrapmode" as one element, a new array of
// deep copies that the inlet's array then owns.
void store(Stack *x, long count, atom *atoms, long kind)
{
    if (!x->wrapmode) {
        arrayobj_atomproc_default_impl(&x->ob, count, atoms, kind, 1);
        return;
    }
    _atomarray *wrapped = atomarray_newflags(0, nullptr, ATOMARRAY_FLAG_FREECHILDREN);
    if (!wrapped)
        return;
    atomarray_setatoms_clone(wrapped, count, atoms);
    atom element;
    atom_setobj(&element, wrapped);
    arrayobj_atomproc_default_impl(&x->ob, 1, &element, kind, 0);
}

void set_flags(Stack *x, char right_pending, char left_stale, char left_arrived)
{
    arrayobj_lock_object(&x->ob);
    if (right_pending)
        x->right_pending = 1;
    x->left_stale = left_stale;
    x->left_arrived = left_arrived;
    arrayobj_unlock_object(&x->ob);
}

long stack_atomproc(Stack *x, long count, atom *atoms, long kind)
{
    if (arrayobj_arrival_inlet(&x->ob) == in_right) {
        store(x, count, atoms, kind);
        set_flags(x, 1, 1, 0);
        return 1;
    }
    if (x->operation == pop_op) {
        object_warn(&x->ob, "only accepts bang or 'clear' in left inlet");
        return 0;
    }
    if (x->operation == shift_op)
        return 0;
    set_flags(x, 0, 0, 1);
    store(x, count, atoms, kind);  // runs the bang
    return 0;
}

// Deep copies of the atoms added at the end or the front of the kept array, which owns them.
void add_copies(Stack *x, _atomarray *kept, _atomarray *from, bool front)
{
    const long count = static_cast<long>(from->count);
    if (count == 0)
        return;
    arrayobj_scratch scratch(&x->ob);
    atom *block = scratch.take(count);
    if (!block)
        return;
    long ignored = 0;
    const long n = dictobj_convertatoms(count, from->atoms, &ignored, block);
    if (front)
        atomarray_prependatoms_nolock(kept, n, block);
    else
        atomarray_appendatoms_nolock(kept, n, block);
}

// The kept array becomes a converted copy of the right array: nested values and values named by
// name or reference become deep copies, so that the kept array owns all it holds.
void take_over_right(Stack *x, _atomarray *kept, _atomarray *right)
{
    atomarray_dispose_nolock(kept);
    const long count = static_cast<long>(right->count);
    if (count == 0)
        return;
    arrayobj_scratch scratch(&x->ob);
    atom *block = scratch.take(count);
    if (block)
        atomarray_appendatoms_nolock(kept, dictobj_convertatoms2(count, right->atoms, block), block);
}

void stack_bang(Stack *x)
{
    atom taken{};
    bool took = false;
    arrayobj_lockhandle h{};
    arrayobj_lock_direct(&x->ob, &h, 2, 1);
    _atomarray *left = h.arrays[in_left];
    _atomarray *right = h.arrays[in_right];
    _atomarray *kept = h.arrays[out_kept];
    if (left && right && kept) {
        if (x->right_pending) {
            if (x->left_stale)
                atomarray_dispose_nolock(left);
            take_over_right(x, kept, right);
            x->right_pending = 0;
        }
        if (takes_elements(x) && kept->count > 0) {
            const long index = x->operation == pop_op ? static_cast<long>(kept->count) - 1 : 0;
            taken = kept->atoms[index];
            atomarray_deleteindex_nolock(kept, index, 0);
            took = true;
        }
        if (!takes_elements(x) && x->left_arrived)
            add_copies(x, kept, left, x->operation == unshift_op);
        atomarray_dispose_nolock(left);
        x->left_stale = 0;
        x->left_arrived = 0;
    }
    arrayobj_unlock(&x->ob, &h);
    arrayobj_send_outlets(&x->ob);
    if (!takes_elements(x))
        return;
    if (!took) {
        outlet_bang(x->empty);
        return;
    }
    outlet_atoms_ext(x->element, 1, &taken, 1);
    if (taken.type == AT_OBJECT)
        object_free(taken.value.obj);
}

void stack_clear(Stack *x)
{
    arrayobj_lockhandle h{};
    arrayobj_lock_direct(&x->ob, &h, 2, 1);
    if (h.arrays[in_right])
        atomarray_dispose_nolock(h.arrays[in_right]);
    if (h.arrays[out_kept])
        atomarray_dispose_nolock(h.arrays[out_kept]);
    x->right_pending = 1;
    x->left_stale = 1;
    x->left_arrived = 0;
    arrayobj_unlock(&x->ob, &h);
}

void stack_helpname(Stack *x, char *buffer)
{
    arr::write_helpname(gensym(operation_names[static_cast<size_t>(x->operation)]), buffer);
}

void stack_assist(Stack *x, void *, long m, long a, char *s)
{
    switch (x->operation) {
    case push_op:
        arr::assist_from(m, a, {"array in", "array in"}, {"pushed array out"}, s);
        break;
    case unshift_op:
        arr::assist_from(m, a, {"array in", "array in"}, {"unshifted array out"}, s);
        break;
    case pop_op:
        arr::assist_from(m, a, {"bang, 'clear' in", "array in"},
                         {"array is empty bang", "popped element", "popped array out"}, s);
        break;
    default:
        arr::assist_from(m, a, {"bang, 'clear' in", "array in"},
                         {"array is empty bang", "shifted element", "shifted array out"}, s);
        break;
    }
}

}  // namespace

void array_push_initclass()
{
    s_stack = arr::op_class({"array.push", as_method(stack_new), nullptr, sizeof(Stack), 2, 1, as_method(stack_bang),
                             as_method(stack_assist), AT_VARARGS},
                            [](vorlclass *c) {
                                class_addmethod(c, as_method(stack_atomproc), "atomproc", AT_DIRECT, 0);
                                class_addmethod(c, as_method(stack_clear), "clear", 0);
                                class_addmethod(c, as_method(stack_helpname), "helpname", AT_DIRECT, 0);
                                arr::add_attr(c, "wrapmode", _common_symbols->s_char, offsetof(Stack, wrapmode), "0",
                                              "onoff", "Wrap elements in array");
                            });
    for (const char *alias : {"array.pop", "array.shift", "array.unshift"})
        class_alias(s_stack, gensym(alias));
}
