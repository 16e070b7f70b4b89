// child_run.cpp: the sqlite3 shell run through the tests' child processes.
#include "support/platform/child_run.h"

#include <gtest/gtest.h>

#include "support/platform/child_process.h"

namespace vorl::test {

std::string sqlite3_shell(const std::string &file, const std::string &sql)
{
    // A database a test's own threads are writing is busy for a moment: the shell waits for it.
    const ProgramRun run = run_program({"sqlite3", "-batch", "-cmd", ".timeout 5000", file, sql}, {.errors_too = true});
    EXPECT_TRUE(run.succeeded()) << "sqlite3 " << file << " \"" << sql << "\": " << run.output;
    return run.output;
}

}  // namespace vorl::test
