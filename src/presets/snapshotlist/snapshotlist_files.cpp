// snapshotlist_files.cpp: the snapshot files of a list's client that the file database finds ("file
// snapshots"): gathered on the main thread after the list was looked at, each found file (or entry of a
// list file) joining the list once as an external snapshot, duplicates and snapshots whose file went
// away leaving it; the database's changes folded into one new gathering a second later; the list's
// snapshots given a new origin when the client's document is saved under a new name; and the files
// of the list reported as a document's dependencies.
#include <string>
#include <string_view>

#include "files/interface/interface_vorldb.h"
#include "files/json/json_text.h"
#include "files/textfile/untitled.h"
#include "kernel/base/method_cast.h"
#include "kernel/sched/clock.h"
#include "presets/snapshotfile/snapshot_file.h"
#include "presets/snapshotfile/snapshot_reader.h"
#include "presets/snapshotfile/snapshot_writer.h"
#include "presets/snapshotlist/snapshotlist_parts.h"
#include "vorl/atomarray.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/fileusage.h"
#include "vorl/notify.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
using namespace vorl::presets;

// Bursts of database changes within this time give one new gathering.
constexpr long kRescanDelay = 1000;

symbol *marker()
{
    static symbol *const s = gensym("##DUPLICATEXXDETECTOR##");
    return s;
}

// What snapshot files must say of themselves to belong to the client: each null when the client does
// not care.
struct SearchData {
    symbol *name = nullptr;
    symbol *origin = nullptr;
    symbol *type = nullptr;
    symbol *subtype = nullptr;
};

SearchData search_data(_snapshotlist *x)
{
    SearchData d;
    ask_client(x, "getsearchdata", &d.name, &d.origin, &d.type, &d.subtype);
    return d;
}

// The text of a value as the database's metadata text holds it, inside a pattern: escaped for JSON,
// then its LIKE wildcards and escapes escaped (the database binds every pattern with the backslash as
// its escape character).
std::string pattern_text(std::string_view value)
{
    std::string json;
    for (char c : value) {
        if (c == '"' || c == '\\')
            json += '\\';
        json += c;
    }
    std::string like;
    for (char c : json) {
        if (c == '%' || c == '_' || c == '\\')
            like += '\\';
        like += c;
    }
    return like;
}

// The metadata text must hold `"key" : "value"` for every value given.
_dictionary *query_of(const SearchData &d)
{
    _atomarray *patterns = atomarray_new(0, nullptr);
    const std::pair<const char *, symbol *> given[] = {
        {"name", d.name}, {"origin", d.origin}, {"type", d.type}, {"subtype", d.subtype}};
    for (const auto &[key, value] : given) {
        if (!value)
            continue;
        const std::string pattern = std::string("%\"") + key + "\" : \"" + pattern_text(value->name) + "\"%";
        atom a;
        atom_setsym(&a, gensym(pattern.c_str()));
        atomarray_appendatom(patterns, &a);
    }
    if (atomarray_getsize(patterns) == 0) {
        object_free(patterns);
        return nullptr;
    }
    _dictionary *query = dictionary_new();
    dictionary_appendatomarray(query, gensym("_meta"), &patterns->ob);
    return query;
}

symbol *string_value(_dictionary *d, const char *key)
{
    symbol *s = snapshot_symbolvalue(d, gensym(key));
    return s ? s : _common_symbols->s_empty;
}

// One found file, or entry of a list file, joins the list, unless the list has it already: then its
// name is the one the clean-up gives the listed snapshot.
void addfilesnapshot(_snapshotlist *x, symbol *filename, symbol *folder, long position, _dictionary *record)
{
    symbol *id = string_value(record, "snapshotfileid");
    if (id == _common_symbols->s_empty)
        return;
    symbol *name = string_value(record, "name");
    if (auto found = x->fileids->find(id); found != x->fileids->end()) {
        found->second = name;
        return;
    }
    t_snapshotwriter *w = snapshotwriter_new(name, string_value(record, "origin"), string_value(record, "type")->name,
                                             string_value(record, "subtype")->name, 0, 0);
    if (!w)
        return;
    snapshotwriter_addfileref(w, filename, folder, position);
    _dictionary *container = new_container_of_writer(w);
    if (!container)
        return;
    adopt(x, container);
    linklist_append(x->containers, container);
    (*x->fileids)[id] = name;
}

