// project_dictionary.cpp: a project as its dictionary and back, in the key order of the project file:
// its flags, dates, rectangle, items by category with where their files lie (portable and relative to the
// project folder), its search path, device type, development path, modes and open-action text.
#include <cstring>
#include <string>

#include "kernel/base/method_cast.h"
#include "kernel/charset/charset.h"
#include "project/core/project.h"
#include "project/core/project_calls.h"
#include "project/file/project_file.h"
#include "project/items/project_items.h"
#include "project/searchpath/project_searchpath.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::project::sym;

// A name or path read from the file, composed (NFC) when it holds bytes above 127.
std::string conformed_string(_dictionary *d, const char *key)
{
    // The text may be stored as a string or as a symbol, so the second form is tried when the
    // first gives nothing. An absent key yields an empty string, which the callers treat as "not
    // stored".
    const char *text = nullptr;
    symbol *s = nullptr;
    if (dictionary_getstring(d, sym(key), &text) != VORL_ERR_NONE || !text)
        text = dictionary_getsym(d, sym(key), &s) == VORL_ERR_NONE && s ? s->name : nullptr;
    if (!text)
        return {};
    // The conversion hands back a buffer that is ours to free, so it is copied first. When it
    // yields none, the stored text is used as it stands.
    char *composed = nullptr;
    if (vorlstring_conform(text, static_cast<long>(std::strlen(text)), &composed, nullptr) && composed) {
        std::string out = composed;
        sysmem_freeptr(composed);
        return out;
    }
    return text;
}

// Symbols are compared by pointer, so a name spelled "e" plus a combining accent must become the
// symbol of the single accented letter before it is compared or looked up. Null passes through,
// and a name that gives no composed form comes back as the same symbol.
symbol *composed_symbol(symbol *s)
{
    char *composed = nullptr;
    if (s && vorlstring_conform(s->name, static_cast<long>(std::strlen(s->name)), &composed, nullptr) && composed) {
        symbol *out = gensym(composed);
        sysmem_freeptr(composed);
        return out;
    }
    return s;
}

// The result tells an absent key from a stored value. Callers that ignore it preset *out to the
// default they want.
bool read_long(_dictionary *d, const char *key, long *out)
{
    return dictionary_getlong(d, sym(key), out) == VORL_ERR_NONE;
}

// An absent key leaves the field as it was, so the project's earlier setting stands. A value is
// reduced to 0 or 1 before it is stored: a plain copy of 256 into a char field would give 0, while
// here it gives 1.
template <typename T>
void read_flag(_dictionary *d, const char *key, T &field)
{
    long value = 0;
    if (read_long(d, key, &value))
        field = value != 0;
}

// Null when the key is absent or its value is no dictionary. The readers below accept that null,
// so a file without a section needs no check of its own.
_dictionary *sub_dictionary(_dictionary *d, const char *key)
{
    object *sub = nullptr;
    return dictionary_getdictionary(d, sym(key), &sub) == VORL_ERR_NONE ? reinterpret_cast<_dictionary *>(sub)
                                                                        : nullptr;
}

// Calls the function with each key of the dictionary whose value is a dictionary, in stored order.
template <typename Fn>
void each_subdictionary(_dictionary *d, Fn fn)
{
    // A null dictionary counts as an empty one. Entries whose value is not a dictionary are passed
    // over silently. The key array is freed only after the loop, so the function must not keep it
    // or leave by an exception.
    long count = 0;
    symbol **keys = nullptr;
    if (!d || dictionary_getkeys_ordered(d, &count, &keys) != VORL_ERR_NONE)
        return;
    for (long i = 0; i < count; ++i)
        if (_dictionary *sub = sub_dictionary(d, keys[i]->name))
            fn(keys[i], sub);
    dictionary_freekeys(d, count, keys);
}

