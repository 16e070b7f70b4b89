// child_run.h: the sqlite3 shell, run on a database file as a user would read it.
#pragma once

#include <string>

namespace vorl::test {

// The sqlite3 shell's output (and errors) for the statements (or dot commands) on the file; fails the
// test when the shell does not read it.
std::string sqlite3_shell(const std::string &file, const std::string &sql);

}  // namespace vorl::test
