// chooser_populate.cpp: the chooser's automatic items: a walk of the prefix folder to the set depth, or
// the files of one kind or one collection from the file database, filtered by type, dot files and a
// filter text; the attributes that choose the source and the filters, and the class-wide menus of
// collections and file kinds. A walk keeps the folders it has been in (by device and inode) so that a
// link back to a folder above cannot loop, stops 64 levels down, and a walk that finds more than 2,000
// entries goes on as a background task whose items land in one update.
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/filetypes/filetypes.h"
#include "kernel/base/method_cast.h"
#include "views/chooser/chooser.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/backgroundtask.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/fileformat.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/search.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views::chooser {

namespace {

using vorl::as_method;

// A walk stops this many levels below its folder, whatever the depth asks.
constexpr long kDeepestLevel = 64;
// The entries a walk finds before it goes on in the background.
constexpr size_t kEntriesInPlace = 2000;

// What a walk filters by, copied so that it can run away from the box.
struct WalkFilter {
    bool showdotfiles = false;
    std::string filtertext;
    filetypelist types{};
    long depth = 0;
};

// A walk in progress: the folders open on the way down, each with its level, so that a walk stopped
// in place can go on where it stopped (in the background).
struct WalkFrame {
    folderstate *state;
    short folder;
    long level;
};

struct Walk {
    WalkFilter filter;
    std::set<std::pair<dev_t, ino_t>> seen;
    std::vector<WalkFrame> open;
    std::vector<Item> found;
    bool nofolder = false;
    ~Walk()
    {
        for (WalkFrame &f : open)
            path_closefolder(f.state);
    }
};

// What a background walk carries: the box, the generation it was started for, whether it reports, and
// the walk to finish.
struct BackgroundWalk {
    t_chooser *box;
    long generation;
    bool report;
    Walk walk;
};

std::atomic<long> &generation_of(t_chooser *x) { return x->items->generation; }

bool passes_text_filter(const std::string &filter, const char *name)
{
    if (filter.empty())
        return true;
    if (filter.size() == 1)
        return name[0] == filter[0];
    return std::string_view(name).find(filter) != std::string_view::npos;
}

bool passes(const WalkFilter &f, const char *name, uint32_t type)
{
    if (name[0] == '.' && !f.showdotfiles)
        return false;
    long index = 0;
    if (f.types.count > 0 && !filetypelist_file_matches(&f.types, name, type, &index))
        return false;
    return passes_text_filter(f.filtertext, name);
}

// A folder already walked, or one that cannot be told apart, is not walked again.
bool first_visit(Walk &w, short folder)
{
    char native[VORL_PATH_CHARS];
    struct stat st {};
    if (path_toabsolutesystempath(folder, "", native) != 0 || stat(native, &st) != 0)
        return true;
    return w.seen.insert({st.st_dev, st.st_ino}).second;
}

// Goes down into the folder when the depth allows: its entries come next.
void enter_folder(Walk &w, short folder, long level)
{
    if (w.filter.depth < level || level > kDeepestLevel || !first_visit(w, folder))
        return;
    if (folderstate *state = path_openfolder(folder))
        w.open.push_back({state, folder, level});
    else
        w.nofolder = true;
}

// Lists entries, each folder's followed directly by the contents of each subfolder in turn, until the
// walk ends or, with a limit, more than the limit are found: true when it ended.
bool go_on(Walk &w, size_t limit)
{
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    while (!w.open.empty()) {
        WalkFrame &top = w.open.back();
        if (!path_foldernextfile(top.state, &type, name, 0)) {
            path_closefolder(top.state);
            w.open.pop_back();
            continue;
        }
        const short folder = top.folder;
        const long level = top.level;
        if (passes(w.filter, name, type))
            w.found.push_back({name, folder, false});
        // A folder is walked whether or not it was listed (a dot folder's contents may be).
        short sub = 0;
        if (type == FILETYPE_FOLDER && w.filter.depth != 0 && path_getpath(folder, name, &sub) == 0 && sub)
            enter_folder(w, sub, level + 1);
        if (limit && w.found.size() > limit)
            return w.open.empty();
    }
    return true;
}

WalkFilter filter_of(t_chooser *x)
{
    WalkFilter f;
    f.showdotfiles = x->showdotfiles != 0;
    f.filtertext = x->filtertext ? x->filtertext->name : "";
    if (x->types)
        f.types = *x->types;
    f.depth = x->depth;
    return f;
}

void report(t_chooser *x, long count)
{
    atom n;
    atom_setlong(&n, count);
    outlet_anything(x->outlets[5], gensym("populate"), 1, &n);
}

void replace_items(t_chooser *x, std::vector<Item> items)
{
    {
        std::lock_guard<std::mutex> hold(x->items->lock);
        x->items->list = std::move(items);
        x->items->selection.clear();
    }
    schedule_update(x);
}

// On the main thread: the items of a finished background walk, unless a newer population came since.
void chooser_landwalk(t_chooser *x, symbol *, short ac, atom *av)
{
    if (ac < 1 || !av)
        return;
    auto *job = reinterpret_cast<BackgroundWalk *>(atom_getobj(av));
    if (job->generation == generation_of(x).load()) {
        const long count = static_cast<long>(job->walk.found.size());
        if (job->walk.nofolder)
            object_post(&x->box.b_ob, "no folder");
        replace_items(x, std::move(job->walk.found));
        if (job->report)
            report(x, count);
    }
    delete job;
}

void background_walk(void *, void *args, backgroundtask_request *)
{
    go_on(static_cast<BackgroundWalk *>(args)->walk, 0);
}

void background_landed(void *, void *args, backgroundtask_request *)
{
    auto *job = static_cast<BackgroundWalk *>(args);
    atom a;
    atom_setobj(&a, job);
    if (!defer_low(job->box, as_method(chooser_landwalk), nullptr, 1, &a))
        delete job;
}

long pathpopulate(t_chooser *x, bool reporting, bool *later)
{
    const long generation = ++generation_of(x);
    auto *job = new BackgroundWalk{x, generation, reporting, {}};
    Walk &w = job->walk;
    w.filter = filter_of(x);
    enter_folder(w, x->prefixpath, 0);
    if (!go_on(w, kEntriesInPlace) &&
        backgroundtask_execute(x, job, background_walk, background_landed, nullptr, 0) == 0) {
        *later = true;
        return 0;
    }
    go_on(w, 0);
    if (w.nofolder)
        object_post(&x->box.b_ob, "no folder");
    const long count = static_cast<long>(w.found.size());
    replace_items(x, std::move(w.found));
    delete job;
    return count;
}

std::string query_text(t_chooser *x)
{
    const bool bycollection = x->collection && x->collection->name[0];
    const std::string value = bycollection ? x->collection->name : (x->filekind ? x->filekind->name : "");
    std::string text = bycollection ? "collection:" : "kind:";
    text += value.find(' ') != std::string::npos ? "\"" + value + "\"" : value;
    if (x->factorycontent)
        text += " factory:true";
    if (text.size() > 2047)
        text.resize(2047);
    return text;
}

// A record's string field, or null.
const char *record_text(_dictionary *d, const char *key)
{
    const char *text = nullptr;
    return dictionary_getstring(d, gensym(key), &text) == 0 ? text : nullptr;
}

long dbpopulate(t_chooser *x)
{
    ++generation_of(x);
    _dictionary *d = dictionary_new();
    std::vector<Item> found;
    object *records = nullptr;
    if (unibrowser_search_dosearch(query_text(x).c_str(), d) == 0 &&
        dictionary_getatomarray(d, gensym("sqlresult"), &records) == 0 && records) {
        const WalkFilter f = filter_of(x);
        long ac = 0;
        atom *av = nullptr;
        atomarray_getatoms(reinterpret_cast<_atomarray *>(records), &ac, &av);
        for (long i = 0; i < ac; ++i) {
            auto *record = reinterpret_cast<_dictionary *>(atom_getobj(av + i));
            if (atom_gettype(av + i) != AT_OBJECT || !record)
                continue;
            const char *filename = record_text(record, "_filename");
            const char *folder = record_text(record, "_path");
            const char *typetext = record_text(record, "_type");
            if (!filename || !folder || !typetext)
                continue;
            uint32_t type = 0;
            fileformat_cstrtofiletype(typetext, &type);
            if (passes(f, filename, type))
                found.push_back({filename, 0, false});
        }
    }
    object_free(d);
    const long count = static_cast<long>(found.size());
    replace_items(x, std::move(found));
    return count;
}

bool populating(t_chooser *x) { return x->autopopulate && !x->constructing; }

void populate_if_on(t_chooser *x)
{
    if (populating(x))
        dopopulate(x, true);
}

symbol *first_symbol(long ac, atom *av)
{
    return ac > 0 && av && atom_gettype(av) == AT_SYMBOL ? atom_getsym(av) : _common_symbols->s_empty;
}

// The whole text of the atoms as one symbol, empty without atoms.
symbol *joined(long ac, atom *av)
{
    if (ac <= 0 || !av)
        return _common_symbols->s_empty;
    char *text = nullptr;
    long size = 0;
    symbol *made = _common_symbols->s_empty;
    if (atom_gettext(ac, av, &size, &text, 2) == 0 && text)
        made = gensym(text);
    sysmem_freeptr(text);
    return made;
}

void clear_prefix(t_chooser *x)
{
    x->prefix = _common_symbols->s_empty;
    x->prefixpath = 0;
}

// A menu of the class: the empty entry, then the names.
void set_menu(t_chooser *x, const char *attribute, const std::vector<symbol *> &names)
{
    std::vector<atom> atoms(names.size() + 1);
    atom_setsym(&atoms[0], _common_symbols->s_empty);
    for (size_t i = 0; i < names.size(); ++i)
        atom_setsym(&atoms[i + 1], names[i]);
    class_attr_addattr_atoms(object_class(x), attribute, "enumvals", _common_symbols->s_atom, 0,
                             static_cast<long>(atoms.size()), atoms.data());
}

void refresh_collections(t_chooser *x)
{
    static size_t s_last = 0;
    _atomarray *names = atomarray_new(0, nullptr);
    std::vector<symbol *> found;
    if (collection_getallnames(names, 5) == 0) {
        long ac = 0;
        atom *av = nullptr;
        atomarray_getatoms(names, &ac, &av);
        for (long i = 0; i < ac; ++i)
            if (atom_gettype(av + i) == AT_SYMBOL)
                found.push_back(atom_getsym(av + i));
    }
    object_free(names);
    if (found.empty() || found.size() == s_last)
        return;
    s_last = found.size();
    std::sort(found.begin(), found.end(), [](symbol *a, symbol *b) { return std::string_view(a->name) < b->name; });
    set_menu(x, "collection", found);
}

void refresh_filekinds(t_chooser *x)
{
    static long s_last = -1;
    long count = 0;
    symbol **names = nullptr;
    filekind_getnames(&count, &names);
    if (count != s_last) {
        s_last = count;
        set_menu(x, "filekind", std::vector<symbol *>(names, names + (names ? count : 0)));
    }
    sysmem_freeptr(names);
}

}  // namespace

