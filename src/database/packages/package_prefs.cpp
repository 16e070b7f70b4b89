// package_prefs.cpp: the packages preferences as the package table reads them: "vorlpackages.json" in
// the user's settings folder, one entry per package the user switched off or chose a domain for, read
// anew by every scan. A missing or unreadable file is no choice at all.
#include <filesystem>
#include <mutex>
#include <utility>

#include "database/packages/packages_internal.h"
#include "platform/folders.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::database::packages {
namespace {

_dictionary *s_preferences = nullptr;
bool s_read = false;

_dictionary *preferences()
{
    if (!std::exchange(s_read, true)) {
        const std::filesystem::path file =
            std::filesystem::path(vorl::platform::settings_folder()) / "vorlpackages.json";
        short folder = 0;
        char name[VORL_PATH_CHARS];
        std::error_code failed;
        if (std::filesystem::is_regular_file(file, failed) &&
            path_frompathname(file.string().c_str(), &folder, name) == VORL_ERR_NONE)
            dictionary_read(name, folder, &s_preferences);
    }
    return s_preferences;
}

_dictionary *entry_of(symbol *name)
{
    std::lock_guard lock(table_mutex());
    _dictionary *prefs = preferences();
    object *entry = nullptr;
    if (!prefs || !name || dictionary_getdictionary(prefs, name, &entry) != VORL_ERR_NONE)
        return nullptr;
    return reinterpret_cast<_dictionary *>(entry);
}

}  // namespace

void packages_reread_preferences()
{
    std::lock_guard lock(table_mutex());
    if (s_preferences)
        object_free(s_preferences);
    s_preferences = nullptr;
    s_read = false;
}

}  // namespace vorl::database::packages

using namespace vorl::database::packages;

long packages_getenable(symbol *name)
{
    _dictionary *entry = entry_of(name);
    return entry ? info_long(entry, "enable", 1) : 1;
}

long packages_getactivedomain(symbol *name)
{
    _dictionary *entry = entry_of(name);
    return entry ? info_long(entry, "domain", 0) : 0;
}
