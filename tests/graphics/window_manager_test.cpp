// The window tests' openbox is ended by its process id within the patience even when it does not end
// on SIGTERM, failing the test that started it instead of holding the run: a stand-in named openbox,
// first on the PATH, runs the start-up command it is given and then ignores the request to end.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "support/graphics/window_manager.h"
#include "support/platform/locale_scratch.h"
#include "support/platform/scratch_folder.h"

namespace vorl::test {
namespace {

TEST(WindowManagerEnd, OneThatIgnoresSigtermIsKilledAndFailsItsTest)
{
    const ScratchFolder folder("window-manager");
    const std::string fake = folder.write("bin/openbox", "#!/bin/sh\ntrap '' TERM\nsh -c \"$2\"\nexec sleep 600\n");
    ASSERT_EQ(chmod(fake.c_str(), 0755), 0);
    const std::string path = (folder.path() / "bin").string() + ":" + std::getenv("PATH");
    const ScopedEnvironment on_path({{"PATH", path.c_str()}});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NONFATAL_FAILURE(
        {
            WindowManager openbox(folder.path(), std::chrono::milliseconds(500));
            EXPECT_TRUE(openbox.ready());
        },
        "openbox (process");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace
}  // namespace vorl::test
