// vorldb_config.cpp: the configuration of the file database, read from the "vorl.db.json" of the
// "interfaces" folders of the application and of every enabled package: filters and excluded names,
// the rows of object classes that have no file of their own (built into the application, defined
// inside another external, aliases, operators of the code-generation extension, placeholders), and tags.
// A folder whose content signature the database has recorded as applied gives its tags again but no
// rows (it only confirms those it made), except the application's own folder, which is applied every
// time. Every value from a file reaches its statement bound, never written into the statement's text.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "database/db/db_ops.h"
#include "database/packages/packages.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_filters.h"
#include "database/vorldb/vorldb_internal.h"
#include "database/vorldb/vorldb_tags.h"
#include "files/filetypes/filetypes.h"
#include "kernel/base/method_cast.h"
#include "files/path/appfolders.h"
#include "files/path/pathcache.h"
#include "kernel/base/fourcc.h"
#include "kernel/nametab/nametab.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/database.h"
#include "vorl/dictionary.h"
#include "vorl/fileformat.h"
#include "vorl/jsonwriter.h"
#include "vorl/path.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::database {
namespace {

// The present-object test of the statements that make object rows.
#define PRESENT_OBJECT "(SELECT 1 FROM _things WHERE _name = ?1 AND  ( _kind = 'object' AND ( _type IS NULL OR _type = 'iLaX' ) )  AND _status = '')"

// The configuration text of the applied folders' signatures, each followed by a blank, fits this.
constexpr size_t config_text_size = 4096;


// A key's values: the atoms of an array, or the one atom of a single value; strings as symbols.
std::vector<atom> values_of(_dictionary *d, const char *key)
{
    // The 1 asks for strings as symbols, so callers can use atom_getsym on them. The atoms are
    // copied into the vector, but a dictionary inside an atom still belongs to the configuration
    // and must not be used once configure_folder has freed the file. A null dictionary or a
    // missing key gives an empty vector, so the callers' loops simply do not run.
    long count = 0;
    atom *atoms = nullptr;
    if (!d || dictionary_getatoms_ext(d, gensym(key), 1, &count, &atoms) != VORL_ERR_NONE || !atoms)
        return {};
    return std::vector<atom>(atoms, atoms + count);
}

_dictionary *dictionary_of(const atom &a)
{
    return atomisdictionary(const_cast<atom *>(&a)) ? reinterpret_cast<_dictionary *>(atom_getobj(&a)) : nullptr;
}

_dictionary *subdictionary(_dictionary *d, const char *key)
{
    // The result is borrowed from d and is not to be freed. Null in gives null out, which lets
    // apply_tags nest two lookups without a check between them; symbol_of and keys_of take null in
    // the same way.
    object *found = nullptr;
    return d && dictionary_getdictionary(d, gensym(key), &found) == VORL_ERR_NONE
               ? reinterpret_cast<_dictionary *>(found)
               : nullptr;
}

symbol *symbol_of(_dictionary *d, const char *key)
{
    symbol *s = nullptr;
    return d && dictionary_getsym(d, gensym(key), &s) == VORL_ERR_NONE ? s : nullptr;
}

// Keys of a dictionary in the order they were written.
std::vector<symbol *> keys_of(_dictionary *d)
{
    long count = 0;
    symbol **keys = nullptr;
    if (!d || dictionary_getkeys_ordered(d, &count, &keys) != VORL_ERR_NONE)
        return {};
    // The key array is copied first because dictionary_freekeys gives it back before the return;
    // the symbols themselves stay valid.
    std::vector<symbol *> out(keys, keys + count);
    dictionary_freekeys(d, count, keys);
    return out;
}

// An empty _status means present. This undoes the "stub" that vorldb_flushvolatile set at the
// start of the pass.
void mark_present(object *db, long id) { db_query_bound(db, nullptr, "UPDATE _things SET _status = '' WHERE _id = ?1", {id}); }

// Collapses the white space of a JSON text: every run of it one blank, none at the end.
std::string collapse_json(const char *text)
{
    std::string out;
    for (const char *c = text; *c; ++c) {
        // The cast matters: isspace is undefined for negative values, which the bytes of UTF-8
        // text above 127 would be where char is signed. A tab and a newline in a row add one
        // blank, since the second finds a blank already at the end of out.
        if (std::isspace(static_cast<unsigned char>(*c))) {
            if (out.empty() || out.back() != ' ')
                out += ' ';
        } else {
            out += *c;
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

}  // namespace

std::string vorldb_json_of(_dictionary *d)
{
    // Any step that fails leaves json empty, so callers get an empty string and no error. The text
    // is copied by collapse_json before the writer is freed.
    t_jsonwriter *writer = jsonwriter_new();
    char **text = nullptr;
    std::string json;
    if (writer && jsonwriter_writedictionary(writer, reinterpret_cast<object *>(d)) == VORL_ERR_NONE &&
        jsonwriter_getoutput(writer, &text) == VORL_ERR_NONE && text && *text)
        json = collapse_json(*text);
    if (writer)
        object_free(writer);
    return json;
}

namespace {

// The package root folders, each in the database form without a final "/", made once per pass.
class PackageRoots {
public:
    const std::vector<std::string> &get()
    {
        // The list is made only when a filter names every package, and the flag, not an empty
        // list, tells whether that was done, so a run without packages does not ask again. The
        // reference stays good as long as the object, which vorldb_config keeps for the whole
        // pass.
        if (!made_) {
            for (const package_subpath &package : packages_createsubpathlist_ext(".", 0))
                roots_.push_back(vorldb_database_form(package.path));
            made_ = true;
        }
        return roots_;
    }

private:
    bool made_ = false;
    std::vector<std::string> roots_;
};

// A filter's path: package@NAME:REST names REST inside a package (NAME "*" every package, "this" the
// package of the configuration's own folder), a pattern beginning "*" stays as it is, any other path
// is put in the database form.
void record_filter(symbol *filter, symbol *path, symbol *kind, short interfaces, PackageRoots &roots)
{
    char name[512] = "";
    char rest[VORL_PATH_CHARS] = "";
    // For "package@abc:patchers/x" name becomes "abc" and rest "patchers/x". The widths leave room
    // for the terminators, so 511 goes with name's 512 bytes and 2047 needs VORL_PATH_CHARS to be
    // at least 2048. With nothing after the colon only one field is read, and the text is treated
    // as an ordinary path.
    if (std::sscanf(path->name, "package@%511[^:]:%2047[^\t\n]", name, rest) == 2) {
        if (std::strcmp(name, "*") == 0) {
            for (const std::string &root : roots.get()) {
                const std::string joined = root + "/" + rest;
                short found = 0;
                char file[VORL_PATH_CHARS];
                // Only the success of the lookup counts, found and file are not used: a package
                // that has no such file or folder gets no filter.
                if (path_frompathname(joined.c_str(), &found, file) == VORL_ERR_NONE)
                    vorldb_filter(filter, gensym(joined.c_str()), kind);
            }
            return;
        }
        if (std::strcmp(name, "this") == 0) {
            char package[512];
            // A configuration folder that belongs to no package makes "this" meaningless, and the
            // filter is dropped. Both buffers hold 512 bytes, so the copy below fits.
            if (!vorldb_path2package(vorldb_database_form(interfaces).c_str(), interfaces, package))
                return;
            std::strcpy(name, package);
        }
        const short folder = packages_getpackagepath(name);
        // Path id 0 means there is no package of that name, and the filter is dropped as well.
        if (!folder)
            return;
        vorldb_filter(filter, gensym((vorldb_database_form(folder) + "/" + rest).c_str()), kind);
        return;
    }
    if (path->name[0] == '*') {
        vorldb_filter(filter, path, kind);
        return;
    }
    char conformed[VORL_PATH_CHARS];
    vorldb_pathname_conform(path->name, conformed);
    vorldb_filter(filter, gensym(conformed), kind);
}

void apply_filters(_dictionary *config, short interfaces, PackageRoots &roots)
{
    for (const atom &a : values_of(config, "filters")) {
        _dictionary *entry = dictionary_of(a);
        symbol *filter = symbol_of(entry, "filter");
        symbol *path = symbol_of(entry, "path");
        symbol *kind = symbol_of(entry, "kind");
        // All three keys are needed. An atom that is no dictionary yields a null entry, for which
        // symbol_of gives null, so malformed entries are passed over without stopping the rest.
        if (filter && path && kind)
            record_filter(filter, path, kind, interfaces, roots);
    }
}

void apply_exclusions(_dictionary *config)
{
    for (const atom &a : values_of(config, "exclusions"))
        if (symbol *name = atom_getsym(&a); name && name->name[0])
            vorldb_exclusion_add(name);
}

void apply_externals(object *db, _dictionary *config)
{
    _dictionary *externals = subdictionary(config, "externals");
    for (symbol *name : keys_of(externals)) {
        _dictionary *entry = subdictionary(externals, name->name);
        // The key is the name typed into a box, "object" the external whose file defines it. The
        // row thus carries the key as _name and that other file's name, folder and dates.
        symbol *defining = symbol_of(entry, "object");
        if (!defining)
            continue;
        char file[VORL_PATH_CHARS];
        // The search gets a writable copy, since the characters of a symbol are shared by all who
        // use it.
        strncpy_zero(file, defining->name, sizeof file);
        short folder = 0;
        uint32_t type = 0;
        const uint32_t external = vorl::fourcc("iLaX");
        // Only files of the external type are accepted. When none is found there is nothing to
        // point a row at, and the name is skipped.
        if (locatefile_extended(file, &folder, &type, &external, 1) != 0)
            continue;
        const std::string form = vorldb_database_form(folder);
        char type_text[8] = "";
        fileformat_typetostring(type, type_text);
        const char *dot = std::strrchr(file, '.');
        symbol *description = dot ? fileformat_suffixtodesc(gensym(dot)) : nullptr;
        uint64_t created = 0;
        uint64_t modified = 0;
        path_getfiledatesandsize(file, folder, &created, &modified, nullptr, nullptr);
        char created_text[20];
        char modified_text[20];
        db_util_datetostring(static_cast<unsigned long>(created), created_text);
        db_util_datetostring(static_cast<unsigned long>(modified), modified_text);
        char package[512] = "";
        // A package named in the entry wins over the one worked out from the folder the external
        // lies in.
        if (symbol *declared = symbol_of(entry, "package"))
            strncpy_zero(package, declared->name, sizeof package);
        else
            vorldb_path2package(form.c_str(), folder, package);
        // The insert selects its own bound values, so that the WHERE can hold it back: with a
        // present object of this name, with no type or the external type, no row is made. That
        // keeps a second application of the folder from doubling rows. PRESENT_OBJECT uses ?1, so
        // the name must stay the first value.
        db_query_bound(db, nullptr,
                       "INSERT INTO _things ('_name', '_filename', '_path', '_kind', '_type', '_typedesc', '_created', "
                       "'_modified', '_added', '_used', '_desc', '_tags', '_package', '_status') SELECT ?1, ?2, ?3, "
                       "'object', ?4, ?5, ?6, ?7, ?8, 0, '', '', ?9, '' WHERE NOT EXISTS " PRESENT_OBJECT,
                       {name, file, form.c_str(), type_text, description ? description->name : "", created_text,
                        modified_text, vorldb_update_datetime(), package});
    }
}

// An alias row is made once: the row a former configuration made (marked "stub" since) is made present
// again by its object's row, not doubled.
void apply_aliases(object *db, _dictionary *config)
{
    _dictionary *aliases = subdictionary(config, "aliases");
    for (symbol *name : keys_of(aliases))
        if (symbol *of = symbol_of(aliases, name->name))
            db_query_bound(db, nullptr,
                           "INSERT INTO _things ('_name', '_kind', '_used', '_tags', '_status', '_aliasof') SELECT ?1, "
                           "'object', 0, '', 'stub', ?2 WHERE NOT EXISTS " PRESENT_OBJECT
                           " AND NOT EXISTS (SELECT 1 FROM _things WHERE _name = ?1 AND _aliasof = ?2)",
                           {name, of});
}

void apply_internals(object *db, _dictionary *config, bool insert)
{
    const ApplicationDates &dates = application_dates();
    for (const atom &a : values_of(config, "internals")) {
        symbol *name = atom_getsym(&a);
        if (!name || !name->name[0])
            continue;
        // An id of 0 stands for no such row. A known row is only marked present and keeps its
        // dates and use count; a new one is made only when insert is set.
        if (const long id = db_first_long(db, "SELECT _id FROM _things WHERE _name = ?1 AND _typedesc = 'Internal object'",
                                     {name})) {
            mark_present(db, id);
        } else if (insert) {
            // The help name goes into _filename; when the table has none for the object, its own
            // name is used.
            char help[256];
            nametab_helpname(help, name);
            db_query_bound(db, nullptr,
                           "INSERT INTO _things ('_name', '_filename', '_kind', '_typedesc', '_created', '_modified', "
                           "'_added', '_used', '_desc', '_tags', '_package', '_status') SELECT ?1, ?2, 'object', "
                           "'Internal object', ?3, ?4, ?5, 0, '', '', 'Vorl', ''",
                           {name, help[0] ? help : name->name, dates.created, dates.modified, vorldb_update_datetime()});
        }
        // Makes the aliases of this object present. With an alias "t" of "trigger", apply_aliases
        // leaves a stub row "t", and the internal "trigger" turns it into an internal object of
        // the same dates and package. It must run when insert is false too: the type description
        // written here is one vorldb_flushvolatile looks for, so these rows become stubs again in
        // each pass.
        db_query_bound(db, nullptr,
                       "UPDATE _things SET _status = '', _typedesc = 'Internal object', _created = ?2, _modified = ?3, "
                       "_package='Vorl' WHERE _kind = 'object' AND _aliasof = ?1",
                       {name, dates.created, dates.modified});
    }
}

void apply_operators(object *db, _dictionary *config, bool insert)
{
    const ApplicationDates &dates = application_dates();
    _dictionary *operators = subdictionary(config, "joxaobjects");
    constexpr const char prefix[] = "joxaobject_";
    for (symbol *key : keys_of(operators)) {
        // The prefix has 11 characters, sizeof counting the terminator as a twelfth. What follows
        // it goes into the description: "joxaobject_abc" gives "Joxa operator (abc)". Other keys
        // are passed over; vorldb_flushvolatile finds operator rows by this same prefix, so the
        // two must change together.
        if (std::strncmp(key->name, prefix, sizeof prefix - 1) != 0)
            continue;
        const std::string description = std::string("Joxa operator (") + (key->name + sizeof prefix - 1) + ")";
        for (const atom &a : values_of(operators, key->name)) {
            symbol *name = atom_getsym(&a);
            if (!name || !name->name[0])
                continue;
            // The kind belongs to the lookup because one operator name may stand under several
            // keys, each with a row of its own.
            if (const long id = db_first_long(db, "SELECT _id FROM _things WHERE _name = ?1 AND _kind = ?2", {name, key}))
                mark_present(db, id);
            else if (insert)
                db_query_bound(db, nullptr,
                               "INSERT INTO _things ('_name', '_filename', '_kind', '_typedesc', '_created', "
                               "'_modified', '_added', '_used', '_desc', '_tags', '_package', '_status') SELECT ?1, "
                               "?1, ?2, ?3, ?4, ?5, ?6, 0, '', '', 'Joxa', ''",
                               {name, key, description.c_str(), dates.created, dates.modified,
                                vorldb_update_datetime()});
            // The search entry's docid is the _id of the row, so writing it again replaces the
            // entry. When no row was found or made, the SELECT is empty and nothing is written.
            db_query_bound(db, nullptr,
                           "INSERT OR REPLACE INTO _search (docid, _name, _kind) SELECT _id as docid, _name, _kind "
                           "FROM _things WHERE _name = ?1 AND _kind = ?2",
                           {name, key});
        }
    }
}

void apply_placeholders(object *db, _dictionary *config, bool insert)
{
    const ApplicationDates &dates = application_dates();
    _dictionary *placeholders = subdictionary(config, "fakeobjects");
    for (symbol *name : keys_of(placeholders)) {
        _dictionary *entry = subdictionary(placeholders, name->name);
        if (!entry)
            continue;
        if (const long id = db_first_long(db, "SELECT _id FROM _things WHERE _name = ?1 AND _kind = 'fakeobject'", {name})) {
            mark_present(db, id);
        } else if (insert) {
            symbol *package = symbol_of(entry, "package");
            // The whole entry is kept as JSON in _meta, beside the package that has its own
            // column. The temporary string lives until the call has returned, so the pointer taken
            // from it holds for the statement.
            db_query_bound(db, nullptr,
                           "INSERT INTO _things ('_name', '_filename', '_kind', '_typedesc', '_created', '_modified', "
                           "'_added', '_used', '_desc', '_tags', '_package', '_status', '_meta') SELECT ?1, ?1, "
                           "'fakeobject', 'Object', ?2, ?3, ?4, 0, '', '', ?5, '', ?6",
                           {name, dates.created, dates.modified, vorldb_update_datetime(),
                            package ? package->name : "", vorldb_json_of(entry).c_str()});
        }
        db_query_bound(db, nullptr,
                       "INSERT OR REPLACE INTO _search (docid, _name, _kind) SELECT _id as docid, _name, _kind FROM "
                       "_things WHERE _name = ?1 AND _kind = 'fakeobject'",
                       {name});
    }
}

void add_tag(symbol *name, symbol *kind, symbol *tag)
{
    if (!name || !kind || !tag || !tag->name[0])
        return;
    // A name and kind for which no thing is returned lose the tag without a message.
    if (t_dbthing *thing = dbthing_get_withdbid(name->name, kind->name, 0))
        vorldb_tags_append(thing->tags, tag->name);
}

void apply_tags(_dictionary *config)
{
    for (const atom &a : values_of(config, "tags")) {
        _dictionary *entry = dictionary_of(a);
        add_tag(symbol_of(entry, "name"), symbol_of(entry, "kind"), symbol_of(entry, "tag"));
    }
    // The second form is grouped by tag: under "math", an entry of kind "object" with the names
    // "+" and "-" leads to two add_tag calls. The first form above gives one name, kind and tag
    // per entry. A single value without an array works in either, through values_of.
    _dictionary *metadata = subdictionary(subdictionary(config, "metadata"), "tags");
    for (symbol *tag : keys_of(metadata))
        for (const atom &a : values_of(metadata, tag->name)) {
            _dictionary *entry = dictionary_of(a);
            symbol *kind = symbol_of(entry, "kind");
            for (const atom &n : values_of(entry, "names"))
                add_tag(atom_getsym(&n), kind, tag);
        }
}

bool applied_before(object *db, const char *signature)
{
    // The stored value is a list of signatures, so the pattern looks for this one anywhere in it.
    // Wildcards in the signature are escaped: "a_1" becomes "%a\_1%", which does not match "ab1"
    // as a bare "_" would. The rows of all earlier passes are searched, not just the last.
    std::string pattern = "%";
    for (const char *c = signature; *c; ++c) {
        if (*c == '%' || *c == '_' || *c == '\\')
            pattern += '\\';
        pattern += *c;
    }
    pattern += '%';
    return db_first_long(db, "SELECT _id FROM _environment WHERE _key = 'config' AND _value LIKE ?1 ESCAPE '\\'",
                    {pattern.c_str()}) != 0;
}

// One "interfaces" folder's configuration; answers whether the folder had one to apply.
bool configure_folder(object *db, short folder, bool own, const char *signature, PackageRoots &roots)
{
    _dictionary *file = nullptr;
    // False here keeps the signature of a folder without a readable configuration from being
    // recorded.
    if (dictionary_read("vorl.db.json", folder, &file) != VORL_ERR_NONE || !file)
        return false;
    _dictionary *config = subdictionary(file, "vorldb");
    if (config) {
        // Filters are given for applied folders too, because vorldb_config has cleared them at the
        // start of the pass.
        apply_filters(config, folder, roots);
        apply_exclusions(config);
        // An applied folder makes no rows, but confirms those it made, which the pass marked as stubs
        // and the update would delete otherwise.
        const bool rows = own || !applied_before(db, signature);
        if (rows) {
            // Aliases have to come before apply_internals, whose update makes the stub rows of an
            // object's aliases present.
            apply_externals(db, config);
            apply_aliases(db, config);
        }
        apply_internals(db, config, rows);
        apply_operators(db, config, rows);
        apply_placeholders(db, config, rows);
        apply_tags(config);
    }
    // Every dictionary the steps above took from the file goes with it. Below, config is only
    // compared with null, not followed.
    object_free(file);
    return config != nullptr;
}

// The export target's objects are asked for on the main thread, where the export target answers.
void acquire_noltobjects(void *, symbol *, long, atom *) { vorldb_acquirenoltobjects(); }

}  // namespace

const ApplicationDates &application_dates()
{
    // The initializer runs once, even when several threads arrive together, so all rows made in a
    // run carry the same application dates.
    static const ApplicationDates dates = [] {
        ApplicationDates d;
        uint64_t created = 0;
        uint64_t modified = 0;
        path_getfiledatesandsize(g_vorl_appfilename, path_getapppath(), &created, &modified, nullptr, nullptr);
        db_util_datetostring(static_cast<unsigned long>(created), d.created);
        db_util_datetostring(static_cast<unsigned long>(modified), d.modified);
        return d;
    }();
    return dates;
}

void vorldb_flushvolatile()
{
    if (object *db = vorldb_getdb_start_internal(0)) {
        // The statement is a format string, so "%%" reaches the database as "%". Rows that the
        // following pass does not confirm stay stubs, as happens to a name gone from the
        // configuration.
        db_query(db, nullptr,
                 "UPDATE _things SET _status = 'stub' WHERE (_typedesc = 'Internal object' OR _kind = 'fakeobject' or "
                 "_kind LIKE 'joxaobject%%_%%');");
        vorldb_getdb_stop(0);
    }
}

void vorldb_config()
{
    // Asks for the own database, not the fallback, since this pass writes. Each way out must give
    // the read lock back, or a writer would wait for ever.
    object *db = vorldb_getdb_start_internal(0);
    if (!db)
        return;
    if (!s_vorldb_canwrite.load()) {
        vorldb_getdb_stop(0);
        return;
    }
    application_dates();
    vorldb_filters_clear();
    short own = 0;
    // On failure own is set to 0, as the call may have touched it.
    if (path_sysnameinpath("interfaces", &own) != VORL_ERR_NONE)
        own = 0;
    const std::vector<package_subpath> folders = packages_createsubpathlist_ext("interfaces", 1);
    // This way out comes before the rows are marked as stubs, so without any folder the rows of
    // earlier passes keep their status.
    if (folders.empty()) {
        vorldb_getdb_stop(0);
        fakeobject_vorldb_add();
        defer_low(nullptr, vorl::as_method(acquire_noltobjects), nullptr, 0, nullptr);
        return;
    }
    // Must come before the loop: run later, it would turn the rows just confirmed or made back
    // into stubs.
    vorldb_flushvolatile();
    PackageRoots roots;
    std::string applied;
    for (const package_subpath &folder : folders) {
        char *signature = nullptr;
        pathcache_fast *cache = path_getcache();
        if (!cache || pathcache_fast_getfoldersignature(cache, folder.path, &signature) != 0 || !signature)
            continue;
        // configure_folder stands first, so the folder is applied even when its signature no
        // longer fits; it is then merely not recorded. With 4000 characters gathered, a signature
        // of 94 still fits (4095 with its blank), one of 95 does not.
        if (configure_folder(db, folder.path, folder.path == own, signature, roots) &&
            applied.size() + std::strlen(signature) + 1 < config_text_size)
            applied += std::string(signature) + " ";
        sysmem_freeptr(signature);
    }
    // Adds a row and leaves the earlier ones, which applied_before reads as well. The own folder's
    // signature is among them, though its rows do not depend on it.
    if (!applied.empty())
        db_query_bound(db, nullptr, "INSERT INTO _environment ('_key', '_value') VALUES ('config', ?1)",
                       {applied.c_str()});
    vorldb_getdb_stop(0);
    fakeobject_vorldb_add();
    // Only queued here: the export target's objects are asked for after this function has
    // returned.
    defer_low(nullptr, vorl::as_method(acquire_noltobjects), nullptr, 0, nullptr);
}

}  // namespace vorl::database
