// vorldb_index.cpp: indexing a folder into the file database. A folder whose content signature (from
// the search path's cache) equals the one recorded in _paths is passed over unopened; otherwise its rows
// become orphans until each file found gives its row back, new files get rows, and an external gets
// one row per object name it defines (an alias row for each further name). Names beginning with "." or
// "_q38_" are never indexed, nor what the configuration's filters leave out. Every name, folder and
// kind reaches its statement bound, never written into the statement's text. A new or changed file's
// contents are harvested into its row and its costly information scheduled for the metadata pass; the
// tags the user gave a file take the place of the harvested ones.
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <string_view>

#include "database/db/db_ops.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_filters.h"
#include "database/vorldb/vorldb_harvest.h"
#include "database/vorldb/vorldb_index.h"
#include "database/vorldb/vorldb_internal.h"
#include "database/vorldb/vorldb_metadata.h"
#include "database/vorldb/vorldb_tags.h"
#include "database/vorldb/vorldb_userdb.h"
#include "files/filetypes/filetypes.h"
#include "files/path/path_lists.h"
#include "kernel/base/fourcc.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/nametab/nametab.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/database.h"
#include "vorl/fileformat.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::database {
namespace {

constexpr uint32_t type_folder = 0x666F6C64;  // 'fold'
// Stands for a missing signature, in _paths as well as in comparisons, so the column holds text in
// either case.
constexpr const char *no_signature = "<null>";

// Counts folders actually walked, not those passed over by signature or filter. It is atomic
// because vorldb_folders_opened reads it without starting the database.
std::atomic<long> s_folders_opened{0};

// The test of the statements below for rows of objects present in the database.
#define OBJECT_ROW " ( _kind = 'object' AND ( _type IS NULL OR _type = 'iLaX' ) ) "

// Applied to the folder's own name as well as to each entry in it. An empty name counts as hidden.
bool hidden_name(const char *name) { return !name[0] || name[0] == '.' || std::strncmp(name, "_q38_", 5) == 0; }

bool is_one_of(symbol *kind, std::initializer_list<const char *> names)
{
    // gensym gives one pointer for equal text, so comparing pointers is enough. A null kind
    // matches none of the names.
    for (const char *name : names)
        if (kind == gensym(name))
            return true;
    return false;
}

// The kinds whose files the JSON harvest reads, which the exclusion table can hide like objects.
bool json_kind(symbol *kind)
{
    return is_one_of(kind, {"patcher", "helpfile", "joxadsp", "joxaplq", "project", "snippetfile", "clipping"});
}

// The kinds whose contents the XML harvest reads.
bool xml_kind(symbol *kind) { return is_one_of(kind, {"reffile", "tutorial", "vignette"}); }

// Whether the folder (database form) is the application's examples folder or below it.
bool in_examples(const std::string &folder)
{
    if (folder.starts_with("./"))
        return true;
    // Worked out once, on the first call that gets here, and kept for the life of the process. It
    // stays empty when the support path or its examples folder is not found, and the test below
    // then fails.
    static const std::string examples = [] {
        short support = path_getsupportpath();
        short found = 0;
        return support && path_getpath(support, "examples", &found) == VORL_ERR_NONE ? vorldb_database_form(found)
                                                                                      : std::string();
    }();
    // Letter case is ignored, but the match must end at a folder boundary: with "/app/examples",
    // the folder "/App/examples/basic" is inside and "/app/examples2" is not.
    return !examples.empty() && folder.size() >= examples.size() &&
           strncasecmp(folder.c_str(), examples.c_str(), examples.size()) == 0 &&
           (folder.size() == examples.size() || folder[examples.size()] == '/');
}

// The description, tags, text, icon and package the file's contents give its row; the tags the user gave
// the file take the place of the harvested ones.
void harvest_file(object *db, const file_record &r, symbol *kind, const std::string &modified,
                  const std::string &status, const std::string &user_tags)
{
    t_vorldb_tags *tags = vorldb_tags_new();
    std::string description;
    std::string text;
    std::string icon;
    std::string package;
    // Both harvests write to the row by its id as they go and return the rest through these
    // strings. The icon can come only from the JSON side and the package only from the XML side.
    if (json_kind(kind))
        vorldb_harvest_json(r.name, r.path, r.id, kind, description, tags, text, icon);
    else
        vorldb_harvest_xml(r.name, r.path, r.id, kind, description, tags, text, r.package, package);
    if (in_examples(r.folder))
        vorldb_tags_append(tags, "q38example");
    // The user's tags replace the harvested list, they are not merged with it. Even the examples
    // tag added just above is then left out of this row.
    const std::string tag_text = user_tags.empty() ? vorldb_tags_tostring(tags) : user_tags;
    db_query_bound(db, nullptr,
                   "UPDATE _things SET _modified = ?1, _status = ?2, _desc = ?3, _tags = ?4, _text = ?5 WHERE _id = ?6",
                   {modified, status, description, tag_text, text, r.id});
    // Icon and package are written only when the harvest gave one, so an empty result does not
    // wipe what the row already holds.
    if (!icon.empty())
        db_query_bound(db, nullptr, "UPDATE _things SET _icon = ?1 WHERE _id = ?2", {icon, r.id});
    if (!package.empty())
        db_query_bound(db, nullptr, "UPDATE _things SET _package = ?1 WHERE _id = ?2", {package, r.id});
    // Runs after the row's update because the completion row is copied from _things and must carry
    // the new tags and description. During the initial build no completion row is added here.
    if (!s_initial_build.load() && kind == gensym("patcher") && tag_text.find("abstraction") != std::string::npos)
        db_query_bound(db, nullptr, "INSERT INTO _autocomplete SELECT DISTINCT _id, _kind, _tags, _desc FROM _things WHERE _id = ?1",
                       {r.id});
    vorldb_tags_free(tags);
}

// The kinds whose full-text row follows their _things row.
bool searched_kind(symbol *kind)
{
    // Reference pages are not listed: describe_object puts their digest and text into the
    // full-text row of the object they document. Externals get theirs in insert_external and
    // insert_multichannel.
    return is_one_of(kind, {"tutorial", "vignette", "patcher", "clipping", "snippetfile", "project", "joxadsp",
                            "joxaplq", "joxaexpr", "vorlforzarn", "audioplugin"});
}

// Whether the path continues the prefix at a folder boundary: "a/help" is below "a/help", not "a/helper".
bool below(std::string_view path, std::string_view prefix)
{
    // A prefix that ends in "/" is already at a boundary: "C:/work" is below "C:/", although the
    // character after the prefix is "w".
    return path.starts_with(prefix) && (path.size() == prefix.size() || path[prefix.size()] == '/' ||
                                        (!prefix.empty() && prefix.back() == '/'));
}

// The pattern "*/name" matches a folder whose path holds "/name" followed by "/" or its end.
bool pattern_matches(std::string_view path, std::string_view pattern)
{
    if (pattern.size() <= 2 || !pattern.starts_with("*/"))
        return false;
    const std::string_view tail = pattern.substr(1);
    for (size_t at = path.find(tail); at != std::string_view::npos; at = path.find(tail, at + 1)) {
        const size_t end = at + tail.size();
        if (end == path.size() || path[end] == '/')
            return true;
    }
    return false;
}

std::string date_text(uint64_t seconds)
{
    // The change test in insertfile_with compares this text with the stored one, so dates must go
    // on being written in one form: a new format would make each file look changed.
    char text[32] = "";
    db_util_datetostring(static_cast<unsigned long>(seconds), text);
    return text;
}

std::string type_text(uint32_t type)
{
    char text[8] = "";
    fileformat_typetostring(type, text);
    return text;
}

// The description of the file name's suffix, else of the type's first suffix, else empty.
std::string type_description(const char *name, uint32_t type)
{
    char suffix[VORL_PATH_CHARS] = "";
    // The suffix in the name is asked first. The type is the fallback for names without a suffix,
    // or with one that has no description.
    if (fileformat_suffix(name, suffix) && suffix[0])
        if (symbol *description = fileformat_suffixtodesc(gensym(suffix)))
            return description->name;
    symbol *suffixes[FILEFORMAT_MAX_SUFFIXES] = {};
    long count = 0;
    if (fileformat_typetosuffix(type, suffixes, &count) && count > 0 && suffixes[0])
        if (symbol *description = fileformat_suffixtodesc(suffixes[0]))
            return description->name;
    return "";
}

// The rows of the further object names an external defines, each an alias of the external's name.
void insert_aliases(object *db, const char *filename, const char *name)
{
    const long count = nametab_objectcount(filename);
    // With fewer than two names the external defines nothing beyond its own, which already has a
    // row.
    if (count < 2)
        return;
    for (long i = 0; i < count; ++i) {
        symbol *alias = nullptr;
        if (!nametab_objectname_index(filename, i, &alias) || !alias || std::strcmp(alias->name, name) == 0)
            continue;
        // Inserts nothing when an object row of that name with an empty status exists. The alias
        // row starts without type, dates or package; the update in insert_external finds it by
        // _aliasof and fills them in.
        db_query_bound(db, nullptr,
                       "INSERT INTO _things ('_name', '_kind', '_used', '_tags', '_status', '_aliasof') SELECT ?1, "
                       "'object', 0, '', '', ?2 WHERE NOT EXISTS (SELECT 1 FROM _things WHERE _name = ?1 AND " OBJECT_ROW
                       " AND _status = '')",
                       {alias, name});
    }
}

// Whether a file of that name is on the search path (of the type, when one is given).
bool located(const std::string &name, uint32_t type)
{
    // The search takes a writable buffer, so the name is copied and the caller's string stays as
    // it was.
    char buffer[VORL_PATH_CHARS];
    strncpy_zero(buffer, name.c_str(), sizeof buffer);
    short path = 0;
    uint32_t found = 0;
    return locatefile_extended(buffer, &path, &found, type ? &type : nullptr, type ? 1 : 0) == 0;
}

// The multichannel rows of an external the reference pages know a wrapper for: one "duv." row per object
// name it defines, naming the wrapper's help file and reference page of that name when they exist, else
// the external's.
void insert_multichannel(object *db, const file_record &r, const std::string &name, const std::string &created,
                         const std::string &modified, const std::string &type)
{
    // At least one pass is made: an external for which nametab lists no names is treated as
    // defining its own name.
    const long count = std::max(1L, nametab_objectcount(r.name));
    for (long i = 0; i < count; ++i) {
        symbol *defined = nullptr;
        if (!nametab_objectname_index(r.name, i, &defined) || !defined)
            defined = gensym(name.c_str());
        const std::string object = defined->name;
        if (object.starts_with("duv.") || object.starts_with("duvs."))
            continue;
        const std::string wrapped = "duv." + object;
        // Suppose the external foo also defines bar. The row "duv.bar" names the help file
        // "duv.bar" if that is found, else "foo", and the reference page "duv.bar" if found, else
        // "duv.foo".
        const std::string helpname = located(wrapped + ".vorlhelp", vorl::fourcc("JSON")) ? wrapped : name;
        const std::string refpage = located(wrapped + ".vorlref.xml", 0) ? wrapped : "duv." + name;
        // These rows carry the wrapped name as file name and no _aliasof, so the update in
        // insert_external does not reach them. Type, dates and package therefore have to be given
        // here.
        db_query_bound(db, nullptr,
                       "INSERT INTO _things ('_name', '_filename', '_kind', '_type', '_typedesc', '_used', '_tags', "
                       "'_status', '_created', '_modified', '_added', '_package', '_meta') SELECT ?1, ?1, 'object', ?2, "
                       "'Multichannel Object', 0, '', '', ?3, ?4, ?5, ?6, ?7 WHERE NOT EXISTS (SELECT 1 FROM _things "
                       "WHERE _name = ?1 AND " OBJECT_ROW " AND _status = '')",
                       {wrapped, type, created, modified, vorldb_update_datetime(), r.package,
                        vorldb_helpname_meta(helpname.c_str(), refpage.c_str())});
        if (type == "iLaX")
            db_query_bound(db, nullptr,
                           "INSERT OR REPLACE INTO _search (docid, _name, _digest, _kind, _tags) SELECT DISTINCT _id as "
                           "docid, _name, _desc as _digest, _kind, _tags FROM _things WHERE _name = ?1 AND " OBJECT_ROW,
                           {wrapped});
    }
}

// A new row of an external: its own, its aliases', and the completion and full-text rows of all of them.
void insert_external(object *db, file_record &r, const std::string &name, const std::string &status,
                     const std::string &created, const std::string &modified, const std::string &type,
                     const std::string &description)
{
    db_query_bound(db, nullptr,
                   "INSERT INTO _things (_name, _filename, _path, _kind, _type, _typedesc, _created, _modified, "
                   "_added, _used, _tags, _status, _package) VALUES (?1, ?2, ?3, 'object', ?4, ?5, ?6, ?7, ?8, 0, '', "
                   "?9, ?10)",
                   {name, r.name, r.folder, type, description, created, modified, vorldb_update_datetime(), status,
                    r.package});
    // Must be read before the alias or multichannel rows go in: the last inserted id would then be
    // one of theirs, and the harvest and tags would go to the wrong row.
    db_query_getlastinsertid(db, &r.id);
    if (name != "duv.wrapper~" && vorlcore_knows_mcwrapper(gensym(name.c_str())))
        insert_multichannel(db, r, name, created, modified, type);
    else
        insert_aliases(db, r.name, name.c_str());
    // Brings the external's row and its aliases to the same type, dates and package in one
    // statement. A package already set is kept, and a row marked hidden stays hidden while another
    // status is cleared.
    db_query_bound(db, nullptr,
                   "UPDATE _things SET _type = ?1, _typedesc = ?2, _created = ?3, _modified = ?4, _added = ?5, _package "
                   "= CASE WHEN (_package = '' or _package IS NULL) THEN ?6 ELSE _package END, _status = CASE WHEN "
                   "(_status != 'hidden') THEN '' ELSE _status END WHERE _kind = 'object' AND ((_filename = ?7 AND "
                   "_path = ?8) OR _aliasof = ?9)",
                   {type, description, created, modified, vorldb_update_datetime(), r.package, r.name, r.folder, name});
    // Follows the update above because the completion rows are copied from _things.
    if (!s_initial_build.load())
        db_query_bound(db, nullptr,
                       "INSERT INTO _autocomplete SELECT DISTINCT _id, _kind, _tags, _desc FROM _things WHERE " OBJECT_ROW
                       " AND ((_filename = ?1 AND _path = ?2) OR _aliasof = ?3)",
                       {r.name, r.folder, name});
    if (std::strstr(r.name, "qjo"))
        db_query_bound(db, nullptr,
                       "INSERT OR REPLACE INTO _search (docid, _name, _digest, _kind, _tags) SELECT DISTINCT _id as "
                       "docid, _name, _desc as _digest, _kind, _tags FROM _things WHERE " OBJECT_ROW
                       " AND ((_filename = ?1 AND _path = ?2) OR _aliasof = ?3)",
                       {r.name, r.folder, name});
}

long insertfile_with(object *db, file_record &r)
{
    symbol *kind = nullptr;
    filekind_getname(r.name, r.path, &kind);
    if (!kind)
        kind = gensym("file");
    if (r.filters) {
        const auto found = r.filters->find(kind);
        symbol *filter = found == r.filters->end() ? nullptr : found->second;
        // With an include filter present, only kinds marked include pass; otherwise only those
        // marked ignore are stopped. If just patcher is marked include, a tutorial is left out; if
        // patcher is marked ignore, the tutorial passes. Being left out returns 0, not an error.
        if (r.include ? filter != gensym("include") : filter == gensym("ignore"))
            return 0;
    }
    const bool plugin = kind == gensym("audioplugin");
    char shown[VORL_PATH_CHARS];
    // For a plug-in the readable name is stored and shown, while r.name remains the name on disk.
    // Calls that touch the file must use r.name, and row lookups must use filename.
    if (plugin)
        path_desanitizeplugname(r.name, shown);
    else
        strncpy_zero(shown, r.name, sizeof shown);
    char name[VORL_PATH_CHARS];
    strncpy_zero(name, shown, sizeof name);
    fileformat_stripsuffix(name, &r.type, 1);

    uint64_t created = 0;
    uint64_t modified = 0;
    path_getfiledatesandsize(r.name, r.path, &created, &modified, nullptr, nullptr);
    const std::string modified_text = date_text(modified);
    const bool external = kind == gensym("object");

    std::string status;
    // Exclusion is tested before the project, so an excluded file in a project is hidden. The
    // project file itself keeps an empty status; the others get "project:" and the project's name.
    if ((external || kind == gensym("reffile") || json_kind(kind)) && vorldb_excluded(gensym(name))) {
        status = "hidden";
    } else if (r.project) {
        if (kind == gensym("folder"))
            return 0;
        if (kind != gensym("project"))
            status = std::string("project:") + r.project->name;
    }
    const char *filename = plugin ? shown : r.name;

    const bool harvested = json_kind(kind) || xml_kind(kind);
    const std::string user_tags =
        vorldb_user_tags_get({name, filename, r.folder, kind->name, r.package, r.project ? r.project->name : ""});
    bool changed = true;
    t_db_result *found = nullptr;
    // In the initial build the lookup is skipped, and each file is inserted as new.
    if (!s_initial_build.load())
        db_query_bound(db, &found, "SELECT _id, _modified, _tags FROM _things WHERE _name = ?1 AND _filename = ?2 AND _path = ?3",
                       {name, filename, r.folder});
    if (found && db_result_numrecords(found) > 0) {
        r.id = db_result_long(found, 0, 0);
        const char *stored = db_result_string(found, 0, 1);
        // A row without a stored date counts as changed, so its contents are harvested.
        changed = !stored || modified_text != stored;
        // Revives the other rows recorded for the same file and folder. It has to come before the
        // update by id, which then sets this row's own status and may hide it again.
        if (external)
            db_query_bound(db, nullptr,
                           "UPDATE _things SET _modified = ?1, _status = '', _package = ?2 WHERE _filename = ?3 AND _path = ?4",
                           {modified_text, r.package, filename, r.folder});
        // This is what gives an orphaned row back: the status set when the folder was opened is
        // overwritten, even if the file has not changed.
        db_query_bound(db, nullptr, "UPDATE _things SET _modified = ?1, _status = ?2, _package = ?3 WHERE _id = ?4",
                       {modified_text, status, r.package, r.id});
    } else {
        const std::string created_text = date_text(created);
        const std::string type = type_text(r.type);
        const std::string description = type_description(shown, r.type);
        if (external) {
            insert_external(db, r, name, status, created_text, modified_text, type, description);
        } else {
            db_query_bound(db, nullptr,
                           "INSERT INTO _things (_name, _filename, _path, _kind, _type, _typedesc, _created, _modified, "
                           "_added, _used, _tags, _status, _package) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 0, '', "
                           "?10, ?11)",
                           {name, filename, r.folder, kind, type, description, created_text, modified_text,
                            vorldb_update_datetime(), status, r.package});
            db_query_getlastinsertid(db, &r.id);
        }
    }
    if (found)
        object_free(found);
    // New rows arrive here with changed still true. An unchanged file skips both the metadata pass
    // and the harvest; an id of 0 means there is no row to write to.
    if (changed && r.id) {
        if (vorldb_metadata_kind(kind))
            vorldb_metadata_schedule(r.name, r.path, r.type, r.id);
        if (harvested)
            harvest_file(db, r, kind, modified_text, status, user_tags);
    }
    // Has to follow the harvest, since the full-text row is copied from _things and would
    // otherwise carry the old description, text and tags.
    if (searched_kind(kind) && r.id)
        db_query_bound(db, nullptr,
                       "INSERT OR REPLACE INTO _search (docid, _name, _desc, _filtertext, _kind, _tags) SELECT _id as "
                       "docid, _name, _desc, _filtertext, _kind, _tags FROM _things WHERE _id = ?1",
                       {r.id});
    // The user's tags wait in the row's record with the tags the harvests gave other rows.
    if (!user_tags.empty() && r.id)
        dbthing_set(name, kind->name, r.id, user_tags.c_str());
    // Set by vorldb_addfile, so that a single added file has its waiting tags handled at once.
    // vorldb_addfolder_do does not set it for the files it walks.
    if (r.dequeue)
        vorldb_tag_dequeue();
    return 0;
}

// How many entries the folder holds.
long folder_entries(short path)
{
    folderstate *listing = path_openfolder(path);
    if (!listing)
        return 0;
    long count = 0;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    while (path_foldernextfile(listing, &type, name, 0))
        ++count;
    path_closefolder(listing);
    return count;
}

}  // namespace