long dopopulate(t_chooser *x, bool reporting)
{
    long count = 0;
    const bool folders = (!x->collection || !x->collection->name[0]) && (!x->filekind || !x->filekind->name[0]);
    if (folders) {
        replace_items(x, {});
        if (!x->prefixpath) {
            ++generation_of(x);
            return 0;
        }
        bool later = false;
        count = pathpopulate(x, reporting, &later);
        if (later)
            return 0;
    } else {
        count = dbpopulate(x);
    }
    if (reporting)
        report(x, count);
    return count;
}

void populate_free(t_chooser *x)
{
    ++generation_of(x);
    backgroundtask_purge_object(x);
}

long set_autopopulate(t_chooser *x, object *, long ac, atom *av)
{
    const char was = x->autopopulate;
    x->autopopulate = ac > 0 && atom_getlong(av) != 0 ? 1 : 0;
    if (x->autopopulate && !was)
        populate_if_on(x);
    return 0;
}

long set_prefix_mode(t_chooser *x, object *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return 0;
    const long mode = std::clamp<long>(atom_getlong(av), 0, 2);
    if (mode == 1 && x->multiselect) {
        object_error(&x->box.b_ob, "cannot use prefix mode 1 with multiple selection");
        return 0;
    }
    x->prefix_mode = mode;
    return 0;
}

