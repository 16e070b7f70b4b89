// vorldb_search.cpp: searches of the file database's _things rows by query dictionaries. Each
// dictionary is one group of conditions, every "_column" key with each of its symbols a LIKE pattern
// that the column must match (backslash escapes the pattern's wildcards), the groups joined by OR; the
// first dictionary's "select" names the columns answered and its "distinct" drops repeated rows. Only
// _things columns are taken as keys and columns, and every pattern is bound to the statement, never
// written into it. Also the count of how often a name is typed into an object box.
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "database/db/db_ops.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_internal.h"
#include "kernel/dictionary/dictionary_arguments.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/database.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::database {
namespace {

// The keys of a dictionary in their order.
std::vector<symbol *> keys_of(_dictionary *d)
{
    long count = 0;
    symbol **keys = nullptr;
    if (dictionary_getkeys_ordered(d, &count, &keys) != VORL_ERR_NONE || !keys)
        return {};
    std::vector<symbol *> out(keys, keys + count);
    dictionary_freekeys(d, count, keys);
    return out;
}

// The symbols of a key's value, strings read as symbols.
std::vector<symbol *> symbols_of(_dictionary *d, symbol *key)
{
    long count = 0;
    atom *atoms = nullptr;
    std::vector<symbol *> out;
    if (dictionary_getatoms_ext(d, key, 1, &count, &atoms) != VORL_ERR_NONE)
        return out;
    for (long i = 0; i < count; ++i)
        if (atom_gettype(atoms + i) == AT_SYMBOL)
            out.push_back(atom_getsym(atoms + i));
    return out;
}

// The answered columns: the first query's "select" (each a _things column, or "*"), else every one.
bool columns_of(_dictionary *first, std::string &columns)
{
    static symbol *const select = gensym("select");
    columns.clear();
    if (!dictionary_hasentry(first, select)) {
        columns = "*";
        return true;
    }
    for (symbol *column : symbols_of(first, select)) {
        if (std::strcmp(column->name, "*") != 0 && !vorldb_is_things_column(column->name))
            return false;
        columns += (columns.empty() ? "" : ", ") + std::string(column->name);
    }
    if (columns.empty())
        columns = "*";
    return true;
}

}  // namespace

long vorldb_search_statement(long count, _dictionary **queries, SearchStatement &out)
{
    out = {};
    if (count <= 0 || !queries || !queries[0])
        return VORL_ERR_GENERIC;
    std::string columns;
    if (!columns_of(queries[0], columns))
        return VORL_ERR_GENERIC;
    long distinct = 0;
    dictionary_getlong(queries[0], gensym("distinct"), &distinct);
    out.sql = std::string("SELECT ") + (distinct ? "DISTINCT" : "") + " " + columns + " FROM _things WHERE ";
    for (long q = 0; q < count; ++q) {
        _dictionary *query = queries[q];
        const std::vector<symbol *> keys = query ? keys_of(query) : std::vector<symbol *>{};
        if (keys.empty())
            return VORL_ERR_GENERIC;
        std::string group;
        for (symbol *key : keys) {
            if (key->name[0] != '_')
                continue;
            if (!vorldb_is_things_column(key->name))
                return VORL_ERR_GENERIC;
            for (symbol *pattern : symbols_of(query, key)) {
                out.values.emplace_back(pattern->name);
                // ESCAPE belongs to one LIKE: every pattern carries its own.
                group += (group.empty() ? "" : " AND ") + std::string(key->name) + " LIKE ?" +
                         std::to_string(out.values.size()) + " ESCAPE '\\'";
            }
        }
        if (group.empty())
            return VORL_ERR_GENERIC;
        out.sql += (q == 0 ? " ( " : " OR ( ") + group + " ) ";
    }
    return VORL_ERR_NONE;
}

}  // namespace vorl::database

using namespace vorl::database;

std::string vorldb_like_escape(const char *text)
{
    std::string escaped;
    for (const char *c = text ? text : ""; *c; ++c) {
        if (*c == '%' || *c == '_' || *c == '\\')
            escaped += '\\';
        escaped += *c;
    }
    return escaped;
}

void vorl::database::vorldb_append_records(t_db_result *result, _atomarray *list)
{
    const long fields = db_result_numfields(result);
    db_result_reset(result);
    while (char **record = db_result_nextrecord(result)) {
        _dictionary *row = dictionary_new();
        for (long f = 0; f < fields; ++f)
            dictionary_appendstring(row, gensym(db_result_fieldname(result, f)), record[f] ? record[f] : "");
        atom a;
        atom_setobj(&a, row);
        atomarray_appendatom(list, &a);
    }
}

long vorldb_search_or(_dictionary *out, long count, _dictionary **queries)
{
    SearchStatement statement;
    if (!out || vorldb_search_statement(count, queries, statement) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    std::vector<db_value> values(statement.values.begin(), statement.values.end());
    t_db_result *result = nullptr;
    object *db = vorldb_target() ? vorldb_getdb_start() : nullptr;
    if (db) {
        db_query_bound(db, &result, statement.sql.c_str(), values);
        vorldb_getdb_stop(0);
    }
    static symbol *const results = gensym("results");
    object *found = nullptr;
    if (dictionary_getatomarray(out, results, &found) != VORL_ERR_NONE || !found) {
        // The array owns the row dictionaries and frees them with itself.
        _atomarray *made = atomarray_new(0, nullptr);
        atomarray_flags(made, 1);
        found = reinterpret_cast<object *>(made);
        dictionary_appendatomarray(out, results, found);
    }
    vorldb_append_records(result, reinterpret_cast<_atomarray *>(found));
    if (result)
        object_free(result);
    return VORL_ERR_NONE;
}

vorl_err vorldb_search(_dictionary *out, _dictionary *query) { return vorldb_search_or(out, 1, &query); }

vorl_err vorldb_search_sprintf(_dictionary *out, const char *format, ...)
{
    if (!format)
        return VORL_ERR_GENERIC;
    va_list args;
    va_start(args, format);
    _dictionary *query = dictionary_vsprintf(format, args);
    va_end(args);
    const vorl_err rc = vorldb_search(out, query);
    if (query)
        object_free(query);
    return rc;
}

void vorldb_object_typed(object *, symbol *name)
{
    if (!name || !vorldb_target() || !s_vorldb_canwrite.load())
        return;
    const std::string given = name->name;
    const size_t first = given.find_first_not_of(" \t\r\n");
    std::string typed =
        first == std::string::npos ? "" : given.substr(first, given.find_last_not_of(" \t\r\n") - first + 1);
    for (char &c : typed)
        if (c == '"')
            c = '\'';
    vorldb_enablenotifications(0);
    if (object *db = vorldb_getdb_start_internal(0)) {
        db_query_bound(db, nullptr,
                       "UPDATE _things SET _used = coalesce(_used, 0) + 1 WHERE _name = ?1 AND (_kind = 'patcher' OR "
                       "_kind = 'object')",
                       {typed.c_str()});
        vorldb_getdb_stop(0);
    }
    vorldb_enablenotifications(1);
}
