// fshelpers.cpp: the file-system helpers under the path layer: copying and moving single files by
// full path name, the bundle that holds a piece of code, the user's data folders as path identifiers,
// and removing an extended attribute from an item or a whole folder tree.
#include "vorl/fshelpers.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "files/path/path_native.h"

#include "kernel/utils/strutil.h"
#include "logging/vorllog.h"
#include "platform/folders.h"
#include "platform/fsops.h"
#include "platform/process.h"

long cocoa_utils_copymovefile(const char *from, const char *to, long copy)
{
    if (!from || !to)
        return -1;
    if (vorl::platform::same_object(from, to))
        return 0;
    if (vorl::platform::is_folder(to)) {
        vorllogger_log(nullptr, VORLLOG_WARN, "path: refusing to overwrite folder in %s: %s\n", copy ? "copy" : "move",
                       to);
        return -1;
    }
    return static_cast<long>(copy ? vorl::platform::copy_file(from, to) : vorl::platform::move_file(from, to));
}

long cocoa_utils_copyfile(const char *from, const char *to)
{
    return cocoa_utils_copymovefile(from, to, 1);
}

long cocoa_utils_movefile(const char *from, const char *to)
{
    return cocoa_utils_copymovefile(from, to, 0);
}

char *GetCurrentlyExecutingBundleOfFunction(const void *address)
{
    const std::string image = vorl::platform::image_of_address(address);
    if (image.empty())
        return nullptr;
    const std::string application = vorl::platform::bundle_of_image(vorl::platform::executable_path(), {});
    const std::string bundle = vorl::platform::bundle_of_image(image, application);
    return bundle.empty() ? nullptr : newstr(bundle.c_str());
}

char *GetCurrentlyExecutingBundle(void)
{
    return GetCurrentlyExecutingBundleOfFunction(reinterpret_cast<const void *>(&GetCurrentlyExecutingBundle));
}

void cocoa_utils_appsupportfolderpath(short *path)
{
    if (!path)
        return;
    // The data home holds each application's support folder; a fresh account may not have it yet.
    const std::filesystem::path folder = std::filesystem::path(vorl::platform::support_folder()).parent_path();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    *path = vorl::files::native_folder_id(folder.string());
}

void cocoa_utils_usersharedfolderpath(short *)
{
    // This platform has no folder of data shared by all users: the identifier is left as it was.
}

long cocoa_utils_removexattr(short path, const char *name, const char *attribute)
{
    // An empty name stands for the folder itself.
    const std::string native = name && *name ? vorl::files::file_native(name, path) : vorl::files::folder_native(path);
    if (native.empty() || !attribute)
        return -1;
    vorl::platform::remove_xattr_tree(native, attribute);
    return 0;
}
