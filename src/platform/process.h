// process.h: facts about the running process: its executable, its name and its command line.
#pragma once

#include <string>
#include <vector>

namespace vorl::platform {

// The absolute path of the running executable ("" when the system does not tell).
std::string executable_path();

// The name the process was started under (the last component of argv[0]).
std::string process_name();

// The command-line arguments after the program name, as the process received them.
std::vector<std::string> process_arguments();

}  // namespace vorl::platform
