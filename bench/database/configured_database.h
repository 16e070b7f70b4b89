// configured_database.h: the file database of the application that the database benchmarks start once
// (its folder, configuration and search path in the program's scratch folder, its update never run),
// for the benchmarks of the searches on it.
#pragma once

#include <string>

namespace vorl::bench {

// Starts the application's file database when it is not yet; its file's native path.
std::string configured_database_file();

}  // namespace vorl::bench
