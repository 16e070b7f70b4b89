// atom_text.cpp: one atom as message text, and where blanks go between atoms. Reading the text back
// with the lexer gives the same atoms.
#include <cstring>

#include "kernel/atoms/atom_number.h"
#include "kernel/atoms/symbol_text.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl {

namespace {

const char *name_of(const symbol *s) { return s ? s->name : ""; }

std::string_view float_message_text(double value, AtomText scratch)
{
    const std::string_view fixed = write_fixed(value, 6, scratch.first<kNumberTextSize>());
    scratch[fixed.size()] = '\0';
    eatzeros(scratch.data(), truncate_to_long(value));
    return scratch.data();
}

std::string_view dollar_message_text(long n, AtomText scratch)
{
    scratch[0] = '$';
    const std::string_view digits = write_long(n, scratch.subspan<1, kNumberTextSize>());
    return {scratch.data(), digits.size() + 1};
}

// "(name)", cut to fit.
std::string_view object_message_text(void *o, AtomText scratch)
{
    const char *name = o ? object_classname(o)->name : "";
    const std::size_t n = strnlen(name, kAtomTextMax - 2);
    scratch[0] = '(';
    std::memcpy(scratch.data() + 1, name, n);
    scratch[n + 1] = ')';
    return {scratch.data(), n + 2};
}

}  // namespace

std::string_view atom_text_flags(const atom &a, long print_flags, AtomText scratch)
{
    switch (a.type) {
    case AT_LONG: return write_long(a.value.longval, scratch.first<kNumberTextSize>());
    case AT_FLOAT: return float_message_text(a.value.floatval, scratch);
    case AT_SYMBOL: return symbol_message_text(name_of(a.value.sym), print_flags, scratch);
    case AT_OBJECT: return object_message_text(a.value.obj, scratch);
    case AT_SEMICOLON: return ";\r";
    case AT_COMMA: return ",";
    case AT_DOLLAR: return dollar_message_text(a.value.longval, scratch);
    case AT_DOLLAR_SYMBOL: return dollar_symbol_message_text(name_of(a.value.sym), print_flags, scratch);
    default: return "???";
    }
}

bool atom_text_blank_before(const atom *previous, const atom &a)
{
    return previous && previous->type != AT_SEMICOLON && a.type != AT_COMMA && a.type != AT_SEMICOLON;
}

}  // namespace vorl
