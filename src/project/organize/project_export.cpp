// project_export.cpp: exporting a project as a device file.
#include "project/organize/project_export.h"

#include <string>

#include "kernel/base/fourcc.h"
#include "project/core/project.h"
#include "project/file/project_file.h"
#include "project/items/project_items.h"
#include "project/items/project_lookup.h"
#include "project/searchpath/project_searchpath.h"
#include "vorl/class.h"
#include "vorl/dialog.h"
#include "vorl/fileformat.h"
#include "vorl/hashtab.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/project.h"
#include "vorl/symbol.h"

// Exports a project by wrapping its single top-level patcher in a device project and having that
// patcher save itself. project_do_exportkvxd checks the item count, settles the device type, loads
// the item's file through project_spec_getfilepatcher and asks for a destination. It then hands
// the patcher to project_exportkvxd_to, which carries the project's settings, search path and
// contents across before saving.
object *project_spec_getfilepatcher(t_project *x, project_item *item)
{
    if (!x || !item || item->folder == kProjectNoFolder)
        return nullptr;
    char name[VORL_PATH_CHARS];
    short folder = 0;
    // The lookup gets a copy of the flag, so its answer is not written through this pointer into
    // the item.
    long local = item->local;
    if (project_locate_dataspec(x, item, name, &folder, &local) != 0 || !folder)
        return nullptr;
    uint32_t types[64] = {};
    short count = 0;
    typelist_make(types, 1, &count);
    uint32_t type = 0;
    if (!fileformat_filetype(name, folder, &type, types, count, 1))
        return nullptr;
    return fileload_type(name, folder, type);
}

long project_exportkvxd_to(t_project *x, object *patcher, const char *name, short folder, uint32_t type)
{
    _dictionary *contents = project_serialize_contents(x, 1);
    _dictionary *searchpath = project_serialize_searchpath(x);
    object_obex_store(patcher, gensym("##devicename##"), reinterpret_cast<object *>(gensym(name)));
    object_obex_storeflags(patcher, gensym("##kvxd##"), nullptr, HASHTAB_FLAG_NOT_OWNED);
    auto *device = reinterpret_cast<t_project *>(project_newfromdevicepatcher(gensym(name), patcher));
    if (device) {
        device->folder = x->folder;
        device->kvxdtype = type;
        device->browsertext = x->browsertext;
        device->readonly = x->readonly;
        device->devpathtype = x->devpathtype;
        device->devpath = x->devpath;
        device->viewmode = x->viewmode;
        device->includepackages = x->includepackages;
        device->autoorganize = x->autoorganize;
        // Search path first, then the cache, then the contents: any lookup made while items are
        // read in already sees the project's paths.
        project_deserialize_searchpath(device, searchpath);
        project_searchpath_addself(device);
        project_pathcache_rebuild(device);
        project_deserialize_contents(device, contents);
        object_obex_store(patcher, gensym("frozen"), reinterpret_cast<object *>(1));
        object_method(patcher, gensym("saveto"), nullptr, gensym(name),
                      reinterpret_cast<void *>(static_cast<intptr_t>(folder)), nullptr);
    }
    object_free(contents);
    object_free(searchpath);
    // Freed even when no device came of it, so the caller must not touch the patcher after this
    // call.
    object_free(patcher);
    return 0;
}

long project_do_exportkvxd(t_project *x)
{
    project_item *top = nullptr;
    if (project_toplevel_items(x, &top) != 1) {
        object_error(&x->ob, "Project needs to have exactly one top-level patcher.");
        return -1;
    }
    // Zero means no type was chosen; the fallback below goes to the exported device only and
    // x->kvxdtype stays zero.
    uint32_t type = x->kvxdtype;
    if (!type) {
        object_warn(&x->ob,
                    "No Vorl for Zarn device type specified in the Project Inspector, exporting as Audio Effect");
        type = vorl::fourcc("aaaa");
    }
    object *patcher = project_spec_getfilepatcher(x, top);
    if (!patcher)
        return 0;
    char name[VORL_PATH_CHARS];
    // Only a proposal: a project "Foo" offers "Foo.kvxd" in its own folder, and the dialog gets
    // both name and folder to change.
    project_copyname(name, (std::string(x->name->name) + ".kvxd").c_str());
    short folder = project_getprojectpath(x);
    uint32_t chosen = vorl::fourcc("kvxd");
    if (saveasdialog_extended(name, &folder, &chosen, &chosen, 1) != 0) {
        // The export has not taken over the patcher yet, so a cancelled dialog must free it here.
        object_free(patcher);
        return 0;
    }
    return project_exportkvxd_to(x, patcher, name, folder, type);
}
