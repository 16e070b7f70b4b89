// regexp_atoms.cpp: reading matched text into atoms with the atom reader, under flags that keep quotes
// and take commas and semicolons as ordinary characters, and the atom arrays of a search's results.
#include "objects/regexp/regexp_atoms.h"

#include <array>
#include <optional>
#include <string>

#include "kernel/atoms/atomtext.h"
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

_atomarray *owning_array()
{
    _atomarray *x = atomarray_new(0, nullptr);
    if (x)
        atomarray_flags(x, ATOMARRAY_FLAG_FREECHILDREN);
    return x;
}

void append(_atomarray *x, atom a)
{
    if (atomarray_appendatom(x, &a) != 0)
        free_held(a);
}

std::string_view text_of(std::string_view subject, Span span) { return subject.substr(span.start, span.length()); }

}  // namespace

atom piece_atom(std::string_view piece, bool string_mode)
{
    std::string text(piece.substr(0, kPieceMax));
    if (std::optional<atom> read = read_whole(text, string_mode))
        return *read;
    atom a{};
    if (string_mode)
        atom_setobj(&a, string_new(text.c_str()));
    else
        atom_setsym(&a, gensym(text.c_str()));
    return a;
}

_atomarray *result_atoms(std::string_view subject, const Found &found, bool string_mode)
{
    _atomarray *results = owning_array();
    if (!results)
        return nullptr;
    for (const Match &match : found.matches) {
        append(results, piece_atom(text_of(subject, match.whole), string_mode));
        if (match.group_count == 0)
            continue;
        _atomarray *groups = owning_array();
        if (!groups) {
            object_free(results);
            return nullptr;
        }
        for (std::size_t i = 0; i < match.group_count; ++i)
            append(groups, piece_atom(text_of(subject, found.groups[match.first_group + i]), string_mode));
        atom held{};
        atom_setobj(&held, groups);
        append(results, held);
    }
    return results;
}

_atomarray *offset_atoms(const Found &found)
{
    _atomarray *offsets = atomarray_new(0, nullptr);
    if (!offsets)
        return nullptr;
    for (const Match &match : found.matches) {
        std::array<atom, 2> pair{};
        atom_setlong(&pair[0], static_cast<long>(match.whole.start));
        atom_setlong(&pair[1], static_cast<long>(match.whole.end));
        atomarray_appendatoms(offsets, 2, pair.data());
    }
    return offsets;
}

}  // namespace vorl::objects::regexp
