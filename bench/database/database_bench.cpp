// database_bench.cpp: the database layer against SQLite's C API on the same file, in the same run:
// 10^5 point selects through db_query and db_result_string against prepare, step, column_text and
// finalize of the same statement text; and the configuration pass over 2,000 built-in object names
// (a first build's, into an empty table) against the same rows inserted in one C API transaction;
// writing the queued tags of 10^4 rows (vorldb_tag_dequeue) against the same UPDATEs in one C API
// transaction; listing a folder of 2,000 indexed files (vorldb_enumerate_path) against the C API's
// SELECT of the same rows; and indexing a generated tree of 10^5 files in 5,000 folders as a first build
// does (without its pauses) against `find -printf` piped into one sqlite3 shell import of the same rows,
// with the floor the indexing's transaction per folder sets (the same rows through the C API, a
// transaction per folder), and indexing one touched 100-file folder again against `find` of it and the
// shell replacing its rows; and harvesting a folder of 1,000 patchers of about 50 KB as a first build
// does against the JSON reader parsing the same files plus the same statements through the C API, and
// 1,000 reference pages against an Expat parse of each plus those statements.
#include <benchmark/benchmark.h>

#include <expat.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../support/file_database_up.h"
#include "../support/quiet_program.h"
#include "../support/scratch_folder.h"
#include "configured_database.h"
#include "database/db/db_ops.h"
#include "database/packages/packages.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_index.h"
#include "database/vorldb/vorldb_internal.h"
#include "database/vorldb/vorldb_tags.h"
#include "files/filetypes/filetypes.h"
#include "files/path/appfolders.h"
#include "files/path/pathcache.h"
#include "vorl/core.h"
#include "vorl/database.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

constexpr int rows = 100000;
constexpr int selects = 100000;
constexpr int internals = 2000;
constexpr int tagged_rows = 10000;
constexpr int listed_files = 2000;

const vorl::bench::ScratchFolder &scratch()
{
    static const vorl::bench::ScratchFolder folder("vorl_database_bench");
    return folder;
}

// The kernel and the file layer as the editor starts them, its user folders in the scratch folder.
void editor_up() { vorl::bench::editor_core_up(scratch().path()); }

// A file of `rows` rows (id, name), made once through the C API.
std::string point_file()
{
    const std::string file = (scratch() / "points.db").string();
    static const bool made = [&file] {
        sqlite3 *db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT); BEGIN", nullptr,
                     nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO t (id, name) VALUES (?1, ?2)", -1, &insert, nullptr);
        for (int i = 0; i < rows; ++i) {
            const std::string name = "object" + std::to_string(i);
            sqlite3_bind_int(insert, 1, i);
            sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return true;
    }();
    (void)made;
    return file;
}

// Each select looks up another row, spread over the table.
int row_of(int i) { return static_cast<int>((static_cast<long long>(i) * 7919) % rows); }

void BM_point_selects_db_query(benchmark::State &state)
{
    editor_up();
    t_database *db = nullptr;
    if (db_open(gensym("points"), point_file().c_str(), &db) != 0) {
        state.SkipWithError("the file did not open");
        return;
    }
    size_t length = 0;
    for (auto _ : state)
        for (int i = 0; i < selects; ++i) {
            t_db_result *result = nullptr;
            db_query(db, &result, "SELECT name FROM t WHERE id = %d", row_of(i));
            length += std::string_view(db_result_string(result, 0, 0)).size();
            object_free(result);
        }
    benchmark::DoNotOptimize(length);
    db_close(&db);
    state.SetItemsProcessed(state.iterations() * selects);
}
BENCHMARK(BM_point_selects_db_query)->Unit(benchmark::kMillisecond);

void BM_point_selects_c_api(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open(point_file().c_str(), &db);
    size_t length = 0;
    for (auto _ : state)
        for (int i = 0; i < selects; ++i) {
            char sql[64];
            std::snprintf(sql, sizeof sql, "SELECT name FROM t WHERE id = %d", row_of(i));
            sqlite3_stmt *statement = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
            if (sqlite3_step(statement) == SQLITE_ROW)
                length += std::string_view(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))).size();
            sqlite3_finalize(statement);
        }
    benchmark::DoNotOptimize(length);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * selects);
}
BENCHMARK(BM_point_selects_c_api)->Unit(benchmark::kMillisecond);

