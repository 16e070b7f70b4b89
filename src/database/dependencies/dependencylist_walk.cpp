// dependencylist_walk.cpp: how a dependency list is filled: the walk of a patcher (its explicit
// dependencies, its snapshots' files, each box with its external, the files its object reports and its
// subpatchers), the patcher files met on the way loaded and walked in turn, folders listed, and a
// refresh that takes what unchanged files gave last time instead of loading them again.
#include <cstring>
#include <string>

#include "database/dependencies/dependencylist_internal.h"
#include "database/dependencies/jpatcher_dependencies.h"
#include "files/filetypes/filetypes.h"
#include "kernel/base/fourcc.h"
#include "kernel/interface/interface_vorlcore.h"
#include "patcher/document/jpatcher_save.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/fileformat.h"
#include "vorl/fileusage.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/nametab.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/systhread.h"

using vorl::fourcc;

namespace {

bool empty_sym(symbol *s) { return !s || !s->name[0]; }

symbol *attr_sym(object *x, const char *name)
{
    symbol *s = object_attr_getsym(x, gensym(name));
    return s ? s : _common_symbols->s_empty;
}

// Evaluates the file-usage messages with "#CX" bound to the list. The binding is process-wide, so only
// the main thread may make it.
void evaluate_usage(t_dependencylist *x, binbuf *messages)
{
    if (!systhread_ismainthread()) {
        cpost("dependencylist: file-usage messages are evaluated on the main thread only\n");
        return;
    }
    symbol *binding = gensym("#CX");
    void *saved = binding->thing;
    binding->thing = x;
    binbuf_eval(messages, 0, nullptr, nullptr);
    binding->thing = saved;
}

// The name an object's reports are taken under: its external's file name, or its class name; the
// name of the entry that external already has, when it has one.
symbol *usage_source(t_dependencylist *x, symbol *classname)
{
    char file[512];
    symbol *source = nametab_filename(file, classname) ? gensym(file) : classname;
    vorl::database::type_list externals(2);
    if (t_dependency *known = dependencylist_getnamed(x, source, externals.types, externals.count))
        source = known->name;
    return source;
}

void append_fileusage(t_dependencylist *x, object *o, t_jbox *box)
{
    binbuf *messages = binbuf_new();
    if (!messages)
        return;
    char reported = 0;
    fileutils_fileusage(messages, o, box, &reported);
    if (reported) {
        symbol *saved = x->source;
        x->source = usage_source(x, object_classname(o));
        evaluate_usage(x, messages);
        x->source = saved;
    }
    object_free(messages);
}

// A subpatcher with a file of its own is listed (its contents are walked next, so not investigated).
void append_subpatcher(t_dependencylist *x, object *sub)
{
    symbol *filename = _common_symbols->s_empty;
    if (symbol *pathname = attr_sym(sub, "pathname"); !empty_sym(pathname)) {
        filename = attr_sym(sub, "filename");
        if (empty_sym(filename) && ispatcher(sub))
            filename = reinterpret_cast<_jpatcher *>(sub)->originalfilename;
        if (!empty_sym(filename)) {
            // A patcher knows the folder of its file; the path name is split only for another holder.
            short folder = ispatcher(sub) ? static_cast<short>(reinterpret_cast<_jpatcher *>(sub)->vol) : 0;
            char name[VORL_PATH_CHARS] = "";
            std::strncpy(name, filename->name, sizeof name - 1);
            const std::string full = std::string(pathname->name) + "/" + filename->name;
            if (!folder && path_frompathname(full.c_str(), &folder, name) != VORL_ERR_NONE) {
                folder = 0;
                std::strncpy(name, filename->name, sizeof name - 1);
            }
            vorl::database::type_list patchers(41);
            dependencylist_adddependency(x, gensym(name), folder, patchers.types, patchers.count, 0, x->source,
                                         nullptr, DEPENDENCY_ADD_NOINVESTIGATE);
        }
    }
    dependencylist_appendpatcher(x, sub, empty_sym(filename) ? x->source : filename, 0);
}

long append_box(void *data, object *item)
{
    auto *x = static_cast<t_dependencylist *>(data);
    auto *box = reinterpret_cast<t_jbox *>(item);
    object *o = jbox_get_object(box);
    if (!o)
        return 0;
    symbol *classname = object_classname(o);
    if (classname_isexternal(classname)) {
        char file[512];
        nametab_filename(file, classname);
        vorl::database::type_list externals(2);
        symbol *filename = gensym(file);
        dependencylist_adddependency(x, filename, 0, externals.types, externals.count, 0, x->source,
                                     filename == classname ? nullptr : classname, 0);
    }
    append_fileusage(x, o, box);
    long index = 0;
    while (object *sub = object_subpatcher(o, &index, nullptr))
        append_subpatcher(x, sub);
    return 0;
}

void append_explicit(t_dependencylist *x, object *patcher, long flags)
{
    const long count = jpatcher_getnumdependencies(patcher);
    for (long i = 0; i < count; ++i) {
        symbol *name = nullptr;
        long type = 0;
        if (jpatcher_getdependencyat(patcher, i, &name, &type) != 0 || !name)
            continue;
        uint32_t wanted = static_cast<uint32_t>(type);
        if (!wanted)
            fileformat_type(name->name, &wanted);
        dependencylist_adddependency(x, name, 0, &wanted, wanted ? 1 : 0,
                                     flags | (patcher == x->patcher ? DEPENDENCY_FLAG_EXPLICIT : 0), x->source,
                                     nullptr, 0);
    }
}

void append_snapshots(t_dependencylist *x, object *patcher)
{
    object *snapshots = static_cast<object *>(object_method(patcher, gensym("getsnapshotlist")));
    if (!snapshots)
        return;
    binbuf *messages = binbuf_new();
    if (!messages)
        return;
    object_method(snapshots, gensym("fileusage"), messages);
    evaluate_usage(x, messages);
    object_free(messages);
}

// A patcher file not seen changed since the last fill gives again what it gave then: every previous
// entry it was a source of, itself checked for change.
void copy_from_previous(t_dependencylist *x, symbol *unchanged);

void copy_source_entry(t_dependencylist *x, t_dependency *previous, symbol *unchanged)
{
    uint64_t now = 0;
    if (previous->path)
        path_getfiledatesandsize(previous->name->name, static_cast<short>(previous->path), nullptr, &now, nullptr,
                                 nullptr);
    uint32_t type = static_cast<uint32_t>(previous->type);
    const long count = type ? 1 : 0;
    if (!previous->moddate || previous->moddate != now) {
        dependencylist_adddependency(x, previous->name, static_cast<short>(previous->path), &type, count, 0,
                                     unchanged, nullptr, 0);
        return;
    }
    const bool known = dependencylist_getnamed(x, previous->name, &type, count) != nullptr;
    dependencylist_adddependency(x, previous->name, static_cast<short>(previous->path), &type, count, 0, unchanged,
                                 nullptr, DEPENDENCY_ADD_NOINVESTIGATE);
    if (!known && type == fourcc("JSON"))
        copy_from_previous(x, previous->name);
}

// Entries reported by the objects of a file carry their classes as sources; the file they came from is
// kept as their origin, so that they are taken again too.
void copy_from_previous(t_dependencylist *x, symbol *unchanged)
{
    symbol *const walking = x->walkfile;
    x->walkfile = unchanged;
    for (t_dependency *previous : *x->previous)
        if (dependency_hassource(previous, unchanged) || dependency_hasorigin(previous, unchanged))
            copy_source_entry(x, previous,
                              dependency_hassource(previous, unchanged) || !previous->sourcecount ? unchanged
                                                                                                  : previous->sources[0]);
    x->walkfile = walking;
}

void investigate_patcher(t_dependencylist *x, t_dependency *entry)
{
    if (x->previous) {
        uint32_t type = static_cast<uint32_t>(entry->type);
        dependency_query query{entry->name, &type, 1};
        for (t_dependency *previous : *x->previous)
            if (dependencylist_findname(previous, &query) && previous->type == entry->type) {
                if (previous->moddate && previous->moddate == entry->moddate) {
                    copy_from_previous(x, entry->name);
                    return;
                }
                break;
            }
    }
    // Gathering files must not run the patcher: its load bangs stay suspended while it is walked.
    const short default_path = path_getdefault();
    loadbang_suspend();
    object *loaded = primload(entry->name->name, static_cast<short>(entry->path));
    path_setdefault(default_path, 0);
    if (loaded) {
        dependencylist_appendpatcher(x, loaded, entry->name, 0);
        object_free(loaded);
    }
    vorlcore_loadbang_clearqueue();
    loadbang_resume();
}

void investigate_folder(t_dependencylist *x, t_dependency *entry)
{
    short folder = 0;
    // On the search path, else inside its own folder (with none, the default path: the folder of the
    // patcher being walked).
    if (nameinpath(entry->name->name, &folder) != VORL_ERR_NONE &&
        path_getpath(static_cast<short>(entry->path), entry->name->name, &folder) != VORL_ERR_NONE)
        return;
    folderstate *state = path_openfolder(folder);
    if (!state)
        return;
    symbol *const folder_name = entry->name;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    while (path_foldernextfile(state, &type, name, 0)) {
        if (name[0] == '.' || type == fourcc("APPL") || type == fourcc("fold"))
            continue;
        const char saved = x->foldermode;
        x->foldermode = 1;
        dependencylist_adddependency(x, gensym(name), folder, &type, type ? 1 : 0, 0, folder_name, nullptr, 0);
        x->foldermode = saved;
    }
    path_closefolder(state);
}

bool is_patcher_file(t_dependency *entry)
{
    const auto type = static_cast<uint32_t>(entry->type);
    if (type != fourcc("JSON") && type != fourcc("TEXT") && type != fourcc("vrlb"))
        return false;
    symbol *kind = nullptr;
    return filekind_getname(entry->name->name, static_cast<short>(entry->path), &kind) == VORL_ERR_NONE &&
           kind == gensym("patcher");
}

}  // namespace

