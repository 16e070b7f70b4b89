// string_cut.cpp: "string.split", "string.index" (alias "string.at") and "string.remove", which cut
// a text at character positions.
#include <algorithm>
#include <string>

#include "kernel/base/method_cast.h"
#include "objects/string/string_ops.h"
#include "vorl/oldstyle.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace ops = vorl::stringops;

struct Split {
    object ob;
    // Counted in characters and kept as received, even when negative or past the end; split_bang
    // brings it into range for the text at hand.
    long point;
};

struct Index {
    object ob;
    outlet *char_out;
    // Counted in characters from 0; a negative value counts back from the end.
    long index;
};

struct Remove {
    object ob;
    // Both ends of the removed range are included, and they may come in either order.
    long start;
    long end;
};

vorlclass *s_split = nullptr;
vorlclass *s_index = nullptr;
vorlclass *s_remove = nullptr;

void *split_new(long point)
{
    auto *x = static_cast<Split *>(object_alloc(s_split));
    if (!x)
        return nullptr;
    // Integers at this inlet arrive as the message "in1", which split_in1 handles.
    intin(x, 1);
    stringobj_setupobject(&x->ob);
    x->point = point;
    return x;
}

// Stores the point without any output; it takes effect at the next bang.
void split_in1(Split *x, long n) { x->point = n; }

// Outlet 0 gets the characters before the point, outlet 1 those from it; outlet 1 leaves first.
void split_bang(Split *x)
{
    const long p = x->point;
    stringobj_run(&x->ob, [p](stringobj_lockhandle &h) {
        // Without an input text both outputs keep what they held.
        if (!h.in(0))
            return;
        const ops::Chars in(h.in(0));
        // The point is limited to the text and turned from characters into bytes. If the first
        // character takes one byte and the second two, a point of 2 gives byte 3. A negative point
        // leaves the first output empty, one past the end the second.
        const long at = in.offset(std::clamp(p, 0L, in.count()));
        for (long i = 0; i < 2; ++i) {
            if (_string *out = h.out(i)) {
                // ops::put adds to what the text holds, so the former result has to go first.
                string_clear_nolock(out);
                ops::put(out, in, i == 0 ? 0 : at, i == 0 ? at : in.bytes());
            }
        }
    });
}

void split_assist(Split *, void *, long m, long a, char *s)
{
    ops::assist_from(m, a, {"string in", "split point (int)"}, {"string < of split point", "string >= of split point"}, s);
}

void *index_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<Index *>(object_alloc(s_index));
    if (!x)
        return nullptr;
    intin(x, 1);
    stringobj_setupobject(&x->ob);
    // index_assist describes this outlet as the first, ahead of the one for the remaining text.
    x->char_out = outlet_new(x, nullptr);
    x->index = argc > 0 ? ops::long_arg(argv[0]) : 0;
    return x;
}

void index_in1(Index *x, long n) { x->index = n; }

// The text without the indexed character, then the character alone as a message.
void index_bang(Index *x)
{
    const long wanted = x->index;
    symbol *picked = nullptr;
    stringobj_run(
        &x->ob,
        [wanted, &picked](stringobj_lockhandle &h) {
            ops::rebuild(h, [wanted, &picked](const ops::Chars &in, _string *out) {
                // For "abcd", -1 becomes 3 and picks "d", while -5 becomes -1, which is still out
                // of range: the text then passes whole and no character is sent.
                const long i = wanted < 0 ? wanted + in.count() : wanted;
                if (i < 0 || i >= in.count()) {
                    ops::put(out, in, 0, in.bytes());
                    return;
                }
                const long begin = in.offset(i);
                // One character on from begin, however many bytes it takes. For "abcd" and index 1
                // the bytes are 1 and 2, so the output is "acd" and the character "b".
                const long end = in.offset(1, begin);
                ops::put(out, in, 0, begin);
                ops::put(out, in, end, in.bytes());
                // gensym needs a terminated string, and the character is followed by the rest of
                // the text, so its bytes are copied out first.
                picked = gensym(std::string(in.data() + begin, static_cast<size_t>(end - begin)).c_str());
            });
        },
        [x, &picked] {
            // Still null when there was no text or the index was out of range; the character
            // outlet then stays silent.
            if (picked)
                outlet_anything(x->char_out, picked, 0, nullptr);
        });
}

