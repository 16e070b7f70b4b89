// patcher_file_support.h: the box classes that the tests of patcher dictionaries and lookups add to
// those of patcher_test_support: a subpatcher box that embeds a patcher written under its "patcher"
// key and an object holding several instance patchers under the class name "poly~"; the placeholder
// classes are registered with them.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "patcher/support/patcher_values.h"
#include "patcher_test_support.h"

namespace vorl::test {

// Registers the classes above and the placeholder classes (once) after patcher_up.
void file_classes_up();

// A box of class "testsubbox" and the patcher it embeds (made from its dictionary's "patcher").
struct subpatcher_box {
    t_jbox box;
    _jpatcher *inner;
};

// The patcher embedded in the "testsubbox" box of that id.
inline _jpatcher *inner_of(_jpatcher *p, const char *id)
{
    return reinterpret_cast<subpatcher_box *>(jpatcher_getboxfromid(p, gensym(id)))->inner;
}

// A box of class "poly~" with "voices" instance patchers (3 when not given).
struct poly_box {
    t_jbox box;
    std::vector<_jpatcher *> instances;
};

// A patcher document made from JSON text (freed by the caller); null when the text does not parse.
_dictionary *document(const char *json);

// The fixture of these tests: the classes up, the counts of patchers and boxes back where they were at
// the end, and documents kept until then.
class PatcherFileFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A dictionary freed when the test ends.
    _dictionary *keep(_dictionary *d);
    // A patcher built from a document's JSON text (the document is kept).
    _jpatcher *loaded(const char *json);

private:
    long patchers_at_start_ = 0;
    long boxes_at_start_ = 0;
    std::vector<_dictionary *> dictionaries_;
};

}  // namespace vorl::test
