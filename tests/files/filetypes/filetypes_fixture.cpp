// filetypes_fixture.cpp: type codes as text for the file-typing tests.
#include "filetypes_fixture.h"

namespace vorl::test {

std::string compiled_patcher()
{
    using namespace std::string_literals;
    return "\x03\x00\x00\x00pvrl\x00\x00\x00\x00"s;
}

std::string type_text(uint32_t type)
{
    char text[5];
    fileformat_typetostring(type, text);
    return std::string(text, 4);
}

uint32_t code(const char *text)
{
    uint32_t type = 0;
    fileformat_cstrtofiletype(text, &type);
    return type;
}

}  // namespace vorl::test
