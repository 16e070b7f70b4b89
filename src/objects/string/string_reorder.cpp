// string_reorder.cpp: "string.reverse" and "string.rotate", which give the characters of a text in
// another order, each character's bytes kept together.
#include "kernel/base/method_cast.h"
#include "objects/string/string_ops.h"
#include "vorl/oldstyle.h"

namespace {

using vorl::as_method;
namespace ops = vorl::stringops;

// Both operations fill their output inside stringobj_run and ops::rebuild, which hand the lambda
// the input's characters and the output string. Reverse keeps no state of its own; Rotate keeps a
// count, set by its constructor or integer inlet and read at each bang. The initclass functions
// fill the class pointers the constructors allocate from, so they must run first.
struct Reverse {
    object ob;
};

struct Rotate {
    object ob;
    long rotation;
};

vorlclass *s_reverse = nullptr;
vorlclass *s_rotate = nullptr;

void *reverse_new()
{
    auto *x = static_cast<Reverse *>(object_alloc(s_reverse));
    if (x)
        stringobj_setupobject(&x->ob);
    return x;
}

void reverse_bang(Reverse *x)
{
    stringobj_run(&x->ob, [](stringobj_lockhandle &h) {
        ops::rebuild(h, [](const ops::Chars &in, _string *out) { ops::put_reversed(out, in, 0, in.bytes()); });
    });
}

void reverse_assist(Reverse *, void *, long m, long a, char *s)
{
    ops::assist_from(m, a, {"string in"}, {"reversed string out"}, s);
}

void *rotate_new(long rotation)
{
    auto *x = static_cast<Rotate *>(object_alloc(s_rotate));
    if (!x)
        return nullptr;
    // The count gets an integer inlet beside the single string inlet declared to op_class; its
    // numbers reach rotate_in1.
    intin(x, 1);
    stringobj_setupobject(&x->ob);
    x->rotation = rotation;
    return x;
}

void rotate_in1(Rotate *x, long n) { x->rotation = n; }

// A positive rotation turns the text to the right: the last k characters move to the front.
void rotate_bang(Rotate *x)
{
    const long r = x->rotation;
    stringobj_run(&x->ob, [r](stringobj_lockhandle &h) {
        ops::rebuild(h, [r](const ops::Chars &in, _string *out) {
            const long n = in.count();
            // The remainder keeps the sign of r, so 7 on five characters gives 2 and -7 gives -2.
            // Testing n first avoids dividing by zero on empty text.
            const long k = n > 0 ? r % n : 0;
            // Byte offset of the new first character: "hello" turned by 2 is cut at character 3
            // and gives "lohel"; by -1 it is cut at 1 and gives "elloh".
            const long at = in.offset(k > 0 ? n - k : -k);
            ops::put(out, in, at, in.bytes());
            ops::put(out, in, 0, at);
        });
    });
}

void rotate_assist(Rotate *, void *, long m, long a, char *s)
{
    ops::assist_from(m, a, {"string to rotate", "positions to rotate (negative to rotate left)"}, {"string out"}, s);
}

}  // namespace

void string_reverse_initclass()
{
    s_reverse = ops::op_class({"string.reverse", as_method(reverse_new), nullptr, sizeof(Reverse), 1, 1,
                               as_method(reverse_bang), as_method(reverse_assist), 0, 0});
}

void string_rotate_initclass()
{
    s_rotate = ops::op_class({"string.rotate", as_method(rotate_new), nullptr, sizeof(Rotate), 1, 1,
                              as_method(rotate_bang), as_method(rotate_assist), AT_LONG_OPT, 0},
                             [](vorlclass *c) { class_addmethod(c, as_method(rotate_in1), "in1", AT_LONG, 0); });
}