// The folder's path in the file database's portable form, and relative to the project folder.
void append_location(t_project *x, _dictionary *out, const char *full)
{
    char portable[VORL_PATH_CHARS] = "";
    if (path_nameconform(full, portable, PATH_STYLE_DEFAULT, PATH_TYPE_DATABASE) != VORL_ERR_NONE || !portable[0])
        return;
    // The full path is written before the project's own state is looked at, so a nameless or
    // folderless project still records where the file lies.
    dictionary_appendstring(out, sym("bootpath"), portable);
    if (!project_has_name(x)) {
        project_warn_invalidname(x, "project_has_path()");
        return;
    }
    // A relative path needs a real project folder to start from. Paths whose portable form begins
    // with this prefix, in either case of its first letter, are stored in full only.
    if (x->folder == 0 || x->folder == kProjectNoFolder || !std::strncmp(portable, "Q38:/", 5) ||
        !std::strncmp(portable, "q38:/", 5))
        return;
    char relative[VORL_PATH_CHARS] = "";
    if (path_torelativepath(project_getprojectpath(x), full, relative) == VORL_ERR_NONE)
        dictionary_appendstring(out, sym("projectrelativepath"), relative);
}

// Runs after the load, when the project may be gone or the item removed. It therefore receives the
// project's registered name and the item's name instead of pointers, and does nothing when either
// no longer leads to its object.
void defer_open_item(object *, symbol *, short ac, atom *av)
{
    if (ac < 2)
        return;
    auto *x = reinterpret_cast<t_project *>(object_findregistered(_common_symbols->s_nobox, atom_getsym(av)));
    // The name may by now belong to nothing or to another kind of object, so the cast pointer is
    // checked before any project field is used.
    if (!project_is(&x->ob))
        return;
    if (project_item *item = project_item_find(x, atom_getsym(av + 1)))
        project_item_open(x, item, 1);
}

// A stored entry's folder: from its relative text first, else from its full path.
std::string resolve_entry(t_project *x, const std::string &boot, const std::string &relative)
{
    char name[VORL_PATH_CHARS] = "";
    char full[VORL_PATH_CHARS] = "";
    short folder = 0;
    // The relative text goes first so that a moved project finds its own folders: with the project
    // moved from /a/P to /b/P, the relative "media" leads to /b/P/media, although the stored full
    // path still says /a/P/media. When neither text resolves, the answer is empty and the caller
    // keeps the stored path.
    if (!relative.empty() && x->folder && x->folder != kProjectNoFolder &&
        path_fromrelativepath(project_getprojectpath(x), relative.c_str(), name, &folder, 0) == VORL_ERR_NONE &&
        path_topathname(folder, name, full) == VORL_ERR_NONE)
        return full;
    if (!boot.empty() && path_frompathname(boot.c_str(), &folder, name) == VORL_ERR_NONE &&
        path_topathname(folder, name, full) == VORL_ERR_NONE)
        return full;
    return {};
}

void error_adding(const char *name) { error("project: error adding dataspec for %s (invalid data type)", name); }

}  // namespace

// Builds category name, then item name, then the item's marks, with "singleton" holding the
// folder. The caller gets a new dictionary, which is empty for a null project. read_item reads the
// same keys back, so a key changed here must change there too.
_dictionary *project_serialize_contents(t_project *x, long skiptoplevel)
{
    _dictionary *contents = dictionary_new();
    if (!x || !contents)
        return contents;
    for (const project_category &c : project_categories()) {
        const std::vector<project_item *> *list = project_category_list(x, &c);
        if (!list) {
            cpost("dictionary: bad catagory requested (%s)\n", c.name->name);
            continue;
        }
        // Only a category without items is left out. One whose items are all skipped below is
        // still written, as an empty dictionary.
        if (list->empty())
            continue;
        _dictionary *category = dictionary_new();
        for (const project_item *item : *list) {
            // Items the project merely found as dependencies are not explicit and are not stored,
            // nor are those standing for an object in memory, which have no file to point to.
            if (!item->explicit_ || item->folder == kProjectNoFolder || (skiptoplevel && item->toplevel))
                continue;
            _dictionary *written = dictionary_new();
            dictionary_appendsym(written, sym("kind"), item->kind);
            if (item->local)
                dictionary_appendlong(written, sym("local"), 1);
            if (item->toplevel)
                dictionary_appendlong(written, sym("toplevel"), 1);
            char full[VORL_PATH_CHARS] = "";
            // Folder 0 means the item has not been located. It is then written without
            // "singleton", and reading it back starts from folder 0 again.
            if (item->folder && path_topathname(item->folder, "", full) == VORL_ERR_NONE) {
                _dictionary *singleton = dictionary_new();
                append_location(x, singleton, full);
                dictionary_appenddictionary(written, sym("singleton"), &singleton->ob);
            }
            dictionary_appenddictionary(category, item->name, &written->ob);
        }
        dictionary_appenddictionary(contents, c.name, &category->ob);
    }
    return contents;
}

