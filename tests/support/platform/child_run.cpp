// child_run.cpp: the sqlite3 shell run through the tests' child processes.
#include "support/platform/child_run.h"

#include <gtest/gtest.h>

#include "support/platform/child_process.h"

namespace vorl::test {

std::string sqlite3_shell(const std::string &file, const std::string &sql)
{
    const ProgramRun run = run_program({"sqlite3", "-batch", file, sql}, {.errors_too = true});
    EXPECT_TRUE(run.succeeded()) << "sqlite3 " << file << " \"" << sql << "\": " << run.output;
    return run.output;
}

}  // namespace vorl::test
