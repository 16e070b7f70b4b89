// snippet_actions.cpp: what the browser asks of a snippet: editing its name, tags, description and
// type (a read-only snippet's changed copy goes to the user's folder), opening it (a read-only one as
// a copy in the user's folder), copying it to the clipboard, duplicating it and deleting it (only the
// user's own). Opening and copying end with the application's windows in front of the browser's page,
// where the user goes on with the snippet.
#include "database/snippets/snippets.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "database/vorldb/vorldb_index.h"
#include "files/interface/interface_wind.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"

namespace {

// Eight characters, the closing blank included; snippet_duplicate puts it in front of a name that
// does not already begin with it.
constexpr const char *kDupePrefix = "Copy of ";


bool snippet_has(_dictionary *d, const char *key) { return d && dictionary_hasentry(d, gensym(key)); }

// Gives a pointer into d, not a dictionary of the caller's own: it is not freed separately and
// must not be used once the dictionary that holds it is freed.
_dictionary *snippet_sub(_dictionary *d, const char *key)
{
    object *found = nullptr;
    return d && dictionary_getdictionary(d, gensym(key), &found) == VORL_ERR_NONE
               ? reinterpret_cast<_dictionary *>(found)
               : nullptr;
}

std::string snippet_stem(const std::string &filename)
{
    // Cuts at the last occurrence of the suffix, so "Bass.vorlsnip" gives "Bass"; a name without
    // the suffix comes back unchanged.
    const size_t at = filename.rfind(kSnippetSuffix);
    return at == std::string::npos ? filename : filename.substr(0, at);
}

std::string snippet_fullname(short folder, const std::string &file)
{
    char full[VORL_PATH_CHARS];
    return path_topathname(folder, file.c_str(), full) == VORL_ERR_NONE ? full : "";
}

// Adds the file to the database to obtain its id, so the file has to be written before this is
// called. 0 stands for both a path that cannot be built and a database that did not take the file.
long snippet_dbid_in(short folder, const std::string &file)
{
    long id = 0;
    const std::string full = snippet_fullname(folder, file);
    return !full.empty() && vorldb_addfile(full.c_str(), &id) == 0 ? id : 0;
}

// Takes out the database's entry alone; the file on disk is deleted separately by the callers.
void snippet_forget(short folder, const std::string &file)
{
    if (const std::string full = snippet_fullname(folder, file); !full.empty())
        vorldb_removefile(full.c_str());
}

// The located snippet, read: its file dictionary (the caller's) with "patcher", or null.
struct LocatedSnippet {
    // snippet_locate writes up to 512 bytes here, so the size must not shrink.
    char name[512];
    short path = 0;
    _dictionary *file = nullptr;
    // Lies inside file and goes with it, so close_located has nothing more to free.
    _dictionary *patcher = nullptr;
};

// False can still leave found.file set, when the file was read but has no "patcher". Callers
// therefore run close_located after a failure too.
bool snippet_locate_and_read(_dictionary *s, LocatedSnippet &found)
{
    if (snippet_locate(s, found.name, &found.path) != 0 || !found.path)
        return false;
    if (dictionary_read(found.name, found.path, &found.file) != VORL_ERR_NONE || !found.file)
        return false;
    found.patcher = snippet_sub(found.file, "patcher");
    return found.patcher != nullptr;
}

void close_located(LocatedSnippet &found)
{
    if (found.file)
        object_free(found.file);
    // Cleared so that a second call frees nothing twice.
    found.file = nullptr;
}

long snippet_edit(_dictionary *s)
{
    LocatedSnippet found;
    if (!snippet_locate_and_read(s, found)) {
        close_located(found);
        return -1;
    }
    // The folder is made before the target is chosen. When there is none the value is 0, target
    // becomes 0 for a read-only snippet, and the edit ends with -1 without writing.
    const short user = snippet_userfolder(true);
    const short target = snippet_pathisreadonly(found.path) ? user : found.path;
    std::string filename = found.name;
    bool renamed = false;
    // Without a "snippetinfo" dictionary the requested changes are skipped, but the file is still
    // written to the target below.
    if (_dictionary *info = snippet_sub(found.patcher, "snippetinfo"); info && target) {
        const std::string asked = snippet_dictionary_text(s, "name");
        // An unchanged name must not reach snippet_verify_filename: the snippet's own file would
        // count as taken and "Bass" would turn into "Bass 1". An empty or invalid name is ignored,
        // and the other changes still go ahead.
        if (!asked.empty() && asked != snippet_stem(filename) && snippet_name_is_valid(asked.c_str())) {
            char free_name[kSnippetNameChars + 1];
            snippet_verify_filename(asked.c_str(), free_name, target);
            // When "Bass" is taken and "Bass 1" is used instead, the request's snippet is
            // corrected too, so that the callback carries the name really given.
            if (asked != free_name)
                dictionary_appendstring(s, gensym("name"), free_name);
            dictionary_appendstring(info, gensym("name"), free_name);
            filename = std::string(free_name) + kSnippetSuffix;
            renamed = true;
        }
        // A key missing from the request keeps its old value, while one that is present but empty
        // overwrites it with an empty text.
        for (const char *key : {"tags", "description"})
            if (snippet_has(s, key)) {
                dictionary_appendstring(info, gensym(key), snippet_dictionary_text(s, key).c_str());
                // Tags and description are kept twice, in the info and in the patcher itself, and
                // both must change together; the type goes to the info alone.
                dictionary_appendstring(found.patcher, gensym(key), snippet_dictionary_text(s, key).c_str());
            }
        if (snippet_has(s, "type"))
            dictionary_appendstring(info, gensym("type"), snippet_dictionary_text(s, "type").c_str());
    }
    const bool written = target && dictionary_write(found.file, filename.c_str(), target) == VORL_ERR_NONE;
    // Frees info and patcher along with the file, so nothing read from them may be used after
    // this.
    close_located(found);
    // Leaving here keeps the file under its old name, since the removal below comes after a
    // successful write.
    if (!written)
        return -1;
    if (renamed && path_exists(target, found.name)) {
        snippet_forget(target, found.name);
        path_deletefile(found.name, target);
    }
    // A new name or folder can mean another database entry, so the id in the request is replaced.
    // It is 0 when the database did not take the file, and the edit still counts as done.
    dictionary_appendlong(s, gensym("id"), snippet_dbid_in(target, filename));
    return 0;
}

long snippet_open(_dictionary *s)
{
    char name[512];
    short path = 0;
    if (snippet_locate(s, name, &path) != 0 || !path)
        return -1;
    std::string file = name;
    // The user's own snippet is opened in place. For a read-only "Bass", the copy is named "Bass",
    // or "Bass 1" when the user's folder already has one.
    if (snippet_pathisreadonly(path)) {
        const short user = snippet_userfolder(true);
        char free_name[kSnippetNameChars + 1];
        snippet_verify_filename(snippet_stem(file).c_str(), free_name, user);
        const std::string copy = std::string(free_name) + kSnippetSuffix;
        if (!user || path_copyfile(path, file.c_str(), user, copy.c_str()) != VORL_ERR_NONE)
            return -1;
        // From here on name and folder are those of the copy, so the document that opens is the
        // user's file and not the read-only one.
        file = copy;
        path = user;
        snippet_dbid_in(path, file);
    }
    object *document = lowload_type(file.c_str(), path, kSnippetType, 0, nullptr, 0);
    if (!document)
        return -1;
    object_method(document, _common_symbols->s_vis);
    interface_wind_bringalltofront();
    return 0;
}

long snippet_copy(_dictionary *s)
{
    LocatedSnippet found;
    const bool read = snippet_locate_and_read(s, found);
    // The clipboard object is made after a successful read, so a null here covers both a snippet
    // that could not be read and an object that could not be made.
    object *clipboard = read ? static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("clipboard"))) : nullptr;
    if (clipboard) {
        object_method(clipboard, gensym("fromdictionary"), found.file);
        object_free(clipboard);
    }
    // Comes after "fromdictionary", which is handed this very dictionary.
    close_located(found);
    if (!clipboard)
        return -1;
    interface_wind_bringalltofront();
    return 0;
}

