// startup_folders.cpp: running the start-up folders. Each file is loaded by its type: patchers and
// message files as start-up files (with "//" bound to the global object while they load), externals
// through the external loader under the object name the file defines; other files are passed over. A
// file that fails to load does not stop the run: its loader reports why.
#include "files/startup/startup_folders.h"

#include <set>
#include <string_view>

#include "kernel/base/timed_step.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/nametab/nametab.h"
#include "vorl/external.h"
#include "vorl/fileformat.h"
#include "vorl/loader.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

constexpr uint32_t type_json = 0x4A534F4E;      // 'JSON'
constexpr uint32_t type_compiled = 0x76726C62;  // 'vrlb'
constexpr uint32_t type_external = 0x694C6158;  // 'iLaX', the external type stored files name
constexpr uint32_t type_elf = 0x454C4658;       // 'ELFX', this platform's externals

using stickypackage_fn = void (*)(long count, atom *argv);

void set_sticky_package(symbol *package)
{
    if (auto setter = reinterpret_cast<stickypackage_fn>(gensym(startup_stickypackage_hook)->thing)) {
        atom name;
        atom_setsym(&name, package);
        setter(1, &name);
    }
}

void load_one(const char *name, short folder, uint32_t type)
{
    if (type == type_json || type == FILETYPE_TEXT || type == type_compiled) {
        startupfile(name, folder, type);
    } else if (type == type_external || type == type_elf) {
        symbol *object_name = nullptr;
        nametab_objectname(name, &object_name);
        external_load(name, folder, object_name);
    }
}

// Runs the folder, its subfolders in place; a folder met again (through a link up the tree) is not run
// a second time. Identifier 0 names no folder here (not the default path).
void run_folder(short path, std::set<short> &entered)
{
    if (!path || !entered.insert(path).second)
        return;
    folderstate *state = path_openfolder(path);
    if (!state)
        return;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    while (path_foldernextfile(state, &type, name, 2)) {
        if (type == FILETYPE_FOLDER) {
            short sub = 0;
            if (std::string_view(name) != "disabled" && path_getpath(path, name, &sub) == VORL_ERR_NONE)
                run_folder(sub, entered);
            continue;
        }
        vorl::timed_step("startup_load_one", name, [&] { load_one(name, path, type); });
    }
    path_closefolder(state);
}

}  // namespace

void startup_doload(short path)
{
    std::set<short> entered;
    run_folder(path, entered);
}

void startup_load(const char *name)
{
    short folder = 0;
    if (path_sysnameinpath(name, &folder) == VORL_ERR_NONE)
        startup_doload(folder);
}

void startup_load_from_packages(const char *name)
{
    symbol *none = gensym("");
    for (const package_subpath &folder : vorlcore_packages_createsubpathlist_ext(gensym(name ? name : ""))) {
        folderstate *state = folder.path ? path_openfolder(folder.path) : nullptr;
        if (!state)
            continue;
        if (folder.package && folder.package != none)
            set_sticky_package(folder.package);
        uint32_t type = 0;
        char file[VORL_PATH_CHARS];
        while (path_foldernextfile(state, &type, file, 2))
            if (type != FILETYPE_FOLDER)
                load_one(file, folder.path, type);
        path_closefolder(state);
    }
    set_sticky_package(none);
}
