// test_main.cpp: the main of the test programs of the file layer and of the layers above it: the tests
// run as the kernel's do (see run_tests), with the file layer's recording double installed.
#include "support/files/files_double.h"

int main(int argc, char **argv)
{
    static vorl::test::FilesDouble double_;
    return vorl::test::run_tests(argc, argv, double_);
}
