// search_bench.cpp: whole searches of the search language on a file database of 10^6 rows against the
// sqlite3 shell running the same statement, its values written in, on the same file in the same run:
// a plain word ("foo", 10^4 rows found) and "kind:audio NOT tag:old drum" (about 6,700 rows). The
// search's time holds the statement's making, its run with the values bound and the answer dictionary
// of every row; the shell's its start, the file's opening, the run and the printing of the rows.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <fstream>
#include <string>
#include <vector>

#include "../support/quiet_program.h"
#include "configured_database.h"
#include "database/search/unibrowser_search.h"
#include "database/sqlite/sqlite.h"
#include "database/vorldb/vorldb_internal.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

// Times one search text two ways, through the program's own search and through the sqlite3 shell,
// on one filled database. Both sides get the file from searched_database_file, whose static string
// makes the first caller fill the table and gives later callers the path alone. The shell side has
// the search language build its statement and writes that to a file, so both run the same query.
// Names, kinds and tags follow from the row's number, so this count also settles how many rows
// each search finds.
constexpr int kSearchRows = 1000000;

// records starts null, so an answer without a "sqlresult" array gives -1, which keeps a missing
// result apart from a search that found 0 rows.
long answered_rows(_dictionary *answer)
{
    object *records = nullptr;
    dictionary_getatomarray(answer, gensym("sqlresult"), &records);
    return records ? atomarray_getsize(reinterpret_cast<_atomarray *>(records)) : -1;
}

void search(benchmark::State &state, const char *text)
{
    // Called for its effect: the table is filled here if it is not yet, before the loop, so the
    // inserts stay out of the measured time.
    vorl::bench::searched_database_file();
    const vorl::bench::OwnFileAnswers own;
    long found = 0;
    for (auto _ : state) {
        _dictionary *answer = dictionary_new();
        // A failed search does not leave the pass at once: its answer is still counted and freed,
        // and the library ends the loop before another pass.
        if (unibrowser_search_dosearch(text, answer) != 0)
            state.SkipWithError("the search failed");
        found = answered_rows(answer);
        object_free(answer);
    }
    state.counters["rows"] = static_cast<double>(found);
}

// The statement the shell runs, in a file beside the database.
std::string statement_file(const char *text)
{
    std::string sql;
    std::vector<std::string> values;
    const vorl::bench::OwnFileAnswers own;
    unibrowser_search_statement(text, sql, values);
    const std::vector<vorl::database::db_value> bound(values.begin(), values.end());
    object *db = vorl::database::vorldb_getdb_start();
    const std::string expanded =
        db ? vorl::database::sqlite_expanded_sql(db, sql.c_str(), bound.data(), static_cast<long>(bound.size())) : "";
    if (db)
        vorl::database::vorldb_getdb_stop(0);
    const std::string file = vorl::bench::searched_database_file() + ".search.sql";
    // The stream is a temporary, closed at the end of this statement, so the text is written out
    // before a shell reads it. Both shell benchmarks use this file name; opening it truncates, so
    // each finds its own statement alone.
    std::ofstream(file) << expanded << ";\n";
    return file;
}

void shell_search(benchmark::State &state, const char *text)
{
    const std::string database = vorl::bench::searched_database_file();
    const std::string statement = statement_file(text);
    for (auto _ : state)
        if (!vorl::bench::run_quietly({"sqlite3", database}, {.input = statement}).succeeded())
            state.SkipWithError("the shell failed");
}

void BM_search_foo(benchmark::State &state) { search(state, "foo"); }
BENCHMARK(BM_search_foo)->Unit(benchmark::kMillisecond);

void BM_search_foo_sqlite3_shell(benchmark::State &state) { shell_search(state, "foo"); }
BENCHMARK(BM_search_foo_sqlite3_shell)->Unit(benchmark::kMillisecond);

void BM_search_audio_not_old_drum(benchmark::State &state) { search(state, "kind:audio NOT tag:old drum"); }
BENCHMARK(BM_search_audio_not_old_drum)->Unit(benchmark::kMillisecond);

void BM_search_audio_not_old_drum_sqlite3_shell(benchmark::State &state)
{
    shell_search(state, "kind:audio NOT tag:old drum");
}
BENCHMARK(BM_search_audio_not_old_drum_sqlite3_shell)->Unit(benchmark::kMillisecond);

}  // namespace

std::string vorl::bench::searched_database_file()
{
    static const std::string file = [] {
        const std::string made = vorl::bench::configured_database_file();
        sqlite3 *db = nullptr;
        sqlite3_open(made.c_str(), &db);
        sqlite3_busy_timeout(db, 10000);
        // One transaction around the million inserts; without it SQLite would commit after each
        // row.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO _things (_name, _filename, _path, _kind, _tags, _desc, _status, _added, "
                           "_created, _modified) VALUES (?1, ?2, '/home/user/Documents/Vorl 9/media', ?3, ?4, "
                           "'a file of the benchmark', '', '2026-01-01 00:00:00', '2026-01-01 00:00:00', "
                           "'2026-01-01 00:00:00')",
                           -1, &insert, nullptr);
        const char *kinds[] = {"audiofile", "patcher", "object", "moviefile"};
        const char *suffixes[] = {".wav", ".vorlpat", ".qjo", ".mov"};
        for (int i = 0; i < kSearchRows; ++i) {
            // Row 100 is foo100 and row 4 is drum4. A drum row is also audio only where i % 100 is
            // 4, which gives 10,000 rows; those with i divisible by 3 are tagged old, such as 204,
            // and leave 6,667 for the second search.
            const std::string name = (i % 100 == 0 ? "foo" : i % 50 == 4 ? "drum" : "item") + std::to_string(i);
            const std::string filename = name + suffixes[i % 4];
            // SQLITE_TRANSIENT makes SQLite copy the text, as name and filename end with this pass
            // while a binding outlasts the reset; the kinds and tags are literals and need no
            // copy.
            sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, filename.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, kinds[i % 4], -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 4, i % 3 == 0 ? "old" : "new", -1, SQLITE_STATIC);
            sqlite3_step(insert);
            // A stepped statement refuses new bindings until it is reset.
            sqlite3_reset(insert);
        }
        // Finalized before the close, since sqlite3_close refuses a connection that still has
        // statements.
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return made;
    }();
    return file;
}
