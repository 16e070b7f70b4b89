// menu_path.cpp: enumerated items from the files of a folder, with subfolders as generated submenus,
// the file records behind those items, and folder watchers that re-enumerate a command when its folder
// changes. Folder walks never enter a folder twice, so a link loop is walked once. Asked to, a folder's
// files come from the file database instead of the folder itself, in the order of their names.
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "desktop/bounded_text.h"
#include "desktop/menus/menus_internal.h"
#include "files/interface/interface_vorldb.h"
#include "files/path/folder_walk.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/fileformat.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

using namespace vorl::desktop;
using namespace vorl::desktop::menus;

namespace {

using vorl::as_method;

constexpr uint32_t folder_type = ('f' << 24) | ('o' << 16) | ('l' << 8) | 'd';
// Room for the accepted types a type mask names.
constexpr int max_types = 32;

// Carries one enumeration through the mutual recursion of enumerate_folder and add_folder, so that
// filters, flags, the record table and the walk's memory are shared by the top folder and its
// subfolders.
struct PathEnumeration {
    t_jcommand *command;
    long flags;
    t_jmenu_filter filter;
    t_jmenu_filter folder_filter;
    uint32_t types[max_types];
    short type_count;
    // Tells a mask of 0, which takes files of every type, from a mask that yields no types, which
    // takes none. type_count is 0 in both cases and cannot tell them apart.
    bool typed;
    long typemask;
    bool from_database;  // files come from the file database, where there is one
    _hashtab *table;
    std::string suffix;
    vorl::files::FolderWalk walk;
};

void add_file(t_jmenu *menu, PathEnumeration &e, short path, uint32_t type, const char *name)
{
    // An empty list of accepted types takes no file at all.
    if (e.typed && (e.type_count == 0 || !typelist_included(type, e.types, e.type_count)))
        return;
    // A nonzero answer from the filter drops the file. The filter sees the full file name, before
    // the suffix is stripped or an ellipsis added.
    if (e.filter && e.filter(type, name, path))
        return;
    char text[item_text_bytes];
    copy_bounded(text, sizeof text, name, "file name");
    if (e.flags & JMENU_ENUM_STRIPSUFFIX)
        fileformat_stripsuffix(text, e.types, e.type_count);
    // The ellipsis goes on after the suffix is gone, so "kick.wav" can become "kick" and then
    // "kick...". The temporary string is needed because text is both source and destination.
    if (e.flags & JMENU_ENUM_ELLIPSIS)
        copy_bounded(text, sizeof text, std::string(text) + "...", "file name");
    // The item id, cast to a symbol pointer, is the table key; jmenu_enumerate_getfile makes the
    // same cast to find the record. The record keeps the unshortened name, because the item text
    // may no longer name a file.
    const long id = jmenu_addenum2(menu, e.command, text, nullptr);
    if (e.table)
        hashtab_store(e.table, reinterpret_cast<symbol *>(id), &jenum_new(type, gensym(name), path, nullptr)->ob);
}

void enumerate_folder(t_jmenu *menu, PathEnumeration &e, short path, int depth);

void add_folder(t_jmenu *menu, PathEnumeration &e, short parent, const char *name, int depth)
{
    if (e.folder_filter && e.folder_filter(folder_type, name, parent))
        return;
    short path = 0;
    // A subfolder that gives no path, or that the walk refuses, leaves no trace in the menu. This
    // check comes before a submenu is made, so nothing has to be undone here.
    if (path_getpath(parent, name, &path) != 0 || !e.walk.enter(path, depth + 1))
        return;
    char id[folder_menu_name_bytes];
    // The name is built from folder, suffix and parent path, so equally named folders under
    // different parents get different menus: "drums" in parent 12 with suffix "kit" gives
    // "enumeratepath_drums_kit_12".
    copy_bounded(id, sizeof id,
                 std::string("enumeratepath_") + name + "_" + e.suffix + "_" + std::to_string(parent),
                 "folder menu name");
    // The same folder enumerated again yields the same name, so the submenu left from the last
    // round is freed before its successor takes the name.
    if (t_jmenu *earlier = jmenu_lookup(gensym(id)))
        jmenu_free(earlier);
    t_jmenu *submenu = jmenu_new(gensym(id), gensym(name), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                                 JMENU_FLAG_GENERATED | JMENU_FLAG_FOLDER, 0, nullptr);
    enumerate_folder(submenu, e, path, depth + 1);
    // The submenu is filled before it is attached, so a folder whose files were all filtered out
    // adds no empty entry. When it is empty or the parent menu refuses it, nothing else here holds
    // it and it must be freed.
    if (jmenu_itemcount(submenu) == 0 || !jmenu_addsubmenu(menu, submenu, e.command))
        jmenu_free(submenu);
}

void enumerate_folder(t_jmenu *menu, PathEnumeration &e, short path, int depth)
{
    // A folder that cannot be opened counts as empty, and the rest of the enumeration goes on.
    folderstate *folder = path_openfolder(path);
    if (!folder)
        return;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    // Filled only when the database was asked for: the files are held back until it is known
    // whether the database can list this folder.
    std::vector<std::pair<uint32_t, std::string>> files;
    while (path_foldernextfile(folder, &type, name, 0)) {
        // Skips names with a leading dot, which also covers the "." and ".." entries.
        if (name[0] == '.')
            continue;
        if (type == folder_type) {
            // Subfolders are entered during the scan. In database mode they therefore come before
            // the folder's own files; otherwise both appear in the order the scan meets them.
            if (e.flags & JMENU_ENUM_FOLDERS)
                add_folder(menu, e, path, name, depth);
        } else if (e.from_database) {
            files.emplace_back(type, name);
        } else {
            add_file(menu, e, path, type, name);
        }
    }
    path_closefolder(folder);
    // Without a file database to list from, the folder's own files stand in.
    std::vector<vorldb_listed_file> indexed;
    // A result of 0 means the database answered, and its list is final even when empty. Another
    // result falls through to the names collected in the scan. Without database mode that list is
    // empty and the last loop does nothing, as the files were added during the scan.
    if (e.from_database && interface_vorldb_enumerate_path(path, e.typemask, indexed) == 0) {
        for (const vorldb_listed_file &file : indexed)
            add_file(menu, e, path, file.type, file.name.c_str());
        return;
    }
    for (const auto &[file_type, file_name] : files)
        add_file(menu, e, path, file_type, file_name.c_str());
}

// The "filechanged" of a watcher: its command, looked up again by name, is cleared from all its menus
// and enumerated again into all its enumerated menus.
void pathwatcher_filechanged(t_jmenu_pathwatcher *x, char *, short)
{
    t_jcommand *command = jcommand_lookup(x->d.command);
    if (!command || state().held)
        return;
    jmenu_clearenums(nullptr, command);
    // The list is copied because enumerating a menu may change enum_menus, which would invalidate
    // an iteration over it.
    const std::vector<t_jmenu *> menus = command->d.enum_menus;
    for (t_jmenu *menu : menus)
        jmenu_enumerate(menu, command);
}

void pathwatcher_free(t_jmenu_pathwatcher *x)
{
    // The file watcher reports to this record, so it goes first. It is null when the record was
    // made without a command or no watcher could be made.
    if (x->d.watcher)
        object_free(x->d.watcher);
    destroy_record(x);
}

}  // namespace

