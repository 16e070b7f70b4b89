// string_substring.cpp: "string.substring" (alias "string.sub") and "string.slice", which take a
// range of characters between a start and an end index; negative indices count from the end, a
// substring whose start lies after its end runs backwards, and a slice's end is exclusive.
#include <algorithm>

#include "kernel/base/method_cast.h"
#include "objects/common/value_support.h"
#include "objects/string/string_ops.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace ops = vorl::stringops;

enum Mode : long { substring, slice };

struct Substring {
    object ob;
    long start;
    long end;
    char has_end;
    char mode;
};

vorlclass *s_substring = nullptr;

symbol *sym_slice() { static symbol *const s = gensym("string.slice"); return s; }

// Numbers from a constructor or the right inlet: start and end reset, one number sets the start, two
// or more the start and the end.
void set_indices(Substring *x, long argc, const atom *argv)
{
    x->start = argc > 0 ? ops::long_arg(argv[0]) : 0;
    x->end = argc > 1 ? ops::long_arg(argv[1]) : 0;
    x->has_end = argc > 1 ? 1 : 0;
}

void *substring_new(symbol *name, long argc, atom *argv)
{
    auto *x = static_cast<Substring *>(object_alloc(s_substring));
    if (!x)
        return nullptr;
    stringobj_setupobject(&x->ob);
    x->mode = name == sym_slice() ? slice : substring;
    set_indices(x, argc, argv);
    return x;
}

// The right inlet takes only numbers and lists of them; the left inlet takes texts.
long substring_atomproc(Substring *x, long count, atom *atoms, long kind)
{
    if (vorl::valueobj::arrival_inlet(&x->ob) != 1)
        return stringobj_atomproc_default(&x->ob, count, atoms, kind);
    if (kind >= STRINGOBJ_KIND_INT && kind <= STRINGOBJ_KIND_LIST)
        set_indices(x, count, atoms);
    return 1;
}

// The character range [first, last] (reversed when first > last), or none when first is past last in
// a slice; n characters.
struct Range {
    long first;
    long last;
    bool empty;
};

Range range(long s, long e, bool has_end, Mode mode, long n)
{
    const long last = n - 1;
    long a = std::min(s, last);
    if (a < 0)
        a = std::max(n + a, 0L);
    long b = last;
    if (has_end) {
        const long e1 = std::min(e, last);
        const long b1 = mode == slice && e1 == 0 ? n : e1 >= 0 ? e1 : std::max(n + e1, 0L);
        b = mode == slice ? b1 - 1 : b1;
    }
    return {a, b, mode == slice && a > b};
}

void substring_bang(Substring *x)
{
    const long s = x->start;
    const long e = x->end;
    const bool has_end = x->has_end;
    const Mode mode = static_cast<Mode>(x->mode);
    stringobj_run(&x->ob, [=](stringobj_lockhandle &h) {
        ops::rebuild(h, [=](const ops::Chars &in, _string *out) {
            if (in.count() == 0)
                return;
            const Range r = range(s, e, has_end, mode, in.count());
            if (r.empty)
                return;
            const long lo = in.offset(std::min(r.first, r.last));
            const long hi = in.offset(std::max(r.first, r.last) - std::min(r.first, r.last) + 1, lo);
            if (r.first <= r.last)
                ops::put(out, in, lo, hi);
            else
                ops::put_reversed(out, in, lo, hi);
        });
    });
}

void substring_assist(Substring *x, void *, long m, long a, char *s)
{
    const bool sliced = x->mode == slice;
    ops::assist_from(m, a, {"string in", sliced ? "slice indices (0-based)" : "subsstring indices (0-based)"},
                     {sliced ? "sliced string out" : "substring out"}, s);
}

void substring_helpname(Substring *x, char *buffer)
{
    ops::write_helpname(x->mode == slice ? sym_slice() : gensym("string.substring"), buffer);
}

}  // namespace

void string_substring_initclass()
{
    s_substring = ops::op_class({"string.substring", as_method(substring_new), nullptr, sizeof(Substring), 2, 1,
                                 as_method(substring_bang), as_method(substring_assist), AT_VARARGS, 0},
                                [](vorlclass *c) {
                                    class_addmethod(c, as_method(substring_atomproc), "atomproc", AT_DIRECT, 0);
                                    class_addmethod(c, as_method(substring_helpname), "helpname", AT_DIRECT, 0);
                                });
    class_alias(s_substring, gensym("string.sub"));
    class_alias(s_substring, sym_slice());
}
