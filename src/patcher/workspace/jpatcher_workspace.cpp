// jpatcher_workspace.cpp: what a top-level patcher records in its workspace dictionary and how a
// patcher is brought back from one after an unexpected end: the file or untitled name it came from,
// the crash-recovery log file and saved position of each patcher of its tree, and its windows.
#include "patcher/workspace/jpatcher_workspace.h"

#include <cstdint>
#include <string>
#include <vector>

#include "files/loader/document_loader.h"
#include "patcher/controller/jpatcher_editlock.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undomanager.h"
#include "patcher/controller/undomanager_logfile.h"
#include "patcher/document/jpatcher_save.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_identity.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/prototypes/jpatcher_templates.h"
#include "patcher/views/jpatcher_views.h"
#include "patcher/views/jpatcher_vis.h"
#include "patcher/workspace/vorlworkspace.h"
#include "kernel/base/method_cast.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

// Each member is a symbol made once with gensym, so keys can be compared and looked up by pointer.
// The writing and reading functions below share these members, which keeps both sides on the same
// spelling.
struct Keys {
    symbol *filepath = gensym("filepath");
    symbol *template_file_pathname = gensym("template_file_pathname");
    symbol *name = gensym("name");
    symbol *projectfilepath = gensym("projectfilepath");
    symbol *subpatchers = gensym("subpatchers");
    symbol *logfilename = gensym("logfilename");
    symbol *savedserialnumber = gensym("savedserialnumber");
    symbol *allowmod = gensym("allowmod");
    symbol *title = gensym("title");
    symbol *zarnowner = gensym("zarnowner");
    symbol *views = gensym("views");
    symbol *visible = gensym("visible");
    symbol *rect = gensym("rect");
    symbol *presentation = gensym("presentation");
    symbol *locked = gensym("locked");
    // Object-extension entries and questions.
    symbol *stored_template = gensym("##template_file_pathname##");
    // Set by jpatcher_restorefromvorlworkspace_initpatcher and asked for by was_restored, so one
    // patcher is not taken for two entries of the same file.
    symbol *wasrestored = gensym("##wasrestored##");
    symbol *hashpluginvol = gensym("hashpluginvol");
    symbol *restore_key = gensym("vorlworkspace_restore_key");
    symbol *allowsave = gensym("allowsavetovorlworkspace");
    symbol *rootpatcherview = gensym("rootpatcherview");
    symbol *jwind = gensym("jwind");
    symbol *getindex = gensym("getindex");
    symbol *isinzarn = gensym("isinzarn");
    symbol *restorefromworkspace = gensym("restorefromworkspace");
};

const Keys &k()
{
    // Built at the first call and not at program start, so no gensym runs before some caller needs
    // a key.
    static const Keys keys;
    return keys;
}

// The dictionary of the restore under way: subpatchers built meanwhile take their entries from it.
_dictionary *g_restoring = nullptr;

bool empty(symbol *s) { return !s || !s->name || !s->name[0]; }

// Both parts are needed: a patcher with a volume but no file name, or the reverse, is handled as
// untitled.
bool has_file(_jpatcher *p) { return p->vol != 0 && !empty(p->filename); }

object *first_view(_jpatcher *p)
{
    // The size is checked first, so index 0 is not asked of an empty list.
    return linklist_getsize(p->views) > 0 ? static_cast<object *>(linklist_getindex(p->views, 0)) : nullptr;
}

// The object that holds the view: its window, or null.
object *view_owner(object *view)
{
    return zgetfn(view, _common_symbols->s_getholder)
               ? static_cast<object *>(object_method(view, _common_symbols->s_getholder))
               : nullptr;
}

bool quitting()
{
    // The flag is read from the object bound to the symbol "vorl". When nothing is bound there, or
    // the object is no longer good, the answer is false and the full record is written.
    static symbol *const vorl = gensym("vorl");
    object *global = static_cast<object *>(vorl->thing);
    return global && !object_isnogood(global) && object_attr_getlong(global, _common_symbols->s_quitting) != 0;
}

bool in_zarn(_jpatcher *p)
{
    return zgetfn(&p->p_ob, k().isinzarn) && object_method(&p->p_ob, k().isinzarn) != nullptr;
}