long vorldb_folders_opened() { return s_folders_opened.load(); }

std::string vorldb_folder_signature(short path)
{
    char *signature = nullptr;
    std::string text = no_signature;
    // The text is copied before the signature is freed, and the sentinel remains when the cache
    // reports an error or gives none.
    if (path_cache_foldersignature(path, &signature) == 0 && signature)
        text = signature;
    sysmem_freeptr(signature);
    return text;
}

long vorldb_getfiltered_kinds(symbol *path, kind_filters *kinds, bool *has_kinds, bool *include)
{
    *has_kinds = false;
    *include = false;
    // A filter recorded for exactly this path decides alone, and the wider paths are not looked
    // at. One kind marked include switches the whole set to include mode.
    if (vorldb_filter_kinds(path, *kinds)) {
        *has_kinds = true;
        for (const auto &[kind, filter] : *kinds)
            *include = *include || filter == gensym("include");
        return 0;
    }
    const std::string_view folder = path->name;
    for (symbol *prefix : vorldb_filter_paths()) {
        const std::string_view p = prefix->name;
        if (!below(folder, p) && !pattern_matches(folder, p))
            continue;
        // A rule for folders comes before the catch-all "*": if "folder" has a filter, "*" is not
        // consulted. One matching path that says ignore is enough to return -1, which tells the
        // caller to skip the folder.
        symbol *filter = vorldb_filter_lookup(prefix, gensym("folder"));
        if (!filter)
            filter = vorldb_filter_lookup(prefix, gensym("*"));
        if (filter == gensym("ignore"))
            return -1;
    }
    return 0;
}