std::string internal_name(int i) { return "builtin." + std::to_string(i); }

// The application the configuration pass belongs to: its folder with "resources/interfaces/vorl.db.json"
// listing the 2,000 names, that folder on the search path and in its cache, and the file database
// opened (the update's thread waits and never runs).
struct ConfiguredApplication {
    ConfiguredApplication()
    {
        std::string json = "{ \"internals\": [";
        for (int i = 0; i < internals; ++i)
            json += (i ? ", \"" : "\"") + internal_name(i) + "\"";
        vorl::bench::file_database_up(scratch().path(), json + "] }");
    }
};

const ConfiguredApplication &configured_application()
{
    static const ConfiguredApplication application;
    return application;
}

// The configured application's database file, read by the C API beside the layer.
std::string database_file()
{
    char name[512];
    vorl::database::vorldb_getfilepath(name, nullptr, nullptr);
    return (scratch() / "XDG_DATA_HOME" / "Vorl" / "Vorl 9" / "Database" / name).string();
}

void BM_configure_2000_internals(benchmark::State &state)
{
    configured_application();
    object *db = vorl::database::vorldb_getdb_start_internal(0);
    for (auto _ : state) {
        state.PauseTiming();
        db_query(db, nullptr, "DELETE FROM _things");
        state.ResumeTiming();
        db_transaction_start(db);
        vorl::database::vorldb_config();
        db_transaction_end(db);
    }
    t_db_result *count = nullptr;
    db_query(db, &count, "SELECT count(*) FROM _things");
    if (db_result_long(count, 0, 0) != internals)
        state.SkipWithError("the pass did not make a row per name");
    object_free(count);
    vorl::database::vorldb_getdb_stop(0);
    state.SetItemsProcessed(state.iterations() * internals);
}
BENCHMARK(BM_configure_2000_internals)->Unit(benchmark::kMillisecond);

void BM_insert_2000_internals_c_api(benchmark::State &state)
{
    configured_application();
    sqlite3 *db = nullptr;
    sqlite3_open(database_file().c_str(), &db);
    sqlite3_busy_timeout(db, 10000);
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM _things", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO _things ('_name', '_filename', '_kind', '_typedesc', '_created', '_modified', "
                           "'_added', '_used', '_desc', '_tags', '_package', '_status') SELECT ?1, ?2, 'object', "
                           "'Internal object', ?3, ?4, ?5, 0, '', '', 'Vorl', ''",
                           -1, &insert, nullptr);
        for (int i = 0; i < internals; ++i) {
            const std::string object_name = internal_name(i);
            sqlite3_bind_text(insert, 1, object_name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, object_name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, "2024-01-01 00:00:00", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 4, "2024-01-01 00:00:00", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 5, "2024-01-01 00:00:00\n", -1, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * internals);
}
BENCHMARK(BM_insert_2000_internals_c_api)->Unit(benchmark::kMillisecond);

// The rows the tag and listing benchmarks work on, made once: 10^4 objects "tagged.N" and 2,000 files
// of one folder; the database answers queries itself from then on (its update never runs here).
struct WorkRows {
    WorkRows()
    {
        configured_application();
        const auto listed = scratch() / "listed";
        std::filesystem::create_directories(listed);
        char file[VORL_PATH_CHARS];
        path_frompathname(listed.c_str(), &folder, file);
        form = vorl::database::vorldb_database_form(folder);
        object *db = vorl::database::vorldb_getdb_start_internal(0);
        db_transaction_start(db);
        for (int i = 0; i < tagged_rows; ++i)
            db_query(db, nullptr,
                     "INSERT INTO _things (_name, _kind, _status, _tags) VALUES ('tagged.%d', 'object', '', '')", i);
        for (int i = 0; i < listed_files; ++i)
            db_query(db, nullptr,
                     "INSERT INTO _things (_name, _filename, _path, _kind, _type, _status) VALUES ('file%04d', "
                     "'file%04d.txt', '%s', 'file', 'TEXT', '')",
                     i, i, form.c_str());
        db_transaction_end(db);
        t_db_result *first = nullptr;
        db_query(db, &first, "SELECT min(_id) FROM _things WHERE _name LIKE 'tagged.%%'");
        first_id = db_result_long(first, 0, 0);
        object_free(first);
        vorl::database::vorldb_getdb_stop(0);
        vorl::database::s_ready.store(true);
    }
    short folder = 0;
    std::string form;
    long first_id = 0;
};

