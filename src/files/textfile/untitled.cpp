// untitled.cpp: the count behind the untitled names; main thread only, as the windows are.
#include "files/textfile/untitled.h"

#include <string>

namespace vorl::textfile {

namespace {

long s_next = 1;

}  // namespace

symbol *next_untitled_name() { return gensym((untitled_prefix + std::to_string(s_next++)).c_str()); }

void untitled_in_use(long n)
{
    if (n >= s_next)
        s_next = n + 1;
}

}  // namespace vorl::textfile