// The text of an entry held as a symbol or as a string; empty when there is none.
std::string text_of(_dictionary *d, symbol *key)
{
    // Both forms occur: write_filepath stores a plug-in path as a string and other paths as a
    // symbol. Callers take the empty text to mean that the entry is missing.
    symbol *s = nullptr;
    if (dictionary_getsym(d, key, &s) == 0 && s)
        return s->name;
    const char *text = nullptr;
    if (dictionary_getstring(d, key, &text) == 0 && text)
        return text;
    return {};
}

_dictionary *dictionary_at(_dictionary *d, symbol *key)
{
    object *found = nullptr;
    // A null dictionary gives null, so lookups can be nested, as apply_subpatcher_entry does,
    // without a check between them.
    return d && dictionary_getdictionary(d, key, &found) == 0 ? reinterpret_cast<_dictionary *>(found) : nullptr;
}

// The index an associated object gives its patcher ("getindex"), for the box paths of such patchers.
long index_given_by(object *assoc, _jpatcher *p)
{
    // -1 stands for "no index". 0 is a valid index, so callers must test for >= 0.
    if (!assoc || !zgetfn(assoc, k().getindex))
        return -1;
    return static_cast<long>(reinterpret_cast<intptr_t>(object_method(assoc, k().getindex, p)));
}

t_jbox *box_of(object *x)
{
    object *box = nullptr;
    return x && object_obex_lookup(x, _common_symbols->s_pound_B, &box) == 0 ? reinterpret_cast<t_jbox *>(box)
                                                                              : nullptr;
}

// The box's path, the empty text for a box without one.
std::string path_of_box(t_jbox *box)
{
    symbol *path = jbox_get_boxpath(box);
    return path ? path->name : "";
}

std::string log_file_of(_jpatcher *p)
{
    auto *c = reinterpret_cast<_jpatchercontroller *>(p->controller);
    return c ? c->logfile_name : "";
}

_dictionary *view_entry(object *view)
{
    // The caller owns the new dictionary. The rectangle goes in as x, y, width, height, the order
    // in which apply_views reads it back.
    _dictionary *entry = dictionary_new();
    t_rect r{};
    patcherview_get_rect(view, &r);
    atom values[4];
    atom_setfloat(values + 0, r.x);
    atom_setfloat(values + 1, r.y);
    atom_setfloat(values + 2, r.width);
    atom_setfloat(values + 3, r.height);
    symbol *title = object_attr_getsym(view, k().title);
    dictionary_appendlong(entry, k().visible, patcherview_get_visible(view));
    dictionary_appendatomarray(entry, k().rect, reinterpret_cast<object *>(atomarray_new(4, values)));
    dictionary_appendlong(entry, k().presentation, patcherview_get_presentation(view));
    dictionary_appendlong(entry, k().locked, patcherview_get_locked(view));
    dictionary_appendsym(entry, k().title, title ? title : _common_symbols->s_empty);
    return entry;
}

// The windows: each view that is its own root view and sits in a window, none at all when the
// patcher is shown inside its box.
void write_views(_jpatcher *p, _dictionary *d)
{
    if (linklist_getsize(p->views) == 0 || (p->box && jbox_get_jboxview(p->box)))
        return;
    _atomarray *entries = atomarray_new(0, nullptr);
    // With this flag the array owns the view dictionaries put into it and frees them when it is
    // freed.
    atomarray_flags(entries, ATOMARRAY_FLAG_FREECHILDREN);
    for (void *item : jpatcher_listitems(p->views)) {
        auto *view = static_cast<object *>(item);
        object *owner = view_owner(view);
        if (object_attr_getobj(view, k().rootpatcherview) != view || !owner || object_classname(owner) != k().jwind)
            continue;
        atom a;
        atom_setobj(&a, view_entry(view));
        atomarray_appendatom(entries, &a);
    }
    // The order of the array counts: on restore its first entry goes to the view the patcher
    // already has. If no view qualified, an empty array is stored and apply_views does nothing
    // with it.
    dictionary_appendatomarray(d, k().views, reinterpret_cast<object *>(entries));
}