namespace vorl::desktop::menus {

// jenum_new and jmenu_pathwatcher_new allocate from the classes stored here, and both call
// jmenu_init before they read them. The jenum class has no free function: a record does not own
// its name or extra pointer.
void register_path_classes()
{
    Classes &c = classes();
    c.pathwatcher = register_record_class("jmenu_pathwatcher", as_method(pathwatcher_free), sizeof(t_jmenu_pathwatcher));
    class_addmethod(c.pathwatcher, as_method(pathwatcher_filechanged), "filechanged", AT_DIRECT, 0);
    c.jenum = register_record_class("jenum", nullptr, sizeof(t_jenum));
}

}  // namespace vorl::desktop::menus

// Replaces the command's items in this menu unless JMENU_ENUM_APPEND is set, then lists from the
// folder itself with no folder filter. The flag is tested here and not in
// jmenu_enumerate_path_ext, whose callers clear old items themselves if they want them gone.
void jmenu_enumerate_path(t_jmenu *menu, t_jcommand *command, short path, long flags, t_jmenu_filter filter,
                          long typemask, _hashtab *table, const char *suffix)
{
    if (!(flags & JMENU_ENUM_APPEND))
        jmenu_clearenums(menu, command);
    jmenu_enumerate_path_ext(menu, command, path, flags, filter, nullptr, typemask, table, 0, suffix);
}

