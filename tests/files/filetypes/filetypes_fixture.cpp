// filetypes_fixture.cpp: the leading bytes of a compiled patcher for the file-typing tests.
#include "filetypes_fixture.h"

namespace vorl::test {

std::string compiled_patcher()
{
    using namespace std::string_literals;
    return "\x03\x00\x00\x00pvrl\x00\x00\x00\x00"s;
}

}  // namespace vorl::test
