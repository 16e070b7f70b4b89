// fresh_process.h: running a test's checks in a child process of their own, for what a process does once
// (reading its environment, a start-up) where other tests of the same program may have done it already.
// The child is the test program started again for this test alone; the parent shows its failed checks.
#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace vorl::test {

// Runs body, writes each of its failed checks to standard error, and gives their number.
template <typename Body>
int failed_checks(Body body)
{
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(&failures);
        body();
    }
    for (int i = 0; i < failures.size(); ++i) {
        const ::testing::TestPartResult &failure = failures.GetTestPartResult(i);
        std::fprintf(stderr, "%s:%d: %s\n", failure.file_name(), failure.line_number(), failure.summary());
    }
    return failures.size();
}

// Runs body in a child process; the test fails when any of its checks did, each shown by the parent.
template <typename Body>
void in_fresh_process(Body body)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(failed_checks(body) ? 1 : 0), testing::ExitedWithCode(0), "");
}

}  // namespace vorl::test
