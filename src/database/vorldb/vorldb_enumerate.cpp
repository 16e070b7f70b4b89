// vorldb_enumerate.cpp: the files the file database holds for one folder, in the order of their names,
// optionally only those of some file types or of a condition, for the menus that list a folder.
#include <string>
#include <vector>

#include "database/db/db_ops.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_internal.h"
#include "vorl/class.h"
#include "vorl/database.h"
#include "vorl/fileformat.h"
#include "vorl/string_object.h"

using namespace vorl::database;

long vorldb_enumerate_path(short path, t_vorldb_condition condition, long type_flags,
                           std::vector<vorldb_listed_file> &files)
{
    files.clear();
    uint32_t types[32];
    short type_count = 0;
    if (type_flags)
        typelist_make(types, type_flags, &type_count);
    const std::string folder = vorldb_database_form(path);
    if (folder.empty() || !vorldb_target())
        return VORL_ERR_GENERIC;
    std::string sql = "SELECT DISTINCT _filename, _type FROM _things WHERE _status = '' AND _path = ?1";
    std::vector<std::string> texts{folder};
    if (type_flags) {
        // A type list that names no type lists no file.
        sql += " AND _type IN (";
        for (short i = 0; i < type_count; ++i) {
            char code[8];
            fileformat_typetostring(types[i], code);
            texts.emplace_back(code);
            sql += (i ? ", ?" : "?") + std::to_string(texts.size());
        }
        sql += type_count ? ")" : "NULL)";
    } else if (condition) {
        if (object *text = condition(0, path)) {
            sql += std::string(" AND (") + string_getptr(reinterpret_cast<_string *>(text)) + ")";
            object_free(text);
        }
    }
    sql += " ORDER BY _filename";
    std::vector<db_value> values(texts.begin(), texts.end());
    object *db = vorldb_getdb_start();
    if (!db)
        return VORL_ERR_GENERIC;
    t_db_result *result = nullptr;
    const long rc = db_query_bound(db, &result, sql.c_str(), values);
    vorldb_getdb_stop(0);
    db_result_reset(result);
    while (char **record = rc == VORL_ERR_NONE ? db_result_nextrecord(result) : nullptr) {
        if (!record[0])
            continue;
        uint32_t type = 0;
        if (record[1])
            fileformat_cstrtofiletype(record[1], &type);
        files.push_back({record[0], type});
    }
    if (result)
        object_free(result);
    return rc == VORL_ERR_NONE ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}
