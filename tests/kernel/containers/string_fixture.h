// string_fixture.h: the kernel brought up for string objects, and the state of a string read as one
// value so that a table of cases can compare text, length and capacity at once.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "kernel/containers/string_object_internal.h"
#include "kernel/object/object_test_support.h"

namespace vorl::test {

struct StringState {
    bool has_text;
    std::string text;
    int64_t length;
    int64_t capacity;

    bool operator==(const StringState &) const = default;
};

inline std::ostream &operator<<(std::ostream &os, const StringState &s)
{
    return os << (s.has_text ? "\"" + s.text + "\"" : std::string("(no text)")) << " length " << s.length
              << " capacity " << s.capacity;
}

inline StringState state_of(const _string *x)
{
    return {x->text != nullptr, x->text ? std::string(x->text) : std::string(), x->length, x->capacity};
}

class StringTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { objects_up(); }
};

}  // namespace vorl::test
