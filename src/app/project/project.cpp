// project.cpp: the project manager's stand-ins, named after the real entries so that callers stay
// unchanged when the manager comes. A zipped project is unpacked all the same, through the zip object,
// which refuses an archive with any member that would land outside its folder.
#include "app/project/project.h"

#include <string>

#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

std::string absolute(short path, const char *name)
{
    char text[VORL_PATH_CHARS] = "";
    return path_toabsolutesystempath(path, name, text) == 0 ? std::string(text) : std::string();
}

}  // namespace

object *project_load(const char *, short) { return nullptr; }

object *project_unpack(const char *name, short path)
{
    const std::string archive = absolute(path, name);
    std::string folder = name;
    folder = folder.substr(0, folder.rfind('.'));
    const std::string destination = absolute(path, "") + "/" + folder;
    object *zip = object_new_typed(_common_symbols->s_nobox, gensym("vorlzlib"), 0, nullptr);
    if (archive.empty() || folder.empty() || !zip) {
        object_free(zip);
        return nullptr;
    }
    atom av[2];
    atom_setsym(av, gensym(archive.c_str()));
    atom_setsym(av + 1, gensym(destination.c_str()));
    typedmess(zip, gensym("unzip"), 2, av);
    object_free(zip);
    return nullptr;
}
