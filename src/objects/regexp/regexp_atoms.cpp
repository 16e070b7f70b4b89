// regexp_atoms.cpp: reading matched text into atoms with the atom reader, under flags that keep quotes
// and take commas and semicolons as ordinary characters, and the atom arrays of a search's results.
#include "objects/regexp/regexp_atoms.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "kernel/atoms/atomtext.h"
#include "kernel/containers/atomarray_nolock.h"
#include "vorl/object.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace vorl::objects::regexp {

namespace {

void free_held(atom &a)
{
    if (atom_gettype(&a) == AT_OBJECT)
        object_free(atom_getobj(&a));
}

// What the reader may give for a whole piece: a number, or text of the mode's kind.
bool usable(const atom &a, bool string_mode)
{
    switch (atom_gettype(&a)) {
    case AT_LONG:
    case AT_FLOAT: return true;
    case AT_SYMBOL: return !string_mode;
    case AT_OBJECT: return string_mode;  // the reader makes only "string" objects
    default: return false;
    }
}

// The one atom the reader makes of the whole text, when it makes exactly one of a usable kind.
std::optional<atom> read_whole(std::string &text, bool string_mode)
{
    if (text.empty())
        return std::nullopt;
    long flags = lex_keep_quotes | lex_comma_plain | lex_semicolon_plain;
    if (string_mode)
        flags |= lex_long_tokens;
    std::array<char, kAtomTextSize> token;
    char *cursor = text.data();
    long position = 0;
    const auto length = static_cast<long>(text.size());
    atom first{};
    if (!readatom_flags(token.data(), &cursor, &position, length, &first, flags))
        return std::nullopt;
    atom second{};
    const bool more = readatom_flags(token.data(), &cursor, &position, length, &second, flags) != 0;
    if (more)
        free_held(second);
    if (more || !usable(first, string_mode)) {
        free_held(first);
        return std::nullopt;
    }
    return first;
}

// An integer atom made in place rather than through the setter: a dense search makes tens of
// thousands of them, and the call cost as much as reading the digits.
constexpr atom long_atom(int64_t value) { return atom{AT_LONG, {.longval = value}}; }

std::string_view text_of(std::string_view subject, Span span) { return subject.substr(span.start, span.length()); }

// The number of a piece that is only decimal digits, short enough not to overflow: the integer the
// reader makes of it, without reading it. Dense matches are mostly such pieces.
std::optional<atom> plain_integer(std::string_view piece)
{
    constexpr std::size_t longest = 18;
    if (piece.empty() || piece.size() > longest)
        return std::nullopt;
    int64_t value = 0;
    for (const char c : piece) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return long_atom(value);
}

// Whether the reader would give the text itself, or no single usable atom (so that the text is taken
// as it is), without reading it. Without quotes and escapes the reader splits text exactly at white
// space: two words or more are never one atom, and one word with nothing around it that cannot begin
// a number or a dollar argument is read as its own text. Matches of words are mostly such pieces, and
// reading one costs many times more.
bool reads_as_its_text(std::string_view text)
{
    constexpr std::string_view blanks = " \t\n\v\f\r";
    if (text.find_first_of("\"\\") != std::string_view::npos)
        return false;
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return false;
    const std::size_t last = text.find_last_not_of(blanks);
    if (text.find_first_of(blanks, first) < last)
        return true;
    const char c = text[first];
    const bool may_be_number = c == '-' || c == '.' || c == '$' || (c >= '0' && c <= '9');
    return first == 0 && last + 1 == text.size() && !may_be_number;
}

// A new array of count atoms for the caller to fill in place, every one of them, with the flags;
// null when the array or its atoms cannot be had. The atoms are not cleared first: a dense search
// fills tens of thousands, and clearing them would write each one twice.
_atomarray *unfilled_array(std::size_t count, long flags, atom **atoms)
{
    _atomarray *x = atomarray_new(0, nullptr);
    if (!x)
        return nullptr;
    if (atomarray_realloc_nolock(x, static_cast<long>(count), 1, 0) != VORL_ERR_NONE) {
        object_free(x);
        return nullptr;
    }
    atomarray_flags(x, flags);
    *atoms = x->atoms;
    return x;
}

}  // namespace

atom piece_atom(std::string_view piece, bool string_mode)
{
    if (std::optional<atom> number = plain_integer(piece))
        return *number;
    std::string text(piece.substr(0, kPieceMax));
    if (!reads_as_its_text(text))
        if (std::optional<atom> read = read_whole(text, string_mode))
            return *read;
    atom a{};
    if (string_mode)
        atom_setobj(&a, string_new(text.c_str()));
    else
        atom_setsym(&a, gensym(text.c_str()));
    return a;
}

// The arrays are made at their final size and filled in place: a dense search makes tens of
// thousands of atoms, and appending them one by one cost more than the search.
_atomarray *result_atoms(std::string_view subject, const Found &found, bool string_mode)
{
    std::size_t count = found.matches.size();
    for (const Match &match : found.matches)
        count += match.group_count > 0 ? 1 : 0;
    atom *slot = nullptr;
    _atomarray *results = unfilled_array(count, ATOMARRAY_FLAG_FREECHILDREN, &slot);
    if (!results)
        return nullptr;
    atom *const end = slot + count;
    for (const Match &match : found.matches) {
        *slot++ = piece_atom(text_of(subject, match.whole), string_mode);
        if (match.group_count == 0)
            continue;
        atom *group = nullptr;
        _atomarray *groups = unfilled_array(match.group_count, ATOMARRAY_FLAG_FREECHILDREN, &group);
        if (!groups) {
            // The slots not yet filled get 0, which owns nothing, before the results go.
            std::fill(slot, end, long_atom(0));
            object_free(results);
            return nullptr;
        }
        for (std::size_t i = 0; i < match.group_count; ++i)
            group[i] = piece_atom(text_of(subject, found.groups[match.first_group + i]), string_mode);
        atom_setobj(slot++, groups);
    }
    return results;
}

_atomarray *offset_atoms(const Found &found)
{
    atom *slot = nullptr;
    _atomarray *offsets = unfilled_array(2 * found.matches.size(), 0, &slot);
    if (!offsets)
        return nullptr;
    for (const Match &match : found.matches) {
        *slot++ = long_atom(static_cast<int64_t>(match.whole.start));
        *slot++ = long_atom(static_cast<int64_t>(match.whole.end));
    }
    return offsets;
}

}  // namespace vorl::objects::regexp
