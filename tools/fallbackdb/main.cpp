// main.cpp: vorl_fallbackdb, which the build runs to make the prebuilt database the application answers
// from while its own file database is first built: the configuration pass over the "interfaces" folder
// of the support folder, into a new file that replaces the old one only once it is whole.
//
//   vorl_fallbackdb <support folder> <output file> <scratch folder>
//
// The scratch folder stands for the user's folders, which the pass must not touch.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "database/packages/packages.h"
#include "database/vorldb/vorldb.h"
#include "files/path/appfolders.h"
#include "files/path/pathcache.h"
#include "vorl/atom.h"
#include "vorl/core.h"
#include "vorl/database.h"
#include "vorl/path.h"

namespace fs = std::filesystem;

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: vorl_fallbackdb <support folder> <output file> <scratch folder>\n");
        return 2;
    }
    const fs::path support = fs::absolute(argv[1]);
    const fs::path output = fs::absolute(argv[2]);
    const fs::path scratch = fs::absolute(argv[3]);
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                                 "XDG_DOCUMENTS_DIR"})
        setenv(variable, (scratch / variable).c_str(), 1);
    setenv("VORL_LOGGING", "disabled", 1);
    vorl_core_init(VORL_TARGET_EDITOR);
    // The support folder is found as the application finds its own: "resources" beside the application.
    std::error_code error;
    const fs::path application = scratch / "application";
    fs::create_directories(application, error);
    fs::remove(application / "resources", error);
    fs::create_directory_symlink(support, application / "resources", error);
    // The rows of the built-in objects carry the dates of the application's file: this program's.
    fs::remove(application / "vorl", error);
    fs::create_symlink(fs::read_symlink("/proc/self/exe", error), application / "vorl", error);
    short folder = 0;
    char file[VORL_PATH_CHARS];
    path_frompathname(application.c_str(), &folder, file);
    g_vorl_path = folder;
    strncpy_zero(g_vorl_appfilename, "vorl", VORL_APPNAME_SIZE);
    path_getplugpaths();
    db_init();
    packages_path_build();
    for (const package_subpath &interfaces : packages_createsubpathlist_ext("interfaces", 1))
        path_build(&g_path_pathlist_search, interfaces.path, 0);
    path_buildcache();
    const fs::path made = output.string() + ".new";
    fs::create_directories(output.parent_path(), error);
    fs::remove(made, error);
    const bool built = vorldb_build_file(made.c_str());
    // Shipped with the application, the file is everybody's to read, unlike a user's database.
    if (built) {
        fs::permissions(made, fs::perms(0644), error);
        fs::rename(made, output, error);
    }
    vorl_core_deinit();
    if (!built || error) {
        std::fprintf(stderr, "vorl_fallbackdb: could not make %s\n", output.c_str());
        return 1;
    }
    return 0;
}
