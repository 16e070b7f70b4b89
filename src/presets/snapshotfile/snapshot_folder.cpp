// snapshot_folder.cpp: the folder of new snapshot files and free names in it.
#include "presets/snapshotfile/snapshot_folder.h"

#include <cstdio>
#include <string>

#include "files/path/appfolders.h"
#include "kernel/interface/interface_vorlcore.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/systime.h"

namespace {

// Names are numbered up to here; past it the folder is taken for one a loop keeps filling.
constexpr long kMostNumbered = 10000;

short project_snapshot_folder()
{
    static symbol *const getpath = gensym("getpathforfilekind");
    object *project = vorlcore_event_getproject(nullptr);
    if (!project || !zgetfn(project, getpath))
        return 0;
    return static_cast<short>(reinterpret_cast<intptr_t>(object_method(project, getpath, gensym("vorlsnapshot"))));
}

// "Snapshots" in the user's application folder ($XDG_DATA_HOME/Vorl), made when missing, else the Desktop.
short user_snapshot_folder()
{
    const short vorl = path_makerfolder();
    short found = 0;
    if (vorl && path_getpath(vorl, "Snapshots", &found) == VORL_ERR_NONE && found)
        return found;
    if (vorl) {
        const vorl_err err = path_createfolder(vorl, "Snapshots", &found);
        if (err == VORL_ERR_NONE && found)
            return found;
        error("could not create '%s' folder in the Vorl folder (%i)", "Snapshots", static_cast<int>(err));
    }
    return path_desktopfolder();
}

bool is_free(short folder, const std::string &name)
{
    char full[VORL_PATH_CHARS] = {};
    return path_topotentialname(folder, name.c_str(), full, 1) != VORL_ERR_NONE;
}

}  // namespace

symbol *snapshot_snapshotfolder()
{
    short folder = project_snapshot_folder();
    if (!folder)
        folder = user_snapshot_folder();
    char name[VORL_PATH_CHARS] = {};
    if (!folder || path_topathname(folder, "", name) != VORL_ERR_NONE)
        return _common_symbols->s_empty;
    return gensym(name);
}

symbol *snapshot_newname(t_snapshotwriter *x)
{
    symbol *empty = _common_symbols->s_empty;
    if (!x)
        return empty;
    symbol *folder = x->filepath != empty ? x->filepath : snapshot_snapshotfolder();
    // The snapshot's name, which comes from documents and users, stays one component of the file's name.
    char own[VORL_PATH_CHARS] = {};
    path_sanitizeplugname(x->name->name, own);
    const std::string candidate = std::string(folder->name) + "/" + own + ".vorlsnap";
    char name[VORL_PATH_CHARS] = {};
    short path = 0;
    if (candidate.size() >= VORL_PATH_CHARS || path_frompotentialpathname(candidate.c_str(), &path, name) != VORL_ERR_NONE)
        return empty;
    if (is_free(path, name))
        return gensym(name);
    std::string stem = name;
    stem.erase(stem.rfind('.'));
    _datetime now{};
    systime_datetime(&now);
    char date[32];
    std::snprintf(date, sizeof date, "_%u%02u%02u", now.year, now.month, now.day);
    stem += date;
    if (is_free(path, stem + ".vorlsnap"))
        return gensym((stem + ".vorlsnap").c_str());
    for (long n = 1; n < kMostNumbered; ++n)
        if (const std::string numbered = stem + "_" + std::to_string(n) + ".vorlsnap"; is_free(path, numbered))
            return gensym(numbered.c_str());
    error("snapshot: no free file name for %s in %s", x->name->name, folder->name);
    return empty;
}
