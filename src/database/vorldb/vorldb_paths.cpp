// vorldb_paths.cpp: folders as the file database stores them: the path form of its "_path" and
// "_fullpath" columns, the pattern that matches every folder below one, and the check that marks the
// rows of folders that have gone.
#include <string>

#include "database/db/db_ops.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_internal.h"
#include "vorl/atom.h"
#include "vorl/database.h"
#include "vorl/object.h"
#include "vorl/path.h"

namespace vorl::database {

// Writes the stored form of a path to dst, which must hold VORL_PATH_CHARS characters. Rows are
// found by comparing this text, so a change in the order of the attempts would leave stored rows
// unmatched.
void vorldb_pathname_conform(const char *path, char *dst)
{
    const std::string text = path ? path : "";
    const bool plugin = text.find("Q38_AU:/") != std::string::npos || text.find("Q38_VST:/") != std::string::npos ||
                        text.find("Q38_VST3:/") != std::string::npos || text.find("/AudioUnits") != std::string::npos ||
                        text.find("/VSTs") != std::string::npos || text.find("/VST3s") != std::string::npos;
    // A plug-in path that has no plug-in form falls through to the ordinary ones.
    if (plugin && path_nameconform(text.c_str(), dst, PATH_STYLE_DEFAULT, PATH_TYPE_PLUGININFO) == VORL_ERR_NONE &&
        dst[0])
        return;
    // The first style that succeeds with a non-empty result wins, so the absolute path is used
    // only when no shorter form fits.
    for (const long type : {PATH_TYPE_SUPPORT, PATH_TYPE_HOME, PATH_TYPE_RELATIVE, PATH_TYPE_BOOT, PATH_TYPE_ABSOLUTE})
        if (path_nameconform(text.c_str(), dst, PATH_STYLE_DEFAULT, type) == VORL_ERR_NONE && dst[0])
            return;
    strncpy_zero(dst, text.c_str(), VORL_PATH_CHARS);
}

std::string vorldb_database_form(short path)
{
    char name[VORL_PATH_CHARS];
    char conformed[VORL_PATH_CHARS];
    if (path_topathname(path, "", name) != VORL_ERR_NONE)
        return {};
    vorldb_pathname_conform(name, conformed);
    std::string form = conformed;
    // Trailing slashes go because vorldb_like_below adds its own: "Q38:/docs/" becomes
    // "Q38:/docs". A lone "/" stays.
    while (form.size() > 1 && form.back() == '/')
        form.pop_back();
    return form;
}

// Matches what lies below the folder but not the folder itself, so callers also compare for
// equality. The escape keeps "_" or "%" in a folder name from acting as a wildcard; the statement
// must say ESCAPE '\'.
std::string vorldb_like_below(const char *folder)
{
    return ::vorldb_like_escape(folder) + "/%";
}

void vorldb_validate_db_paths()
{
    object *db = vorldb_getdb_start_internal(0);
    if (!db)
        return;
    t_db_result *stored = nullptr;
    if (s_vorldb_canwrite.load() && db_query(db, &stored, "SELECT DISTINCT _fullpath from _paths") == VORL_ERR_NONE) {
        for (long i = 0; i < db_result_numrecords(stored); ++i) {
            const char *folder = db_result_string(stored, i, 0);
            short path = 0;
            char file[VORL_PATH_CHARS];
            // A path that still resolves is left alone; the rest of the loop is for folders that
            // have gone.
            if (!folder || path_frompathname(folder, &path, file) == VORL_ERR_NONE)
                continue;
            const std::string below = vorldb_like_below(folder);
            // File rows are kept and only marked, while the folder's own rows are deleted below.
            // Both statements include the subfolders, so a later turn for one of those finds its
            // work already done.
            db_query_bound(db, nullptr,
                           "UPDATE _things SET _status = 'orphan' WHERE (_path = ?1 OR _path LIKE ?2 ESCAPE '\\')",
                           {folder, below.c_str()});
            db_query_bound(db, nullptr, "DELETE FROM _paths WHERE (_fullpath = ?1 OR _fullpath LIKE ?2 ESCAPE '\\')",
                           {folder, below.c_str()});
        }
    }
    if (stored)
        object_free(stored);
    vorldb_getdb_stop(0);
}

}  // namespace vorl::database