_dictionary *project_serialize_searchpath(t_project *x)
{
    _dictionary *out = dictionary_new();
    long number = 0;
    for (const project_searchpath_entry *entry : *x->searchpath) {
        // The project folder's own entry is left out because project_deserialize adds it afresh
        // with project_searchpath_addself; storing it would bring it in twice.
        if (entry->own || !entry->path || !entry->path->name[0] || !std::strcmp(entry->path->name, "<none>"))
            continue;
        _dictionary *written = dictionary_new();
        append_location(x, written, entry->path->name);
        dictionary_appendsym(written, sym("label"), entry->label ? entry->label : _common_symbols->s_empty);
        dictionary_appendlong(written, sym("recursive"), entry->recursive);
        dictionary_appendlong(written, sym("enabled"), entry->enabled);
        dictionary_appendlong(written, sym("includeincollective"), entry->includeincollective);
        // The number advances only for entries written, so the keys have no gaps: with the own
        // entry first and two others after it, the file holds "0" and "1". The reader ignores the
        // keys and relies on their stored order.
        dictionary_appenddictionary(out, gensym(std::to_string(number++).c_str()), &written->ob);
    }
    return out;
}

// Answers a new dictionary, or null when none can be made. It also changes the project: an open
// window's current rectangle is copied into viewrect first.
_dictionary *project_serialize(t_project *x)
{
    _dictionary *d = dictionary_new();
    if (!d)
        return nullptr;
    // A device project takes its name from the owner patcher when it is read, so no name is stored
    // for it.
    if (!project_is_device(x))
        dictionary_appendsym(d, sym("name"), x->name);
    dictionary_appendlong(d, sym("version"), 1);
    dictionary_appendlong(d, sym("creationdate"), static_cast<long>(systime_datetoseconds(&x->created)));
    dictionary_appendlong(d, sym("modificationdate"), static_cast<long>(systime_datetoseconds(&x->modified)));
    if (x->window) {
        object *view = object_attr_getobj(x->window, sym("firstview"));
        double rect[4] = {};
        // The rectangle is taken over only when all four numbers arrive; otherwise the last known
        // one is written.
        if (view && object_attr_getdouble_array(view, _common_symbols->s_rect, 4, rect) == 4)
            x->viewrect = {rect[0], rect[1], rect[2], rect[3]};
    }
    atom rect[4];
    atom_setfloat(rect, x->viewrect.x);
    atom_setfloat(rect + 1, x->viewrect.y);
    atom_setfloat(rect + 2, x->viewrect.width);
    atom_setfloat(rect + 3, x->viewrect.height);
    dictionary_appendatoms(d, sym("viewrect"), 4, rect);
    dictionary_appendlong(d, sym("autoorganize"), x->autoorganize);
    dictionary_appendlong(d, sym("hideprojectwindow"), x->hideprojectwindow);
    dictionary_appendlong(d, sym("showdependencies"), x->showdependencies);
    dictionary_appendlong(d, sym("autolocalize"), x->autolocalize);
    if (x->browsertext && x->browsertext->name[0])
        dictionary_appendsym(d, sym("browsertext"), x->browsertext);
    dictionary_appenddictionary(d, sym("contents"), &project_serialize_contents(x, 0)->ob);
    dictionary_appenddictionary(d, sym("layout"), &dictionary_new()->ob);
    dictionary_appenddictionary(d, sym("searchpath"), &project_serialize_searchpath(x)->ob);
    dictionary_appendlong(d, sym("detailsvisible"), x->detailsvisible);
    dictionary_appendlong(d, sym("kvxdtype"), static_cast<long>(x->kvxdtype));
    dictionary_appendlong(d, sym("readonly"), x->readonly);
    dictionary_appendlong(d, sym("devpathtype"), static_cast<long>(x->devpathtype));
    dictionary_appendsym(d, sym("devpath"), x->devpath);
    dictionary_appendlong(d, sym("sortmode"), static_cast<long>(x->sortmode));
    dictionary_appendlong(d, sym("viewmode"), x->viewmode);
    dictionary_appendlong(d, sym("includepackages"), x->includepackages);
    if (x->openactions && *x->openactions) {
        const long size = sysmem_handlesize(x->openactions);
        sysmem_lockhandle(x->openactions, 1);
        // The length is bounded by the handle's size in case the text has no terminator, and the
        // copy is made while the handle is locked so that its block stays put.
        const std::string text(*x->openactions, strnlen(*x->openactions, static_cast<size_t>(size)));
        sysmem_lockhandle(x->openactions, 0);
        dictionary_appendstring(d, sym("openactions_internal"), text.c_str());
    }
    return d;
}