namespace vorl::database {

void investigate_dependency(t_dependencylist *x, t_dependency *entry)
{
    // What a file of a folder reports is not itself a folder listing.
    const char saved = x->foldermode;
    x->foldermode = 0;
    if (entry->type == static_cast<long>(fourcc("fold")))
        investigate_folder(x, entry);
    else if (entry->path && is_patcher_file(entry))
        investigate_patcher(x, entry);
    x->foldermode = saved;
}

}  // namespace vorl::database

void dependencylist_appendpatcher(t_dependencylist *x, object *patcher, symbol *source, long flags)
{
    if (!x || !patcher || !ispatcher(patcher) || attr_sym(patcher, "classnamespace") != _common_symbols->s_box)
        return;
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    symbol *const saved_source = x->source;
    symbol *const saved_walkfile = x->walkfile;
    const short saved_default = path_getdefault();
    const bool own_folder = p->vol != 0;
    if (own_folder) {
        symbol *filename = attr_sym(patcher, "filename");
        x->source = !empty_sym(filename) ? filename : !empty_sym(source) ? source : x->source;
        x->walkfile = x->source;
        path_setdefault(static_cast<short>(p->vol), 0);
    }
    append_explicit(x, patcher, flags);
    append_snapshots(x, patcher);
    jpatcher_iterate(p, append_box, x, JPATCHER_ITERATE_BOXES);
    if (own_folder)
        path_setdefault(saved_default, 0);
    x->source = saved_source;
    x->walkfile = saved_walkfile;
}
