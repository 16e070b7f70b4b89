// style_library.cpp: the shared styles: loading them from the factory, library, package and preferences
// styles folders, and keeping the library's files as its styles are added, replaced and removed.
#include "prefs/styles/style_library.h"

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "files/interface/interface_wind.h"
#include "files/textprefs/textpreferences.h"
#include "kernel/base/fourcc.h"
#include "kernel/interface/interface_vorlcore.h"
#include "prefs/styles/style_values.h"
#include "prefs/translation/translation.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/path.h"
#include "vorl/style.h"
#include "vorl/symbol.h"

namespace {

using vorl::prefs::StyleSet;

// A later style replaces an earlier one of its name.
void store_style(StyleSet set, _dictionary *style)
{
    // A dictionary without a usable "name" is skipped here, because style_fromdictionary would
    // give it a made-up unique name and it would land in the shared set under that.
    symbol *name = nullptr;
    t_style *record = dictionary_getsym(style, gensym("name"), &name) == 0 && name && *name->name
                          ? style_fromdictionary(style)
                          : nullptr;
    // Frees the dictionary on both paths, so the caller hands it over and must not touch it again.
    // The record survives because style_setvalueof clones the fills it stores.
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
    // A runtime without the hosted flag goes straight to the preferences. Otherwise a missing user
    // folder, or a "Styles" folder that cannot be made, falls through to the same place.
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
            // The greenroom flag is worked out afresh for each subfolder and not passed down, so a
            // differently named folder inside "greenroom" stores as plain factory again. In a
            // library load a folder called "greenroom" is an ordinary one.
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

std::string vorl::prefs::style_filename(symbol *name)
{
    if (!name || !*name->name || std::strlen(name->name) > 200)
        return {};
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string file;
    // The bytes are taken as unsigned: a negative char would be out of range for isalnum and would
    // index before the start of hex.
    for (const unsigned char c : std::string_view(name->name)) {
        if (std::isalnum(c) || c == ' ' || c == '-' || c == '_') {
            file += static_cast<char>(c);
        } else {
            // Two hex digits per byte: "Big/Red" gives "Big%2FRed.vorlstyle", since '/' is 0x2F,
            // with 2 as its high half and 15 (F) as its low half. "%" itself becomes "%25", so an
            // escaped name cannot collide with one that contains the escape literally.
            file += '%';
            file += hex[c >> 4];
            file += hex[c & 15];
        }
    }
    return file + ".vorlstyle";
}

symbol *vorl::prefs::style_firstfreename(symbol *name, const std::function<bool(symbol *)> &taken)
{
    // The bare name is not tried: with "Red" and "Red-1" taken the result is "Red-2". The loop
    // ends only when taken returns false, and name must not be null.
    for (long n = 1;; ++n) {
        symbol *candidate = gensym((std::string(name->name) + "-" + std::to_string(n)).c_str());
        if (!taken(candidate))
            return candidate;
    }
}

void style_deletelibraryfile(symbol *name)
{
    const short library = style_getlibrarypath();
    const std::string file = vorl::prefs::style_filename(name);
    // A style that was never written has no file, and that is not an error worth posting.
    if (!library || file.empty() || !path_exists(library, file.c_str()))
        return;
    if (const long err = path_deletefile(file.c_str(), library))
        error("error %d deleting style %s", static_cast<int>(err), name->name);
}

void style_savelibrary(void)
{
    const short library = style_getlibrarypath();
    if (!library)
        return;
    _hashtab *table = vorl::prefs::style_settable(StyleSet::library);
    // A null context has no local table, so the names listed are the library's own.
    for (symbol *name : vorl::prefs::local_style_names(nullptr)) {
        object *found = nullptr;
        auto *s = hashtab_lookup(table, name, &found) == 0 ? reinterpret_cast<t_style *>(found) : nullptr;
        const std::string file = vorl::prefs::style_filename(name);
        // Styles whose name gives no file name (empty, or over 200 bytes) are passed over and keep
        // their mark.
        if (!s || !s->unsaved || file.empty())
            continue;
        _dictionary *d = dictionary_new();
        style_appendtodictionary(s, d);
        // The mark is cleared only after a successful write, so a style that failed to write is
        // tried again at the next save.
        if (dictionary_write(d, file.c_str(), library) == 0)
            s->unsaved = 0;
        object_free(d);
    }
}

namespace {

// Serves both as the direct test and as the "taken" test handed to style_firstfreename.
bool in_library(symbol *name)
{
    object *found = nullptr;
    return hashtab_lookup(vorl::prefs::style_settable(StyleSet::library), name, &found) == 0 && found;
}

}  // namespace

void style_addtolibrary(object *owner, object *context, symbol *name)
{
    t_style *source = name ? style_lookup(context, name) : nullptr;
    if (!source)
        return;
    symbol *target = name;
    if (in_library(name)) {
        object *window = owner ? static_cast<object *>(object_method(owner, gensym("getwind"))) : nullptr;
        std::string question = str_tr("Replace existing style '%s'?");
        // The name is put in by hand, at the first "%s" only; a translation without one is shown
        // as it is.
        if (const auto at = question.find("%s"); at != std::string::npos)
            question.replace(at, 2, name->name);
        const long answer = interface_wind_advise_explain(window, question.c_str(), nullptr, str_tr("Replace"),
                                                          str_tr("New Style"), str_tr("Cancel"), 0);
        // Button 1 replaces under the same name and button 2 picks a free one; any other answer
        // leaves the library untouched.
        if (answer == 2)
            target = vorl::prefs::style_firstfreename(name, in_library);
        else if (answer != 1)
            return;
    }
    t_style *copy = style_new(target);
    if (!copy)
        return;
    // Has to be set before style_copy, which looks at the destination's multi to decide whether
    // values go under class keys or under "default".
    copy->multi = source->multi;
    style_copy(context, source, copy);
    copy->parentstyle = _common_symbols->s_empty;
    // style_savelibrary writes only marked records that it finds in the library table, so both the
    // mark and the store must come before the save.
    copy->unsaved = 1;
    vorl::prefs::style_setstore(StyleSet::library, copy);
    style_savelibrary();
}

void style_restorelibrary(void)
{
    // The order of the four loads decides which style wins a shared name within the library set. A
    // source that cannot be found is skipped and the others still load.
    if (short factory = 0; !path_sysnameinpath("styles", &factory))
        style_loadstylesfromfolder(factory, 1, 0);
    if (const short library = style_getlibrarypath())
        style_loadstylesfromfolder(library, 0, 0);
    for (const package_subpath &sub : vorlcore_packages_createsubpathlist_ext(gensym("styles")))
        style_loadstylesfromfolder(sub.path, 0, 0);
    if (const short prefs = style_prefslibrarypath())
        style_loadstylesfromfolder(prefs, 0, 0);
}
