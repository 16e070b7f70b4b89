// attribute_new_text.cpp: value attributes whose first value is given as text or as a format with
// its arguments. An empty value of the type "symbol" is stored as the empty symbol, so that such an
// attribute always reads back as one symbol.
#include <cstdarg>

#include "kernel/object/method_call.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Makes the attribute and sets it, with no owner, to the atoms; frees them.
void *value_attribute(const char *name, symbol *type, long flags, long ac, atom *av)
{
    void *attr = attribute_new(name, type, flags, nullptr, nullptr);
    if (attr) {
        atom empty{};
        atom_setsym(&empty, ps_);
        const bool use_empty = ac == 0 && type == _common_symbols->s_symbol;
        vorl::call_method(attr, _common_symbols->s_set, nullptr, use_empty ? 1L : ac, use_empty ? &empty : av);
    }
    sysmem_freeptr(av);
    return attr;
}

}  // namespace

void *attribute_new_parse(const char *name, symbol *type, long flags, const char *text)
{
    long ac = 0;
    atom *av = nullptr;
    atom_setparse(&ac, &av, text);
    return value_attribute(name, type, flags, ac, av);
}

void *attribute_new_format_valist(const char *name, symbol *type, long flags, const char *format, va_list args)
{
    long ac = 0;
    atom *av = nullptr;
    if (format)
        atom_setformat_va(&ac, &av, format, args);
    return value_attribute(name, type, flags, ac, av);
}
