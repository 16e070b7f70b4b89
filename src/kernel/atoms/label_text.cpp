// label_text.cpp: the plain text of atoms for labels and menu items: numbers and raw names, each
// followed by a blank, with no escaping or quoting.
#include <cstring>

#include "kernel/atoms/atomtext.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

// Writes the label text and its blank at out; answers the end.
char *put_label(char *out, const vorl::LabelText &label)
{
    if (label.dollar)
        *out++ = '$';
    std::memcpy(out, label.text.data(), label.text.size());
    out += label.text.size();
    *out++ = ' ';
    return out;
}

}  // namespace

namespace vorl {

std::optional<LabelText> atom_label_text(const atom &a, NumberText scratch)
{
    switch (a.type) {
    case AT_LONG: return LabelText{false, write_long(a.value.longval, scratch)};
    case AT_FLOAT: return LabelText{false, write_fixed(a.value.floatval, 6, scratch)};
    case AT_SYMBOL: return LabelText{false, a.value.sym ? a.value.sym->name : ""};
    case AT_OBJECT: return LabelText{false, object_classname(a.value.obj)->name};
    case AT_DOLLAR: return LabelText{true, write_long(a.value.longval, scratch)};
    case AT_DOLLAR_SYMBOL: return LabelText{true, a.value.sym ? a.value.sym->name : ""};
    default: return std::nullopt;
    }
}

}  // namespace vorl

void appendatom(const atom *a, char *dst)
{
    std::array<char, vorl::kNumberTextSize> scratch;
    if (const auto label = vorl::atom_label_text(*a, scratch))
        *put_label(dst + std::strlen(dst), *label) = '\0';
}

long atoms_totext(char *text, short ac, const atom *av)
{
    std::array<char, vorl::kNumberTextSize> scratch;
    char *end = text;
    for (short i = 0; i < ac; ++i)
        if (const auto label = vorl::atom_label_text(av[i], scratch))
            end = put_label(end, *label);
    const long length = end - text;
    if (length > 0)
        --end;  // the last blank
    *end = '\0';
    return length;
}
