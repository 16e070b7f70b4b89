// sqlite_result.cpp: the result class "sqlite_result": the records of a statement, each an array of
// field texts in the order of the statement's columns (a null pointer for an SQL NULL), stepped through
// or read by index.
#include <new>

#include "database/sqlite/sqlite_internal.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace vorl::database {
namespace {

// Collects rows in two phases. While a statement is stepped, set_columns and add_record gather
// names, texts and offsets; finish then turns the offsets into pointers, which the readers index.
// The object's methods share one ResultData, and nextrecord moves its cursor.
vorlclass *s_result_class = nullptr;

void *sqlite_result_new() { return sqlite_result_make(); }

// Ends the lifetime that sqlite_result_make began with placement new; without it the vectors' heap
// blocks would leak.
void sqlite_result_free(t_sqlite_result *x) { x->data.~ResultData(); }

char **sqlite_result_nextrecord(t_sqlite_result *x)
{
    ResultData &d = x->data;
    if (d.cursor >= d.records || d.fields == 0)
        return nullptr;
    // With 3 fields and the cursor at 1, this gives &cells[3] and leaves the cursor at 2. The
    // array belongs to the result and ends with its clear or free.
    return &d.cells[static_cast<size_t>(d.cursor++ * d.fields)];
}

long sqlite_result_reset(t_sqlite_result *x)
{
    x->data.cursor = 0;
    return 0;
}

long sqlite_result_clear(t_sqlite_result *x)
{
    x->data.clear();
    return 0;
}

long sqlite_result_numrecords(t_sqlite_result *x) { return x->data.records; }

long sqlite_result_numfields(t_sqlite_result *x) { return x->data.fields; }

const char *sqlite_result_fieldnamebyindex(t_sqlite_result *x, long field)
{
    const ResultData &d = x->data;
    return field >= 0 && field < d.fields ? d.names[static_cast<size_t>(field)].c_str() : nullptr;
}

char *sqlite_result_valuebyindex(t_sqlite_result *x, long record, long field)
{
    const ResultData &d = x->data;
    if (record < 0 || record >= d.records || field < 0 || field >= d.fields)
        return nullptr;
    return d.cells[static_cast<size_t>(record * d.fields + field)];
}

}  // namespace

void ResultData::set_columns(sqlite3_stmt *statement)
{
    // Starting over here means that in a text of several statements a later one with columns
    // replaces the rows of an earlier one.
    clear();
    fields = sqlite3_column_count(statement);
    names.reserve(static_cast<size_t>(fields));
    for (int i = 0; i < fields; ++i) {
        const char *name = sqlite3_column_name(statement, i);
        names.emplace_back(name ? name : "");
    }
}

// Keeps offsets, not pointers, because text may move as it grows. A row "ab", NULL, "c" in an
// empty result gives offsets 0, -1, 3.
void ResultData::add_record(sqlite3_stmt *statement)
{
    for (int i = 0; i < fields; ++i) {
        const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(statement, i));
        if (!value) {
            offsets.push_back(-1);
            continue;
        }
        offsets.push_back(static_cast<ptrdiff_t>(text.size()));
        // The byte count is asked for after sqlite3_column_text, so it measures the converted
        // text.
        text.insert(text.end(), value, value + sqlite3_column_bytes(statement, i));
        text.push_back('\0');
    }
    ++records;
}

// Must follow the last add_record, since further growth of text could leave the cells dangling. An
// empty string gets a pointer to its zero byte, so it stays distinct from NULL.
void ResultData::finish()
{
    cells.resize(offsets.size());
    for (size_t i = 0; i < offsets.size(); ++i)
        cells[i] = offsets[i] < 0 ? nullptr : text.data() + offsets[i];
    cursor = 0;
}

void ResultData::clear()
{
    names.clear();
    text.clear();
    offsets.clear();
    cells.clear();
    fields = records = cursor = 0;
}

// Needs sqlite_result_initclass to have run. The C++ member is constructed in place because
// object_alloc runs no constructor for it.
t_sqlite_result *sqlite_result_make()
{
    auto *x = static_cast<t_sqlite_result *>(object_alloc(s_result_class));
    if (x)
        new (&x->data) ResultData();
    return x;
}

void sqlite_result_initclass()
{
    if (s_result_class)
        return;
    vorlclass *c = class_new("sqlite_result", as_method(sqlite_result_new), as_method(sqlite_result_free),
                             sizeof(t_sqlite_result), nullptr, 0);
    class_addmethod(c, as_method(sqlite_result_nextrecord), "nextrecord", AT_DIRECT, 0);
    class_addmethod(c, as_method(sqlite_result_reset), "reset", AT_DIRECT, 0);
    class_addmethod(c, as_method(sqlite_result_clear), "clear", AT_DIRECT, 0);
    class_addmethod(c, as_method(sqlite_result_numrecords), "numrecords", AT_DIRECT, 0);
    class_addmethod(c, as_method(sqlite_result_numfields), "numfields", AT_DIRECT, 0);
    class_addmethod(c, as_method(sqlite_result_fieldnamebyindex), "fieldnamebyindex", AT_DIRECT, 0);
    class_addmethod(c, as_method(sqlite_result_valuebyindex), "valuebyindex", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    s_result_class = c;
}

}  // namespace vorl::database
