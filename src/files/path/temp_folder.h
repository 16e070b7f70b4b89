// temp_folder.h: the application's own temporary folder, "temp64-<name>" in the preferences folder,
// locked for the run so that a second running instance leaves it and its files alone and takes
// "temp64-<name>-2" (or the next number free) instead.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "platform/fileops.h"

namespace vorl::files {

// "temp64-" and the part of the bundle identifier after its last '.', else the process name, else
// "Tessarodine"; a part longer than 20 characters is cut to 19.
std::string temporary_folder_name(std::string_view bundle_identifier, std::string_view process_name);

class TemporaryFolder {
public:
    // The folder's native path, made on the first call: the first of base/name, base/name-2, ... that
    // no running instance holds a lock inside, emptied and then locked for this run. Later calls give
    // the same folder. Empty on failure.
    std::string open(const std::string &base, const std::string &name);
    // Removes this run's lock file and releases it; the next open starts afresh.
    void close();

private:
    std::mutex mutex_;
    std::string folder_;
    vorl::platform::FileLock lock_;
};

}  // namespace vorl::files
