// search_answers.cpp: a search's statement as the shell runs it, and an answer's records.
#include "database/support/search_answers.h"

#include <algorithm>

#include "database/search/unibrowser_search.h"
#include "database/sqlite/sqlite.h"
#include "database/vorldb/vorldb_internal.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Turns searches into text that tests can compare with what the sqlite3 shell prints. One path
// builds a search's statement and has the database write the bound values into it; the other walks
// the rows of an answer dictionary and joins their fields or collects their file names.
std::vector<_dictionary *> rows_of(_dictionary *answer)
{
    object *array = nullptr;
    dictionary_getatomarray(answer, gensym("sqlresult"), &array);
    long count = 0;
    atom *atoms = nullptr;
    atomarray_getatoms(reinterpret_cast<_atomarray *>(array), &count, &atoms);
    std::vector<_dictionary *> rows;
    // The rows are borrowed from the answer, so they may be used only as long as it lives.
    for (long i = 0; i < count; ++i)
        rows.push_back(static_cast<_dictionary *>(atom_getobj(atoms + i)));
    return rows;
}

// A column that is missing reads as an empty string, so each record keeps the same number of
// fields.
std::string field(_dictionary *row, const char *column)
{
    const char *value = nullptr;
    dictionary_getstring(row, gensym(column), &value);
    return value ? value : "";
}

}  // namespace

std::string expanded_search(const char *text)
{
    std::string sql;
    std::vector<std::string> values;
    if (unibrowser_search_statement(text, sql, values) != 0)
        return "";
    const std::vector<vorl::database::db_value> bound(values.begin(), values.end());
    // A successful start is paired with the stop below; when no database is given there is nothing
    // to stop.
    object *db = vorl::database::vorldb_getdb_start();
    if (!db)
        return "";
    std::string made =
        vorl::database::sqlite_expanded_sql(db, sql.c_str(), bound.data(), static_cast<long>(bound.size()));
    vorl::database::vorldb_getdb_stop(0);
    return made;
}

std::string answer_records(_dictionary *answer)
{
    // The order fixes the place of each field, so a shell query compared with it must select the
    // same columns in this order.
    static const char *const columns[] = {"_filename", "_kind",     "_type", "_typedesc", "_added",
                                          "_created",  "_modified", "_tags", "_path",     "_name",
                                          "_desc",     "_package",  "_icon", "_meta"};
    std::string out;
    for (_dictionary *row : rows_of(answer)) {
        // Even a record of empty fields leaves 13 bars for its 14 columns, so the text is empty
        // only before the first record.
        out += out.empty() ? "" : "\n";
        for (const char *column : columns)
            out += (column == columns[0] ? "" : "|") + field(row, column);
    }
    return out;
}

std::vector<std::string> answer_filenames(_dictionary *answer)
{
    std::vector<std::string> names;
    for (_dictionary *row : rows_of(answer))
        names.push_back(field(row, "_filename"));
    // Sorted so that comparisons do not depend on the answer's order; repeated names stay.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace vorl::test
