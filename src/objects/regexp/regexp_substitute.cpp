// regexp_substitute.cpp: preparing the substitution template for each match and joining the prepared
// texts with the stretches of the subject between the matches, which are copied whole.
#include "objects/regexp/regexp_substitute.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "vorl/atomarray.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"
#include "vorl/string_object.h"

namespace vorl::objects::regexp {

namespace {

// A group's text: a symbol's name, an integer's digits, a float with six decimals, a string's text.
void append_atom_text(std::string &out, const atom &a)
{
    switch (atom_gettype(&a)) {
    case AT_SYMBOL: out += atom_getsym(&a)->name; break;
    case AT_LONG: out += std::to_string(atom_getlong(&a)); break;
    case AT_FLOAT: {
        std::array<char, 400> digits;
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), atom_getfloat(&a),
                                           std::chars_format::fixed, 6);
        out.append(digits.data(), written.ptr);
        break;
    }
    case AT_OBJECT: {
        void *held = atom_getobj(&a);
        if (object_classname(held) == _common_symbols->s_string)
            if (const char *text = string_getptr(static_cast<_string *>(held)))
                out += text;
        break;
    }
    default: break;
    }
}

// The group atoms of the match whose atom is at index in the results, and the index after them.
std::span<const atom> groups_after(std::span<const atom> results, std::size_t &index, const Match &match)
{
    ++index;
    if (match.group_count == 0 || index >= results.size() || !atomisatomarray(&results[index]))
        return {};
    auto *groups = static_cast<_atomarray *>(atom_getobj(&results[index++]));
    long count = 0;
    atom *atoms = nullptr;
    atomarray_getatoms(groups, &count, &atoms);
    return {atoms, static_cast<std::size_t>(count)};
}

}  // namespace

std::string prepare_template(std::string_view substitution, std::span<const atom> groups,
                             const MissingGroupFn &on_missing)
{
    // Group numbers are read with their base prefixes ("0x" hexadecimal, a leading 0 octal), which
    // needs the text zero-terminated.
    const std::string text(substitution);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '%' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const char next = text[i + 1];
        if (!std::isdigit(static_cast<unsigned char>(next))) {
            out += next == '%' ? "%" : text.substr(i, 2);
            ++i;
            continue;
        }
        const char *digits = text.c_str() + i + 1;
        char *end = nullptr;
        const unsigned long n = std::strtoul(digits, &end, 0);
        if (n > groups.size()) {
            on_missing(static_cast<int>(groups.size()));
            out += text.substr(i + 1);
            return out;
        }
        if (n > 0)
            append_atom_text(out, groups[n - 1]);
        i += static_cast<std::size_t>(end - digits);
    }
    return out;
}

std::string substitute(std::string_view subject, const Found &found, std::span<const atom> results,
                       std::string_view substitution, const MissingGroupFn &on_missing)
{
    std::string out;
    out.reserve(subject.size());
    std::size_t copied = 0;
    std::size_t index = 0;
    for (const Match &match : found.matches) {
        const std::string prepared = prepare_template(substitution, groups_after(results, index, match), on_missing);
        const std::size_t start = std::max(match.whole.start, copied);
        out.append(subject.substr(copied, start - copied));
        out += prepared;
        copied = std::max(match.whole.end, copied);
    }
    out.append(subject.substr(copied));
    return out;
}

}  // namespace vorl::objects::regexp