void write_patcher_keys(_jpatcher *p, _dictionary *d, bool quit)
{
    // While quitting, neither the log file nor the serial number is recorded, so a later restore
    // from this dictionary leaves savedserialnumber as loading set it.
    if (!quit) {
        if (const std::string log = log_file_of(p); !log.empty())
            dictionary_appendsym(d, k().logfilename, gensym(log.c_str()));
        dictionary_appendlong(d, k().savedserialnumber, static_cast<long>(p->savedserialnumber));
    }
    // This key and "zarnowner" are written only when true, because the restore asks
    // dictionary_hasentry and not for the value. An entry holding 0 would count as yes.
    if (p->editedabstraction)
        dictionary_appendlong(d, k().allowmod, 1);
    if (!empty(p->title))
        dictionary_appendsym(d, k().title, p->title);
    if (in_zarn(p))
        dictionary_appendlong(d, k().zarnowner, 1);
    write_views(p, d);
}

// What write_one needs, handed through the untyped argument of jpatcher_traverse. It lives on the
// stack of jpatcher_getvorlworkspacedata, so it is valid only during that traversal.
struct TreeWrite {
    _jpatcher *top;
    _dictionary *d;
    bool quit;
};

// Writes one patcher of the tree. The top patcher's keys go straight into the dictionary. The
// others, however deep, go side by side into its one "subpatchers" dictionary under their box
// paths: a patcher at path A and one nested inside it are both direct entries there.
// apply_subpatcher_entry and delete_logs rely on this flat layout.
long write_one(_jpatcher *p, void *data)
{
    auto *w = static_cast<TreeWrite *>(data);
    // Without a controller the patcher gets no entry at all, not even an empty one.
    if (!p->controller)
        return 0;
    _dictionary *target = w->d;
    if (p != w->top) {
        _dictionary *subpatchers = dictionary_at(w->d, k().subpatchers);
        // Made for the first subpatcher that needs it and attached at once, so the next call finds
        // it by lookup. A patcher without such subpatchers has no "subpatchers" entry.
        if (!subpatchers) {
            subpatchers = dictionary_new();
            dictionary_appenddictionary(w->d, k().subpatchers, reinterpret_cast<object *>(subpatchers));
        }
        target = dictionary_new();
        symbol *path = jpatcher_workspace_boxpath(p);
        // Two patchers can give the same path, for instance the empty one. The older entry is
        // removed first, so the last one visited stays.
        if (dictionary_hasentry(subpatchers, path))
            dictionary_deleteentry(subpatchers, path);
        dictionary_appenddictionary(subpatchers, path, reinterpret_cast<object *>(target));
    }
    write_patcher_keys(p, target, w->quit);
    return 0;
}

void write_project(_jpatcher *p, _dictionary *d)
{
    symbol *path = p->project ? object_attr_getsym(p->project, k().filepath) : nullptr;
    if (!empty(path))
        dictionary_appendsym(d, k().projectfilepath, path);
}

// A device file kept in a folder of the plug-in host names that folder and its own file name.
void write_filepath(_jpatcher *p, _dictionary *d)
{
    symbol *path = jpatcher_get_filepath(&p->p_ob);
    // Must be called only when has_file holds, since p->filename is read below without a check.
    // The plug-in path needs three things in turn: the file type, a stored folder and a successful
    // conversion. If one fails, the patcher's ordinary path is written, or the empty symbol when
    // it has none.
    long plugin_path = 0;
    char full[VORL_PATH_CHARS] = {};
    if (jpatcher_filetype(p) == vorl::loader::fourcc("kvxd") &&
        object_obex_lookuplong(p, k().hashpluginvol, &plugin_path) == 0 &&
        path_toabsolutesystempath(static_cast<short>(plugin_path), p->filename->name, full) == 0) {
        dictionary_appendstring(d, k().filepath, full);
        return;
    }
    dictionary_appendsym(d, k().filepath, path ? path : _common_symbols->s_empty);
}

bool was_restored(object *x)
{
    long flag = 0;
    return object_obex_lookuplong(x, k().wasrestored, &flag) == 0 && flag;
}

