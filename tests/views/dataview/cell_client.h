// cell_client.h: a client of a dataview for the model's tests. It answers cell texts and values from
// tables the test fills (rows are small numbers), records what it is told, and sorts by value through
// its own comparison "byvalue", reading the direction from the sort record it was handed.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "vorl/dataview.h"

namespace vorl::test {

struct CellClient {
    object ob;
};

// A new client; free it with object_free.
object *make_cell_client();
// A new patcher view that records, in the tables, the component it is given to place in a box.
object *make_patcher_view();

// The tables and records shared by every client, emptied by clear_cell_client().
struct CellTables {
    std::map<std::pair<std::string, long>, std::string> texts;  // (column, row) to text
    std::map<std::pair<std::string, long>, double> values;
    std::vector<std::string> heard;                             // "selected c 2", "sortdata c 1", ...
    // Run when a sort tells its start (after it is recorded), with the record.
    std::function<void(t_jdv_sortrecord *)> on_sort_start;
    // The records handed to "sortdata", innermost last, and what "byvalue" read from them.
    std::vector<t_jdv_sortrecord *> records;
    std::vector<int> directions_read;
    std::vector<std::pair<object *, void *>> placed;  // (box, component)
};
CellTables &cell_tables();
void clear_cell_client();

inline void *row(long n) { return reinterpret_cast<void *>(n); }

}  // namespace vorl::test
