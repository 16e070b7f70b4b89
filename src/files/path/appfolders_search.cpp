// appfolders_search.cpp: the application folders that join the search path beyond the support folder:
// a runtime application's own folders, the plug-in support folder named by a location file at the disk's
// root, and the hosted edition's application folder, found by searching upward from the running code.
// Linux has no application bundles and no bundle identifiers: the application is its executable, and an
// item is this application when it is an executable file (or an ".app" folder) named after the product.
#include "files/path/appfolders.h"
#include "files/path/path_native.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "files/path/path_lists.h"
#include "files/path/pathobject.h"
#include "files/path/collective_lookup.h"
#include "kernel/utils/strutil.h"
#include "logging/vorllog.h"
#include "platform/bundles.h"
#include "platform/folders.h"
#include "platform/fsops.h"
#include "platform/volumes.h"
#include "vorl/core.h"
#include "vorl/fshelpers.h"
#include "vorl/path.h"

char g_kvz_appfilename[VORL_APPNAME_SIZE];

namespace {

namespace fs = std::filesystem;

// The product's own name, which stands in for the bundle identifier the hosted edition looks for.
constexpr const char *product_id = "vorl";
constexpr const char *plugin_location_file = "/Q38PlugInLibraryLocation.txt";

using vorl::files::subfolder;

// Whether the native path names an application: an executable file, or a folder of the application kind.
bool is_application(const fs::path &path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) {
        const char *type = vorl::platform::bundle_type_of_suffix(path.extension().c_str());
        return type && std::string_view(type) == "APPL";
    }
    return fs::is_regular_file(status) && access(path.c_str(), X_OK) == 0;
}

bool is_this_application(const fs::path &path)
{
    return path_kvz_appl_isvorl(path.c_str()) == 1;
}

void append_recursive(pathlink **list, short folder)
{
    if (folder)
        path_build(list, folder, 1);
}

}  // namespace

short vorl::files::descend_from_application(short start, std::initializer_list<const char *> names, bool *complete)
{
    short reached = start;
    for (const char *name : names) {
        // The application itself is a package: the descent enters it as a folder.
        short next = 0;
        if (path_getpath_pack(reached, name, &next) != VORL_ERR_NONE)
            next = 0;
        if (!next) {
            if (complete)
                *complete = false;
            return reached;
        }
        reached = next;
    }
    if (complete)
        *complete = true;
    return reached;
}

long path_kvz_appl_isvorl(const char *path)
{
    char native[VORL_PATH_CHARS];
    if (!path || path_nameconform(path, native, PATH_STYLE_NATIVE, PATH_TYPE_BOOT) != VORL_ERR_NONE)
        return 0;
    fs::path item(native);
    if (!item.has_filename())
        item = item.parent_path();
    if (!is_application(item))
        return 0;
    std::string id = item.filename().string();
    if (id.size() > 4 && strcasecmp(id.c_str() + id.size() - 4, ".app") == 0)
        id.resize(id.size() - 4);
    return strcasecmp(id.c_str(), product_id) == 0 ? 1 : 0;
}

vorl::files::FoundApplication vorl::files::find_hosted_application(const std::string &code)
{
    const fs::path running(code);
    if (is_this_application(running))
        return {running.parent_path().string(), running.filename().string()};
    char native[VORL_PATH_CHARS];
    fs::path folder = path_nameconform(running.parent_path().c_str(), native, PATH_STYLE_NATIVE,
                                       PATH_TYPE_NATIVE) == VORL_ERR_NONE
                          ? fs::path(native)
                          : fs::path(vorl::files::folder_native(0));
    for (;;) {
        if (is_this_application(folder))
            return {folder.parent_path().string(), folder.filename().string()};
        std::vector<fs::path> items;
        std::error_code error;
        for (const fs::directory_entry &entry : fs::directory_iterator(folder, error))
            items.push_back(entry.path());
        std::sort(items.begin(), items.end());
        for (const fs::path &item : items)
            if (is_this_application(item))
                return {folder.string(), item.filename().string()};
        const fs::path parent = folder.parent_path();
        if (parent == folder || parent.empty()) {
            vorllogger_log(nullptr, VORLLOG_ERROR,
                           "Could not locate the Vorl executable. The Vorl installation is probably broken.\n");
            return {};
        }
        folder = parent;
    }
}

