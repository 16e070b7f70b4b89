// atom_post.cpp: posting one atom as a console line, in the label text the atoms' printers give it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "kernel/atoms/atomtext.h"
#include "vorl/atom.h"
#include "vorl/post.h"

// Posting one atom's label text (a number is followed by a blank) as a console line.
void postatom(atom *a)
{
    if (!a)
        return;
    std::array<char, vorl::kNumberTextSize> scratch;
    const auto label = vorl::atom_label_text(*a, scratch);
    if (!label)
        return;
    // A longer text is cut to the line buffer (the console line holds less still).
    char line[2056];
    constexpr std::size_t max_text = sizeof line - 2;  // room for the blank and the zero
    std::size_t n = 0;
    if (label->dollar)
        line[n++] = '$';
    const std::size_t copied = std::min(label->text.size(), max_text - n);
    std::memcpy(line + n, label->text.data(), copied);
    n += copied;
    line[n++] = ' ';
    line[n] = '\0';
    poststring(line);
}
