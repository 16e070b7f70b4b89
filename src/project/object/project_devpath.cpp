// project_devpath.cpp: the development path's two setters.
#include "project/object/project_devpath.h"

#include <cstring>
#include <string>

#include "project/core/project.h"
#include "project/core/project_folders.h"
#include "project/organize/project_organize.h"
#include "project/searchpath/project_searchpath.h"
#include "vorl/attribute.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

// A text that names a place relative to the device file: it begins with "." or names no volume.
bool relative_text(const char *text)
{
    // "./dev", "../dev" and "dev/kit" are relative; "/dev" and "C:/dev" are not. A name such as
    // "C:dev", with no slash after the colon, still counts as relative.
    return text[0] == '.' ||
           (text[0] != '/' && text[0] != '\\' && !std::strstr(text, ":/") && !std::strstr(text, ":\\"));
}

// The attribute stores the opposite sense, disabled, so the flag is turned round here.
void set_enabled(t_project *x, bool enabled) { object_attr_setdisabled(x, gensym("devpath"), enabled ? 0 : 1); }

}  // namespace

void project_set_devpathtype(t_project *x, long type)
{
    // A project that is no device drops back to type 0 whatever was asked, and gets its saved
    // autoorganize setting back.
    if (!project_is_device(x)) {
        x->devpathtype = 0;
        x->autoorganize = x->savedautoorganize;
        project_organize_setup(x, 0);
        set_enabled(x, false);
        return;
    }
    // Types outside 0 to 2 become 0, so both 3 and -1 switch the development folder off.
    if (type > 2 || type < 0)
        type = 0;
    if (type == 1 || type == 2) {
        // The setting is saved only when coming from type 0. Going from 1 to 2 must not save
        // again, since autoorganize is already forced to 0 by then and the user's own value would
        // be lost.
        if (x->devpathtype <= 0)
            x->savedautoorganize = x->autoorganize;
        x->devpathtype = type;
        x->autoorganize = 0;
        set_enabled(x, true);
    } else {
        x->devpathtype = 0;
        x->autoorganize = x->savedautoorganize;
        set_enabled(x, false);
    }
    project_organize_setup(x, 0);
}

void project_set_devpath(t_project *x, symbol *path, long apply)
{
    const bool device = project_is_device(x) != 0;
    // Without a device or a text the path is ".", the device file's own folder.
    if (!device || !path || !path->name[0])
        path = gensym(".");
    const char *text = path->name;
    const short base = project_device_folder(x);
    symbol *stored = path;
    char out[VORL_PATH_CHARS] = "";
    // Type 2 keeps a full path: relative text is resolved against the device folder, other text
    // only brought into standard form. If a conversion fails, the text is stored as it was given.
    if (device && x->devpathtype == 2) {
        if (relative_text(text) && base) {
            char name[VORL_PATH_CHARS] = "";
            short folder = 0;
            if (path_fromrelativepath(base, text, name, &folder, 0) == VORL_ERR_NONE && folder &&
                path_topathname(folder, name, out) == VORL_ERR_NONE)
                stored = gensym(out);
        } else if (path_nameconform(text, out, PATH_STYLE_DEFAULT, PATH_TYPE_DATABASE) == VORL_ERR_NONE && out[0]) {
            stored = gensym(out);
        }
    } else if (device && x->devpathtype == 1 && base && !relative_text(text)) {
        if (path_torelativepath(base, text, out) == VORL_ERR_NONE && out[0])
            stored = gensym(out);
    }
    x->devpath = stored;
    x->devpathmaycreate = x->devpathreading ? 0 : 1;
    if (device) {
        // The folder found for the former path is dropped, and the project folder is worked out
        // again after the new path has been stored. A failed lookup is recorded as
        // kProjectNoFolder, not 0.
        x->devfolder = 0;
        x->folder = project_getprojectfolder_impl(x, 1);
        if (!x->folder)
            x->folder = kProjectNoFolder;
    }
    // A path read from the project file is applied by the reading itself, which makes the cache anew
    // once it has read everything.
    if (apply && !x->devpathreading) {
        // The marker file is seen to first. The own entry is then put in the search path before
        // the cache is rebuilt, so that the cache takes in the new folder.
        project_ensure_devpath_idfile(x);
        if (x->searchpath) {
            project_searchpath_addself(x);
            project_pathcache_rebuild(x);
        }
    }
}
