// jsonwriter_internal.h: the JSON writer's record, where its output goes and the pieces its output is
// made of.
#pragma once

#include <cstring>
#include <string_view>

#include "vorl/dictionary.h"
#include "vorl/jsonwriter.h"

namespace vorl::json {
struct Pieces;
}

struct _jsonwriter {
    object ob;
    int64_t level;      // the indentation level
    char **output;      // a handle: the whole text and a zero once taken, the start of a large text meanwhile
    char *at;           // where the next byte goes: in the handle or in the last of the pieces
    int64_t entry_written;  // 0 until the first entry of the dictionary being written
    int64_t detached;   // non-zero: the output is the caller's
    long format;        // the long attribute "format": non-zero indents
    char *end;          // the end of the block that at is in
    vorl::json::Pieces *pieces;  // the rest of a large text, in blocks of their own; null until needed
};

// The class destructor: frees the output unless it was detached.
void jsonwriter_free(t_jsonwriter *x);
// Appends the text unchanged.
void jsonwriter_write(t_jsonwriter *x, std::string_view text);
// The line end (indented layout) or one blank (compact).
void jsonwriter_writenewline(t_jsonwriter *x);
// Tabs for the level, the text and the line end (indented); the text and a blank (compact).
void jsonwriter_writeline(t_jsonwriter *x, const char *text);
// Writes one member: the callback that walks a dictionary.
long jsonwriter_writeentry(_dictionary_entry *entry, t_jsonwriter *x);
// Appends the text as a quoted JSON string.
void jsonwriter_writestring(t_jsonwriter *x, const char *text);
// 1 for an infinity or not-a-number.
long illegalfloat(double value);

namespace vorl::json {

// Makes room for n more bytes and a zero after them: the place to write them, or null.
char *grow_output(t_jsonwriter *x, int64_t n);
// Joins a large text's blocks into the handle, after its start: false (with nothing lost) when the
// handle cannot grow.
bool gather_output(t_jsonwriter *x);
// Frees a large text's blocks that were never joined.
void free_pieces(t_jsonwriter *x);

// The place for n more bytes of output (and the zero after them), or null when the output cannot grow.
inline char *output_room(t_jsonwriter *x, int64_t n)
{
    return x->end - x->at > n ? x->at : grow_output(x, n);
}

// Counts n bytes written at output_room's place and ends the text after them.
inline void output_done(t_jsonwriter *x, int64_t n)
{
    x->at += n;
    *x->at = '\0';
}

// Appends a short text whose length is known where it is written, without a call.
template <std::size_t N>
inline void write_literal(t_jsonwriter *x, const char (&text)[N])
{
    constexpr auto n = static_cast<int64_t>(N - 1);
    if (char *out = output_room(x, n)) {
        std::memcpy(out, text, N - 1);
        output_done(x, n);
    }
}

// The tabs of the indented layout for the writer's level (at most 511).
void write_indent(t_jsonwriter *x);
// The values of an array from index from up to the first dictionary or atom array among them, each
// after a comma and a blank but the array's first: the index where it stopped (count at the end).
int64_t write_values(t_jsonwriter *x, const atom *atoms, int64_t from, int64_t count);
// What a member's value is written after: a comma and a line end before all but the first member of
// its dictionary, the tabs, the key and the colon.
void write_entry_start(t_jsonwriter *x, _dictionary_entry *entry);

// The containers that are written as nested JSON.
enum class Container { none, dictionary, array };
Container container_of(const atom &a);

}  // namespace vorl::json
