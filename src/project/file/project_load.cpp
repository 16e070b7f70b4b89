// project_load.cpp: projects read from their files: loading once per file and folder (the folder must
// bear the project's name), the initial read, reloading, duplicating a project folder under a new
// name, the projects of device patchers, and unpacking a zipped project to open it.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "files/interface/interface_vorlpatcher.h"
#include "kernel/base/fourcc.h"
#include "project/core/project.h"
#include "project/core/project_folders.h"
#include "project/file/project_file.h"
#include "project/file/project_openactions.h"
#include "project/items/project_add.h"
#include "project/items/project_items.h"
#include "project/searchpath/project_searchpath.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/globalsymbol.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/project.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"

namespace {

// Folds case so that the folder check in project_load_file treats "Song" and "song" as one name.
// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Derives the file name from the project's current name, so it follows a rename. A project without
// a name yields just ".vorlproj".
std::string file_of(t_project *x) { return std::string(x->name ? x->name->name : "") + ".vorlproj"; }

// A new object of the class "project", made by name as the loader makes it.
t_project *make_project(symbol *name, short folder, long flags)
{
    return static_cast<t_project *>(object_new(_common_symbols->s_nobox, gensym("project"), name,
                                               reinterpret_cast<void *>(static_cast<intptr_t>(folder)),
                                               reinterpret_cast<void *>(static_cast<intptr_t>(flags))));
}

// Compares both the file name and the folder, so two projects named alike in different folders can
// be open side by side. The file name must match exactly, case included; null means no such
// project is open.
t_project *find_open(const char *name, short folder)
{
    for (long i = 0, n = project_openlist_count(); i < n; ++i) {
        t_project *open = project_openlist_get(i);
        if (open && file_of(open) == name && project_getprojectpath(open) == folder)
            return open;
    }
    return nullptr;
}

}  // namespace

long project_close_item(t_project *x, project_item *item, const project_category *, void *)
{
    // An item whose patcher is its own owner stands for the device itself, so it is skipped and
    // the walk goes on.
    if (!item->openpatcher || item->openpatcher == item->owner)
        return 0;
    object *patcher = item->openpatcher;
    // Detaching comes before the close request, since the patcher may be gone once wclose returns.
    // From there on only the watcher tells whether the pointer can still be used.
    object_detach_byptr(&x->ob, patcher);
    // The patcher may refuse to close (its user kept unsaved changes): then it stays ours and the walk stops.
    objectdeletionwatcher *watch = objectdeletionwatcher_new(patcher);
    object_method(patcher, _common_symbols->s_wclose);
    const bool survived = watch && !objectdeletionwatcher_wasobjectdeleted(watch);
    object_free(watch);
    if (survived) {
        // Restores the attachment undone above; openpatcher and openitems were not touched yet, so
        // the item still counts as open.
        object_attach_byptr(&x->ob, patcher);
        return 2;
    }
    item->openpatcher = nullptr;
    --x->openitems;
    return 0;
}

t_project *project_load_file(const char *name, short folder)
{
    if (!name || !name[0])
        return nullptr;
    // The name is compared with its extension here, before it is cut off below. A hit is brought
    // to view and returned without reading the file again.
    if (t_project *open = find_open(name, folder)) {
        object_method(open, _common_symbols->s_vis);
        return open;
    }
    std::string project_name = name;
    if (const size_t at = project_name.find(".vorlproj"); at != std::string::npos)
        project_name.resize(at);
    char folder_name[VORL_PATH_CHARS] = "";
    short parent = 0;
    // The check is skipped when the folder's name can't be obtained.
    if (path_getname(folder, folder_name, &parent) == VORL_ERR_NONE && folder_name[0]) {
        const std::string a = lower(project_name);
        const std::string b = lower(folder_name);
        // One name only has to begin with the other, in either direction and without regard to
        // case. Project "Song" passes in folder "Song copy", and "Song 2" passes in "Song";
        // "Drums" in "Song" fails both tests and is refused.
        if (a.compare(0, b.size(), b) != 0 && b.compare(0, a.size(), a) != 0) {
            error("project '%s' is probably not in its project folder (which should have the same name)", name);
            error("to avoid unwanted side effects, project '%s' will not be loaded.", name);
            return nullptr;
        }
    }
    t_project *x = make_project(gensym(project_name.c_str()), folder, 0);
    if (x)
        project_openlist_add(x);
    return x;
}