// Every found file of a search result.
void add_result(_snapshotlist *x, _dictionary *result)
{
    if (string_value(result, "_status") != _common_symbols->s_empty)
        return;
    _dictionary *meta = dictionary_fromjson(string_value(result, "_meta")->name);
    if (!meta)
        return;
    symbol *filename = string_value(result, "_filename");
    symbol *folder = string_value(result, "_path");
    object *entries = nullptr;
    if (dictionary_getatomarray(meta, gensym("snapshotlist"), &entries) == VORL_ERR_NONE && entries) {
        long count = 0;
        atom *records = nullptr;
        atomarray_getatoms(reinterpret_cast<_atomarray *>(entries), &count, &records);
        for (long i = 0; i < count; ++i)
            if (atom_gettype(records + i) == AT_OBJECT)
                addfilesnapshot(x, filename, folder, i, static_cast<_dictionary *>(atom_getobj(records + i)));
    } else {
        addfilesnapshot(x, filename, folder, -1, meta);
    }
    object_free(meta);
}

void search_files(_snapshotlist *x, _dictionary *query)
{
    _dictionary *found = dictionary_new();
    object *results = nullptr;
    if (interface_vorldb_search(found, query) == VORL_ERR_NONE &&
        dictionary_getatomarray(found, gensym("results"), &results) == VORL_ERR_NONE && results) {
        long count = 0;
        atom *rows = nullptr;
        atomarray_getatoms(reinterpret_cast<_atomarray *>(results), &count, &rows);
        for (long i = 0; i < count; ++i)
            if (atom_gettype(rows + i) == AT_OBJECT)
                add_result(x, static_cast<_dictionary *>(atom_getobj(rows + i)));
    }
    object_free(found);
}

// 1 when the snapshot says of itself every value the client looks for.
bool client_fits(const SearchData &d, _dictionary *snapshot)
{
    return (!d.name || d.name == snapshot_getname(snapshot)) && (!d.origin || d.origin == snapshot_getorigin(snapshot)) &&
           (!d.type || d.type == snapshot_gettype(snapshot)) && (!d.subtype || d.subtype == snapshot_getsubtype(snapshot));
}

// Duplicates of one file leave the list (but embedded ones), and so do external snapshots whose file
// went away or no longer belongs to the client; the others take the name the database gave.
void clean_up(_snapshotlist *x, const SearchData &d)
{
    for (long i = 0; i < size(x);) {
        _dictionary *snapshot = snapshot_of(at(x, i));
        symbol *id = snapshot ? snapshot_getfileid(snapshot) : _common_symbols->s_empty;
        if (id == _common_symbols->s_empty) {
            ++i;
            continue;
        }
        const auto found = x->fileids->find(id);
        symbol *seen = found != x->fileids->end() ? found->second : nullptr;
        bool removed = false;
        if (seen == marker())
            removed = !snapshot_getembed(snapshot);
        else if (seen)
            snapshot_setname(snapshot, seen);
        else
            removed = !snapshot_getembed(snapshot) && (!snapshot_fileexists(snapshot) || !client_fits(d, snapshot));
        if (removed)
            delete_container(x, i);
        else
            ++i;
        // Marked even when removed, so that the container that stays for it keeps the identity listed.
        (*x->fileids)[id] = marker();
    }
    for (auto &entry : *x->fileids)
        entry.second = nullptr;
}

