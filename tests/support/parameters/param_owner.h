// param_owner.h: an owner for parameter records in tests: an object whose attribute "valueof" holds one
// number and remembers, for each write, the value and the parameter-setting context it came in.
#pragma once

#include <cstdint>
#include <vector>

#include "vorl/object.h"

namespace vorl::test {

struct ParamOwner {
    object ob;
    double valueof;
    std::vector<double> *writes;    // every value written, in order
    std::vector<int64_t> *codes;    // the innermost context's value at each write (0 without one)
    std::vector<bool> *on_main;     // whether each write ran on the main thread
};

// A new owner (free with object_free).
ParamOwner *param_owner_new();

}  // namespace vorl::test