void project_initload(t_project *x)
{
    // The file name is built from the project's name, so without one there is nothing to look for.
    if (!project_has_name(x)) {
        project_warn_invalidname(x, "project_has_path()");
        return;
    }
    const short folder = project_getprojectpath(x);
    if (!folder || folder == kProjectNoFolder)
        return;
    _dictionary *d = nullptr;
    // A missing or unreadable file ends the read before anything is cleared, so the project keeps
    // the items it has.
    if (dictionary_read(file_of(x).c_str(), folder, &d) != VORL_ERR_NONE || !d)
        return;
    // Items are cleared first so that those in the dictionary replace the present ones instead of
    // joining them. The open actions come last, once the contents are in place.
    project_items_clear(x);
    project_deserialize(x, d);
    object_free(d);
    project_setupdate(x);
    project_openactions_read(x);
}

void project_do_reload(t_project *x)
{
    if (x->openitems > 0 && project_item_walk(x, project_close_item, nullptr) != 0)
        return;  // an item patcher refused to close
    // Name and folder are copied out because x is freed before the load. The free must come first
    // as well: a project still on the open list would be found by project_load_file and handed
    // back unread. Callers must not use x after this call unless the walk was stopped.
    const std::string name = file_of(x);
    const short folder = project_getprojectpath(x);
    object_free(x);
    project_load_file(name.c_str(), folder);
}

t_project *project_clone(t_project *x, const char *newname, short destination)
{
    if (!x || !newname || !newname[0] || !project_has_path(x))
        return nullptr;
    if (!destination)
        destination = project_get_defaultpath_kind(0);
    short copied = 0;
    // All later steps work on the copy through the folder identifier returned in copied; the
    // source project's folder is only read.
    if (!destination || path_copyfolder(project_getprojectpath(x), destination, newname, 1, &copied) != VORL_ERR_NONE)
        return nullptr;
    const std::string old_file = file_of(x);
    const std::string new_file = std::string(newname) + ".vorlproj";
    // The copied folder still holds the file under the old project name. If the rename fails, the
    // read below doesn't find the new name and the clone ends with null.
    if (old_file != new_file)
        path_renamefile(old_file.c_str(), copied, new_file.c_str());
    _dictionary *d = nullptr;
    if (dictionary_read(new_file.c_str(), copied, &d) != VORL_ERR_NONE || !d)
        return nullptr;
    // The old entry is deleted before the new one is appended, so the dictionary holds one "name",
    // that of the clone.
    dictionary_deleteentry(d, gensym("name"));
    dictionary_appendsym(d, gensym("name"), gensym(newname));
    object *searchpath = nullptr;
    if (dictionary_getdictionary(d, gensym("searchpath"), &searchpath) == VORL_ERR_NONE && searchpath)
        dictionary_deleteentry(reinterpret_cast<_dictionary *>(searchpath), gensym("0"));
    // The file is written before the project object is made, so that the object finds its new name
    // on disk when it reads its file.
    const vorl_err written = dictionary_write(d, new_file.c_str(), copied);
    object_free(d);
    if (written != VORL_ERR_NONE)
        return nullptr;
    return make_project(gensym(newname), copied, PROJECT_FLAG_NOAUTOOPEN | PROJECT_FLAG_NOREGISTER);
}

long project_embed_in_existing_patcher(t_project *x, object *patcher)
{
    if (!x || !patcher)
        return 0;
    // Asks the patcher which project it holds, so that a project already embedded there is not
    // embedded a second time.
    if (object_attr_getobj(patcher, gensym("project")) != &x->ob)
        object_method(patcher, gensym("embedproject"), x);
    if (project_item *item = project_item_new_device(x, patcher)) {
        const project_category *patchers = project_category_named(gensym("patchers"));
        project_item_append(x, patchers, item);
    }
    return 0;
}

