// snippet_locate.cpp: snippets looked up in the file database: by id or name, whether an object has an
// example snippet, and the web browser's file page opened on one.
#include "database/snippets/snippets.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "database/vorldb/vorldb_internal.h"
#include "vorl/charset.h"
#include "vorl/commonsyms.h"
#include "vorl/database.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"

namespace {

// Callers append one more condition with AND. The column order matters, as snippet_locate reads
// the file name from column 0 and the folder from column 1.
constexpr const char *kSnippetRows = "SELECT _filename, _path FROM _things WHERE _kind IS 'snippetfile' AND _status IS ''";

// The first file name of the result, else empty.
std::string first_field(t_db_result *result)
{
    // Returned as a string of its own, so the caller can free the result straight afterwards.
    const char *text = db_result_numrecords(result) > 0 ? db_result_string(result, 0, 0) : nullptr;
    return text ? text : "";
}

}  // namespace

long snippet_locate(_dictionary *info, char *name, short *path)
{
    // Both outputs are cleared before the first return, so a caller finds an empty name and folder
    // 0 on failure. The name must have room for 512 bytes.
    name[0] = 0;
    *path = 0;
    if (!info)
        return -1;
    long id = 0;
    symbol *asked = nullptr;
    t_db_result *result = nullptr;
    long rc = -1;
    // An id other than 0 decides alone: if it finds no row, the name is not tried. A missing id or
    // 0 falls through to the name.
    if (dictionary_getlong(info, gensym("id"), &id) == VORL_ERR_NONE && id != 0)
        rc = vorl::database::vorldb_query_bound((std::string(kSnippetRows) + " AND _id IS ?1").c_str(), {id}, &result);
    else if (dictionary_getsym(info, gensym("name"), &asked) == VORL_ERR_NONE && asked)
        rc = vorl::database::vorldb_query_bound((std::string(kSnippetRows) + " AND _name IS ?1").c_str(), {asked},
                                                &result);
    else
        return -1;
    if (rc == 0 && db_result_numrecords(result) > 0) {
        const char *file = db_result_string(result, 0, 0);
        const char *folder = db_result_string(result, 0, 1);
        std::snprintf(name, 512, "%s", file ? file : "");
        char ignored[VORL_PATH_CHARS];
        // A row whose folder is missing or cannot be turned into a path id counts as not found.
        if (!folder || path_frompathname(folder, path, ignored) != VORL_ERR_NONE)
            *path = 0;
    } else if (rc == 0) {
        rc = -1;
    }
    // The file name has been copied out by now, so the result can go.
    if (result)
        object_free(result);
    // Keeps name and folder together: no file name is handed out without a folder.
    if (*path == 0)
        name[0] = 0;
    // A failed query passes on its own code; no row, or a folder that could not be used, gives -1.
    return *path ? 0 : (rc ? rc : -1);
}

long snippet_file_to_dbid(const char *name, short path)
{
    // The folder is turned into the form the database uses, since the query compares it as text
    // with _path.
    const std::string folder = vorl::database::vorldb_database_form(path);
    if (!name || folder.empty())
        return 0;
    t_db_result *result = nullptr;
    // Matches on file name and folder alone, without the kind and status conditions of
    // kSnippetRows.
    vorl::database::vorldb_query_bound("SELECT _id FROM _things WHERE _filename IS ?1 AND _path IS ?2 LIMIT 1",
                                       {name, folder}, &result);
    const long id = db_result_numrecords(result) > 0 ? db_result_long(result, 0, 0) : 0;
    if (result)
        object_free(result);
    return id;
}

bool snippet_exists_forobjectname(const char *name)
{
    if (!name)
        return false;
    // For "cycle" this looks for "cycle Example". The bound value points into this string, which
    // has to live until the query has run.
    const std::string snippet = std::string(name) + " Example";
    t_db_result *result = nullptr;
    vorl::database::vorldb_query_bound(
        "SELECT 1 FROM _things WHERE _kind IS 'snippetfile' AND _status IS '' AND _name IS ?1 LIMIT 1", {snippet},
        &result);
    const bool found = db_result_numrecords(result) > 0;
    if (result)
        object_free(result);
    return found;
}

void snippet_showbrowserforname(const char *filename)
{
    // Checked first, so no browser object is made when nothing is bound to the symbol.
    if (!filename || !gensym("##quorvel_file##")->thing)
        return;
    std::string name = filename;
    if (const size_t at = name.find(kSnippetSuffix); at != std::string::npos)
        name.resize(at);
    // A name with a blank is put in quotes: "Bass Line.vorlsnip" leads to the search factory:false
    // kind:snippet "Bass Line".
    const bool blank = std::strchr(filename, ' ') != nullptr;
    const std::string search = "factory:false kind:snippet " + std::string(blank ? "\"" : "") + name + (blank ? "\"" : "");
    // URL encoding turns one byte into at most three, as a blank into "%20"; the extra byte is for
    // the closing zero.
    std::string encoded(search.size() * 3 + 1, '\0');
    charset_urlencode(search.c_str(), encoded.data());
    // Cuts off the unused rest of the buffer, whose zero bytes would otherwise stay in the string
    // before it is joined to the route.
    encoded.resize(std::strlen(encoded.c_str()));
    const std::string route = "#/browse/" + encoded;
    atom args[2];
    atom_setsym(args, gensym(route.c_str()));
    atom_setsym(args + 1, gensym("file"));
    object_new_typed(_common_symbols->s_nobox, gensym("unibrowser"), 2, args);
}

void snippet_showbrowserforid(int64_t id)
{
    t_db_result *result = nullptr;
    vorl::database::vorldb_query_bound("SELECT _filename FROM _things WHERE _id = ?1", {static_cast<long long>(id)},
                                       &result);
    // Empty for an unknown id, in which case no browser is opened.
    const std::string file = first_field(result);
    if (result)
        object_free(result);
    if (!file.empty())
        snippet_showbrowserforname(file.c_str());
}
