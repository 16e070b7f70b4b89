// symbol_ops.cpp: small operations on symbols: ordering by text, and removing surrounding quotes.
#include <cstring>

#include "kernel/symbols/symtab.h"
#include "vorl/sysmem.h"

long symbol_compare(symbol *a, symbol *b) { return std::strcmp(a->name, b->name) <= 0 ? 1 : 0; }

symbol *symbol_stripquotes(symbol *s)
{
    const std::size_t length = std::strlen(s->name);
    auto *copy = static_cast<char *>(sysmem_newptr(length + 1));
    if (!copy)
        return s;
    std::memcpy(copy, s->name, length + 1);
    symbol *result = s;
    if (copy[0] == '"' && copy[length - 1] == '"') {
        copy[length - 1] = '\0';
        result = gensym(copy + 1);
    }
    sysmem_freeptr(copy);
    return result;
}
