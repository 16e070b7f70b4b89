// The file layer's steps in the kernel's start: once contributed, the kernel's start runs them by name.
#include <gtest/gtest.h>

#include "files/filetypes/filetypes.h"
#include "files/startup_steps.h"
#include "kernel/core/init.h"
#include "kernel/startup/startup_table.h"
#include "vorl/fileformat.h"
#include "vorl/symbol.h"

namespace {

TEST(FilesStartupSteps, TheFileFormatStepMakesTheRegistry)
{
    vorl::files::contribute_startup_steps();
    obex_init();
    fileformat_shutdown();
    vorl::startup::step("fileformat_init")();
    uint32_t text = 0;
    fileformat_cstrtofiletype("TEXT", &text);
    EXPECT_EQ(fileformat_suffixtotype(gensym(".txt")), text);
    fileformat_shutdown();
}

}  // namespace