long set_prefix(t_chooser *x, object *, long ac, atom *av)
{
    clear_prefix(x);
    symbol *given = first_symbol(ac, av);
    if (given == _common_symbols->s_empty)
        return 0;
    std::string text = given->name;
    char name[VORL_PATH_CHARS];
    std::snprintf(name, sizeof name, "%s", text.c_str());
    short found = 0;
    uint32_t type = 0;
    const uint32_t folder_type = FILETYPE_FOLDER;
    char full[VORL_PATH_CHARS];
    if (locatefile_extended(name, &found, &type, &folder_type, 1) == 0 && path_topathname(found, name, full) == 0)
        text = full;
    x->prefix = gensym(text.c_str());
    short folder = 0;
    char file[VORL_PATH_CHARS] = "";
    if (path_frompathname(text.c_str(), &folder, file) != 0)
        return 0;
    if (file[0] && (path_getpath(folder, file, &folder) != 0 || !folder))
        return 0;
    if (!folder)
        return 0;
    if (text.back() != '/')
        text += '/';
    x->prefix = gensym(text.c_str());
    x->prefixpath = folder;
    x->collection = _common_symbols->s_empty;
    populate_if_on(x);
    return 0;
}

long get_collection(t_chooser *x, object *, long *ac, atom **av)
{
    refresh_collections(x);
    if (!*ac || !*av)
        *av = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
    *ac = 1;
    atom_setsym(*av, x->collection ? x->collection : _common_symbols->s_empty);
    return 0;
}