long vorldb_addfolder_do(const folder_request *request, const char *signature, const folder_progress *progress)
{
    if (!request)
        return -1;
    object *db = vorldb_getdb_start_internal(0);
    if (!db)
        return -1;
    // Stops the database on each return below, so the early exits need no call of their own. It is
    // declared only after the start succeeded.
    struct release {
        ~release() { vorldb_getdb_stop(0); }
    } releasing;
    char own[VORL_PATH_CHARS] = "";
    short parent = 0;
    const short path = request->path;
    // Skipping a folder is no error: hidden, filtered and unchanged folders return 0. The value -1
    // is kept for a missing request or database.
    if (path_getname(path, own, &parent) != VORL_ERR_NONE || hidden_name(own))
        return 0;
    const std::string folder = vorldb_database_form(path);
    if (folder.empty())
        return 0;

    file_record record;
    record.kind = request->kind;
    kind_filters filters;
    if (!vorldb_filter_paths().empty()) {
        bool has_kinds = false;
        bool include = false;
        if (vorldb_getfiltered_kinds(gensym(folder.c_str()), &filters, &has_kinds, &include) == -1)
            return 0;
        if (!has_kinds && !include) {
            const std::string pattern = std::string("*/") + own;
            if (vorldb_getfiltered_kinds(gensym(pattern.c_str()), &filters, &has_kinds, &include) == -1)
                return 0;
        }
        if (has_kinds) {
            if (filters.count(gensym("*")))
                return 0;
            // The record only points at the local filters, so it must not be used after this
            // function returns.
            record.filters = &filters;
            record.include = include;
        }
    }

    t_db_result *stored = nullptr;
    long row = 0;
    if (db_query_bound(db, &stored, "SELECT DISTINCT _id, _signature FROM _paths WHERE _fullpath = ?1", {folder}) ==
            VORL_ERR_NONE &&
        db_result_numrecords(stored) > 0) {
        // Kept beyond the comparison: a non-zero row tells the end of the function to update the
        // recorded signature instead of inserting a new one.
        row = db_result_long(stored, 0, 0);
        const char *recorded = db_result_string(stored, 0, 1);
        // A folder the cache gives no signature for is read every time: "<null>" says nothing of its content.
        const bool unchanged = recorded && std::strcmp(recorded, signature) == 0 && std::strcmp(signature, no_signature) != 0;
        object_free(stored);
        if (unchanged)
            return 0;
    } else if (stored) {
        object_free(stored);
    }

    // Opened before anything is marked. If the folder cannot be read, its rows keep their status
    // and the recorded signature stays as it was.
    folderstate *walk = path_openfolder(path);
    if (!walk)
        return 0;
    ++s_folders_opened;
    // Every row of this folder is marked first, and insertfile_with clears the mark on those it
    // finds again. What is still an orphan after the walk had no file indexed in it.
    db_query_bound(db, nullptr, "UPDATE _things SET _status = 'orphan' WHERE _path = ?1", {folder});
    char package[512] = "";
    // A package named in the request wins; otherwise one is derived from the folder's path.
    if (request->package && request->package->name[0])
        strncpy_zero(package, request->package->name, sizeof package);
    else
        vorldb_path2package(folder.c_str(), path, package);
    record.folder = folder;
    record.package = package;
    record.path = path;
    record.project = (request->flags & FOLDER_REQUEST_PROJECT) ? request->project : nullptr;
    // Handing over the open database lets vorldb_insertfile work on it directly, without a start
    // and stop for each file.
    record.db = db;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    long done = 0;
    long entries = 0;
    while (path_foldernextfile(walk, &type, name, 0)) {
        // The counter advances only when there is someone to tell, and counts entries before the
        // tests below, so hidden names and folders are included just as in folder_entries.
        if (progress && progress->tell && ++done % folder_progress::every == 0) {
            // Only a large folder is counted, once, when its first thousand entries are done.
            if (!entries)
                entries = folder_entries(path);
            // The total is never reported below what is done, even if entries were added after the
            // count: with 3000 counted and 4000 done, it is given as 4000.
            progress->tell(progress->data, done, std::max(entries, done));
        }
        if (hidden_name(name) || type == type_folder)
            continue;
        if (record.kind) {
            symbol *kind = nullptr;
            filekind_getname(name, path, &kind);
            if (kind != record.kind)
                continue;
        }
        record.name = name;
        record.type = type;
        // The record is reused from file to file. Without the reset, a file that gets no row would
        // carry the id of the one before it.
        record.id = 0;
        vorldb_insertfile(record);
    }
    path_closefolder(walk);
    // Written after the walk, so an indexing run that breaks off leaves the old signature and the
    // folder is read again next time.
    if (row)
        db_query_bound(db, nullptr, "UPDATE _paths SET _signature = ?1 WHERE _id = ?2", {signature, row});
    else
        db_query_bound(db, nullptr, "INSERT INTO _paths (_fullpath, _signature) VALUES (?1, ?2)", {folder, signature});
    return 0;
}