// Adds to whatever the search path already holds, so the caller clears it first. A null dictionary
// adds nothing.
void project_deserialize_searchpath(t_project *x, _dictionary *d)
{
    each_subdictionary(d, [x](symbol *, _dictionary *stored) {
        const std::string boot = dictionary_hasentry(stored, sym("path")) ? conformed_string(stored, "path")
                                                                          : conformed_string(stored, "bootpath");
        const std::string relative = conformed_string(stored, "projectrelativepath");
        // A frozen device's folders are not looked up on this disk: its entries keep the stored
        // full path as text and count as unresolved.
        const std::string resolved =
            project_is_frozendevice(x, nullptr) ? std::string() : resolve_entry(x, boot, relative);
        const std::string path = resolved.empty() ? boot : resolved;
        if (path.empty())
            return;
        symbol *label = nullptr;
        dictionary_getsym(stored, sym("label"), &label);
        // A missing key reads as 0 here, so an entry stored without "enabled" comes in disabled,
        // unlike a newly made record, whose field starts at 1.
        long recursive = 0, enabled = 0, collective = 0;
        read_long(stored, "recursive", &recursive);
        read_long(stored, "enabled", &enabled);
        read_long(stored, "includeincollective", &collective);
        project_searchpath_entry *entry =
            project_searchpath_entry_new(gensym(path.c_str()), label, recursive != 0, enabled != 0, collective != 0);
        entry->resolved = !resolved.empty();
        entry->relative = !relative.empty();
        // On a nonzero answer the entry keeps its own clone of the stored form, since the original
        // belongs to the dictionary being read.
        if (project_searchpath_doadd(x, entry, -1) != 0)
            entry->stored = dictionary_clone(stored);
    });
}

