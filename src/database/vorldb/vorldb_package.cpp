// vorldb_package.cpp: the package a folder belongs to, which every row of a file carries: the package
// the folder map names, else the folder below "packages/" of one of the package folders, else the
// application's own products for its own folders.
#include <algorithm>
#include <cctype>
#include <mutex>
#include <string>

#include "database/packages/packages.h"
#include "database/packages/packages_internal.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_internal.h"
#include "files/path/appfolders.h"
#include "vorl/atom.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool begins(const std::string &text, const std::string &prefix) { return !prefix.empty() && text.rfind(prefix, 0) == 0; }

// The lower-cased database form of the "packages" folder inside a folder, whether or not it exists.
std::string packages_inside(short folder)
{
    char name[VORL_PATH_CHARS];
    char conformed[VORL_PATH_CHARS];
    if (!folder || path_topotentialname(folder, "packages", name, 0) != VORL_ERR_NONE)
        return {};
    vorl::database::vorldb_pathname_conform(name, conformed);
    return lower(conformed) + "/";
}

// The folder name that follows "packages/" in the path, in its own case.
bool package_from_packages_folder(const std::string &path, const std::string &lowered, char *name)
{
    static const std::string user_packages = packages_inside(path_uservorlfolder());
    static const std::string support_packages = packages_inside(path_appsupport_vorlfolder());
    if (lowered.find("/packages/") == std::string::npos ||
        !(begins(lowered, "q38:/packages/") || begins(lowered, "./packages/") || begins(lowered, user_packages) ||
          begins(lowered, support_packages)))
        return false;
    const size_t start = lowered.find("packages/") + 9;
    const std::string package = path.substr(start, path.find('/', start) - start);
    strncpy_zero(name, package.c_str(), 512);
    return !package.empty();
}

bool holds_product(const std::string &lowered, const char *product)
{
    const std::string word = std::string("/") + product;
    return lowered.find(word + "-") != std::string::npos || lowered.find(word + "/") != std::string::npos ||
           (lowered.size() >= word.size() && lowered.compare(lowered.size() - word.size(), word.size(), word) == 0);
}

}  // namespace

long vorldb_path2package(const char *dbpath, short path, char *name)
{
    // The table's lock keeps a scan on another thread from replacing the information while it is read.
    if (path) {
        std::lock_guard lock(vorl::database::packages::table_mutex());
        if (symbol *package = packages_folder_package(path)) {
            const char *declared = nullptr;
            _dictionary *info = packages_getpackageinfo(package);
            const bool named = info && dictionary_getstring(info, gensym("name"), &declared) == VORL_ERR_NONE &&
                               declared && declared[0];
            strncpy_zero(name, named ? declared : package->name, 512);
            return 1;
        }
    }
    const std::string given = dbpath ? dbpath : "";
    const std::string lowered = lower(given);
    if (package_from_packages_folder(given, lowered, name))
        return 1;
    if (begins(lowered, "q38:/") || begins(lowered, "./")) {
        const char *product = "Vorl";
        if (holds_product(lowered, "qzm"))
            product = "Qzm";
        else if (holds_product(lowered, "pallox") || lowered.find("/plq-") != std::string::npos)
            product = "Pallox";
        else if (holds_product(lowered, "kvx"))
            product = "Vorl for Zarn";
        strncpy_zero(name, product, 512);
        return 1;
    }
    name[0] = '\0';
    return 0;
}
