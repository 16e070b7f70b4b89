// param_utils_notes.cpp: MIDI note names, written and read.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "parameters/utils/param_utils.h"
#include "parameters/utils/param_regex.h"
#include "vorl/symbol.h"

namespace {

// The index is the semitone above C. The reader compares against these same strings, so they must
// stay upper-case.
constexpr const char *k_names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

}  // namespace

void param_utils_parameter_num2note(short n, char *buffer, long size)
{
    if (!buffer || size <= 0)
        return;
    // For 60, q is 5 and r is 0, giving "C" and then '0' + 3, so "C3".
    const int q = n / 12;
    const int r = n - 12 * q;
    // Written by hand rather than formatted: drawing code asks for note names at control rate.
    char text[5];
    std::size_t length = 0;
    for (const char *c = k_names[r < 0 ? -r : r]; *c; ++c)
        text[length++] = *c;
    // Octaves below 0 take a sign and count down: 0 has q 0 and gives "C-2", 12 has q 1 and gives
    // "C-1", while 24 is the first without a sign, "C0".
    if (n <= 23) {
        text[length++] = '-';
        text[length++] = static_cast<char>('2' - q);
    } else {
        text[length++] = static_cast<char>('0' + (q - 2));
    }
    // A short buffer cuts the name but still gets its terminator: size 3 turns "C#-2" into "C#".
    const std::size_t kept = std::min(length, static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, text, kept);
    buffer[kept] = '\0';
}

// The range is tested before the octave shift, so 127 with octave_up set is still written as a
// note: 139, "G9".
void param_utils_parameter_cnote2str(long n, char *buffer, long size, long octave_up)
{
    if (!buffer || size <= 0)
        return;
    if (n < 0)
        std::snprintf(buffer, static_cast<std::size_t>(size), "-");
    else if (n >= 128)
        std::snprintf(buffer, static_cast<std::size_t>(size), "+");
    else
        param_utils_parameter_num2note(static_cast<short>(octave_up ? n + 12 : n), buffer, size);
}

long param_utils_parameter_note2num(const char *text)
{
    vorl::parameters::RegexGroups groups;
    // The first group takes digits or a note letter with its sharp, the second a one-digit octave.
    // Both may be empty, so text without a note can still match and then falls through to -1.
    if (!text || !vorl::parameters::regex_groups("([0-9]*[A-G,a-g]?#?) *([\\+|-]?\\d|)", text, groups))
        return -1;
    long base = -1;
    std::string name;
    if (!groups.empty()) {
        const atom &first = groups[0];
        if (atom_gettype(&first) == AT_SYMBOL)
            name = atom_getsym(&first)->name;
        else if (atom_gettype(&first) == AT_LONG)
            base = atom_getlong(&first);
    }
    // Stays 0 when no octave was typed, so "C" alone reads as 24 and a plain "60" stays 60.
    long octave = 0;
    if (groups.size() > 1 && atom_gettype(&groups[1]) == AT_LONG)
        octave = atom_getlong(&groups[1]);
    if (!name.empty()) {
        // Only the first two characters count, upper-cased: a flat such as "Db" reads as D.
        std::string key = name.substr(0, 2);
        for (char &c : key)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Octave 0 starts at 24, matching the writer: "C3" is 24 + 36 = 60 and "A#-1" is 34 - 12 =
        // 22. An unknown name leaves base as it was.
        for (int i = 0; i < 12; ++i)
            if (key == k_names[i])
                base = 24 + i;
    }
    return base + 12 * octave;
}