long snippet_duplicate(_dictionary *s)
{
    LocatedSnippet found;
    // Null when the snippet cannot be found, cannot be read or has no info; the name is then empty
    // and all these cases end in the same -1.
    _dictionary *info = snippet_locate_and_read(s, found) ? snippet_sub(found.patcher, "snippetinfo") : nullptr;
    const std::string name = info ? snippet_dictionary_text(info, "name") : "";
    if (name.empty()) {
        close_located(found);
        return -1;
    }
    char copy[512];
    // "Bass" becomes "Copy of Bass", but "Copy of Bass" stays as it is and is numbered on saving,
    // to "Copy of Bass 1" if that is free, so prefixes do not pile up.
    std::snprintf(copy, sizeof copy, "%s%s", name.rfind(kDupePrefix, 0) == 0 ? "" : kDupePrefix, name.c_str());
    dictionary_appendstring(info, gensym("name"), copy);
    const int64_t id = snippet_savetouserfolder(found.file, info);
    // Saving stored the free name back into info, which may differ from the text in copy; it has
    // to be read before close_located frees info.
    if (id)
        dictionary_appendstring(s, gensym("name"), snippet_dictionary_text(info, "name").c_str());
    close_located(found);
    dictionary_appendlong(s, gensym("id"), static_cast<long>(id));
    return id ? 0 : -1;
}

long snippet_delete(_dictionary *s)
{
    char name[512];
    short path = 0;
    // Read-only snippets are refused before the database or the disk is touched.
    if (snippet_locate(s, name, &path) != 0 || !path || snippet_pathisreadonly(path))
        return -1;
    snippet_forget(path, name);
    // The result depends on the file's deletion alone; the database entry has been dealt with by
    // then.
    return path_deletefile(name, path) == VORL_ERR_NONE ? 0 : -1;
}

}  // namespace

void snippet_action_frombrowser(symbol *action, _dictionary *request)
{
    if (!request)
        return;
    // Part of the request itself, so the name and id that the actions store in it travel back with
    // the callback.
    _dictionary *s = snippet_sub(request, "snippet");
    const std::string name = action ? action->name : "";
    // Stays -1 for an unknown action or a null one, whose name is taken as empty.
    long result = -1;
    if (!s) {
        result = -1;
    } else if (name == "snippet_edit") {
        result = snippet_edit(s);
    } else if (name == "snippet_open") {
        result = snippet_open(s);
    } else if (name == "snippet_copy") {
        result = snippet_copy(s);
    } else if (name == "snippet_duplicate") {
        result = snippet_duplicate(s);
    } else if (name == "snippet_delete") {
        result = snippet_delete(s);
    } else {
        cpost("snippet_action_frombrowser: unknown action\n");
    }
    // Set before the callback, which passes on this same request; failures are reported that way
    // too, and without a receiver the action has still been carried out.
    dictionary_appendlong(request, gensym("error"), result);
    if (auto *receiver = static_cast<object *>(gensym("##quorvel_file##")->thing))
        object_method(receiver, gensym("snippet_callback"), action, request);
}
