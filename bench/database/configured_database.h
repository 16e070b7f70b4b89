// configured_database.h: the file database of the application that the database benchmarks start once
// (its folder, configuration and search path in the program's scratch folder, its update never run),
// for the benchmarks of the searches on it, and the same with 10^6 more rows.
#pragma once

#include <string>

#include "database/vorldb/vorldb_internal.h"

namespace vorl::bench {

// Starts the application's file database when it is not yet; its file's native path.
std::string configured_database_file();
// The configured database with 10^6 more rows: every 100th named foo..., every 50th from the fifth
// drum..., kinds in turn audio, patcher, object and movie, every third tagged old. Made once.
std::string searched_database_file();

// While it lives, queries go to the database's own file, as once its update has ended.
struct OwnFileAnswers {
    OwnFileAnswers() : was(vorl::database::s_ready.exchange(true)) {}
    ~OwnFileAnswers() { vorl::database::s_ready.store(was); }
    bool was;
};

}  // namespace vorl::bench
