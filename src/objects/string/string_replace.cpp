// string_replace.cpp: "string.replace" and "string.replaceall", which replace the first occurrence,
// or every occurrence from left to right without overlaps, of a search text by a replacement text.
#include <string>

#include "kernel/base/method_cast.h"
#include "objects/string/string_ops.h"
#include "vorl/atomprint.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace ops = vorl::stringops;

// One class serves both object names: the constructor compares the name it was created under and
// keeps the result in a flag, which later decides how far a bang searches and which help name is
// written. Search and replacement texts live in the string inlets 1 and 2, so a bang reads all
// three texts from its lock handle.
struct Replace {
    object ob;
    char all;
};

vorlclass *s_replace = nullptr;

symbol *sym_replaceall() { static symbol *const s = gensym("string.replaceall"); return s; }

// The first argument's text is the search text, the second's the replacement.
void *replace_new(symbol *name, long argc, atom *argv)
{
    auto *x = static_cast<Replace *>(object_alloc(s_replace));
    if (!x)
        return nullptr;
    stringobj_setupobject(&x->ob);
    // Symbols of equal text share one pointer, so comparing pointers is enough.
    x->all = name == sym_replaceall() ? 1 : 0;
    for (long i = 0; i < argc && i < 2; ++i) {
        std::string text;
        // Argument 0 fills inlet 1 and argument 1 inlet 2; inlet 0 is left for the text.
        if (stringobj_atoms_text(1, argv + i, text))
            ops::store_text(&x->ob, i + 1, text.c_str());
    }
    return x;
}

void replace_bang(Replace *x)
{
    const bool all = x->all;
    stringobj_run(&x->ob, [all](stringobj_lockhandle &h) {
        _string *in = h.in(0);
        _string *out = h.out(0);
        if (!in || !out)
            return;
        const ops::Utf8 text = ops::utf8_of(in);
        // A missing or empty search text makes find_chars report no match, so the input comes out
        // unchanged.
        const ops::Utf8 search = ops::utf8_of(h.in(1));
        const std::string_view whole = ops::view(in);
        const std::string_view replacement = ops::view(h.in(2));
        string_clear_nolock(out);
        size_t copied = 0;
        // Searching resumes in the input after the last match, so replacements are never searched
        // again: "aaa" with "aa" replaced by "b" matches at 0, resumes at 2 and gives "ba".
        for (size_t at = ops::find_chars(text, search); at != std::string_view::npos;
             at = all ? ops::find_chars(text, search, copied) : std::string_view::npos) {
            ops::append(out, whole.substr(copied, at - copied));
            ops::append(out, replacement);
            copied = at + search.bytes.size();
        }
        // The tail is cut from whole because text.bytes may end earlier, at a stray continuation
        // byte or an incomplete character.
        ops::append(out, whole.substr(copied));
    });
}

void replace_assist(Replace *, void *, long m, long a, char *s)
{
    ops::assist_from(m, a, {"string in", "search string", "replacement string"}, {"string out"}, s);
}

void replace_helpname(Replace *x, char *buffer)
{
    ops::write_helpname(x->all ? sym_replaceall() : gensym("string.replace"), buffer);
}

}  // namespace

void string_replace_initclass()
{
    s_replace = ops::op_class({"string.replace", as_method(replace_new), nullptr, sizeof(Replace), 3, 1,
                               as_method(replace_bang), as_method(replace_assist), AT_VARARGS, 0},
                              [](vorlclass *c) {
                                  class_addmethod(c, as_method(replace_helpname), "helpname", AT_DIRECT, 0);
                              });
    // Creation under the alias also runs replace_new, which tells the two apart by name.
    class_alias(s_replace, sym_replaceall());
}