const WorkRows &work_rows()
{
    static const WorkRows made;
    return made;
}

std::string tag_of(int round, int i) { return "tag" + std::to_string(round) + "," + std::to_string(i % 7); }

void BM_tag_dequeue_10000(benchmark::State &state)
{
    const WorkRows &work = work_rows();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < tagged_rows; ++i) {
            const std::string name = "tagged." + std::to_string(i);
            if (t_dbthing *thing = dbthing_get_withdbid(name.c_str(), "object", work.first_id + i))
                vorldb_tags_fromstring(thing->tags, tag_of(round, i).c_str(), 0);
        }
        state.ResumeTiming();
        vorldb_tag_dequeue();
    }
    state.SetItemsProcessed(state.iterations() * tagged_rows);
}
BENCHMARK(BM_tag_dequeue_10000)->Unit(benchmark::kMillisecond);

void BM_update_tags_10000_c_api(benchmark::State &state)
{
    const WorkRows &work = work_rows();
    sqlite3 *db = nullptr;
    sqlite3_open(database_file().c_str(), &db);
    sqlite3_busy_timeout(db, 10000);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        std::vector<std::string> texts;
        for (int i = 0; i < tagged_rows; ++i)
            texts.push_back(tag_of(round, i));
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *update = nullptr;
        sqlite3_prepare_v2(db, "UPDATE _things SET _tags = ?1 WHERE _id = ?2", -1, &update, nullptr);
        for (int i = 0; i < tagged_rows; ++i) {
            sqlite3_bind_text(update, 1, texts[static_cast<size_t>(i)].c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int64(update, 2, work.first_id + i);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        sqlite3_finalize(update);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * tagged_rows);
}
BENCHMARK(BM_update_tags_10000_c_api)->Unit(benchmark::kMillisecond);

void BM_enumerate_path_2000(benchmark::State &state)
{
    const WorkRows &work = work_rows();
    std::vector<vorldb_listed_file> files;
    for (auto _ : state) {
        vorldb_enumerate_path(work.folder, nullptr, 0, files);
        benchmark::DoNotOptimize(files.data());
    }
    if (files.size() != static_cast<size_t>(listed_files))
        state.SkipWithError("the listing missed files");
    state.SetItemsProcessed(state.iterations() * listed_files);
}
BENCHMARK(BM_enumerate_path_2000)->Unit(benchmark::kMillisecond);

void BM_select_folder_2000_c_api(benchmark::State &state)
{
    const WorkRows &work = work_rows();
    sqlite3 *db = nullptr;
    sqlite3_open(database_file().c_str(), &db);
    std::vector<std::pair<std::string, std::string>> files;
    for (auto _ : state) {
        files.clear();
        sqlite3_stmt *select = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT DISTINCT _filename, _type FROM _things WHERE _status = '' AND _path = ?1 ORDER BY "
                           "_filename",
                           -1, &select, nullptr);
        sqlite3_bind_text(select, 1, work.form.c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(select) == SQLITE_ROW)
            files.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(select, 0)),
                               reinterpret_cast<const char *>(sqlite3_column_text(select, 1)));
        sqlite3_finalize(select);
        benchmark::DoNotOptimize(files.data());
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * listed_files);
}
BENCHMARK(BM_select_folder_2000_c_api)->Unit(benchmark::kMillisecond);

// The generated tree: 5,000 folders of 20 files, and the folder ids in order.
constexpr int tree_folders = 5000;
constexpr int files_per_folder = 20;
constexpr int touched_files = 100;

