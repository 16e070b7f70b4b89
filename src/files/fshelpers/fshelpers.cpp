// fshelpers.cpp: the file-system helpers under the path layer that take full path names: copying and
// moving single files, and the bundle that holds a piece of code.
#include "vorl/fshelpers.h"

#include <string>

#include "kernel/utils/strutil.h"
#include "logging/vorllog.h"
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
