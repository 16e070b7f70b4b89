// process_test_path.h: paths under the build tree's test home that belong to one test process.
#pragma once

#include <filesystem>

namespace vorl::test {

// test-home/<relative>.<process id> under the build tree: a path no other test process shares, since a
// test run alone and the same test running at once inside its program's whole run must not meet.
std::filesystem::path process_test_path(const std::filesystem::path &relative);

}  // namespace vorl::test
