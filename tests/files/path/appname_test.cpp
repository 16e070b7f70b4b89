// appname_test.cpp: the application's name as the system information hands it to externals.
#include <gtest/gtest.h>

#include <string>

#include "files/path/appfolders.h"
#include "platform/process.h"
#include "vorl/sysinfo.h"

namespace vorl::test {
namespace {

TEST(AppName, SysinfoAnswersTheNameTheStartUpFound)
{
    path_initappname();
    const std::string path = vorl::platform::executable_path();
    EXPECT_EQ(std::string(sysinfo_getappname()), path.substr(path.find_last_of('/') + 1));
    EXPECT_EQ(sysinfo_getappname(), static_cast<const char *>(g_vorl_appname));
}

}  // namespace
}  // namespace vorl::test