struct Tree {
    std::filesystem::path root = scratch() / "tree";
    std::vector<short> folders;
    short touched = 0;  // a folder of 100 files
    std::string touched_form;
    Tree()
    {
        configured_application();
        for (int f = 0; f < tree_folders; ++f) {
            const auto folder = root / ("f" + std::to_string(f / 100)) / ("d" + std::to_string(f));
            std::filesystem::create_directories(folder);
            for (int i = 0; i < files_per_folder; ++i)
                std::ofstream(folder / ("patch" + std::to_string(i) + ".vorlpat")) << "{}\n";
            folders.push_back(id_of(folder));
        }
        const auto hundred = scratch() / "touched";
        std::filesystem::create_directories(hundred);
        for (int i = 0; i < touched_files; ++i)
            std::ofstream(hundred / ("file" + std::to_string(i) + ".vorlpat")) << "{}\n";
        touched = id_of(hundred);
        touched_form = vorl::database::vorldb_database_form(touched);
    }
    static short id_of(const std::filesystem::path &folder)
    {
        short id = 0;
        char file[VORL_PATH_CHARS];
        path_frompathname((folder.string() + "/").c_str(), &id, file);
        return id;
    }
};

const Tree &tree()
{
    static const Tree made;
    return made;
}

// The database emptied and its indexing told a first build is on, as before the update's first run.
void start_first_build(object *db)
{
    db_query(db, nullptr, "DELETE FROM _things; DELETE FROM _paths; DELETE FROM _search;");
    vorl::database::s_initial_build.store(true);
}

// One folder indexed as the update indexes it: its signature, then its rows in one transaction.
void index_folder(short folder)
{
    vorl::database::folder_request request;
    request.path = folder;
    const std::string signature = vorl::database::vorldb_folder_signature(folder);
    vorldb_transaction_start();
    vorl::database::vorldb_addfolder_do(&request, signature.c_str());
    vorldb_transaction_end();
}

void BM_first_build_100000_files(benchmark::State &state)
{
    const Tree &t = tree();
    object *db = vorl::database::vorldb_getdb_start_internal(0);
    for (auto _ : state) {
        state.PauseTiming();
        start_first_build(db);
        state.ResumeTiming();
        for (short folder : t.folders)
            index_folder(folder);
    }
    vorl::database::s_initial_build.store(false);
    t_db_result *count = nullptr;
    db_query(db, &count, "SELECT count(*) FROM _things WHERE _filename IS NOT NULL");
    if (db_result_long(count, 0, 0) != tree_folders * files_per_folder)
        state.SkipWithError("the build did not make a row per file");
    object_free(count);
    vorl::database::vorldb_getdb_stop(0);
    state.SetItemsProcessed(state.iterations() * tree_folders * files_per_folder);
}
BENCHMARK(BM_first_build_100000_files)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor of a first build: the same rows written through the C API on the database's own file, one
// transaction per folder as the indexing writes them, and nothing else.
void BM_first_build_floor_c_api(benchmark::State &state)
{
    tree();
    sqlite3 *db = nullptr;
    sqlite3_open(database_file().c_str(), &db);
    sqlite3_busy_timeout(db, 10000);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS floor_rows (name TEXT, path TEXT)", nullptr, nullptr, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM floor_rows", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO floor_rows VALUES (?1, ?2)", -1, &insert, nullptr);
        for (int f = 0; f < tree_folders; ++f) {
            const std::string path = "d" + std::to_string(f);
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            for (int i = 0; i < files_per_folder; ++i) {
                const std::string name = "patch" + std::to_string(i) + ".vorlpat";
                sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 2, path.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        sqlite3_finalize(insert);
    }
    sqlite3_exec(db, "DROP TABLE floor_rows", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * tree_folders * files_per_folder);
}
BENCHMARK(BM_first_build_floor_c_api)->Unit(benchmark::kMillisecond)->Iterations(3);

// A shell line, its programs killed together when they overstay the peer's patience.
void shell(benchmark::State &state, const std::string &command)
{
    if (!vorl::bench::run_quietly({"/bin/sh", "-c", command}, {.own_group = true}).succeeded())
        state.SkipWithError(("the command failed: " + command).c_str());
}

void BM_find_into_sqlite3_100000_files(benchmark::State &state)
{
    const Tree &t = tree();
    const std::string db = (scratch() / "peer.db").string();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(db);
        shell(state, "sqlite3 '" + db + "' 'CREATE TABLE t (name TEXT, path TEXT)'");
        state.ResumeTiming();
        shell(state, "find '" + t.root.string() + "' -type f -printf '%f|%h\\n' | sqlite3 '" + db +
                         "' '.import /dev/stdin t'");
    }
    state.SetItemsProcessed(state.iterations() * tree_folders * files_per_folder);
}
BENCHMARK(BM_find_into_sqlite3_100000_files)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_reindex_touched_100_files(benchmark::State &state)
{
    const Tree &t = tree();
    index_folder(t.touched);
    object *db = vorl::database::vorldb_getdb_start_internal(0);
    for (auto _ : state) {
        state.PauseTiming();
        // A touched file changes the folder's signature: the recorded one no longer matches.
        db_query(db, nullptr, "UPDATE _paths SET _signature = 'before'");
        state.ResumeTiming();
        index_folder(t.touched);
    }
    vorl::database::vorldb_getdb_stop(0);
    state.SetItemsProcessed(state.iterations() * touched_files);
}
BENCHMARK(BM_reindex_touched_100_files)->Unit(benchmark::kMillisecond);