void apply_views(_jpatcher *p, _dictionary *d)
{
    // Gives the recorded windows back to the patcher. Without a "views" entry the views stay as
    // loading left them.
    object *array = nullptr;
    if (dictionary_getatomarray(d, k().views, &array) != 0 || !array)
        return;
    long count = 0;
    atom *entries = nullptr;
    atomarray_getatoms(reinterpret_cast<_atomarray *>(array), &count, &entries);
    for (long i = 0; i < count; ++i) {
        auto *entry = reinterpret_cast<_dictionary *>(atom_getobj(entries + i));
        // The first entry reuses the patcher's first view if there is one, and the rest get new
        // views. With three entries and one existing view, two views are made.
        object *view = i == 0 && first_view(p) ? first_view(p) : jpatcher_newview(p, nullptr);
        if (!entry || !view)
            continue;
        object *rect = nullptr;
        long n = 0;
        atom *values = nullptr;
        // A rectangle is used only with exactly four values. Otherwise the view keeps its own.
        if (dictionary_getatomarray(entry, k().rect, &rect) == 0 && rect &&
            atomarray_getatoms(reinterpret_cast<_atomarray *>(rect), &n, &values) == 0 && n == 4) {
            t_rect r{atom_getfloat(values), atom_getfloat(values + 1), atom_getfloat(values + 2),
                     atom_getfloat(values + 3)};
            patcherview_set_rect(view, &r);
        }
        long flag = 0;
        // A missing key leaves the view's setting alone, so older or partial entries do not reset
        // it to 0.
        if (dictionary_getlong(entry, k().presentation, &flag) == 0)
            patcherview_set_presentation(view, flag ? 1 : 0);
        if (dictionary_getlong(entry, k().locked, &flag) == 0)
            patcherview_set_locked(view, flag ? 1 : 0);
        // A missing "visible" counts as visible, and only a stored 0 keeps the view from being
        // shown here. Showing comes last, so the view already has its place, presentation and lock
        // state when it appears.
        if (dictionary_getlong(entry, k().visible, &flag) != 0 || flag) {
            jpatcher_vis_imp(p, 0);
            patcherview_set_visible(view, 1);
        }
    }
}

long apply_subpatcher_entry(_jpatcher *sub, void *)
{
    // The entry is looked up by box path in the top dictionary, not in that of the enclosing
    // patcher, to match the flat layout of write_one. With no restore under way, or no entry for
    // the path, nothing happens.
    if (_dictionary *entry = dictionary_at(dictionary_at(g_restoring, k().subpatchers), jpatcher_workspace_boxpath(sub)))
        jpatcher_restorefromvorlworkspace_initpatcher_withdictionary(sub, entry);
    return 0;
}

_jpatcher *new_untitled_patcher()
{
    object *p = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
    if (p)
        object_method(p, _common_symbols->s_loadbang);
    return reinterpret_cast<_jpatcher *>(p);
}

// An untitled patcher made from a template that is still there starts from that template again.
_jpatcher *from_template(_dictionary *d)
{
    // Null, for a missing entry or a template that is gone, is no error: restore then makes a
    // plain untitled patcher. Only the file name part of the path is passed on to templates_load.
    const std::string made_from = text_of(d, k().template_file_pathname);
    short path = 0;
    char name[VORL_PATH_CHARS] = {};
    if (made_from.empty() || path_frompathname(made_from.c_str(), &path, name) != 0)
        return nullptr;
    return templates_load(gensym(name));
}

// Keeps the dictionary in the store until the device it belongs to is opened again.
void wait_for_device(_dictionary *d, const std::string &filepath)
{
    // The key is the file path or, for a device without one, its title. With neither, nothing
    // could find the data again, so it is not stored. jpatcher_workspace_kvz_restore later takes
    // the data out by its key.
    const std::string key = filepath.empty() ? text_of(d, k().title) : filepath;
    if (key.empty())
        return;
    vorlworkspace_adddata(vorlworkspace_getglobal(), gensym(key.c_str()), dictionary_clone(d));
    post("Edits to KVZ device will be recovered when edited (device is at %s)", key.c_str());
}