void index_assist(Index *, void *, long m, long a, char *s)
{
    ops::assist_from(m, a, {"string in", "position in string to extract (0-based)"},
                     {"indexed element of the string", "string with indexed element removed"}, s);
}

void *remove_new(long start, long end)
{
    auto *x = static_cast<Remove *>(object_alloc(s_remove));
    if (!x)
        return nullptr;
    // Each inlet made goes left of those made before it.
    intin(x, 2);
    intin(x, 1);
    stringobj_setupobject(&x->ob);
    x->start = start;
    x->end = end;
    return x;
}

// The start and end inlets store their value and wait for the next bang.
void remove_in1(Remove *x, long n) { x->start = n; }
void remove_in2(Remove *x, long n) { x->end = n; }

// Keeps the characters below the lower and above the higher of start and end; an end of 0 is the
// start itself.
void remove_bang(Remove *x)
{
    const long s = x->start;
    const long e = x->end;
    stringobj_run(&x->ob, [s, e](stringobj_lockhandle &h) {
        ops::rebuild(h, [s, e](const ops::Chars &in, _string *out) {
            // An empty text has no last character. Leaving here also keeps std::clamp from getting
            // an upper limit below its lower one, which is undefined.
            const long last = in.count() - 1;
            if (last < 0)
                return;
            // An index out of range is moved to the nearest character, so a start of 9 in "abc"
            // removes "c" and not nothing.
            const long a = std::clamp(s, 0L, last);
            // Since 0 stands for the start, a start of 3 with an end of 0 removes character 3
            // alone, not the range from 0 to 3.
            const long b = e == 0 ? a : std::clamp(e, 0L, last);
            const long lo = in.offset(std::min(a, b));
            // The count includes both ends. For "abcdef" with start 4 and end 1, lo is 1 and hi
            // lies 4 characters further, at 5, which leaves "af".
            const long hi = in.offset(std::max(a, b) - std::min(a, b) + 1, lo);
            ops::put(out, in, 0, lo);
            ops::put(out, in, hi, in.bytes());
        });
    });
}

void remove_assist(Remove *, void *, long m, long a, char *s)
{
    ops::assist_from(m, a, {"string in", "remove start index (0-based)", "remove end index (0-based)"}, {"string out"}, s);
}

}  // namespace

void string_split_initclass()
{
    s_split = ops::op_class({"string.split", as_method(split_new), nullptr, sizeof(Split), 1, 2, as_method(split_bang),
                             as_method(split_assist), AT_LONG_OPT, 0},
                            [](vorlclass *c) { class_addmethod(c, as_method(split_in1), "in1", AT_LONG_OPT, 0); });
}

void string_index_initclass()
{
    s_index = ops::op_class({"string.index", as_method(index_new), nullptr, sizeof(Index), 1, 1, as_method(index_bang),
                             as_method(index_assist), AT_VARARGS, 0},
                            [](vorlclass *c) { class_addmethod(c, as_method(index_in1), "in1", AT_LONG, 0); });
    // index_new ignores the creation name, so both names behave alike.
    class_alias(s_index, gensym("string.at"));
}

void string_remove_initclass()
{
    s_remove = ops::op_class({"string.remove", as_method(remove_new), nullptr, sizeof(Remove), 1, 1,
                              as_method(remove_bang), as_method(remove_assist), AT_LONG_OPT, AT_LONG_OPT},
                             [](vorlclass *c) {
                                 class_addmethod(c, as_method(remove_in1), "in1", AT_LONG_OPT, 0);
                                 class_addmethod(c, as_method(remove_in2), "in2", AT_LONG_OPT, 0);
                             });
}