void BM_find_replace_rows_100_files(benchmark::State &state)
{
    const Tree &t = tree();
    const std::string db = (scratch() / "peer_touched.db").string();
    const std::string folder = (scratch() / "touched").string();
    std::filesystem::remove(db);
    shell(state, "sqlite3 '" + db + "' 'CREATE TABLE t (name TEXT, path TEXT); CREATE INDEX t_path ON t (path)'");
    for (auto _ : state)
        shell(state, "{ echo 'BEGIN;'; echo \"DELETE FROM t WHERE path = '" + folder + "';\"; find '" + folder +
                         "' -type f -printf \"INSERT INTO t VALUES ('%f', '%h');\\n\"; echo 'COMMIT;'; } | sqlite3 '" +
                         db + "'");
    benchmark::DoNotOptimize(t.touched);
    state.SetItemsProcessed(state.iterations() * touched_files);
}
BENCHMARK(BM_find_replace_rows_100_files)->Unit(benchmark::kMillisecond);

constexpr int documents = 1000;

// A patcher of about 50 KB: 400 boxes of objects, messages and comments.
std::string patcher_text(int n)
{
    std::ostringstream out;
    out << R"({"patcher":{"digest":"patcher )" << n << R"(","tags":"bench one, two","boxes":[)";
    for (int b = 0; b < 400; ++b) {
        const char *kind = b % 3 == 0 ? "newobj" : b % 3 == 1 ? "message" : "comment";
        out << (b ? "," : "") << R"({"box":{"maxclass":")" << kind << R"(","id":"obj-)" << b
            << R"(","text":"metro 100 some words here )" << b << R"(","patching_rect":[10.0,20.0,30.0,40.0]}})";
    }
    out << "]}}";
    return out.str();
}

// A reference page with its digest, description, discussion, references and a method list.
std::string page_text(int n)
{
    std::ostringstream out;
    out << R"(<?xml version="1.0"?><q38object name="obj)" << n << R"(" category="Math, Control">)"
        << "<digest>Does thing " << n << "</digest><description>A longer description of the object.</description>"
        << "<discussion>";
    for (int i = 0; i < 40; ++i)
        out << "Some discussion text with <o>other" << i % 7 << "</o> in it. ";
    out << "</discussion><methodlist>";
    for (int i = 0; i < 30; ++i)
        out << R"(<method name="m)" << i << R"("><digest>method digest</digest><description>what it does</description></method>)";
    out << R"(</methodlist><seealsolist><seealso name="metro"/><seealso name="tut" type="tutorial"/></seealsolist>)"
        << R"(<metadatalist><metadata name="tag">Timing</metadata></metadatalist></q38object>)";
    return out.str();
}

