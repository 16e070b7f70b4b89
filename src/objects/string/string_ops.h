// string_ops.h: what the operation classes of the "string." family share: their class made as a
// string class taking only texts, the characters of a locked text with the byte positions of
// character indices, and output texts built from byte ranges of an input.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "objects/common/op_class.h"
#include "kernel/containers/string_lock.h"
#include "objects/string/stringobj.h"
#include "vorl/atomarray.h"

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

// A text's characters for searching: the bytes of its characters (up to a byte that cannot start one,
// a character cut short or the end), and whether every lead byte among them is followed by the
// continuation bytes it announces, so that every byte that is no continuation byte starts a
// character.
struct Utf8 {
    std::string_view bytes;
    bool well_formed = true;
};
// Of length bytes of text (a zero byte among them ends it), or of a held string's text.
Utf8 utf8_of(const char *text, std::size_t length);
Utf8 utf8_of(_string *s);
// The byte position of the first occurrence of the search text's characters among the text's
// characters, starting at or after byte from (a character start); npos when there is none. Two
// characters match when they have the same bytes; an empty search text never occurs.
std::size_t find_chars(const Utf8 &text, const Utf8 &search, std::size_t from = 0);
// The start of the character after the one at byte position at.
std::size_t next_char(const Utf8 &text, std::size_t at);
// The character index of byte position at (a character start) and back.
long char_index(const Utf8 &text, std::size_t at);
std::size_t byte_offset(const Utf8 &text, long index);

// The bytes of a held string's text (zero-terminated), empty for null.
std::string_view view(_string *s);

// Appends the bytes to a held output, its block at least doubled whenever it must grow, so that
// building a text from many pieces stays linear (the text's own growth adds a fixed room).
void append(_string *out, std::string_view bytes);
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

// Replaces the text of the object's string inlet, under the object's mutex.
void store_text(object *x, long inlet, const char *text);
// The text of the arguments before the first attribute argument stored in the string inlet; the
// number of those arguments.
long store_leading_text(object *x, long inlet, long argc, atom *argv);

// A new atom array, owning its objects and locked, registered in "array" under a new name.
_atomarray *registered_array(symbol **name);

// The long a number argument gives (floats truncated), 0 for anything else.
long long_arg(const atom &a);

}  // namespace vorl::stringops

// The character index of the first occurrence of the search text in the text from character start
// on, or -1 (null texts, an empty search text, a start at or past the end, no occurrence).
long stringobj_indexof_impl(const char *text, const char *search, long start);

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
void string_indexof_initclass();
void string_compare_initclass();
void string_change_initclass();
void string_startswith_initclass();
void string_replace_initclass();
void string_toarray_initclass();
void string_passcmp_initclass();
void string_concat_initclass();
void string_prepend_initclass();
void string_sprintf_initclass();
void string_regexp_initclass();
void array_join_initclass();
