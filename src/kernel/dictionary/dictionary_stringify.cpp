// dictionary_stringify.cpp: the plain-text form of a dictionary that the console shows: one
// "key: value" line per entry in insertion order, nested dictionaries indented three blanks deeper.
#include <array>
#include <cstring>
#include <string>

#include "kernel/atoms/atomtext.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Builds a dictionary's text in a newly allocated block handed to the caller. write_lines starts
// at depth 0 and calls itself for each nested dictionary, all levels appending to one string. Each
// level keeps its own dictionary locked from fetching the keys until they are freed. Lines end in
// '\r' while the text grows and become '\n' at the end.
void write_lines(_dictionary *d, int depth, std::string &out)
{
    dictionary_transaction_lock(d);
    long key_count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(d, &key_count, &keys);
    std::array<char, vorl::kAtomTextSize> scratch;
    for (long k = 0; k < key_count; ++k) {
        out.append(3 * static_cast<std::size_t>(depth), ' ');
        out += keys[k]->name;
        out += ": ";
        long count = 0;
        atom *atoms = nullptr;
        dictionary_getatoms_ext(d, keys[k], 0, &count, &atoms);
        bool line_open = count > 0;
        for (long i = 0; i < count; ++i) {
            if (atomisdictionary(&atoms[i])) {
                out += '\r';
                write_lines(reinterpret_cast<_dictionary *>(atoms[i].value.obj), depth + 1, out);
                line_open = false;
                continue;
            }
            out += vorl::atom_text_flags(atoms[i], 0, scratch);
            if (i + 1 < count)
                out += ' ';
            line_open = true;
        }
        // A nested dictionary leaves its line already ended, so a second break would add a blank
        // one. With a holding 1 2 and b a dictionary holding c: 3, the lines are "a: 1 2", "b: "
        // and "   c: 3".
        if (line_open || count == 0)
            out += '\r';
    }
    dictionary_freekeys(d, key_count, keys);
    dictionary_transaction_unlock(d);
}

}  // namespace

vorl_err dictionary_stringify(_dictionary *d, char **text)
{
    if (!d || !text)
        return VORL_ERR_GENERIC;
    std::string out;
    write_lines(d, 0, out);
    for (char &c : out)
        if (c == '\r')
            c = '\n';
    // Trailing breaks go, so an empty dictionary gives just the terminator.
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    *text = static_cast<char *>(sysmem_newptr(out.size() + 1));
    if (!*text)
        return VORL_ERR_GENERIC;
    std::memcpy(*text, out.c_str(), out.size() + 1);
    return VORL_ERR_NONE;
}
