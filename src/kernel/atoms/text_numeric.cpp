// text_numeric.cpp: telling texts that read as numbers, which display text quotes so that they stay symbols.
#include <cstdlib>

#include "vorl/atomprint.h"

long text_is_numeric(const char *text)
{
    if (!text)
        return 0;
    char *end = nullptr;
    std::strtol(text, &end, 10);
    if (!*end)
        return 1;
    std::strtod(text, &end);
    return !*end;
}