_jpatcher *restore(_dictionary *d)
{
    // Projects open through the project layer, which patchers cannot reach yet: a project that is
    // still there cannot be loaded, and the restore goes on without it.
    if (const std::string project = text_of(d, k().projectfilepath); !project.empty()) {
        short project_path = 0;
        char project_name[VORL_PATH_CHARS] = {};
        if (path_frompathname(project.c_str(), &project_path, project_name) == 0)
            post("crash recovery: unable to load project from path [%s]", project.c_str());
    }
    // An empty path is not a failure: it means an untitled patcher, which skips the file steps and
    // comes from its template or starts new. A path that no longer resolves ends the restore with
    // null.
    const std::string filepath = text_of(d, k().filepath);
    short path = 0;
    char filename[VORL_PATH_CHARS] = {};
    if (!filepath.empty() && path_frompathname(filepath.c_str(), &path, filename) != 0) {
        post("crash recovery: patcher no longer exists at path [%s]", filepath.c_str());
        return nullptr;
    }
    object *found = nullptr;
    if (dictionary_hasentry(d, k().zarnowner)) {
        // A device can be restored now only if its window is already open. If it is not, or has no
        // file path, its data is put aside in the store and no patcher is returned.
        found = filepath.empty() ? nullptr : loader_findtoplevelwindow(filename, path);
        if (!found) {
            wait_for_device(d, filepath);
            return nullptr;
        }
    }
    object *patcher = found;
    // found can be set only when there is a file path, so this load always replaces it. It serves
    // above only as proof that the device is open.
    if (!filepath.empty()) {
        patcher = fileload_unique(filename, path, 0, 1);
        // If the load returns a patcher that an earlier restore has marked, the file is loaded
        // again with the last argument 0, so that a second entry for the same file does not
        // overwrite the first one's state.
        if (patcher && was_restored(patcher))
            patcher = fileload_unique(filename, path, 0, 0);
        if (!patcher) {
            error("Unable to load patcher %s", filepath.c_str());
            return nullptr;
        }
    }
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    // Reached with null only for an untitled patcher, since a failed file load has already
    // returned.
    if (!p)
        p = from_template(d);
    if (!p)
        p = new_untitled_patcher();
    if (p)
        jpatcher_restorefromvorlworkspace_initpatcher(&p->p_ob, d);
    return p;
}

void delete_log(_dictionary *d) { logfile_delete_named(text_of(d, k().logfilename).c_str()); }

void delete_logs(_dictionary *d)
{
    // Deletes the log named by the dictionary itself, then those of its subpatchers. One level is
    // enough, because write_one puts subpatchers of any depth into the same dictionary.
    delete_log(d);
    _dictionary *subpatchers = dictionary_at(d, k().subpatchers);
    long count = 0;
    symbol **keys = nullptr;
    if (!subpatchers || dictionary_getkeys(subpatchers, &count, &keys) != 0)
        return;
    for (long i = 0; i < count; ++i)
        if (_dictionary *entry = dictionary_at(subpatchers, keys[i]))
            delete_log(entry);
    // The key array from dictionary_getkeys belongs to this function and has to be given back
    // after the loop.
    dictionary_freekeys(subpatchers, count, keys);
}

// A restore under way: its dictionary is the one subpatchers read, and the store counts it.
class Restoring {
public:
    // The dictionary must outlive this object, which keeps only the pointer. The former one is
    // remembered, so a restore started inside another puts the outer dictionary back when it ends.
    explicit Restoring(_dictionary *d) : previous_(g_restoring)
    {
        g_restoring = d;
        vorlworkspace_set_inside_restore(vorlworkspace_getglobal(), 1);
    }
    // Runs on whichever way the scope is left, also when restore gives up early, so g_restoring
    // does not stay on a finished dictionary.
    ~Restoring()
    {
        vorlworkspace_set_inside_restore(vorlworkspace_getglobal(), 0);
        g_restoring = previous_;
    }
    // A copy would end the same restore a second time in its destructor.
    Restoring(const Restoring &) = delete;
    Restoring &operator=(const Restoring &) = delete;

private:
    _dictionary *previous_;
};

// Message forms.
object *restore_message(object *, _dictionary *d, long flag)
{
    _jpatcher *p = jpatcher_restorefromvorlworkspace(d, flag);
    return p ? &p->p_ob : nullptr;
}

long set_workspacedisabled(_jpatcher *p, void *, long ac, atom *av)
{
    // A call without arguments counts as 0, which enables the workspace. The client registration
    // follows the flag at once, so the store stops or starts asking this patcher for its data.
    const bool on = ac > 0 && av && atom_getlong(av) != 0;
    p->workspacedisabled = on ? 1 : 0;
    if (on)
        vorlworkspace_removeclient(vorlworkspace_getglobal(), &p->p_ob);
    else
        vorlworkspace_addclient(vorlworkspace_getglobal(), &p->p_ob);
    return 0;
}

}  // namespace

