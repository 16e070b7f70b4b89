// package_info.cpp: a package's description: its "package-info.json" (a regular file of at most 1 MiB,
// nothing else is read), whether it may load on this system ("os" → "linux": "platform" holding "x64",
// "min_version" not above the kernel's release), and whether the copy in another domain's folder is
// newer.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "database/packages/packages_internal.h"
#include "files/json/json_text.h"
#include "kernel/utils/semver.h"
#include "vorl/atom.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/strutil.h"
#include "vorl/symbol.h"

namespace vorl::database::packages {
namespace {

// 1 << 20 is 1048576 bytes, and a file of exactly that size is still read. The limit also bounds
// the buffer that read_package_info allocates.
constexpr off_t largest_info = 1 << 20;
// The platform whose entry of "os" this build reads.
constexpr const char *this_platform = "linux";

// The running kernel's release as major, minor and patch numbers.
semver system_version()
{
    // Starts at 0.0.0, so numbers sscanf does not reach stay 0: a release of "6.8.0-45-generic"
    // gives 6, 8, 0, and one of "6.8" leaves the patch at 0.
    semver version{};
    utsname names{};
    if (::uname(&names) == 0)
        std::sscanf(names.release, "%d.%d.%d", &version.major, &version.minor, &version.patch);
    return version;
}

// True when one of the key's atoms is the wanted symbol. gensym gives one symbol per spelling, so
// comparing pointers is enough; a missing key counts as not holding it.
bool holds_symbol(_dictionary *d, const char *key, const char *wanted)
{
    long count = 0;
    atom *atoms = nullptr;
    if (dictionary_getatoms_ext(d, gensym(key), 1, &count, &atoms) != VORL_ERR_NONE)
        return false;
    for (long i = 0; i < count; ++i)
        if (atom_gettype(atoms + i) == AT_SYMBOL && atom_getsym(atoms + i) == gensym(wanted))
            return true;
    return false;
}

}  // namespace

// Returns a new dictionary that the caller owns, or null when the file is missing, refused, empty
// or not a JSON object.
_dictionary *read_package_info(short folder)
{
    char native[VORL_PATH_CHARS];
    if (path_toabsolutesystempath(folder, "package-info.json", native) != VORL_ERR_NONE)
        return nullptr;
    // Not blocking on a pipe or a device that stands under the name.
    const int fd = ::open(native, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    // The check is made on the open descriptor, so it describes the very file that is read, even
    // if the name is replaced meanwhile.
    struct stat info {};
    std::string text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= largest_info) {
        text.resize(static_cast<size_t>(info.st_size));
        size_t read_so_far = 0;
        // read may deliver less than asked, so it is repeated until the size is reached. If the
        // file has shrunk since fstat, the loop ends at 0 and the text is cut to what arrived.
        while (read_so_far < text.size()) {
            const ssize_t n = ::read(fd, text.data() + read_so_far, text.size() - read_so_far);
            if (n <= 0)
                break;
            read_so_far += static_cast<size_t>(n);
        }
        text.resize(read_so_far);
    } else {
        cpost("packages: %s is not a regular file of at most 1 MiB, not read\n", native);
    }
    ::close(fd);
    _dictionary *d = text.empty() ? nullptr : dictionary_fromjson(text.c_str());
    if (!d && !text.empty())
        cpost("dictionary_read error in %s: not a JSON object\n", native);
    return d;
}

// A package without an "os" entry loads anywhere; one that has "os" but no dictionary for this
// platform is refused.
bool packages_verifyversions(symbol *name, _dictionary *info)
{
    object *os = nullptr;
    if (dictionary_getdictionary(info, gensym("os"), &os) != VORL_ERR_NONE || !os)
        return true;
    object *platform = nullptr;
    if (dictionary_getdictionary(reinterpret_cast<_dictionary *>(os), gensym(this_platform), &platform) !=
            VORL_ERR_NONE ||
        !platform) {
        object_warn(nullptr, "Could not load package '%s', unsupported platform '%s'.", name->name, this_platform);
        return false;
    }
    auto *entry = reinterpret_cast<_dictionary *>(platform);
    const char *minimum = nullptr;
    if (dictionary_getstring(entry, gensym("min_version"), &minimum) == VORL_ERR_NONE && minimum &&
        std::string(minimum) != "none") {
        semver wanted{};
        // A minimum that does not parse, or whose major number is 0, sets no limit. With kernel
        // 6.8.0, "6.10.0" is refused because 10 is above 8 as a number, while "6.8.0" passes.
        if (semver_parse(minimum, &wanted) == 0 && wanted.major != 0 &&
            semver_compare(wanted, system_version()) > 0) {
            semver_free(&wanted);
            object_warn(nullptr, "Could not load package '%s', OS version unsupported.", name->name);
            return false;
        }
        semver_free(&wanted);
    }
    if (dictionary_hasentry(entry, gensym("platform")) && !holds_symbol(entry, "platform", "x64")) {
        object_warn(nullptr, "Could not load package '%s', %s architecture unsupported.", name->name, "64-bit");
        return false;
    }
    return true;
}

// Looks for the package's folder on disk in the domain's container, not in the table, so it also
// finds a copy the table passed over. The caller owns the result.
_dictionary *packages_getinfo_fordomain(symbol *name, long domain)
{
    short container = 0;
    if (domain == domain_builtin || domain == domain_packages_folder)
        container = s_package_path_q38;
    else if (domain == domain_user || domain == domain_user_alias)
        container = s_package_path_user;
    short folder = 0;
    // user_package_folder is what the container variable holds when no such folder was found, so
    // it is treated like 0.
    if (!container || container == user_package_folder || !name ||
        path_getpath(container, name->name, &folder) != VORL_ERR_NONE)
        return nullptr;
    return read_package_info(folder);
}

bool packages_is_domain_newer_than_info(symbol *name, long domain, _dictionary *info, _dictionary **out)
{
    _dictionary *copy = packages_getinfo_fordomain(name, domain);
    if (!copy)
        return false;
    const char *theirs = nullptr;
    const char *ours = nullptr;
    const bool has_theirs = dictionary_getstring(copy, gensym("version"), &theirs) == VORL_ERR_NONE && theirs;
    const bool has_ours = info && dictionary_getstring(info, gensym("version"), &ours) == VORL_ERR_NONE && ours;
    // A copy without a version never counts as newer, while a versioned copy beats an entry that
    // has none.
    const bool newer = has_theirs && (has_ours ? versioncmp(ours, theirs) == 1 : true);
    // The copy passes to the caller only when it is newer and out is given; otherwise it is freed
    // here, so a caller that wants just the answer passes null.
    if (newer && out) {
        dictionary_appendlong(copy, gensym("domain"), domain_packages_folder);
        *out = copy;
    } else {
        object_free(copy);
    }
    return newer;
}

}  // namespace vorl::database::packages
