// process_test_path.cpp: the test process's own paths under the test home.
#include "support/platform/process_test_path.h"

#include <unistd.h>

#include <string>

namespace vorl::test {

std::filesystem::path process_test_path(const std::filesystem::path &relative)
{
    return std::filesystem::path(VORL_BINARY_DIR) / "test-home" / (relative.string() + "." + std::to_string(getpid()));
}

}  // namespace vorl::test
