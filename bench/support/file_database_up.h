// file_database_up.h: the editor's core and the application's file database brought up for a benchmark
// as the application starts them, in a scratch folder: the user's folders (XDG) there, the core up for
// the editor target with the database class, and then an application folder whose
// "resources/interfaces/vorl.db.json" holds the given configuration, on the search path and in its
// cache, and the file database opened (its update's thread waits and never runs, so the database answers
// from its own file once told it is ready). Each step happens once per program.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "database/db/db_ops.h"
#include "database/packages/packages.h"
#include "database/vorldb/vorldb.h"
#include "files/path/appfolders.h"
#include "files/path/pathcache.h"
#include "vorl/core.h"
#include "vorl/path.h"

namespace vorl::bench {

inline void editor_core_up(const std::filesystem::path &scratch)
{
    static const bool up = [&scratch] {
        for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                                     "XDG_DOCUMENTS_DIR"})
            setenv(variable, (scratch / variable).c_str(), 1);
        setenv("VORL_LOGGING", "disabled", 1);
        vorl_core_init(VORL_TARGET_EDITOR);
        db_init();
        return true;
    }();
    (void)up;
}

// The configuration is the text under "vorldb" in "vorl.db.json".
inline void file_database_up(const std::filesystem::path &scratch, const std::string &configuration)
{
    static const bool up = [&] {
        editor_core_up(scratch);
        const auto interfaces = scratch / "app" / "resources" / "interfaces";
        std::filesystem::create_directories(interfaces);
        std::ofstream(scratch / "app" / "vorl") << "#!/bin/sh\n";
        std::ofstream(interfaces / "vorl.db.json") << "{ \"vorldb\": " << configuration << " }\n";
        short folder = 0;
        char file[VORL_PATH_CHARS];
        path_frompathname((scratch / "app").c_str(), &folder, file);
        g_vorl_path = folder;
        strncpy_zero(g_vorl_appfilename, "vorl", VORL_APPNAME_SIZE);
        path_getplugpaths();
        packages_path_build();
        for (const package_subpath &p : packages_createsubpathlist_ext("interfaces", 1))
            path_build(&g_path_pathlist_search, p.path, 0);
        path_buildcache();
        vorldb_startup();
        vorldb_new();
        return true;
    }();
    (void)up;
}

}  // namespace vorl::bench
