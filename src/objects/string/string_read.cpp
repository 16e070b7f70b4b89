// string_read.cpp: the members that read a text into other messages: "string.length" (its character
// count), "string.tosymbol" (the text as a selector) and "string.iter" with its aliases
// "string.chars", "string.bytes" and "string.utf8" (one message per character or byte).
#include <algorithm>
#include <string>

#include "kernel/base/method_cast.h"
#include "kernel/containers/string_lock.h"
#include "objects/common/value_support.h"
#include "objects/string/string_ops.h"
#include "vorl/charset.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace ops = vorl::stringops;

// A member whose only output is one outlet of its own.
struct Reader {
    // Stays the first member, as the block from object_alloc is used both as the object and as the
    // Reader.
    object ob;
    outlet *out;
    long mode;  // "string.iter" only
};

// The values index the name table in iter_helpname, so the two must keep the same order.
enum IterMode : long { characters, bytes, packed_utf8 };

vorlclass *s_length = nullptr;
vorlclass *s_tosymbol = nullptr;
vorlclass *s_iter = nullptr;

Reader *reader_new(vorlclass *c)
{
    auto *x = static_cast<Reader *>(object_alloc(c));
    if (!x)
        return nullptr;
    x->out = outlet_new(x, nullptr);
    stringobj_setupobject(&x->ob);
    // A default for all three classes; iter_new replaces it with the mode of the creation name.
    x->mode = characters;
    return x;
}

void *length_new() { return reader_new(s_length); }

void length_bang(Reader *x)
{
    long count = 0;
    // The first function reads the text while it is held, the second sends the result afterwards.
    // The count is of characters, not bytes: "aé" gives 2, and a missing text gives 0.
    stringobj_run(
        &x->ob, [&count](stringobj_lockhandle &h) { count = h.in(0) ? ops::Chars(h.in(0)).count() : 0; },
        [x, &count] { outlet_int(x->out, count); });
}

// Empties the stored text without output.
void length_clear(Reader *x)
{
    vorl::valueobj::lock_object(&x->ob);
    // Only the object's mutex is held here, not the text's own lock, so this uses string_clear and
    // not the _nolock form.
    if (stringobj_inlet *in = stringobj_getinlet(&x->ob, 0))
        string_clear(in->text);
    vorl::valueobj::unlock_object(&x->ob);
}

void length_assist(Reader *, void *, long m, long a, char *s) { ops::assist_from(m, a, {"string in"}, {"length out"}, s); }

void *tosymbol_new() { return reader_new(s_tosymbol); }

void tosymbol_bang(Reader *x)
{
    // Stays null when no text is held, and then nothing is sent. An empty text still gives a
    // symbol, the one with the empty name.
    symbol *text = nullptr;
    stringobj_run(
        &x->ob,
        [&text](stringobj_lockhandle &h) {
            // Interned while the text is held, since the pointer is good only that long. It takes
            // the text up to its closing zero, not just the whole characters that iter_bang
            // copies.
            if (h.in(0))
                text = gensym(ops::Chars(h.in(0)).data());
        },
        [x, &text] {
            if (text)
                outlet_anything(x->out, text, 0, nullptr);
        });
}

void tosymbol_assist(Reader *, void *, long m, long a, char *s) { ops::assist_from(m, a, {"string in"}, {"symbol out"}, s); }

const std::initializer_list<ops::ModeName> iter_names = {
    {"string.iter", characters}, {"string.chars", characters}, {"string.bytes", bytes}, {"string.utf8", packed_utf8}};

void *iter_new(symbol *name, long, atom *)
{
    Reader *x = reader_new(s_iter);
    // Depends on the creation name being passed in, which is how one class serves all four names.
    if (x)
        x->mode = ops::mode_of(name, iter_names);
    return x;
}

// Sends the copy one character or byte at a time: without locks, as the output may be long.
void iterate(Reader *x, const std::string &text)
{
    // Read as unsigned, so bytes from 128 up are sent as 128 to 255 and not as negative numbers.
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const long n = static_cast<long>(text.size());
    if (x->mode == bytes) {
        for (long i = 0; i < n; ++i)
            outlet_int(x->out, p[i]);
        // A 0 marks the end, also after an empty text: "hi" gives 104, 105, 0.
        outlet_int(x->out, 0);
        return;
    }
    for (long i = 0; i < n;) {
        // At least one byte is taken, so the loop moves on even if no length is found for the lead
        // byte.
        const long length = std::max(1L, charset_utf8_char_bytelength(text.data() + i));
        // Cuts a character off at the end of the copy, so that a length announced by its lead byte
        // cannot lead past the text.
        const long end = std::min(n, i + length);
        if (x->mode == characters) {
            outlet_anything(x->out, gensym(text.substr(static_cast<size_t>(i), static_cast<size_t>(end - i)).c_str()), 0,
                            nullptr);
        } else {
            int64_t packed = 0;
            // The first byte ends up highest: "é", bytes C3 A9, becomes 0xC3A9, which is 50089.
            // "string.fromutf8" takes such numbers apart again.
            for (long j = i; j < end; ++j)
                packed = (packed << 8) | p[j];
            outlet_int(x->out, packed);
        }
        i = end;
    }
    // Only the number modes close with a 0; in character mode the last character is the last
    // message.
    if (x->mode == packed_utf8)
        outlet_int(x->out, 0);
}

void iter_bang(Reader *x)
{
    // A local copy, so that iterate can send after the text is released and a receiver may change
    // the stored text meanwhile.
    std::string text;
    stringobj_run(
        &x->ob,
        [&text](stringobj_lockhandle &h) {
            if (h.in(0)) {
                const ops::Chars in(h.in(0));
                // Takes the bytes of whole characters only. What follows a stray continuation byte
                // is left out in every mode, "string.bytes" included.
                text.assign(in.data(), static_cast<size_t>(in.bytes()));
            }
        },
        [x, &text] { iterate(x, text); });
}

void iter_assist(Reader *, void *, long m, long a, char *s) { ops::assist_from(m, a, {"string in"}, {"iterated string characters"}, s); }

void iter_helpname(Reader *x, char *buffer)
{
    // Indexed by mode, so a box made as "string.chars" shows the help of "string.iter", whose mode
    // it shares.
    static const char *const names[] = {"string.iter", "string.bytes", "string.utf8"};
    ops::write_helpname(gensym(names[x->mode]), buffer);
}

}  // namespace

void string_length_initclass()
{
    // One string inlet and no string outlet: the single outlet is the one that reader_new makes.
    s_length = ops::op_class({"string.length", as_method(length_new), nullptr, sizeof(Reader), 1, 0,
                              as_method(length_bang), as_method(length_assist), 0, 0},
                             [](vorlclass *c) { class_addmethod(c, as_method(length_clear), "clear", 0); });
}

void string_tosymbol_initclass()
{
    s_tosymbol = ops::op_class({"string.tosymbol", as_method(tosymbol_new), nullptr, sizeof(Reader), 1, 0,
                                as_method(tosymbol_bang), as_method(tosymbol_assist), 0, 0});
}

void string_iter_initclass()
{
    s_iter = ops::op_class({"string.iter", as_method(iter_new), nullptr, sizeof(Reader), 1, 0, as_method(iter_bang),
                            as_method(iter_assist), AT_VARARGS, 0},
                           [](vorlclass *c) { class_addmethod(c, as_method(iter_helpname), "helpname", AT_DIRECT, 0); });
    // Each alias needs its row in iter_names too, or its boxes would fall back to character mode.
    for (const char *alias : {"string.chars", "string.bytes", "string.utf8"})
        class_alias(s_iter, gensym(alias));
}
