// json_text.cpp: JSON text read through the system's own reader, as patcher files are, and the keys of
// the dictionaries it gives.
#include "support/json_text.h"

#include <gtest/gtest.h>

#include "vorl/atom.h"
#include "vorl/dictionary.h"
#include "vorl/jsonreader.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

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

std::vector<std::string> ordered_keys(_dictionary *d)
{
    std::vector<std::string> names;
    long count = 0;
    symbol **keys = nullptr;
    if (d && dictionary_getkeys_ordered(d, &count, &keys) == 0) {
        for (long i = 0; i < count; ++i)
            names.emplace_back(keys[i]->name);
        dictionary_freekeys(d, count, keys);
    }
    return names;
}

}  // namespace vorl::test