// The harvests' corpus: 1,000 patchers and 1,000 reference pages, each in a folder of its own, in the
// configured application.
struct Corpus {
    std::filesystem::path patchers = scratch() / "harvest_patchers";
    std::filesystem::path pages = scratch() / "harvest_pages";
    short patcher_folder = 0;
    short page_folder = 0;
    Corpus()
    {
        configured_application();
        fileformat_add(gensym(".vorlref.xml"), gensym("mRef"), 0, nullptr, gensym("reffile"));
        std::filesystem::create_directories(patchers);
        std::filesystem::create_directories(pages);
        for (int n = 0; n < documents; ++n) {
            std::ofstream(patchers / ("p" + std::to_string(n) + ".vorlpat")) << patcher_text(n);
            std::ofstream(pages / ("obj" + std::to_string(n) + ".vorlref.xml")) << page_text(n);
        }
        patcher_folder = Tree::id_of(patchers);
        page_folder = Tree::id_of(pages);
    }
};

const Corpus &corpus()
{
    static const Corpus made;
    return made;
}

// The folder's rows as a first build writes them, outside any timing.
void harvest_first_build_once(short folder)
{
    object *db = vorl::database::vorldb_getdb_start_internal(0);
    start_first_build(db);
    index_folder(folder);
    vorl::database::s_initial_build.store(false);
    vorl::database::vorldb_getdb_stop(0);
}

// Indexing the folder as a first build does: a row per file, each harvested.
void harvest_first_build(benchmark::State &state, short folder)
{
    object *db = vorl::database::vorldb_getdb_start_internal(0);
    for (auto _ : state) {
        state.PauseTiming();
        start_first_build(db);
        state.ResumeTiming();
        index_folder(folder);
    }
    vorl::database::s_initial_build.store(false);
    vorl::database::vorldb_getdb_stop(0);
    state.SetItemsProcessed(state.iterations() * documents);
}

// What the harvest wrote for each file of a folder, in the order of the file names: the peer writes
// the same texts with the same statements.
struct Harvested {
    std::string name, description, tags, text, filter, refs;
};

std::vector<Harvested> harvested_rows(short folder)
{
    harvest_first_build_once(folder);
    std::vector<Harvested> rows_of;
    object *db = vorl::database::vorldb_getdb_start_internal(0);
    t_db_result *found = nullptr;
    vorl::database::db_query_bound(db, &found,
                   "SELECT _filename, ifnull(_desc, ''), ifnull(_tags, ''), ifnull(_text, ''), ifnull(_filtertext, ''), "
                   "ifnull(_refs, '') FROM _things WHERE _path = ?1 ORDER BY _filename",
                   {vorl::database::vorldb_database_form(folder)});
    for (long i = 0; found && i < db_result_numrecords(found); ++i)
        rows_of.push_back({db_result_string(found, i, 0), db_result_string(found, i, 1), db_result_string(found, i, 2),
                           db_result_string(found, i, 3), db_result_string(found, i, 4), db_result_string(found, i, 5)});
    if (found)
        object_free(found);
    vorl::database::vorldb_getdb_stop(0);
    return rows_of;
}

