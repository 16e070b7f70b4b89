// atoms_text.cpp: atoms as the text that tests record them by.
#include "support/kernel/atoms_text.h"

#include <cmath>
#include <cstdio>

#include "vorl/symbol.h"

namespace vorl::test {

namespace {

std::string float_text(double f)
{
    // Handled first because printf may write a NaN with a sign.
    if (std::isnan(f))
        return "nan";
    char text[64];
    std::snprintf(text, sizeof text, "%.12g", f);
    std::string s = text;
    // "%.12g" drops the point of whole numbers: 2.0 prints as "2" and becomes "2.". Text such as
    // "0.5" or "1e+20" already shows a float, and infinities stay without a point.
    if (std::isfinite(f) && s.find_first_of(".e") == std::string::npos)
        s += ".";
    return s;
}

}  // namespace

std::string atoms_text(long argc, const atom *argv)
{
    std::string text;
    for (long i = 0; i < argc; ++i) {
        if (i > 0)
            text += " ";
        switch (atom_gettype(argv + i)) {
        case AT_LONG: text += std::to_string(atom_getlong(argv + i)); break;
        case AT_FLOAT: text += float_text(atom_getfloat(argv + i)); break;
        case AT_SYMBOL: text += atom_getsym(argv + i)->name; break;
        default: text += "?"; break;
        }
    }
    return text;
}

}  // namespace vorl::test
