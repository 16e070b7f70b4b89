// fileicons.cpp: file-kind icons. Each kind's holder keeps the surface of the icon file registered for
// the kind; a kind without a loadable registered icon falls back to "<kind>_icon.png", looked for again
// on every request.
#include "desktop/fileicons.h"

#include <string>

#include "files/filetypes/filetypes.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/hashtab.h"
#include "vorl/jgraphics.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

struct t_filekind_ui {
    object ob;
    t_jsurface *surface;
};

namespace {

vorlclass *s_class = nullptr;
bool s_folder_looked_for = false;
short s_icon_folder = 0;
_hashtab *s_icons = nullptr;

// Finds the icon folder, once: "fileicons" in the application's "interfaces" folder.
void find_icon_folder()
{
    if (s_folder_looked_for)
        return;
    s_folder_looked_for = true;
    short interfaces = 0;
    short icons = 0;
    if (path_sysnameinpath("interfaces", &interfaces) == VORL_ERR_NONE &&
        path_getpath(interfaces, "fileicons", &icons) == VORL_ERR_NONE)
        s_icon_folder = icons;
}

// A PNG of the icon folder as a surface shared through the surface cache, or null.
t_jsurface *load_icon(const char *filename)
{
    if (!s_icon_folder || !filename)
        return nullptr;
    return jgraphics_image_surface_create_referenced(filename, s_icon_folder);
}

void *shutdown_at_quit(void *)
{
    filekind_ui_shutdown();
    return nullptr;
}

}  // namespace

t_filekind_ui *filekind_ui_new(symbol *kind)
{
    symbol *iconfile = kind ? filekind_geticonfileforname(kind) : nullptr;
    if (!s_class) {
        s_class = class_new("filekind_ui", nullptr, vorl::as_method(filekind_ui_free), sizeof(t_filekind_ui),
                            nullptr, 0);
        class_register(_common_symbols->s_nobox, s_class);
    }
    find_icon_folder();
    if (!iconfile || !s_icon_folder)
        return nullptr;
    auto *holder = static_cast<t_filekind_ui *>(object_alloc(s_class));
    if (!holder)
        return nullptr;
    holder->surface = load_icon(iconfile->name);
    if (!holder->surface) {
        object_free(holder);
        return nullptr;
    }
    return holder;
}

void filekind_ui_free(t_filekind_ui *holder)
{
    if (holder->surface)
        jgraphics_surface_destroy(holder->surface);
    holder->surface = nullptr;
}

void filekind_ui_shutdown()
{
    if (s_icons)
        object_free(s_icons);
    s_icons = nullptr;
    s_folder_looked_for = false;
    s_icon_folder = 0;
}

t_jsurface *filekind_nametoicon(symbol *kind)
{
    if (!s_icons) {
        s_icons = hashtab_new(0);
        quittask_install(shutdown_at_quit, nullptr);
    }
    object *found = nullptr;
    if (kind && hashtab_lookup(s_icons, kind, &found) != VORL_ERR_NONE) {
        if (t_filekind_ui *made = filekind_ui_new(kind)) {
            hashtab_store(s_icons, kind, &made->ob);
            found = &made->ob;
        }
    }
    if (auto *holder = reinterpret_cast<t_filekind_ui *>(found); holder && holder->surface)
        return jgraphics_surface_reference(holder->surface);
    find_icon_folder();
    const std::string fallback = kind ? std::string(kind->name) + "_icon.png" : std::string("bogus_icon.png");
    return load_icon(fallback.c_str());
}