// The statements the indexing and the harvest of one file run, through the C API on the database's own
// tables: its row, its filter text and references, its description, tags and text, its full-text row.
struct PeerStatements {
    sqlite3 *db = nullptr;
    std::vector<sqlite3_stmt *> statements;
    explicit PeerStatements(const std::string &file)
    {
        sqlite3_open(file.c_str(), &db);
        sqlite3_busy_timeout(db, 10000);
        for (const char *sql :
             {"INSERT INTO _things (_name, _filename, _path, _kind, _type, _typedesc, _created, _modified, _added, "
              "_used, _tags, _status, _package) VALUES (?1, ?2, 'peer', 'patcher', 'JSON', '', '', '', '', 0, '', '', '')",
              "UPDATE _things SET _filtertext = ?1 WHERE _id = ?2", "UPDATE _things SET _refs = ?1 WHERE _id = ?2",
              "UPDATE _things SET _modified = '', _status = '', _desc = ?1, _tags = ?2, _text = ?3 WHERE _id = ?4",
              "INSERT OR REPLACE INTO _search (docid, _name, _desc, _filtertext, _kind, _tags) SELECT _id as docid, "
              "_name, _desc, _filtertext, _kind, _tags FROM _things WHERE _id = ?1"}) {
            sqlite3_stmt *made = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &made, nullptr);
            statements.push_back(made);
        }
    }
    ~PeerStatements()
    {
        for (sqlite3_stmt *statement : statements)
            sqlite3_finalize(statement);
        clear();
        sqlite3_close(db);
    }
    void clear()
    {
        sqlite3_exec(db, "DELETE FROM _search WHERE docid IN (SELECT _id FROM _things WHERE _path = 'peer'); DELETE "
                         "FROM _things WHERE _path = 'peer'",
                     nullptr, nullptr, nullptr);
    }
    void run(size_t index, std::initializer_list<std::string> texts, sqlite3_int64 id)
    {
        sqlite3_stmt *statement = statements[index];
        int column = 1;
        for (const std::string &text : texts)
            sqlite3_bind_text(statement, column++, text.c_str(), -1, SQLITE_STATIC);
        if (id)
            sqlite3_bind_int64(statement, column, id);
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    void write(const Harvested &h)
    {
        run(0, {h.name, h.name}, 0);
        const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
        run(1, {h.filter}, id);
        if (!h.refs.empty())
            run(2, {h.refs}, id);
        run(3, {h.description, h.tags, h.text}, id);
        run(4, {}, id);
    }
};

std::string read_whole(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_harvest_1000_patchers(benchmark::State &state) { harvest_first_build(state, corpus().patcher_folder); }
BENCHMARK(BM_harvest_1000_patchers)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peer's harvest of a folder: each file read by `read_one`, then the same writes as the harvest's,
// in one transaction; `read_one` says false to end the run.
template <typename ReadOne>
void peer_harvest(benchmark::State &state, short folder, ReadOne read_one)
{
    const std::vector<Harvested> rows_of = harvested_rows(folder);
    PeerStatements peer(database_file());
    for (auto _ : state) {
        state.PauseTiming();
        peer.clear();
        state.ResumeTiming();
        sqlite3_exec(peer.db, "BEGIN", nullptr, nullptr, nullptr);
        for (const Harvested &h : rows_of) {
            if (!read_one(h))
                break;
            peer.write(h);
        }
        sqlite3_exec(peer.db, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * documents);
}

void BM_json_reader_and_c_api_1000_patchers(benchmark::State &state)
{
    const short folder = corpus().patcher_folder;
    peer_harvest(state, folder, [&state, folder](const Harvested &h) {
        _dictionary *d = nullptr;
        dictionary_read(h.name.c_str(), folder, &d);
        if (!d) {
            state.SkipWithError("a patcher did not read");
            return false;
        }
        object_free(d);
        return true;
    });
}
BENCHMARK(BM_json_reader_and_c_api_1000_patchers)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_harvest_1000_reference_pages(benchmark::State &state) { harvest_first_build(state, corpus().page_folder); }
BENCHMARK(BM_harvest_1000_reference_pages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_expat_and_c_api_1000_reference_pages(benchmark::State &state)
{
    const Corpus &c = corpus();
    peer_harvest(state, c.page_folder, [&state, &c](const Harvested &h) {
        const std::string text = read_whole(c.pages / h.name);
        XML_Parser parser = XML_ParserCreate(nullptr);
        std::string gathered;
        XML_SetUserData(parser, &gathered);
        XML_SetCharacterDataHandler(parser, [](void *data, const XML_Char *s, int length) {
            static_cast<std::string *>(data)->append(s, static_cast<size_t>(length));
        });
        if (XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) != XML_STATUS_OK)
            state.SkipWithError("a page did not parse");
        XML_ParserFree(parser);
        benchmark::DoNotOptimize(gathered.data());
        return true;
    });
}
BENCHMARK(BM_expat_and_c_api_1000_reference_pages)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

std::string vorl::bench::configured_database_file()
{
    configured_application();
    return database_file();
}
