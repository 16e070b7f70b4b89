// search_answers.h: what the search tests read of a search: its statement with the values written in as
// the database object writes them (for the sqlite3 shell to run), and the records of an answer
// dictionary as the shell prints them, or their file names.
#pragma once

#include <string>
#include <vector>

typedef struct _dictionary _dictionary;

namespace vorl::test {

// Empty when the text gives no statement or no database answers.
std::string expanded_search(const char *text);
// Fields joined by "|", one record a line, in the answer's order.
std::string answer_records(_dictionary *answer);
// The "_filename" of every record, sorted.
std::vector<std::string> answer_filenames(_dictionary *answer);

}  // namespace vorl::test
