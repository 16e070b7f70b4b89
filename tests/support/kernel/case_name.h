// case_name.h: the name generator of parameterised tests whose cases carry their own name field.
#pragma once

#include <string>

namespace vorl::test {

// Names each case of a parameterised test after its name field.
struct CaseName {
    template <class Info>
    std::string operator()(const Info &info) const
    {
        return info.param.name;
    }
};

}  // namespace vorl::test