void jmenu_enumerate_path_ext(t_jmenu *menu, t_jcommand *command, short path, long flags, t_jmenu_filter filter,
                              t_jmenu_filter folderfilter, long typemask, _hashtab *table, long fromdatabase,
                              const char *suffix)
{
    if (!menu || !command)
        return;
    auto e = std::make_unique<PathEnumeration>();
    e->command = command;
    e->flags = flags;
    e->filter = filter;
    e->folder_filter = folderfilter;
    e->type_count = 0;
    e->typed = typemask != 0;
    e->typemask = typemask;
    e->from_database = fromdatabase != 0;
    if (e->typed)
        typelist_make(e->types, typemask, &e->type_count);
    e->table = table;
    e->suffix = suffix ? suffix : "";
    // The top folder is entered at depth 0 before its contents are read, so a link further down
    // that leads back to it is recognised as already walked.
    if (e->walk.enter(path, 0))
        enumerate_folder(menu, *e, path, 0);
}

t_jenum *jenum_new(uint32_t type, symbol *name, short path, void *extra)
{
    jmenu_init();
    auto *x = static_cast<t_jenum *>(object_alloc(classes().jenum));
    if (x) {
        x->type = type;
        x->name = name;
        x->path = path;
        x->extra = extra;
    }
    return x;
}

// Returns 0 with the record's fields, the table's own error, or -1 when the lookup succeeds but
// holds no record. Null output pointers are skipped, so a caller can ask for just the path.
long jmenu_enumerate_getfile(_hashtab *table, long id, uint32_t *type, char *name, short *path, void **extra)
{
    object *found = nullptr;
    if (const long err = hashtab_lookup(table, reinterpret_cast<symbol *>(id), &found); err || !found)
        return err ? err : -1;
    const auto *record = reinterpret_cast<t_jenum *>(found);
    if (type)
        *type = record->type;
    if (name)
        std::strcpy(name, record->name->name);
    if (path)
        *path = record->path;
    if (extra)
        *extra = record->extra;
    return 0;
}

// Walks the whole table, since it is keyed by item id and not by name. If two subfolders both hold
// "kick.wav", the first record visited wins; jmenu_enumerate_getfile tells them apart by id.
long jmenu_enumerate_getfilebyname(_hashtab *table, symbol *name, uint32_t *type, short *path, void **extra)
{
    struct Search {
        symbol *name;
        t_jenum *found;
    } search{name, nullptr};
    hashtab_funall(
        table,
        [](void *entry, void *arg) -> long {
            auto *s = static_cast<Search *>(arg);
            auto *record = reinterpret_cast<t_jenum *>(static_cast<_hashtab_entry *>(entry)->value);
            // Symbols are unique per string, so comparing pointers compares names. The callback
            // returns 0 to keep the walk going, and the test of found keeps the first match.
            if (!s->found && record && record->name == s->name)
                s->found = record;
            return 0;
        },
        &search);
    if (!search.found)
        return -1;
    if (type)
        *type = search.found->type;
    if (path)
        *path = search.found->path;
    if (extra)
        *extra = search.found->extra;
    return 0;
}

t_jmenu_pathwatcher *jmenu_pathwatcher_new(t_jcommand *command, short path, void *data)
{
    jmenu_init();
    auto *x = make_record<t_jmenu_pathwatcher>(classes().pathwatcher);
    if (!x || !command)
        return x;
    // The command is remembered by name rather than by pointer, so a change reported after the
    // command is gone finds nothing instead of a stale pointer.
    x->d.command = command->d.name;
    x->d.path = path;
    x->d.data = data;
    // The record itself is the watcher's owner and receives "filechanged". Its fields are set
    // before the watcher starts, as the handler reads them.
    x->d.watcher = filewatcher_new(&x->ob, path, "");
    if (x->d.watcher)
        filewatcher_start(x->d.watcher);
    return x;
}

// Adds a watcher without looking for an earlier one on the same folder; jcommand_iswatchingpath
// answers that question for callers who want one watcher per folder.
void jcommand_watchpath(t_jcommand *command, short path, void *data)
{
    if (command)
        if (t_jmenu_pathwatcher *watcher = jmenu_pathwatcher_new(command, path, data))
            command->d.watchers.push_back(watcher);
}

long jcommand_iswatchingpath(t_jcommand *command, short path)
{
    if (command)
        for (t_jmenu_pathwatcher *watcher : command->d.watchers)
            if (watcher->d.path == path)
                return 1;
    return 0;
}