// The key of a subpatcher's entry. Writing and restoring both call this, so a change to the format
// must suit dictionaries already stored. A patcher in a box has the box's path. One made by an
// associated object has the path of that object's box, a dot and its index: path A with index 2
// gives "A.2". Otherwise the key is the empty symbol.
symbol *jpatcher_workspace_boxpath(_jpatcher *p)
{
    if (!p)
        return _common_symbols->s_empty;
    if (p->box)
        return gensym(path_of_box(p->box).c_str());
    if (t_jbox *maker = box_of(p->assoc)) {
        if (const long index = index_given_by(p->assoc, p); index >= 0)
            return gensym((path_of_box(maker) + "." + std::to_string(index)).c_str());
    }
    return _common_symbols->s_empty;
}

void jpatcher_getvorlworkspacedata(_jpatcher *p, _dictionary *d)
{
    // Fills d only for a patcher that has a view and no associated object. In the other cases d is
    // left untouched.
    if (!p || !d || p->assoc || !first_view(p))
        return;
    if (object *owner = view_owner(first_view(p)); owner && zgetfn(owner, k().allowsave)) {
        // allow starts at 0, so an owner that answers the message must set it to let the patcher
        // be recorded. An owner without the message does not stand in the way.
        long allow = 0;
        object_method(owner, k().allowsave, &allow);
        if (!allow)
            return;
    }
    const bool quit = quitting();
    if (!has_file(p)) {
        symbol *made_from = nullptr;
        // The template is recorded before the test below, so an untitled patcher that is
        // unchanged, or any untitled one while quitting, still leaves its template in d, but no
        // name, windows or log files.
        if (object_obex_lookupsym(p, k().stored_template, &made_from) == 0 && made_from)
            dictionary_appendsym(d, k().template_file_pathname, made_from);
        if (quit || !jpatcher_get_dirty(&p->p_ob))
            return;
        dictionary_appendsym(d, k().name, p->name ? p->name : _common_symbols->s_empty);
    } else {
        write_filepath(p, d);
    }
    write_project(p, d);
    TreeWrite tree{p, d, quit};
    jpatcher_traverse(p, write_one, &tree, 0);
}

_jpatcher *jpatcher_restorefromvorlworkspace(_dictionary *d, long flag)
{
    if (!d)
        return nullptr;
    // A flag of 0 declines the recovery: the recorded log files are deleted and no patcher is
    // made.
    if (!flag) {
        delete_logs(d);
        return nullptr;
    }
    // Must be in place before the load, because subpatchers built during it look for their entries
    // through g_restoring. It also covers the load-finished messages below.
    const Restoring restoring(d);
    _jpatcher *p = restore(d);
    if (p)
        jpatcher_traverse(p, jpatcher_notifyloadfinished_fun, nullptr, 0);
    return p;
}

void jpatcher_restorefromvorlworkspace_initpatcher(object *x, _dictionary *d)
{
    // The class check makes this do nothing for an object that is not a patcher, since the cast
    // below would be wrong for it.
    if (!x || !d || object_classname(x) != _common_symbols->s_jpatcher)
        return;
    auto *p = reinterpret_cast<_jpatcher *>(x);
    object_obex_storelong(p, k().wasrestored, 1);
    symbol *name = nullptr;
    // Only an untitled patcher has a recorded name. It is set before the attribute is touched, so
    // whoever hears of the change reads the new name.
    if (dictionary_getsym(d, k().name, &name) == 0 && !empty(name)) {
        jpatcher_setname(p, name);
        object_attr_touch(p, _common_symbols->s_name);
    }
    jpatcher_restorefromvorlworkspace_initpatcher_withdictionary(p, d);
}

// Shared by the top patcher and its subpatchers, each with its own entry. The order matters: the
// log file is adopted, the serial number, edit permission and views are put back, and only then is
// the undo log loaded. The dirty state is worked out after that, and the notification goes out
// last, when the patcher is complete.
void jpatcher_restorefromvorlworkspace_initpatcher_withdictionary(_jpatcher *p, _dictionary *d)
{
    if (!p || !d)
        return;
    auto *c = reinterpret_cast<_jpatchercontroller *>(p->controller);
    jpatchercontroller_adoptlogfile(c, text_of(d, k().logfilename).c_str());
    long serial = 0;
    if (dictionary_getlong(d, k().savedserialnumber, &serial) == 0)
        p->savedserialnumber = serial;
    if (dictionary_hasentry(d, k().allowmod))
        jpatcher_allowmod(p);
    apply_views(p, d);
    if (c) {
        jpatchercontroller_setpatcherview(&c->ob, first_view(p));
        undomanager_loadfromlogfile(c->undomanager);
    }
    jpatcher_updatedirty(p);
    object_notify(p, k().restorefromworkspace, nullptr);
}

