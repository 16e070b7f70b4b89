// atoms_support.h: making atoms in one expression, describing them as readable text for comparisons,
// and reading and writing whole texts with the lexers and the message-text writer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vorl/atom.h"

namespace vorl::test {

// The makers have a namespace of their own, so that their names never meet the makers of the same
// names that other tests of the program keep (kernel/object/object_test_support.h): the program would
// take one of the two for both, whichever the linker kept.
inline namespace atom_makers {

atom L(long value);
atom F(double value);
atom S(const char *text);
atom O(void *o);
atom D(long n);               // $n
atom DS(const char *text);    // $text
atom SEMI();
atom COMMA();
atom TYPED(short type);       // any type code, value 0

}  // namespace atom_makers

// A new object of a class of that name (made once, kept for the process); free it with object_free.
void *new_object(const char *class_name);

// "long 12", "float 0.5", "symbol [a b]", "dollar 1", "dollarsym [1x]", ";", ",", "object", "type 7".
// With strings, object atoms hold real objects and "string" objects are described by their text,
// "string [a b]".
std::string describe(const atom &a, bool strings = false);
std::string describe(const std::vector<atom> &atoms, bool strings = false);  // joined by " | "

// fresh: the current lexer as the kernel runs it; stepwise: the same lexer without its shortcut for
// runs of ordinary characters.
enum class Lexer { selected, fresh, stepwise, old };

// Every atom of the text (which need not be zero-terminated) read one after another.
std::vector<atom> read_all(std::string_view text, long flags = 0, Lexer lexer = Lexer::fresh);

// Frees the objects the atoms hold (the "string" objects a read made).
void free_objects(const std::vector<atom> &atoms);

// The atoms as message text.
std::string write_all(const std::vector<atom> &atoms, long print_flags = 0);

}  // namespace vorl::test
