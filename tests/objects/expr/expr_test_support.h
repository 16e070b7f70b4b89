// expr_test_support.h: what the expression tests share: building and evaluating through the exported
// calls, and a stand-in "tabledata" object bound to a name for the table functions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vorl/atom.h"
#include "vorl/symbol.h"

namespace vorl::test {

// A "tabledata" object holding the elements, bound to the name while it lives.
class FakeTable {
public:
    FakeTable(const char *name, std::vector<int64_t> elements);
    ~FakeTable();
    FakeTable(const FakeTable &) = delete;
    FakeTable &operator=(const FakeTable &) = delete;

    const std::vector<int64_t> &elements() const;

private:
    symbol *name_;
    struct t_fake *object_;
};

// An expression built from one symbol atom holding the text; null when it does not build.
object *build(const std::string &text, atom *types = nullptr);

}  // namespace vorl::test
