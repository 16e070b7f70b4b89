// internals_fixture.h: what the tests of the built-in patcher objects share: the patcher class and the
// built-in classes up, a box class that holds an object made from its "text" atoms (or embeds the
// patcher under its "patcher" key), a two-outlet target box, and probes that record what reaches them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patcher/model/jpatcher.h"


namespace vorl::test {

// The box holding a built-in object, or a subpatcher.
struct holder_box {
    t_jbox box;
    object *held;
    _jpatcher *inner;
};

// What probes and targets heard, in order ("<probe>:<message>").
std::vector<std::string> &heard();

class InternalsFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A patcher built from a document's JSON text; freed with its document at the end of the test.
    _jpatcher *loaded(const char *json);
    // A probe that records under the name every message it gets; freed at the end of the test.
    object *probe(const char *name);
    // The object of the box with that scripting name (an object box's held object).
    object *named(_jpatcher *p, const char *varname);
    // The patcher embedded in the box with that id.
    _jpatcher *inner(_jpatcher *p, const char *id);
    // Connects outlet n of the object to a new probe of that name.
    void listen(object *x, long n, const char *name);

private:
    std::vector<_jpatcher *> patchers_;
    std::vector<_dictionary *> documents_;
    std::vector<object *> probes_;
    long patchers_at_start_ = 0;
};

}  // namespace vorl::test
