// class_hooks.cpp: the application's table of class-registration hooks, registered by an explicit call
// rather than from static initialisers, which a static library drops when nothing else of their file
// is linked. The order of the table is the order in which each class runs its hooks.
#include "app/core/class_hooks.h"

#include "app/core/recent_items.h"
#include "database/dependencies/dependencylist.h"
#include "database/vorldb/vorldb.h"
#include "parameters/hub/param_hub.h"
#include "patcher/drops/jpatcher_drag.h"
#include "patcher/services/jpatcher_snapshots.h"
#include "patcher/workspace/jpatcher_tabs.h"
#include "patcher/workspace/jpatcher_workspace.h"
#include "prefs/defaults/defaults_skins.h"
#include "prefs/preferences/preferences.h"
#include "prefs/styles/jpatcher_stylecolors.h"
#include "views/box/inletoutlet_paint.h"
#include "views/box/jbox_drag.h"
#include "views/box/jbox_editor.h"
#include "views/box/jbox_quickref.h"
#include "views/box/newobj_completion.h"
#include "views/box/newobj_paint.h"
#include "views/filebrowser/snippets.h"
#include "views/canvas/jbox_hittest.h"
#include "views/parameters/param_hub_window.h"
#include "views/glue/mapping_key_names.h"
#include "views/patchline/jpatchline_gui.h"
#include "views/presets/jpreset_gui.h"
#include "vorl/class.h"
#include "vorl/jgraphics_values.h"

void register_class_hooks()
{
    struct Hook {
        const char *class_name;
        class_registration_hook hook;
    };
    // The style class loads the style library through its hook once its tables exist; the patcher
    // gets its snapshot class method, its tab attributes (subpatchers may show as tabs), its workspace
    // messages, its drag and drop messages and its snippet info; the cord its screen half, the object box its painting
    // and its completion answers and the subpatcher's inlet and outlet boxes their painting; the
    // global object its preferences and its recent-items and file-database messages. Every box class
    // gets the editor's attributes, help names, context menu and drop actions, the placeholder its look
    // and the patcher its silent assistance, its hit test and its style colours; the parameter hub
    // its undoable bank changes and its windows; the key mapping source reads the toolkit's key
    // descriptions.
    static const Hook table[] = {
        {"jbox", jbox_register_editor},
        {"jbox", jbox_register_gui},
        {"jbox", jbox_register_drag},
        {"juibogus", jbogus_register_editor},
        {"jpatcher", jpatcher_register_assist},
        {"style", boxstyle_register_editor},
        {"jpatcher", jpatcher_register_snapshotlist},
        {"jpatcher", jpatcher_register_tab},
        {"jpatcher", jpatcher_register_workspace},
        {"jpatcher", jpatcher_register_drag},
        {"jpatcher", jpatcher_register_snippet},
        {"jpatchline", jpatchline_register_gui},
        {"newobj", jnewobj_register_paint},
        {"newobj", jnewobj_register_completion},
        {"inlet", jinletoutlet_register_paint},
        {"outlet", jinletoutlet_register_paint},
        {"preset", jpreset_register_gui},
        {"vorl", preferences_vorlclass},
        {"vorl", vorlobj_register_recent},
        {"vorl", vorlobj_register_vorldb},
        {"vorl", vorlobj_register_collective},
        {"vorl", vorlobj_register_listskinfiles},
        {"defaults", defaults_register_skins},
        {"jpatcher", jpatcher_register_hittest},
        {"jpatcher", jpatcher_class_style_init},
        {"param_hub", param_hub_register_editor},
        {"param_hub", param_hub_register_window},
        {"parameter_map_source_key", parameter_map_source_key_register_window},
    };
    static const bool registered = [] {
        for (const Hook &h : table)
            register_class_registration_hook(h.class_name, h.hook);
        return true;
    }();
    (void)registered;
}
