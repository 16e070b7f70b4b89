// dictionary_fixture.h: what the dictionary tests share: a fresh dictionary per test and short ways
// to read its keys.
#pragma once

#include <string>
#include <vector>

#include "kernel/atomarray/tracked.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "vorl/symbol.h"

namespace vorl::test {

class DictionaryTest : public ContainerTest {
protected:
    void SetUp() override
    {
        ContainerTest::SetUp();
        d = dictionary_new();
    }
    void TearDown() override
    {
        if (d)
            object_free(d);
    }

    std::vector<std::string> ordered_keys(_dictionary *x = nullptr)
    {
        long count = 0;
        symbol **keys = nullptr;
        dictionary_getkeys_ordered(x ? x : d, &count, &keys);
        std::vector<std::string> names;
        for (long i = 0; i < count; ++i)
            names.emplace_back(keys[i]->name);
        dictionary_freekeys(d, count, keys);
        return names;
    }

    _dictionary *d = nullptr;
};

}  // namespace vorl::test
