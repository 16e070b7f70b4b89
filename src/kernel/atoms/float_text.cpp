// float_text.cpp: the message text of a float: six decimals with trailing zeros removed, and the
// digits of a value that sits just below a short decimal (8.199999) rounded to that decimal.
#include <cstring>

#include "kernel/atoms/atomtext.h"

namespace {

// Raises the magnitude of the integer digits text[first, point) by one in place; a carry out of the
// first digit inserts a 1 before it. Answers the new index of the point.
std::size_t raise_magnitude(char *text, std::size_t first, std::size_t point)
{
    for (std::size_t i = point; i-- > first;) {
        if (text[i] != '9') {
            ++text[i];
            return point;
        }
        text[i] = '0';
    }
    std::memmove(text + first + 1, text + first, point - first);
    text[first] = '1';
    return point + 1;
}

}  // namespace

void eatzeros(char *text, long n)
{
    char *point_at = std::strchr(text, '.');
    if (!point_at)
        return;
    const std::size_t point = static_cast<std::size_t>(point_at - text);
    std::size_t length = std::strlen(text);
    while (length > point + 1 && text[length - 1] == '0')
        --length;
    text[length] = '\0';
    if ((n >= -1 && n <= 1) || length - point - 1 < 5)
        return;

    char *fraction = text + point + 1;
    const char d1 = fraction[0], d2 = fraction[1], d3 = fraction[2], d4 = fraction[3];
    std::size_t kept = length - point - 1;
    if (d2 == '9' && d3 == '9') {
        if (d1 != '9') {
            fraction[0] = static_cast<char>(d1 + 1);
            kept = 1;
        } else {
            // The carry runs through the integer digits as text, so any magnitude is exact.
            const std::size_t new_point = raise_magnitude(text, text[0] == '-' ? 1 : 0, point);
            text[new_point] = '.';
            text[new_point + 1] = '\0';
            return;
        }
    } else if (d3 == '9' && (d4 == '8' || d4 == '9')) {
        fraction[1] = static_cast<char>(d2 + 1);
        kept = 2;
    } else if (d3 == '0' && d4 == '0') {
        kept = d2 != '0' ? 2 : d1 != '0' ? 1 : 0;
    } else if (d3 == '0' && d2 == '0') {
        kept = d1 != '0' ? 1 : 0;
    }
    fraction[kept] = '\0';
}
