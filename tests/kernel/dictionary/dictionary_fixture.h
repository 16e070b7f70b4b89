// dictionary_fixture.h: what the dictionary tests share: a fresh dictionary per test (two for the
// tests of operations between dictionaries) and short ways to read its keys.
#pragma once

#include <string>
#include <vector>

#include "kernel/containers/container_fixture.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "support/kernel/dictionary_keys.h"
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

    std::vector<std::string> ordered_keys(_dictionary *x = nullptr) { return test::ordered_keys(x ? x : d); }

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
