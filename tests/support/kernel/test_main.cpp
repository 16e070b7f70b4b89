// test_main.cpp: the main of the kernel's test programs: it runs the tests with the kernel's recording
// double installed (see run_tests), each test starting with the tables installed and nothing recorded,
// so that a program passes run whole as well as test by test.
#include "support/kernel/core_double.h"

int main(int argc, char **argv)
{
    static vorl::test::CoreDouble double_;
    return vorl::test::run_tests(argc, argv, double_);
}
