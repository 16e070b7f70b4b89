// vorldb_usertags.cpp: the tags a user gives files in the browser. They are written into the file's row
// of the file database and kept in the user database by the file's name, file name, kind, package and
// project, so that the indexer puts them back in place of the harvested tags whenever it writes the row
// again, after any rebuild.
#include <cstring>
#include <string>

#include "database/db/db_ops.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_internal.h"
#include "database/vorldb/vorldb_tags.h"
#include "database/vorldb/vorldb_userdb.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::database {
namespace {

// A new tag set of a tag text whose pieces are separated by commas.
t_vorldb_tags *tags_of_text(const char *text)
{
    t_vorldb_tags *tags = vorldb_tags_new();
    vorldb_tags_fromstring(tags, text ? text : "", ',');
    return tags;
}

std::string field(t_db_result *found, long column)
{
    const char *text = db_result_string(found, 0, column);
    return text ? text : "";
}

}  // namespace

std::string vorldb_user_tags_get(const usertag_key &key)
{
    t_db_result *found = nullptr;
    std::string tags;
    if (userdb_query(&found,
                     "SELECT _tags FROM _filemeta WHERE _name = ?1 AND _filename = ?2 AND _kind = ?3 AND _package = ?4 "
                     "AND _project = ?5",
                     {key.name, key.filename, key.kind, key.package, key.project}) == VORL_ERR_NONE &&
        db_result_numrecords(found) > 0)
        tags = field(found, 0);
    if (found)
        object_free(found);
    return tags;
}

long vorldb_user_tags_apply(t_vorldb_tags *tags, const usertag_key &key)
{
    const std::string text = vorldb_tags_tostring(tags);
    object *db = vorldb_getdb_start_internal(0);
    if (!db)
        return -1;
    const long written = db_query_bound(db, nullptr, "UPDATE _things SET _tags = ?1 WHERE _filename = ?2 AND _path = ?3",
                                        {text, key.filename, key.path});
    vorldb_getdb_stop(0);
    if (written != VORL_ERR_NONE)
        return written;
    // One row per file (its key is unique): the tags replace what was there.
    return userdb_query(nullptr,
                        "INSERT OR REPLACE INTO _filemeta (_name, _filename, _kind, _package, _tags, _project) VALUES "
                        "(?1, ?2, ?3, ?4, ?5, ?6)",
                        {key.name, key.filename, key.kind, key.package, text, key.project});
}

long vorldb_user_tags_doset(t_vorldb_tags *tags, const char *filename, const char *path, long mode)
{
    object *db = vorldb_getdb_start_internal(0);
    if (!db)
        return -1;
    t_db_result *found = nullptr;
    const long asked = db_query_bound(
        db, &found, "SELECT _name, _filename, _path, _kind, _package, _tags, _status FROM _things WHERE _filename = ?1 AND _path = ?2",
        {filename, path});
    vorldb_getdb_stop(0);
    if (asked != VORL_ERR_NONE || db_result_numrecords(found) < 1) {
        if (found)
            object_free(found);
        return -1;
    }
    usertag_key key{field(found, 0), field(found, 1), field(found, 2), field(found, 3), field(found, 4), ""};
    const std::string status = field(found, 6);
    if (status.starts_with("project:"))
        key.project = status.substr(8, 511);
    t_vorldb_tags *written = tags;
    t_vorldb_tags *made = nullptr;
    if (mode == 1 || mode == 2) {
        made = tags_of_text(field(found, 5).c_str());
        if (mode == 1)
            vorldb_tags_append_fromtags(made, tags);
        else
            vorldb_tags_remove_fromtags(made, tags);
        written = made;
    }
    object_free(found);
    const long done = vorldb_user_tags_apply(written, key);
    vorldb_tags_free(made);
    return done;
}

}  // namespace vorl::database

using namespace vorl::database;

long vorldb_user_tags_set(_atomarray *files, const char *tagtext, char **tags_out)
{
    if (!s_userdb_canwrite.load())
        return 0;
    t_vorldb_tags *tags = tags_of_text(tagtext);
    long count = 0;
    atom *items = nullptr;
    long last = -1;
    char *handed = nullptr;
    if (files && atomarray_getatoms(files, &count, &items) == VORL_ERR_NONE)
        for (long i = 0; i < count; ++i) {
            auto *file = reinterpret_cast<_dictionary *>(atom_getobj(items + i));
            const char *filename = nullptr;
            const char *path = nullptr;
            if (!file || object_classname(file) != gensym("dictionary") ||
                dictionary_getstring(file, gensym("filename"), &filename) != VORL_ERR_NONE ||
                dictionary_getstring(file, gensym("path"), &path) != VORL_ERR_NONE || !filename || !path)
                continue;
            last = vorldb_user_tags_doset(tags, filename, path, 0);
            if (last == VORL_ERR_NONE && tags_out) {
                // The text of the last file set is what the caller gets.
                sysmem_freeptr(handed);
                const char *text = vorldb_tags_tostring(tags);
                handed = static_cast<char *>(sysmem_newptr(static_cast<long>(std::strlen(text) + 1)));
                if (handed)
                    std::strcpy(handed, text);
                *tags_out = handed;
            }
        }
    vorldb_tags_free(tags);
    return last;
}
