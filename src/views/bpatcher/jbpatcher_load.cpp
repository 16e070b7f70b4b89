// jbpatcher_load.cpp: a bpatcher's patcher file: found by name among the patcher types (a ".vorlpat"
// beside an older file preferred), loaded with the box's arguments while load bangs wait, loaded again
// when the file changes on disk, and followed when it moves.
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>

#include "files/interface/interface_vorldb.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undoable_command.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/symbol_binding.h"
#include "prefs/translation/translation.h"
#include "views/bpatcher/jbpatcher.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

using vorl::patcher::Binding;

constexpr uint32_t fourcc(const char (&t)[5])
{
    return (uint32_t(uint8_t(t[0])) << 24) | (uint32_t(uint8_t(t[1])) << 16) | (uint32_t(uint8_t(t[2])) << 8) |
           uint32_t(uint8_t(t[3]));
}

constexpr uint32_t kJson = fourcc("JSON"), kDevice = fourcc("kvxd");

_jpatcher *parent_of(t_jbpatcher *x) { return reinterpret_cast<_jpatcher *>(x->box.patcher); }

// Load bangs wait for the scope.
struct LoadbangsSuspended {
    LoadbangsSuspended() { loadbang_suspend(); }
    ~LoadbangsSuspended() { loadbang_resume(); }
    LoadbangsSuspended(const LoadbangsSuspended &) = delete;
    LoadbangsSuspended &operator=(const LoadbangsSuspended &) = delete;
};

// Finds the file among the patcher types; the name takes the file's bare name.
bool locate(char *name, short *path, uint32_t *type)
{
    uint32_t types[32];
    short count = 0;
    typelist_make(types, 1, &count);
    if (locatefile_extended(name, path, type, types, count) == 0)
        return true;
    char *dot = std::strrchr(name, '.');
    if (!dot || dot == name)
        return false;
    *dot = '\0';
    return locatefile_extended(name, path, type, types, count) == 0;
}

// An older file with a ".vorlpat" beside it gives way to that file.
void prefer_json(char *name, short path, uint32_t *type)
{
    if (*type == kJson || *type == kDevice)
        return;
    std::string beside = name;
    if (const size_t dot = beside.rfind('.'); dot != std::string::npos && dot > 0)
        beside.erase(dot);
    beside += ".vorlpat";
    fileinfo info{};
    if (path_fileinfo(beside.c_str(), path, &info) != 0)
        return;
    std::snprintf(name, VORL_PATH_CHARS, "%s", beside.c_str());
    *type = kJson;
}

// The box's arguments, none for a single empty symbol.
long argument_count(const t_jbpatcher *x)
{
    if (x->argc == 1 && atom_gettype(x->argv) == AT_SYMBOL && atom_getsym(x->argv) == _common_symbols->s_empty)
        return 0;
    return x->argc;
}

// The box does not warn about a file in the parent's folder or one found by its name alone.
bool findable(t_jbpatcher *x, const char *found, short path)
{
    if (path == static_cast<short>(parent_of(x)->vol))
        return true;
    char bare[VORL_PATH_CHARS];
    std::snprintf(bare, sizeof bare, "%s", found);
    short anywhere = 0;
    uint32_t type = 0;
    return locatefile_extended(bare, &anywhere, &type, nullptr, 0) == 0 && anywhere == path;
}

void report_failure(t_jbpatcher *x, const char *name)
{
    object_error(&x->box.b_ob, str_tr("bpatcher: error loading patcher %s"), name);
}

}  // namespace

// Loads the file for the box: "#P" is the parent and "#B" the box while it loads, and no subpatcher
// window opens. The file database hears once per process of each name a bpatcher loaded.
object *jbpatcher_load(t_jbpatcher *x, const char *name, short path, uint32_t type, long argc, atom *argv)
{
    static symbol *const inhibit = gensym("##inhibit_subpatcher_vis##");
    static std::unordered_set<std::string> tagged;
    std::string bare = name;
    if (const size_t dot = bare.rfind('.'); dot != std::string::npos && dot > 0)
        bare.erase(dot);
    if (tagged.insert(bare).second)
        interface_vorldb_tag(bare.c_str(), "patcher", "bpatcher");
    short padded = 0;
    atom args[10];
    argpad(argc, argv, &padded, args);
    const Binding no_windows(inhibit, reinterpret_cast<void *>(1));
    const Binding patcher_binding(_common_symbols->s_pound_P, parent_of(x));
    const Binding box_binding(_common_symbols->s_pound_B, &x->box);
    return lowload_type(name, path, type, padded, args, 0);
}

void jbpatcher_doreplace(t_jbpatcher *x, symbol *name, long save)
{
    static symbol *const patcherdictionary = gensym("patcherdictionary"), *const freecontainedview =
                                                                             gensym("freecontainedview");
    if (jbpatcher_shows(x)) {
        object_notify(x, freecontainedview, nullptr);
        object *controller = jpatcher_get_controller(&parent_of(x)->p_ob);
        if (save && controller) {
            atom box;
            atom_setobj(&box, x);
            jpatchercontroller_saveattr(controller, 0, 1, &box, patcherdictionary);
        }
    }
    if (!name || name == _common_symbols->s_empty || name == gensym("<none>")) {
        if (x->name != gensym("<none>"))
            x->name = gensym("<none>");
        jbpatcher_empty(x);
        return;
    }
    char file[VORL_PATH_CHARS];
    std::snprintf(file, sizeof file, "%s", name->name);
    short path = 0;
    uint32_t type = 0;
    bool found;
    {
        const Binding patcher_binding(_common_symbols->s_pound_P, parent_of(x));
        found = locate(file, &path, &type);
    }
    if (!found) {
        report_failure(x, name->name);
        jbpatcher_empty(x);
        return;
    }
    prefer_json(file, path, &type);
    const LoadbangsSuspended waiting;
    object *loaded = jbpatcher_load(x, file, path, type, argument_count(x), x->argv);
    if (!loaded)
        report_failure(x, name->name);
    x->name = name;
    x->path = path;
    x->filetype = type;
    jbpatcher_setpatcher(x, loaded);
    if (loaded && !findable(x, file, path))
        object_warn(&x->box.b_ob, str_tr("%s: patcher is not in the search path"), file);
}

void jbpatcher_pupdate(t_jbpatcher *x, void *b, void *p)
{
    static symbol *const preparetofree = gensym("preparetofree"), *const freecontainedview =
                                                                         gensym("freecontainedview");
    if (x->embed)
        return;
    const Binding patcher_binding(_common_symbols->s_pound_P, p);
    const Binding box_binding(_common_symbols->s_pound_B, b);
    const LoadbangsSuspended waiting;
    if (object *old = x->outer ? x->outer : x->patcher)
        object_method(old, preparetofree);
    object *loaded = jbpatcher_load(x, x->name->name, x->path, x->filetype, argument_count(x), x->argv);
    if (!loaded)
        report_failure(x, x->name->name);
    object_notify(x, freecontainedview, nullptr);
    jbpatcher_setpatcher(x, loaded);
}

void jbpatcher_updatepath(t_jbpatcher *x)
{
    if (!x->isfile || !x->name)
        return;
    const short moved = updatepath_pathhaschanged(x->name->name, x->path);
    if (moved)
        x->path = moved;
}

}  // namespace vorl::views