namespace {

// One stored item: an existing item of the name only takes the stored marks; a new one is located and
// added, and a top-level patcher opens after the load unless the project was made not to.
void read_item(t_project *x, symbol *key, _dictionary *stored)
{
    symbol *name = composed_symbol(key);
    if (!project_item_name_acceptable(name->name)) {
        error_adding(name->name);
        return;
    }
    long local = 0, toplevel = 0;
    read_long(stored, "local", &local);
    read_long(stored, "toplevel", &toplevel);
    symbol *kind = nullptr;
    if (dictionary_getsym(stored, sym("kind"), &kind) != VORL_ERR_NONE || (kind && !kind->name[0]))
        kind = nullptr;
    short folder = 0;
    if (_dictionary *singleton = sub_dictionary(stored, "singleton")) {
        const std::string boot = conformed_string(singleton, "bootpath");
        char file[VORL_PATH_CHARS] = "";
        // Here the full path is tried first and the relative text after it fails, the reverse of
        // the search path's order. The folder is set back to 0 so that nothing from the failed
        // call is taken for a location.
        if (!boot.empty() && path_frompathname(boot.c_str(), &folder, file) != VORL_ERR_NONE) {
            folder = 0;
            const std::string relative = conformed_string(singleton, "projectrelativepath");
            if (!relative.empty() && x->folder && x->folder != kProjectNoFolder)
                path_fromrelativepath(project_getprojectpath(x), relative.c_str(), file, &folder, 0);
        }
    }
    // A name may already be present, for example as a dependency of an item read earlier. Being
    // listed in the file makes it explicit. A missing one is dropped instead and made anew, since
    // the file may say where it lies.
    if (project_item *existing = project_item_find(x, name)) {
        if (!existing->missing) {
            existing->explicit_ = 1;
            existing->local = local != 0;
            existing->toplevel = toplevel != 0;
            return;
        }
        project_item_remove(x, existing, true);
    }
    project_item *item = project_item_new_located(x, name, kind, 1, local, toplevel, folder);
    // The project owns the item only once the add succeeds, so after a failed add it is freed
    // here.
    if (!item || project_item_add(x, item) != 0) {
        error_adding(name->name);
        if (item)
            project_item_free(x, item);
        return;
    }
    if (!x->noautoopen && item->toplevel && (item->kind == sym("patcher") || item->kind == sym("helpfile"))) {
        atom av[2];
        atom_setsym(av, x->regname);
        atom_setsym(av + 1, item->name);
        defer_low(nullptr, vorl::as_method(defer_open_item), nullptr, 2, av);
    }
}

}  // namespace

void project_deserialize_contents(t_project *x, _dictionary *d)
{
    // Load bangs are held back while items are added. Suspend and resume must stay paired, so no
    // return may come between them.
    loadbang_suspend();
    each_subdictionary(d, [x](symbol *key, _dictionary *category) {
        // An unknown category only draws the warning; its items are still read, because read_item
        // works from the item's own name and kind.
        if (!project_category_named(key))
            object_warn(&x->ob, "invalid category %s in project %s", key->name, x->name ? x->name->name : "");
        each_subdictionary(category, [x](symbol *name, _dictionary *stored) { read_item(x, name, stored); });
    });
    loadbang_resume();
}