void path_kvz_apppath(pathobject *out)
{
    vorl::files::FoundApplication found;
    if (vorl_target_flags_get() & VORL_TARGET_DEVELOPMENT) {
        // The development build runs from its build folder: the executable is where it was built.
        const fs::path executable(g_vorl_appfileref);
        found = {executable.parent_path().string(), executable.filename().string()};
    } else {
        char *bundle = GetCurrentlyExecutingBundle();
        const std::string code = bundle ? std::string(bundle)
                                        : vorl::platform::image_of_address(reinterpret_cast<const void *>(
                                              &path_kvz_apppath));
        freestring(bundle);
        found = vorl::files::find_hosted_application(code);
    }
    const size_t length = found.name.copy(g_kvz_appfilename, sizeof g_kvz_appfilename - 1);
    g_kvz_appfilename[length] = '\0';
    if (!out)
        return;
    *out = pathobject{};
    if (!found.folder.empty())
        path_resolve(vorl::files::native_folder_id(found.folder), out);
}

vorl_err path_kvz_getapppath(char *out)
{
    if (!out)
        return VORL_ERR_GENERIC;
    pathobject folder;
    path_kvz_apppath(&folder);
    if (!g_kvz_appfilename[0] || pathobject_fillname(&folder) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    const std::string bundle = (fs::path(folder.name) / g_kvz_appfilename).string();
    std::error_code error;
    if (!fs::exists(bundle, error) || bundle.size() >= VORL_PATH_CHARS)
        return VORL_ERR_GENERIC;
    bundle.copy(out, bundle.size());
    out[bundle.size()] = '\0';
    return VORL_ERR_NONE;
}

vorl_err vorl::files::pluginlibpath_from(const std::string &location_file, short *out)
{
    std::string name;
    if (std::ifstream file(location_file); file) {
        char line[512] = {};
        file.read(line, sizeof line - 1);
        name.assign(line, static_cast<size_t>(file.gcount()));
        name.erase(std::min(name.find_first_of("\r\n"), name.size()));
    }
    // The folder named by the text: the parsed folder, or the subfolder named by what remains.
    const auto folder_of = [](const std::string &text) -> short {
        pathobject parsed;
        char file[VORL_PATH_CHARS];
        if (text.empty() || pathobject_parse(text.c_str(), &parsed, file, 0) != VORL_ERR_NONE)
            return 0;
        const short folder = pathobject_genpath_dir(&parsed);
        return file[0] ? subfolder(folder, file) : folder;
    };
    short folder = folder_of(name);
    if (!folder) {
        // The shared application-support folder, as this system maps it: beside the application's own.
        const fs::path support = fs::path(vorl::platform::support_folder()).parent_path();
        const bool hosted = vorl_target_flags_get() & VORL_TARGET_HOSTED;
        folder = folder_of((support / (hosted ? "Q38 Wires Support" : "Q38 Plug-In Support")).string());
    }
    if (!folder)
        return VORL_ERR_GENERIC;
    if (out)
        *out = folder;
    return VORL_ERR_NONE;
}

vorl_err path_getpluginlibpath(short *out) { return vorl::files::pluginlibpath_from(plugin_location_file, out); }

void path_getapppaths() { vorl::files::add_application_folders(single_check() != 0); }

void vorl::files::add_application_folders(bool standalone)
{
    const short app = path_getapppath();
    if (!app)
        return;
    const bool own_bundle = !(vorl_target_flags_get() & VORL_TARGET_HOSTDRIVEN);
    const fs::path folder = vorl::files::folder_native(app);
    std::string volume;
    std::string rest;
    const bool volume_root = folder.parent_path() == folder ||
                             (vorl::platform::volume_of_native_path(folder.string(), volume, &rest) && rest.empty());
    if (!(own_bundle && volume_root))
        path_build(&g_path_pathlist_search, app, standalone ? 0 : 1);
    if (!standalone)
        return;
    // Linux has no bundle resources folder of its own: a standalone's support folder is found by descending
    // from the application as the bundle's layout would have it, whether or not it runs as its own bundle.
    bool complete = false;
    short reached = vorl::files::descend_from_application(app, {g_vorl_appfilename, "Contents", "Resources"},
                                                          &complete);
    if (complete) {
        const char *branch = subfolder(reached, "Q38") ? "Q38" : "resources";
        reached = vorl::files::descend_from_application(reached, {branch, "support"}, &complete);
    }
    const short found = complete ? reached : subfolder(reached, "resources");
    append_recursive(&g_path_pathlist_search, found);
    append_recursive(&g_path_pathlist_support, found);
}
