// style_library.cpp: loading the shared styles from the factory, library, package and preferences
// styles folders.
#include "prefs/styles/style_library.h"

#include <cstring>
#include <string>
#include <string_view>

#include "files/textprefs/textpreferences.h"
#include "kernel/base/fourcc.h"
#include "kernel/interface/interface_vorlcore.h"
#include "vorl/core.h"
#include "vorl/path.h"
#include "vorl/style.h"
#include "vorl/symbol.h"

namespace {

using vorl::prefs::StyleSet;

// A later style replaces an earlier one of its name.
void store_style(StyleSet set, _dictionary *style)
{
    symbol *name = nullptr;
    t_style *record = dictionary_getsym(style, gensym("name"), &name) == 0 && name && *name->name
                          ? style_fromdictionary(style)
                          : nullptr;
    object_free(style);
    if (record)
        vorl::prefs::style_setstore(set, record);
}

}  // namespace

short style_prefslibrarypath(void)
{
    short path = 0;
    return preferences_path("styles", 1, &path) ? 0 : path;
}

short style_getlibrarypath(void)
{
    const int flags = vorl_target_flags_get();
    if (!(flags & VORL_TARGET_RUNTIME) || (flags & VORL_TARGET_HOSTED)) {
        short path = 0;
        if (const short user = path_uservorlfolder(); user && !path_createfolder(user, "Styles", &path))
            return path;
    }
    return style_prefslibrarypath();
}

void style_loadstylesfromfolder(short folder, long factory, long greenroom)
{
    folderstate *state = path_openfolder(folder);
    if (!state)
        return;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    while (path_foldernextfile(state, &type, name, 0)) {
        if (type == vorl::fourcc("fold")) {
            short sub = 0;
            if (!path_getpath(folder, name, &sub))
                style_loadstylesfromfolder(sub, factory, factory && std::string_view(name) == "greenroom");
            continue;
        }
        if (!std::strstr(name, ".vorlstyle"))
            continue;
        _dictionary *style = nullptr;
        if (dictionary_read(name, folder, &style) || !style)
            continue;
        store_style(!factory ? StyleSet::library : greenroom ? StyleSet::greenroom : StyleSet::factory, style);
    }
    path_closefolder(state);
}

void style_deletelibraryfile(symbol *name)
{
    const short library = style_getlibrarypath();
    // Only a plain file name of the library folder is ever removed.
    if (!library || !name || !*name->name || std::strchr(name->name, '/') || std::strchr(name->name, ':'))
        return;
    path_deletefile((std::string(name->name) + ".vorlstyle").c_str(), library);
}

void style_restorelibrary(void)
{
    if (short factory = 0; !path_sysnameinpath("styles", &factory))
        style_loadstylesfromfolder(factory, 1, 0);
    if (const short library = style_getlibrarypath())
        style_loadstylesfromfolder(library, 0, 0);
    for (const package_subpath &sub : vorlcore_packages_createsubpathlist_ext(gensym("styles")))
        style_loadstylesfromfolder(sub.path, 0, 0);
    if (const short prefs = style_prefslibrarypath())
        style_loadstylesfromfolder(prefs, 0, 0);
}
