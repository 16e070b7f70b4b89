// path_keywords.cpp: the folders that keyword path names stand for: the application, support, Desktop,
// home, temporary and user folders, the preferences folder's plug-in information folders, packages,
// the current project and the current patcher.
#include <filesystem>
#include <system_error>

#include "files/path/appfolders.h"
#include "files/path/path_forms.h"
#include "files/path/pathobject.h"
#include "kernel/interface/interface_vorlcore.h"
#include "platform/folders.h"
#include "vorl/attribute.h"
#include "vorl/eventcontext.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

// The project's folder, from its answer to "getprojectpath".
short project_folder()
{
    object *project = vorlcore_event_getproject(nullptr);
    if (!project)
        return 0;
    const auto answer = reinterpret_cast<intptr_t>(object_method(project, gensym("getprojectpath")));
    return answer < 0 && answer >= -32767 ? static_cast<short>(answer) : 0;
}

// The folder of the top patcher of the innermost event that concerns an object in a patcher.
short patcher_folder()
{
    for (const eventcontext *context = eventcontext_get(); context; context = context->previous) {
        if (!context->object)
            continue;
        object *top = object_top_patcher(context->object);
        if (!top)
            continue;
        const long folder = object_attr_getlong(top, gensym("vol"));
        // A patcher from a collective has the collective's volume; collectives have no folder yet.
        return folder < 0 && folder >= -32767 ? static_cast<short>(folder) : 0;
    }
    return 0;
}

}  // namespace

namespace vorl::files {

short keyword_folder(long kind)
{
    switch (kind) {
    case PATH_TYPE_RELATIVE: return g_vorl_path;
    case PATH_TYPE_SUPPORT: return path_getsupportpath();
    case PATH_TYPE_DESKTOP: return path_desktopfolder();
    case PATH_TYPE_HOME: return path_userfolder();
    case PATH_TYPE_TEMPFOLDER: return path_tempfolder();
    case PATH_TYPE_USERFOLDER: return path_uservorlfolder();
    case PATH_TYPE_PROJECT: return project_folder();
    case PATH_TYPE_PATCHER: return patcher_folder();
    default: return 0;
    }
}

short plugininfo_folder(const std::string &subfolder)
{
    const std::string preferences = vorl::platform::settings_folder();
    std::error_code ignored;
    std::filesystem::create_directories(preferences, ignored);
    pathobject folder;
    short found = 0;
    if (pathobject_fromstring(&folder, preferences.c_str()) != VORL_ERR_NONE)
        return 0;
    return path_getpath(pathobject_genpath_dir(&folder), subfolder.c_str(), &found) == VORL_ERR_NONE ? found : 0;
}

short package_folder(const std::string &name)
{
    return name.empty() ? 0 : vorlcore_packages_getpackagepath_caseinsensitive(name.c_str());
}

}  // namespace vorl::files
