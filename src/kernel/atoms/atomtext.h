// atomtext.h: the kernel's side of the atoms' text form: both lexers and the switch between them,
// whole-text parsing, and the rules by which one atom is written as message text, which the printers
// of atom and message buffers apply atom by atom.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "kernel/atoms/atom_number.h"
#include "vorl/atom.h"

namespace vorl {

// A token, or one atom's text: at most 32767 characters and a terminating zero.
inline constexpr std::size_t kAtomTextSize = 32768;
inline constexpr std::size_t kAtomTextMax = kAtomTextSize - 1;
using AtomText = std::span<char, kAtomTextSize>;

// Lexer flags (the new lexer only).
enum : long {
    lex_comma_plain = 1,      // a comma is an ordinary character
    lex_semicolon_plain = 2,  // a semicolon is an ordinary character
    lex_keep_newline = 4,     // a carriage return or line feed ends the token and stays in it
    lex_long_tokens = 8,      // tokens have no length limit; text becomes a "string" object
    lex_keep_quotes = 16,     // double quotes stay in the token
};

// Print flags.
enum : long {
    print_comma_plain = 1,      // commas inside symbols are not escaped
    print_semicolon_plain = 2,  // semicolons inside symbols are not escaped
};

// One atom as message text: numbers, escaped and quoted symbols, separators. The text is in scratch
// or, for a symbol that needs no change, the symbol's own text.
std::string_view atom_text_flags(const atom &a, long print_flags, AtomText scratch);

// Whether a blank goes between the previous atom's text (null at the start) and this atom's.
bool atom_text_blank_before(const atom *previous, const atom &a);

// Writes the atoms as message text, separators included, handing it piece by piece to sink, which is
// called with a std::string_view.
template <typename Sink>
void write_atoms(std::span<const atom> atoms, long print_flags, Sink &&sink)
{
    std::array<char, kAtomTextSize> scratch;
    const atom *previous = nullptr;
    for (const atom &a : atoms) {
        if (atom_text_blank_before(previous, a))
            sink(std::string_view(" "));
        sink(atom_text_flags(a, print_flags, scratch));
        previous = &a;
    }
}

// One atom's label text, as appendatom writes it before its blank: a dollar sign for the dollar forms,
// then the text (numbers are written into scratch). Nothing for separators and other types.
struct LabelText {
    bool dollar;
    std::string_view text;
};
std::optional<LabelText> atom_label_text(const atom &a, NumberText scratch);

}  // namespace vorl

// The new lexer and the old one, whatever the switch says (readatom_old takes no flags).
long readatom_new_flags(char *token, char **text, long *pos, long length, atom *a, long flags);
// The new lexer reading every token character by character, without its shortcut for runs of ordinary
// characters: the same atoms, slower; the reference the shortcut is checked against.
long readatom_new_stepwise(char *token, char **text, long *pos, long length, atom *a, long flags);
long readatom_old(char *token, char **text, long *pos, long length, atom *a);
// Reads atoms from the text of the given length into out, at most capacity of them, as repeated reads
// give them; answers the number read. The new lexer's form reads the whole text in one call, so that
// the short tokens of typed lines cost no call each; readatoms_flags uses the selected lexer.
long readatoms_new_flags(const char *text, long length, atom *out, long capacity, long flags);
long readatoms_flags(const char *text, long length, atom *out, long capacity, long flags);
// Selects the old lexer for the process when old is non-zero, the new one otherwise; answers the
// previous setting.
long cmdlex_setoldreadatom(long old);

// Parses the whole zero-terminated text with the selected lexer into av, which must be large enough;
// *ac receives the number of atoms (at most 32767).
void text_toatoms(const char *text, short *ac, atom *av);
// The number of atoms the text parses into.
long text_toatomcount(const char *text);

// Appends the atom's label text and a blank to the zero-terminated text in dst.
void appendatom(const atom *a, char *dst);
// The text of a value of the given type (low byte) as atom_string writes it, except that floats give
// "?" and a null object the empty name; in a second buffer of the calling thread.
const char *attostr(long type, const union word *value);

// Trims the "%f" text of a float in place and corrects near-misses (8.199999 to 8.2, 9.999999 to 10.);
// n is the value's integer part.
void eatzeros(char *text, long n);
// The escaped text of a symbol (a backslash before each character that would not read back) in dst;
// 1, or 0 with dst empty when nothing needs escaping.
long slash_flags(vorl::AtomText dst, const char *text, long print_flags);
// Puts the escaped text in double quotes, in place, when it holds a blank or reads as a number.
void requote(vorl::AtomText text);
