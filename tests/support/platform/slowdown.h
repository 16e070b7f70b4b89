// slowdown.h: how many times longer the deadlines a test keeps inside itself are in the build under
// test. The sanitizers' builds run the code several times slower; CTest hands every test the factor its
// time limit grows by (cmake/VorlTestTimeouts.cmake) as VORL_TEST_SLOWDOWN, 1 when unset, so that a
// test waits for what it checks as long as its build needs, and checks just as much.
#pragma once

#include <chrono>
#include <cstdlib>

namespace vorl::test {

inline int slowdown()
{
    static const int factor = [] {
        const char *text = std::getenv("VORL_TEST_SLOWDOWN");
        const int given = text ? std::atoi(text) : 1;
        return given > 0 ? given : 1;
    }();
    return factor;
}

// The patience of a plain build, made the build under test's.
template <class Rep, class Period>
std::chrono::duration<Rep, Period> scaled(std::chrono::duration<Rep, Period> patience)
{
    return patience * slowdown();
}

}  // namespace vorl::test