long vorldb_insertfile(file_record &record)
{
    if (record.type == type_folder || !record.name)
        return -1;
    // A caller that already holds the database passes it in the record; otherwise it is started
    // and stopped around this one file.
    if (record.db)
        return insertfile_with(record.db, record);
    object *db = vorldb_getdb_start_internal(0);
    if (!db)
        return -1;
    const long done = insertfile_with(db, record);
    vorldb_getdb_stop(0);
    return done;
}

}  // namespace vorl::database

using namespace vorl::database;

long vorldb_addfile(const char *fullpath, long *id)
{
    // Refuses an empty path, and does nothing while the database may not be written to.
    if (!fullpath || !fullpath[0] || !s_vorldb_canwrite.load())
        return -1;
    object *db = vorldb_getdb_start_internal(0);
    if (!db)
        return -1;
    short path = 0;
    char name[VORL_PATH_CHARS];
    fileinfo info{};
    long done = -1;
    if (path_frompathname(fullpath, &path, name) == VORL_ERR_NONE && path_exists(path, name) &&
        path_extendedfileinfo(name, path, &info, nullptr, 0, 1) == VORL_ERR_NONE) {
        vorldb_update_datetime_now();
        file_record record;
        record.name = name;
        record.path = path;
        record.type = info.type;
        record.folder = vorldb_database_form(path);
        record.dequeue = true;
        record.db = db;
        // Puts the several statements one file can cause, such as its row, aliases, harvest and
        // full text, into a single transaction.
        db_transaction_start(db);
        done = vorldb_insertfile(record);
        db_transaction_end(db);
        // The id is handed out only on success; on failure the caller's variable is left as it
        // was.
        if (done == 0 && id)
            *id = record.id;
    }
    vorldb_getdb_stop(0);
    return done;
}

