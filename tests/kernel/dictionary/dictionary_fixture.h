// dictionary_fixture.h: what the dictionary tests share: a fresh dictionary per test (two for the
// tests of operations between dictionaries) and short ways to read its keys.
#pragma once

#include <string>
#include <vector>

#include "kernel/containers/container_fixture.h"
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

// A second dictionary beside the first, for operations between two.
class TwoDictionaryTest : public DictionaryTest {
protected:
    void SetUp() override
    {
        DictionaryTest::SetUp();
        other = dictionary_new();
    }
    void TearDown() override
    {
        object_free(other);
        DictionaryTest::TearDown();
    }

    _dictionary *other = nullptr;
};

}  // namespace vorl::test
