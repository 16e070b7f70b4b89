// jsonreader_internal.h: the JSON reader's record and the parts of a parse: its stack of open
// containers and the descriptions of where a parse stopped.
#pragma once

#include <string>
#include <vector>

#include "vorl/atom.h"
#include "vorl/dictionary.h"
#include "vorl/jsonreader.h"

namespace vorl::json {

// Kinds of stack entries; their names are kind_names[kind].
enum Kind : int32_t { K_UNKNOWN, K_DONE, K_DICTIONARY, K_KEY, K_STRING, K_DICTVALUE, K_VALUE, K_NUMBER, K_STRING2, K_ARRAY };
extern const char *const kind_names[10];

struct StackEntry {
    int32_t kind;
    std::vector<atom> atoms;
};

// The open containers of a parse, the top last. Entries keep their storage when popped, so a parse
// allocates only while its nesting deepens.
class Stack {
public:
    void push(int32_t kind);
    StackEntry &top() { return entries_[depth_ - 1]; }
    StackEntry *below_top() { return depth_ >= 2 ? &entries_[depth_ - 2] : nullptr; }
    void drop() { entries_[--depth_].atoms.clear(); }
    bool empty() const { return depth_ == 0; }
    int32_t top_kind() const { return depth_ ? entries_[depth_ - 1].kind : -1; }
    // Frees every object the open entries hold (after a failed parse).
    void free_objects();

private:
    std::vector<StackEntry> entries_;
    std::size_t depth_ = 0;
};

// What the one pass over a large text found for each '{' byte: its position, the colons at its own
// level and whether a '{' nested more than 10 levels inside it was met.
struct BraceSize {
    int64_t position;
    int64_t colons;
    bool deep;
};
using BraceSizes = std::vector<BraceSize>;

}  // namespace vorl::json

struct _jsonreader {
    object ob;
    const unsigned char *text;  // not owned
    int64_t size;
    int64_t position;
    int32_t state;
    symbol *key;                // the last key read
    vorl::json::Stack *stack;   // only during a parse
    int64_t status;
    int64_t line;
    int64_t line_start;
    int64_t character;
    int64_t final_kind;
    char *token;
    int64_t token_length;
    int64_t token_capacity;
    char escaped;               // the string being read had a \u escape
    char deep;                  // a size scan met more than 10 levels: no more scans
    int64_t nesting;            // the objects and arrays open at the position
    vorl::json::BraceSizes *sizes;  // of a large text, during a parse
    std::size_t next_size;      // the first of them not yet passed
};

namespace vorl::json {

// Opens and closes the containers of the stack: 0, or -1 when the stack's top is not of the kind.
long push(_jsonreader *x, int32_t kind);
long pop(_jsonreader *x, int32_t kind);
// Finds the key counts of every dictionary of a large text (250000 bytes or more) in one pass.
void scan_sizes(_jsonreader *x);
// The description of the state the last parse stopped in.
std::string state_string(const _jsonreader *x);
// A new dictionary for the '{' at the position, its key table sized from the scan of a large text,
// in read-only mode; null when it cannot be had.
_dictionary *new_dictionary(_jsonreader *x);

// The token being gathered: bytes appended (false when it cannot grow), a \u escape's code as UTF-8
// (room for it made first), the byte an escape letter stands for, and the token as text.
bool collect_run(_jsonreader *x, const unsigned char *from, int64_t count);
void put_utf8(_jsonreader *x, unsigned code);
char escaped_char(unsigned char c);
const char *token_text(_jsonreader *x);
// The atom that the token becomes as a string value.
atom string_value(_jsonreader *x);
// The float of a number's text, which a zero or a byte that cannot continue a number follows.
double float_of(const char *begin, const char *end);
// Most numbers have few digits: when the digits (at most 18, leading zeros of the fraction
// included) and the power of ten are exact doubles, one division rounds correctly. False otherwise.
inline bool exact_decimal(uint64_t digits, int64_t fraction_digits, bool negative, double &value)
{
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr uint64_t exact_digits = uint64_t{1} << 53;
    if (digits > exact_digits || fraction_digits > 22)
        return false;
    value = static_cast<double>(digits) / powers[fraction_digits];
    if (negative)
        value = -value;
    return true;
}

// Reads the whole text on a quick road that takes only plain text: blanks, line breaks, objects
// and arrays, strings with their escapes, numbers and literals, each as the table would read it.
// True with the value in result and the reader's fields as the table would leave them; false, with
// nothing built kept, when the text holds anything else (errors, bytes to drop, an unfinished text),
// which the table then reads from the start.
bool read_plain(_jsonreader *x, atom &result);

}  // namespace vorl::json

// The class destructor.
void jsonreader_free(t_jsonreader *x);
// Writes the description of the state the last parse stopped in, cut to the buffer.
void jsonreader_statestring(t_jsonreader *x, char *buffer, long size);
