// vorldb_files.cpp: where the file database lives and who may write it. The file is named after the
// application's folder and file, so two copies of the application in different folders keep different
// databases, in the "Database" folder of the application's support folder (private to the user). Beside
// each database a lock database holds SQLite's exclusive lock for as long as the process runs: the
// first process to take it writes, every later one opens the database read-only.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "database/vorldb/vorldb_internal.h"
#include "files/path/appfolders.h"
#include "files/textprefs/textpreferences.h"
#include "kernel/base/fourcc.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/database.h"
#include "vorl/fileformat.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::database {
namespace {

// Whether this process took the write lock, as found when a lock database was last opened; both
// databases share it.
bool s_lock_taken = false;

// The database's file name: the application's folder, a "-", the application's file name, the
// separators made dashes, the architecture and the suffix, in lower case.
std::string database_file_name()
{
    char folder[VORL_PATH_CHARS] = "";
    path_topathname(path_getapppath(), "", folder);
    char application[VORL_APPNAME_SIZE];
    strncpy_zero(application, g_vorl_appfilename, sizeof application);
    const uint32_t application_type = vorl::fourcc("APPL");
    fileformat_stripsuffix(application, &application_type, 1);
    std::string name = std::string(folder) + "-" + application;
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '/' || c == ':' || c == '\\'; }, '-');
    name += ".x64.vorldb";
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

}  // namespace

// Other users may not even look into the folder; what its owner may do is left as it is.
short vorldb_database_folder()
{
    short folder = 0;
    const short support = path_appsupport_vorlfolder();
    if (!support || path_createfolder(support, "Database", &folder) != VORL_ERR_NONE)
        return 0;
    char native[VORL_PATH_CHARS];
    struct stat info {};
    if (path_toabsolutesystempath(folder, "", native) == VORL_ERR_NONE && ::stat(native, &info) == 0 &&
        (info.st_mode & 077))
        ::chmod(native, info.st_mode & 0700);
    return folder;
}

long vorldb_getfilepath(char *name, short *path, char *fullpath)
{
    strncpy_zero(s_vorldb_filename, database_file_name().c_str(), sizeof s_vorldb_filename);
    const short folder = vorldb_database_folder();
    if (path)
        *path = folder;
    if (name) {
        const size_t length = std::strlen(s_vorldb_filename);
        strncpy_zero(name, s_vorldb_filename + (length > 511 ? length - 511 : 0), 512);
    }
    if (fullpath && path_topotentialname(folder, s_vorldb_filename, fullpath, 0) != VORL_ERR_NONE)
        fullpath[0] = '\0';
    if (!folder)
        return -1;
    short preferences = 0;
    return preferences_path(nullptr, 1, &preferences);
}

long vorldb_getlockdb_for_db(symbol *name, const char *dbpath, symbol **lockname, char **lockpath, object ***slot)
{
    auto *path = static_cast<char *>(sysmem_newptrclear(VORL_PATH_CHARS));
    std::string lock_path = dbpath ? dbpath : "";
    if (const size_t suffix = lock_path.find(".vorldb"); suffix != std::string::npos)
        lock_path.erase(suffix);
    lock_path += "_lock.vorldb";
    strncpy_zero(path, lock_path.c_str(), VORL_PATH_CHARS);
    object **found = nullptr;
    if (name == gensym("__vorldb__"))
        found = &s_lockdb_vorldb;
    else if (name == gensym("__userdb__"))
        found = &s_lockdb_userdb;
    if (!found) {
        sysmem_freeptr(path);
        if (lockpath)
            *lockpath = nullptr;
        return -1;
    }
    std::string lock_name = name->name;
    lock_name.erase(lock_name.find_last_not_of('_') + 1);
    lock_name += "_lock__";
    if (lockname)
        *lockname = gensym(lock_name.c_str());
    if (lockpath)
        *lockpath = path;
    else
        sysmem_freeptr(path);
    if (slot)
        *slot = found;
    return 0;
}

long vorldb_verify_canwrite(symbol *name, const char *dbpath, object **db)
{
    symbol *lockname = nullptr;
    char *lockpath = nullptr;
    object **slot = nullptr;
    if (vorldb_getlockdb_for_db(name, dbpath, &lockname, &lockpath, &slot) != 0) {
        object_warn(nullptr, "unknown db submitted for write verification");
        return 0;
    }
    if (!*slot) {
        s_lock_taken = false;
        // Waiting for the lock would only wait for the other copy of the application to quit: a second
        // copy gives up at once.
        if (db_open(lockname, lockpath, slot) == VORL_ERR_NONE) {
            symbol *quiet = gensym("quiet");
            object_attr_setchar(*slot, quiet, 1);
            db_query(*slot, nullptr, "PRAGMA busy_timeout=0");
            // What the lock database holds never matters, only its lock: its writes wait for no disk.
            db_query(*slot, nullptr, "PRAGMA synchronous=OFF");
            if (db_query(*slot, nullptr, "BEGIN IMMEDIATE") == VORL_ERR_NONE) {
                db_query(*slot, nullptr, "PRAGMA locking_mode=EXCLUSIVE");
                db_query(*slot, nullptr, "CREATE TABLE IF NOT EXISTS _lock (_id INTEGER PRIMARY KEY NOT NULL); COMMIT;");
                s_lock_taken = true;
            }
            object_attr_setchar(*slot, quiet, 0);
        }
    }
    sysmem_freeptr(lockpath);
    if (s_lock_taken)
        return 1;
    if (db_open_ext(name, dbpath, db, DB_OPEN_FLAGS_READONLY) != VORL_ERR_NONE)
        cpost("vorldb: could not create db instance while opening in r/o mode.\n");
    return 0;
}

}  // namespace vorl::database
