// string_case_trim.cpp: "string.toupper" with "string.tolower", which change the case of ASCII letters
// only, and "string.trim" with "string.trimstart" and "string.trimend", which drop ASCII white space
// at the ends. Both work byte by byte: bytes of other characters are never letters nor white space.
#include "kernel/base/method_cast.h"
#include "objects/string/string_ops.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace ops = vorl::stringops;

// A member whose only own field is the mode its creation name chose.
struct Moded {
    // Stays the first field: object_alloc's result is cast to Moded, and its address is what the
    // stringobj functions get.
    object ob;
    // A CaseMode or a TrimMode, depending on the class; it also serves as the index into that
    // class's table of names.
    long mode;
};

// The values are positions in case_names, which case_helpname indexes by mode, so the two must
// keep the same order.
enum CaseMode : long { upper, lower };
// Positions in trim_names, under the same rule. Inside trim_bang the name end means this
// enumerator, which is why the byte limit there is called finish.
enum TrimMode : long { both, start, end };

vorlclass *s_case = nullptr;
vorlclass *s_trim = nullptr;

const std::initializer_list<ops::ModeName> case_names = {{"string.toupper", upper}, {"string.tolower", lower}};
const std::initializer_list<ops::ModeName> trim_names = {
    {"string.trim", both}, {"string.trimstart", start}, {"string.trimend", end}};

Moded *moded_new(vorlclass *c, symbol *name, std::initializer_list<ops::ModeName> names)
{
    auto *x = static_cast<Moded *>(object_alloc(c));
    if (!x)
        return nullptr;
    stringobj_setupobject(&x->ob);
    // The creation name picks the mode once, here; no message changes it later.
    x->mode = ops::mode_of(name, names);
    return x;
}

void *case_new(symbol *name, long, atom *) { return moded_new(s_case, name, case_names); }

void case_bang(Moded *x)
{
    const bool to_upper = x->mode == upper;
    stringobj_run(&x->ob, [to_upper](stringobj_lockhandle &h) {
        ops::rebuild(h, [to_upper](const ops::Chars &in, _string *out) {
            // The whole text is copied first and then changed in place in the output, so the input
            // stays as it was. The length in bytes does not change.
            ops::put(out, in, 0, in.bytes());
            const char from = to_upper ? 'a' : 'A';
            const char to = to_upper ? 'A' : 'a';
            // For upper, "c" is 99, so 99 - 97 + 65 gives 67, which is "C". Bytes outside the 26
            // letters from the starting one, digits and parts of longer characters among them, are
            // left alone.
            for (int64_t i = 0; i < out->length; ++i)
                if (out->text[i] >= from && out->text[i] <= from + 25)
                    out->text[i] = static_cast<char>(out->text[i] - from + to);
        });
    });
}

void case_assist(Moded *x, void *, long m, long a, char *s)
{
    ops::assist_from(m, a, {"string in"}, {x->mode == upper ? "uppercase string out" : "lowercase string out"}, s);
}

void case_helpname(Moded *x, char *buffer) { ops::write_helpname(gensym(case_names.begin()[x->mode].name), buffer); }

void *trim_new(symbol *name, long, atom *) { return moded_new(s_trim, name, trim_names); }

// The range from tab to carriage return is codes 9 to 13, so it takes in newline, vertical tab and
// form feed as well.
bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

void trim_bang(Moded *x)
{
    const long mode = x->mode;
    stringobj_run(&x->ob, [mode](stringobj_lockhandle &h) {
        ops::rebuild(h, [mode](const ops::Chars &in, _string *out) {
            long begin = 0;
            long finish = in.bytes();
            // The front is trimmed for both and start. With mode both, the 5 bytes of "  ab " give
            // begin 2 here and finish 4 below, which leaves "ab".
            if (mode != end)
                while (begin < finish && is_space(in.data()[begin]))
                    ++begin;
            // The back is trimmed for both and end. Stopping at begin keeps the range valid for a
            // text of nothing but white space: the two limits meet and the output is empty.
            if (mode != start)
                while (finish > begin && is_space(in.data()[finish - 1]))
                    --finish;
            ops::put(out, in, begin, finish);
        });
    });
}

void trim_assist(Moded *, void *, long m, long a, char *s) { ops::assist_from(m, a, {"string in"}, {"trimmed string out"}, s); }

void trim_helpname(Moded *x, char *buffer) { ops::write_helpname(gensym(trim_names.begin()[x->mode].name), buffer); }

}  // namespace

void string_toupper_initclass()
{
    s_case = ops::op_class({"string.toupper", as_method(case_new), nullptr, sizeof(Moded), 1, 1, as_method(case_bang),
                            as_method(case_assist), AT_VARARGS, 0},
                           [](vorlclass *c) { class_addmethod(c, as_method(case_helpname), "helpname", AT_DIRECT, 0); });
    // Both names share one class, so the alias has to be spelled as in case_names for mode_of to
    // find its mode.
    class_alias(s_case, gensym("string.tolower"));
}

void string_trim_initclass()
{
    s_trim = ops::op_class({"string.trim", as_method(trim_new), nullptr, sizeof(Moded), 1, 1, as_method(trim_bang),
                            as_method(trim_assist), AT_VARARGS, 0},
                           [](vorlclass *c) { class_addmethod(c, as_method(trim_helpname), "helpname", AT_DIRECT, 0); });
    // These spellings must match trim_names in the same way.
    for (const char *alias : {"string.trimstart", "string.trimend"})
        class_alias(s_trim, gensym(alias));
}