long set_collection(t_chooser *x, object *, long ac, atom *av)
{
    symbol *given = joined(ac, av);
    if (given == x->collection)
        return 0;
    if (x->prefixpath)
        clear_prefix(x);
    if (x->filekind && x->filekind->name[0] && given->name[0]) {
        x->filekind = _common_symbols->s_empty;
        object_attr_touch(x, gensym("filekind"));
    }
    x->collection = given;
    populate_if_on(x);
    return 0;
}

long get_types(t_chooser *x, object *, long *ac, atom **av)
{
    const long n = x->types ? static_cast<long>(x->types->count) : 0;
    if (n == 0) {
        *ac = 0;
        return 0;
    }
    if (!*ac || !*av || *ac < n)
        *av = static_cast<atom *>(sysmem_newptr(n * static_cast<long>(sizeof(atom))));
    *ac = n;
    filetypelist_gettypes(x->types, n, *av);
    return 0;
}

long set_types(t_chooser *x, object *, long ac, atom *av)
{
    if (!x->types)
        x->types = static_cast<filetypelist *>(sysmem_newptrclear(sizeof(filetypelist)));
    if (!x->types)
        return -1;
    filetypelist_addtypes(x->types, std::min<long>(ac, FILETYPELIST_MAX), av, 1);
    populate_if_on(x);
    return 0;
}

long get_filekind(t_chooser *x, object *, long *ac, atom **av)
{
    if (!*ac || !*av)
        *av = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
    *ac = 1;
    atom_setsym(*av, x->filekind ? x->filekind : _common_symbols->s_empty);
    return 0;
}

long set_filekind(t_chooser *x, object *, long ac, atom *av)
{
    refresh_filekinds(x);
    x->filekind = _common_symbols->s_empty;
    symbol *given = first_symbol(ac, av);
    if (given == _common_symbols->s_empty)
        return 0;
    x->filekind = given;
    if (x->collection && x->collection->name[0]) {
        x->collection = _common_symbols->s_empty;
        object_attr_touch(x, gensym("collection"));
    }
    if (x->prefixpath)
        clear_prefix(x);
    populate_if_on(x);
    return 0;
}

long set_depth(t_chooser *x, object *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return 0;
    const long depth = atom_getlong(av);
    if (depth < 0 || depth == x->depth)
        return 0;
    x->depth = depth;
    populate_if_on(x);
    return 0;
}

long set_populating_char(t_chooser *x, object *attr, long ac, atom *av)
{
    if (ac < 1 || !av)
        return 0;
    symbol *name = static_cast<symbol *>(object_method(attr, _common_symbols->s_getname));
    char *field = name == gensym("showdotfiles") ? &x->showdotfiles : &x->factorycontent;
    const char value = atom_getlong(av) != 0 ? 1 : 0;
    if (value == *field)
        return 0;
    *field = value;
    populate_if_on(x);
    return 0;
}

long set_filtertext(t_chooser *x, object *, long ac, atom *av)
{
    symbol *given = first_symbol(ac, av);
    if (given == x->filtertext)
        return 0;
    x->filtertext = given;
    populate_if_on(x);
    return 0;
}

}  // namespace vorl::views::chooser