void project_deserialize(t_project *x, _dictionary *d)
{
    if (!x || !d)
        return;
    symbol *stored_name = nullptr;
    dictionary_getsym(d, sym("name"), &stored_name);
    // A device's name comes from its owner patcher and may end up null here, which is why later
    // uses of x->name check it. For other projects the present name wins over the stored one, and
    // a difference is only reported.
    if (project_is_device(x) && x->ownerpatcher) {
        symbol *device_name = nullptr;
        if (object_obex_lookupsym(x->ownerpatcher, sym("##devicename##"), &device_name) != VORL_ERR_NONE ||
            !device_name || !device_name->name[0])
            object_warn(&x->ob, "missing device name");
        x->name = device_name;
    } else if (stored_name && x->name && composed_symbol(stored_name) != x->name) {
        object_warn(&x->ob, "project '%s' has been renamed to '%s'", stored_name->name, x->name->name);
    }
    if (!project_has_name(x))
        project_warn_invalidname(x, "project_deserialize()");
    long version = 0;
    // A newer version is reported but not refused; the keys known here are read as usual.
    if (read_long(d, "version", &version) && version > 1)
        object_warn(&x->ob, "project %s created with a newer version of Vorl",
                    stored_name ? stored_name->name : (x->name ? x->name->name : ""));
    long seconds = 0;
    if (read_long(d, "creationdate", &seconds))
        systime_secondstodate(seconds, &x->created);
    if (read_long(d, "modificationdate", &seconds))
        systime_secondstodate(seconds, &x->modified);
    long count = 0;
    atom *rect = nullptr;
    if (dictionary_getatoms(d, sym("viewrect"), &count, &rect) == VORL_ERR_NONE && count == 4)
        x->viewrect = {atom_getfloat(rect), atom_getfloat(rect + 1), atom_getfloat(rect + 2), atom_getfloat(rect + 3)};
    read_flag(d, "preferlocal", x->preferlocal);
    read_flag(d, "hideprojectwindow", x->hideprojectwindow);
    read_flag(d, "showdependencies", x->showdependencies);
    read_flag(d, "autolocalize", x->autolocalize);
    read_flag(d, "detailsvisible", x->detailsvisible);
    symbol *text = nullptr;
    // Unlike the flags above, an absent text resets the field, to the empty symbol and not to
    // null.
    x->browsertext =
        dictionary_getsym(d, sym("browsertext"), &text) == VORL_ERR_NONE && text ? text : _common_symbols->s_empty;
    // A type the project already has wins over the stored one.
    if (!x->kvxdtype) {
        long code = 0;
        read_long(d, "kvxdtype", &code);
        x->kvxdtype = static_cast<uint32_t>(code);
    }
    // A device file without the key is read-only; only a stored 0 makes it writable.
    atom readonly;
    x->readonly =
        !(dictionary_getatom(d, sym("readonly"), &readonly) == VORL_ERR_NONE &&
          (atom_gettype(&readonly) == AT_LONG || atom_gettype(&readonly) == AT_FLOAT) && atom_getlong(&readonly) == 0);
    long devpathtype = 0;
    read_long(d, "devpathtype", &devpathtype);
    // A development path that comes from a file names a folder; only one the user sets is made.
    x->devpathreading = 1;
    // Both values go through the attribute setters, so devpathreading has to stay set across the
    // two calls and be cleared right after them.
    object_attr_setlong(x, sym("devpathtype"), devpathtype);
    symbol *devpath = nullptr;
    object_attr_setsym(x, sym("devpath"),
                       dictionary_getsym(d, sym("devpath"), &devpath) == VORL_ERR_NONE && devpath ? devpath : sym("."));
    x->devpathreading = 0;
    if (!project_is_device(x)) {
        object_attr_setdisabled(x, sym("devpathtype"), 1);
        object_attr_setdisabled(x, sym("devpath"), 1);
    }
    long organize = 0;
    if (read_long(d, "autoorganize", &organize))
        x->autoorganize = x->savedautoorganize = organize != 0;
    // The order matters. Clearing first keeps a repeated read from doubling entries, the own entry
    // must exist before the cache is rebuilt, and the contents come last so that items are located
    // with this file's search path in place.
    project_searchpath_clear(x);
    project_deserialize_searchpath(x, sub_dictionary(d, "searchpath"));
    project_searchpath_addself(x);
    project_pathcache_rebuild(x);
    project_deserialize_contents(x, sub_dictionary(d, "contents"));
    long value = 0;
    if (read_long(d, "sortmode", &value))
        x->sortmode = value;
    // Only the low byte is kept, so 257 reads as 1 and 256 as 0.
    if (read_long(d, "viewmode", &value))
        x->viewmode = static_cast<char>(value & 0xFF);
    if (read_long(d, "includepackages", &value))
        x->includepackages = static_cast<char>(value & 0xFF);
    const char *actions = nullptr;
    // Absent or empty text leaves the present open actions alone.
    if (dictionary_getstring(d, sym("openactions_internal"), &actions) == VORL_ERR_NONE && actions && actions[0]) {
        if (x->openactions)
            sysmem_freehandle(x->openactions);
        // The terminator is counted and copied too: "ab" takes 3 bytes, and project_serialize then
        // finds its end at 2.
        const long size = static_cast<long>(std::strlen(actions)) + 1;
        x->openactions = sysmem_newhandle(size);
        if (x->openactions)
            std::memcpy(*x->openactions, actions, static_cast<size_t>(size));
    }
}
