// test_main.cpp: the main of every test program: it installs the recording interface tables, lays
// the kernel's base (and the symbols its first step makes) and runs the tests, each starting with the
// tables installed and nothing recorded, so that a program passes run whole as well as test by test. It
// also tells the leak checker which leaks are deliberate or not ours: class records live for the whole
// process, tests make classes they never register, and fontconfig keeps one block of its start-up
// unreachable.
#include <gtest/gtest.h>

#include "kernel/core/init.h"
#include "support/core_double.h"

#ifdef __SANITIZE_ADDRESS__
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:class_new\nleak:libfontconfig.so\n";
}
#endif

namespace {

class FreshDouble final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo &) override
    {
        vorl::test::core_double().install();
        vorl::test::core_double().clear();
    }
};

}  // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    vorl::test::core_double().install();
    vorl_core_init_base();
    utils_init();
    testing::UnitTest::GetInstance()->listeners().Append(new FreshDouble);
    return RUN_ALL_TESTS();
}