namespace {

// Shared by both ways of making a device project. It has no folder of its own, hence
// kProjectNoFolder; the patcher's "vol" is kept as ownerpath, which project_openactions_read uses
// as the folder of a frozen device. Without a patcher ownerpath is 0.
t_project *device_project(symbol *name, object *patcher)
{
    t_project *x = make_project(name, kProjectNoFolder, PROJECT_FLAG_NOAUTOOPEN);
    if (!x)
        return nullptr;
    x->ownerpatcher = patcher;
    long vol = 0;
    if (patcher)
        object_obex_lookuplong(patcher, gensym("vol"), &vol);
    x->ownerpath = static_cast<short>(vol);
    // Comes after ownerpatcher and ownerpath are set, so the project already knows its device when
    // the item for it is made.
    project_embed_in_existing_patcher(x, patcher);
    if (project_is_in_zarn(x))
        object_attr_setdisabled(x, gensym("kvxdtype"), 1);
    return x;
}

}  // namespace

// Builds the project from the dictionary embedded in the device patcher, following the same order
// as project_initload: contents, update, open actions. The dictionary is not freed here and stays
// with the caller.
object *project_newfrompatcherdictionary(object *patcher, _dictionary *d)
{
    if (!patcher || !d)
        return nullptr;
    symbol *name = nullptr;
    if (object_obex_lookupsym(patcher, gensym("##devicename##"), &name) != VORL_ERR_NONE || !name || !name->name[0]) {
        object_warn(nullptr, "device project: device patcher has no name!");
        return nullptr;
    }
    t_project *x = device_project(name, patcher);
    if (!x)
        return nullptr;
    project_deserialize(x, d);
    project_setupdate(x);
    project_openactions_read(x);
    return &x->ob;
}

// Makes a project with no stored contents: nothing is deserialized and no open actions run. Its
// window is marked hidden.
object *project_newfromdevicepatcher(symbol *name, object *patcher)
{
    t_project *x = device_project(name, patcher);
    if (!x)
        return nullptr;
    x->hideprojectwindow = 1;
    return &x->ob;
}

object *project_load(const char *name, short path) { return reinterpret_cast<object *>(project_load_file(name, path)); }

object *project_unpack(const char *name, short path)
{
    char archive[VORL_PATH_CHARS] = "";
    char destination[VORL_PATH_CHARS] = "";
    if (!name || path_toabsolutesystempath(path, name, archive) != VORL_ERR_NONE)
        return nullptr;
    // The default folder comes as a potential path. It is resolved to a folder and file name and
    // then turned into an absolute system path, the form handed to the unzip object.
    project_getdefaultpotentialpath(destination, 0);
    short place = 0;
    char file[VORL_PATH_CHARS] = "";
    if (!destination[0] || path_frompotentialpathname(destination, &place, file) != VORL_ERR_NONE ||
        path_toabsolutesystempath(place, file, destination) != VORL_ERR_NONE)
        return nullptr;
    object *zip = object_new_typed(_common_symbols->s_nobox, gensym("vorlzlib"), 0, nullptr);
    if (!zip)
        return nullptr;
    char project_file[VORL_PATH_CHARS] = "";
    short unpacked = 0;
    // The unzip object answers 0 on success and fills in the project file's name and the folder it
    // landed in. Both are needed to load, so an archive that yields neither counts as a failure.
    const long result = reinterpret_cast<intptr_t>(
        object_method(zip, gensym("unvorlzip"), gensym(archive), gensym(destination), project_file, &unpacked));
    object_free(zip);
    if (result != 0 || !project_file[0] || !unpacked)
        return nullptr;
    // With the application's "openvorlzip" setting off, the archive stays unpacked on disk but
    // isn't opened, and the result is null. When no application object is bound to the symbol, the
    // project is opened.
    if (auto *application = static_cast<object *>(gensym("vorl")->thing))
        if (!object_attr_getlong(application, gensym("openvorlzip")))
            return nullptr;
    // An unpacked project comes from elsewhere: its open actions ask first.
    const OpenActionsTrust untrusted;
    object *x = project_load(project_file, unpacked);
    if (x)
        vorlpatcher_recent_add(project_file, unpacked, vorl::fourcc("mPrj"), 0);
    return x;
}
