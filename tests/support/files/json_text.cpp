// json_text.cpp: JSON text read through the system's own reader, as patcher files are.
#include "support/files/json_text.h"

#include <gtest/gtest.h>

#include "vorl/atom.h"
#include "vorl/jsonreader.h"
#include "vorl/object.h"

namespace vorl::test {

_dictionary *json_dictionary(const std::string &text)
{
    t_jsonreader *reader = jsonreader_new();
    atom result;
    atom_setobj(&result, nullptr);
    EXPECT_EQ(jsonreader_parse_len(reader, text.c_str(), static_cast<long>(text.size()), &result), 0) << text;
    object_free(reader);
    return reinterpret_cast<_dictionary *>(atom_getobj(&result));
}

}  // namespace vorl::test