void do_devalidatefilesnapshots(_snapshotlist *x, symbol *, long, atom *)
{
    if (!clock_isset_nolock(x->rescanclock))
        clock_delay(x->rescanclock, kRescanDelay);
}

bool starts_untitled(symbol *origin)
{
    const std::string_view prefix = vorl::textfile::untitled_prefix;
    return std::string_view(origin->name).substr(0, prefix.size()) == prefix;
}

}  // namespace

namespace vorl::presets {

void defer_gathering(_snapshotlist *x)
{
    if (x->gathering && !x->filesnapshotscurrent)
        qelem_set(x->gathering);
}

void gather_file_snapshots(_snapshotlist *x)
{
    if (x->filesnapshotscurrent || x->updating)
        return;
    x->updating = 1;
    const SearchData d = search_data(x);
    if (_dictionary *query = query_of(d)) {
        search_files(x, query);
        object_free(query);
    }
    clean_up(x, d);
    x->updating = 0;
    x->filesnapshotscurrent = 1;
    invalidate_valuecache(x);
}

void listen_to_database(_snapshotlist *x)
{
    x->dblistener = interface_vorldb_getlistener();
    if (x->dblistener && object_attach_byptr_register(&x->ob, x->dblistener, _common_symbols->s_nobox) != VORL_ERR_NONE)
        x->dblistener = nullptr;
}

void database_notify(_snapshotlist *x, symbol *, symbol *message, object *sender, void *)
{
    if (!x->dblistener || sender != x->dblistener)
        return;
    if (message == _common_symbols->s_free) {
        object_detach_byptr(&x->ob, x->dblistener);
        x->dblistener = nullptr;
    } else if (message == gensym("update")) {
        defer(x, as_method(do_devalidatefilesnapshots), nullptr, 0, nullptr);
    }
}

void rescan_tick(_snapshotlist *x)
{
    x->filesnapshotscurrent = 0;
    changed(x);
}

void rewrite_origin(_snapshotlist *x, symbol *origin)
{
    if (!origin)
        return;
    bool rewritten = false;
    for (long i = 0; i < size(x); ++i) {
        _dictionary *old = at(x, i);
        _dictionary *snapshot = snapshot_of(old);
        if (!snapshot || snapshot_getorigin(snapshot) == origin ||
            (!snapshot_getembed(snapshot) && !snapshot_fileexists(snapshot)))
            continue;
        t_snapshotwriter *w = snapshotwriter_fromsnapshot(snapshot);
        if (!w)
            continue;
        snapshotwriter_setorigin(w, origin);
        // A named document's snapshots get files of their own beside the old ones, which keep the old
        // origin; an untitled one's are written over, as is no file a document names but a snapshot file.
        if (!starts_untitled(snapshot_getorigin(snapshot)) || !snapshot_isfilename(w->filename))
            snapshotwriter_resetfilename(w);
        if (snapshot_maywritefiles())
            snapshotwriter_writefilesnapshot(w);
        _dictionary *container = new_container_of_writer(w);
        if (!container)
            continue;
        x->fileids->erase(snapshot_getfileid(snapshot));
        adopt(x, container);
        linklist_substitute(x->containers, old, container);
        object_free(old);
        rewritten = true;
    }
    if (rewritten)
        changed(x);
}

}  // namespace vorl::presets

void snapshotlist_forceupdatefilesnapshots(_snapshotlist *x)
{
    if (!x)
        return;
    x->filesnapshotscurrent = 0;
    defer_gathering(x);
    changed(x);
}

void snapshotlist_fileusage(_snapshotlist *x, void *collector)
{
    if (!x || !collector)
        return;
    const long count = size(x);
    for (long i = 0; i < count; ++i) {
        symbol *filename = nullptr;
        short path = 0;
        if (snapshot_getfilenameandvol(snapshot_of(at(x, i)), &filename, &path) == VORL_ERR_NONE)
            fileusage_addfile(collector, 0, filename->name, path);
    }
}
