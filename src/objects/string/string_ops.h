// string_ops.h: what the operation classes of the "string." family share: their class made as a
// string class taking only texts, the characters of a locked text with the byte positions of
// character indices, and output texts built from byte ranges of an input.
#pragma once

#include <initializer_list>

#include "objects/common/op_class.h"
#include "kernel/containers/string_lock.h"
#include "objects/string/stringobj.h"

namespace vorl::stringops {

using valueobj::assist_from;
using valueobj::OpClass;
using valueobj::write_helpname;

// Makes and registers the class in "box", set up as a string class that answers "dictionary" and
// "array" with a warning, with "bang" and "assist" and the methods that more adds.
vorlclass *op_class(const OpClass &desc, void (*more)(vorlclass *) = nullptr);

// A text read as UTF-8 characters: the whole characters from its start (a stray continuation byte
// ends them), with their byte length. Indices count characters.
class Chars {
public:
    // The text of a held string; an empty text for null.
    explicit Chars(_string *s);
    long count() const { return count_; }
    long bytes() const { return bytes_; }
    const char *data() const { return text_; }
    // The byte position of character index (0..count), counted from the character at byte from.
    long offset(long index, long from = 0) const;

private:
    char *text_;
    long count_ = 0;
    long bytes_ = 0;
};

// Appends bytes [begin, end) of the text to the output (nothing for an empty range).
void put(_string *out, const Chars &in, long begin, long end);
// Appends the characters of bytes [begin, end) in reverse order, each character's bytes kept.
void put_reversed(_string *out, const Chars &in, long begin, long end);

// The common form of an operation on one input text: with both the input text and the output text
// held, the output emptied and rebuilt by build(characters of the input, output); else nothing.
template <typename Build>
void rebuild(stringobj_lockhandle &h, Build build)
{
    _string *in = h.in(0);
    _string *out = h.out(0);
    if (!in || !out)
        return;
    string_clear_nolock(out);
    build(Chars(in), out);
}

// The mode a box was created with, chosen by its creation name among the family member's names.
struct ModeName {
    const char *name;
    long mode;
};
long mode_of(symbol *created, std::initializer_list<ModeName> names);

// The long a number argument gives (floats truncated), 0 for anything else.
long long_arg(const atom &a);

}  // namespace vorl::stringops

// The registration of each class of the family built so far (string_internals_init calls them).
void string_rotate_initclass();
void string_reverse_initclass();
void string_length_initclass();
void string_split_initclass();
void string_iter_initclass();
void string_tosymbol_initclass();
void string_index_initclass();
void string_substring_initclass();
void string_remove_initclass();
void string_trim_initclass();
void string_toupper_initclass();
void string_frombytes_initclass();