long vorldb_removefile(const char *fullpath)
{
    if (!fullpath)
        return -1;
    const std::string path = fullpath;
    const size_t slash = path.find_last_of('/');
    // Without a slash there is no folder to look the row up by. For "/work/foo.txt" the slash is
    // at 5, which gives the folder "/work" and the file "foo.txt".
    if (slash == std::string::npos)
        return -1;
    // The folder as its rows name it: by its identifier when it is still there, else by its name alone.
    short id_of_folder = 0;
    char file[VORL_PATH_CHARS];
    std::string folder;
    if (path_frompathname(fullpath, &id_of_folder, file) == VORL_ERR_NONE)
        folder = vorldb_database_form(id_of_folder);
    if (folder.empty()) {
        char conformed[VORL_PATH_CHARS];
        vorldb_pathname_conform(path.substr(0, slash).c_str(), conformed);
        folder = conformed;
    }
    object *db = vorldb_getdb_start_internal(0);
    if (!db)
        return -1;
    const long id = db_first_long(db, "SELECT DISTINCT _id FROM _things WHERE _filename = ?1 AND _path = ?2",
                                  {path.substr(slash + 1), folder});
    // The full-text row shares its id with the _things row, so both go together. A file that has
    // no row is reported as -1.
    if (id) {
        db_query_bound(db, nullptr, "DELETE FROM _things WHERE _id = ?1", {id});
        db_query_bound(db, nullptr, "DELETE FROM _search WHERE docid = ?1", {id});
    }
    vorldb_getdb_stop(0);
    return id ? 0 : -1;
}

void vorldb_removefolder(short path)
{
    if (!s_vorldb_canwrite.load())
        return;
    const std::string folder = vorldb_database_form(path);
    if (folder.empty())
        return;
    object *db = vorldb_getdb_start_internal(0);
    if (!db)
        return;
    // The escaped pattern covers the folders below this one, while the equality test beside it
    // covers the folder itself.
    const std::string pattern = vorldb_like_below(folder.c_str());
    // The rows are kept as orphans, not deleted, so a folder that comes back can reclaim them.
    // Deleting its _paths rows is the other half: with no recorded signature, the folder is walked
    // again instead of being passed over as unchanged.
    db_query_bound(db, nullptr, "UPDATE _things SET _status = 'orphan' WHERE (_path = ?1 OR _path LIKE ?2 ESCAPE '\\')",
                   {folder, pattern});
    db_query_bound(db, nullptr, "DELETE FROM _paths WHERE (_fullpath = ?1 OR _fullpath LIKE ?2 ESCAPE '\\')",
                   {folder, pattern});
    vorldb_getdb_stop(0);
}