void jpatcher_restorefromvorlworkspace_initsubpatcher(_jpatcher *subpatcher)
{
    // Outside a restore g_restoring is null and the call does nothing, so it can be made for
    // subpatchers built at other times too.
    if (subpatcher && g_restoring)
        apply_subpatcher_entry(subpatcher, nullptr);
}

void jpatcher_notifyvorlworkspacechange(_jpatcher *p)
{
    _vorlworkspace *store = vorlworkspace_getglobal();
    // The store knows top-level patchers, so a change in a subpatcher is reported for the top of
    // its tree. If that is not a client, as when its workspace is disabled, nothing is reported.
    _jpatcher *top = jpatcher_gettoppatcher(p);
    if (top && vorlworkspace_hasclient(store, &top->p_ob))
        vorlworkspace_notifychange(store, &top->p_ob);
}

void jpatcher_workspace_add(_jpatcher *p)
{
    // Subpatchers are not added: their state is written into the dictionary of their top-level
    // patcher.
    if (p && !jpatcher_getparentpatcher(p) && !p->workspacedisabled)
        vorlworkspace_addclient(vorlworkspace_getglobal(), &p->p_ob);
}

void jpatcher_workspace_remove(_jpatcher *p)
{
    if (p)
        vorlworkspace_removeclient(vorlworkspace_getglobal(), &p->p_ob);
}

void jpatcher_workspace_kvz_restore(_jpatcher *p, _hashtab *loadargs)
{
    symbol *key = nullptr;
    // The counterpart of wait_for_device: the load arguments carry the key under which edits were
    // put aside. Without a key, or without data under it, the patcher is left as loaded.
    if (!p || !loadargs || hashtab_lookupsym(loadargs, k().restore_key, &key) != 0 || !key)
        return;
    _vorlworkspace *store = vorlworkspace_getglobal();
    _dictionary *data = nullptr;
    if (vorlworkspace_getdata(store, key, &data) != 0 || !data)
        return;
    {
        // The inner block ends the restore before the data is removed, so g_restoring no longer
        // points to it when the store lets it go. Removing it also keeps the same edits from being
        // applied again at the next opening.
        const Restoring restoring(data);
        jpatcher_restorefromvorlworkspace_initpatcher(&p->p_ob, data);
    }
    vorlworkspace_removedata(store, key);
}

void jpatcher_workspace_recoveredits(_jpatcher *p, t_jbox *box)
{
    // Acts only while a restore runs: both a dictionary to read from and the store's own mark are
    // required.
    if (!p || !box || !g_restoring || !vorlworkspace_inside_restore(vorlworkspace_getglobal(), nullptr))
        return;
    // A patcher still being built inside another has no box yet, so its boxes' paths are not known:
    // its subpatchers are reached again, with their whole paths, when its own box is made.
    if (!p->box && !p->assoc && jpatcher_getparentpatcher_loadsafe(p))
        return;
    object *held = jbox_get_object(box);
    long index = 0;
    // object_subpatcher moves index on with each call, and the loop ends when it returns null. One
    // object can hold several patchers, and each is traversed so that those nested in it get their
    // entries too.
    while (object *sub = held ? object_subpatcher(held, &index, nullptr) : nullptr) {
        if (jpatcher_is_patcher(sub))
            jpatcher_traverse(reinterpret_cast<_jpatcher *>(sub), apply_subpatcher_entry, nullptr, 0);
    }
}

void jpatcher_register_workspace(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(jpatcher_getvorlworkspacedata), "getvorlworkspacedata", AT_DIRECT, 0);
    class_addmethod(c, as_method(restore_message), "restorefromvorlworkspace", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_restorefromvorlworkspace_initsubpatcher),
                    "restorefromvorlworkspace_initsubpatcher", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_notifyvorlworkspacechange), "notifyvorlworkspacechange", AT_DIRECT, 0);
    // The attribute has to be in the class before this hook runs, since only its setter is
    // replaced here. If it is not found, the step is skipped.
    if (void *attr = class_attr_get(c, gensym("workspacedisabled")))
        object_method(attr, _common_symbols->s_setmethod, _common_symbols->s_set, as_method(set_workspacedisabled));
}
