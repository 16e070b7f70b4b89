// untitled.cpp: the count behind the untitled names; main thread only, as the windows are.
#include "files/textfile/untitled.h"

#include <string>

namespace vorl::textfile {

symbol *next_untitled_name()
{
    static long count = 0;
    return gensym(("Untitled" + std::to_string(++count)).c_str());
}

}  // namespace vorl::textfile
