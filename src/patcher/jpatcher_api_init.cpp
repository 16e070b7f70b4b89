// jpatcher_api_init.cpp: bringing up, once, every class that the patcher's views, windows, editing and
// browsing need, in their fixed order, each step timed in the log. The order matters: the patcher's
// symbols come before every class that uses them, the view classes before the window class, the cord,
// controller and undo classes before the object, inlet and outlet boxes. The steps of layers above this
// one are installed by the application before it starts the set-up; the steps of subsystems that do not
// exist yet keep their name, place and timing with nothing to run.

#include <array>
#include <atomic>
#include <cstring>

#include "graphics/boxlayer/boxlayer.h"
#include "graphics/drag/jdrag_record.h"
#include "graphics/mgraphics/mgraphics.h"
#include "kernel/base/timed_step.h"
#include "kernel/containers/indexmap.h"
#include "kernel/symbols/patcher_symbols.h"
#include "patcher/boxes/jinletoutlet.h"
#include "patcher/boxes/jnewobj.h"
#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undomanager.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/document/jpatcher_collect.h"
#include "patcher/editing/clipboard.h"
#include "patcher/editing/wiretap.h"
#include "patcher/jpatcher_api.h"
#include "vorl/qd.h"

namespace {

// One row of the start-up table. The table is the only record of the order, and both functions
// below work on it: one fills in rows, the other walks them front to back. The array size is
// written out, so it must change with the rows: too many do not compile, while too few leave
// zeroed rows at the end whose null name would reach strcmp.
struct Step {
    // Serves both as the key an installer must give and as the label passed to the timer, so no
    // listed row may leave it null. Only the pointer is kept, which string literals allow.
    const char *name;
    // Null holds the row's place with nothing to run until a set-up is installed.
    void (*setup)();
};

// clang-format off
std::array<Step, 109> g_steps{{
    {"jboxview_init", nullptr},                  {"jpatcher_syms_init", jpatcher_syms_init},
    {"mgraphics_initclass", mgraphics_initclass}, {"jgraphics_init", nullptr},
    {"patcherview_initjuce", nullptr},           {"patcherview_initclass", nullptr},
    {"jwind_initclass", nullptr},                {"jpatchline_initclass", jpatchline_initclass},
    {"jpatchercontroller_initclass", jpatchercontroller_initclass},
    {"undomanager_initclass", undomanager_initclass}, {"jsoundfile_initclass", nullptr},
    {"localize_init", nullptr},                  {"jnewobj_initclass", jnewobj_initclass},
    {"fakeobject_init", nullptr},                {"textfield_initclass", nullptr},
    {"jinlet_initclass", jinlet_initclass},      {"joutlet_initclass", joutlet_initclass},
    {"clipboard_initclass", clipboard_initclass}, {"vorlwindow_initclass", nullptr},
    {"jglbox_initclass", nullptr},               {"qd_initclass", qd_initclass},
    {"jbpatcher_initclass", nullptr},            {"jclue_initclass", nullptr},
    {"jpopupholder_initclass", nullptr},         {"jgraphics_tester_initclass", nullptr},
    {"jdatatest_initclass", nullptr},            {"indexmap_initclass", indexmap_initclass},
    {"jdataview_initclass", nullptr},            {"jdatatree_initclass", nullptr},
    {"jinspector_initclass", nullptr},           {"jdrag_initclass", jdrag_initclass},
    {"wiretap_initclass", wiretap_initclass},    {"unibrowser_initclass", nullptr},
    {"unibrowser_search_initclass", nullptr},    {"unibrowser_communicator_initclass", nullptr},
    {"refbarwindow_initclass", nullptr},         {"snapshotwindow_initclass", nullptr},
    {"ced_web_editor_initclass", nullptr},       {"cedproxy_initclass", nullptr},
    {"jed_initclass", nullptr},                  {"drawercontroller_initclass", nullptr},
    {"jpreset_initclass", nullptr},              {"boxlayer_initclass", boxlayer_initclass},
    {"zarnwind_initclass", nullptr},             {"dependencylist_initclass", nullptr},
    {"dependency_initclass", nullptr},           {"objdata_init", nullptr},
    {"querykind_initclass", nullptr},            {"querylist_initclass", nullptr},
    {"refbar_initclass", nullptr},               {"obc_initclass", nullptr},
    {"projectview_initclass", nullptr},          {"jpluginwrapper_initclass", nullptr},
    {"jaudiowrapper_initclass", nullptr},        {"jipcwrapper_initclass", nullptr},
    {"colorpanel_initclass", nullptr},           {"markup_initclass", nullptr},
    {"dictionaryview_initclass", nullptr},       {"helpover_initclass", nullptr},
    {"draglist_initclass", nullptr},             {"toolbarmeterslider_initclass", nullptr},
    {"toolbarnoltstatus_initclass", nullptr},    {"toolbarsearchbar_initclass", nullptr},
    {"toolbartitle_initclass", nullptr},         {"viewzoommenu_initclass", nullptr},
    {"patcherbrowser_initclass", nullptr},       {"toolbartransport_initclass", nullptr},
    {"toolbarcpumeter_initclass", nullptr},      {"toolbarquickrecord_initclass", nullptr},
    {"toolbarcalendar_initclass", nullptr},      {"browsermodel_initclass", nullptr},
    {"results_initclass", nullptr},              {"browserbarholder_initclass", nullptr},
    {"browsercategories_initclass", nullptr},    {"playcircle_initclass", nullptr},
    {"photogrid2_initclass", nullptr},           {"colorwell_initclass", nullptr},
    {"favoritesave_initclass", nullptr},         {"projectsave_initclass", nullptr},
    {"svgcolor_initclass", nullptr},             {"palettepopup_initclass", nullptr},
    {"collection_initclass", nullptr},           {"lesson_initclass", nullptr},
    {"lessonwindow_initclass", nullptr},         {"lessonbrowser_initclass", nullptr},
    {"closebutton_initclass", nullptr},          {"calendargrid_initclass", nullptr},
    {"calendar_init", nullptr},                  {"calendarstream_initclass", nullptr},
    {"coloreditor_initclass", nullptr},          {"colorpopup_initclass", nullptr},
    {"objectsearch_initclass", nullptr},         {"objectcollection_initclass", nullptr},
    {"caption_initclass", nullptr},              {"rectbar_initclass", nullptr},
    {"toolbarautosavesnapshot_initclass", nullptr}, {"toolbarsnapshotmenu_initclass", nullptr},
    {"toolbaraudiopower_initclass", nullptr},    {"toolbardebug_initclass", nullptr},
    {"jpatcher_registerfileformats", jpatcher_registerfileformats},
    {"jboxgroup_initclass", jboxgroup_initclass},
    {"tourguide_initclass", nullptr},            {"jmidifile_initclass", nullptr},
    {"chooser_initclass", nullptr},              {"toolbarpatcherviewmode_initclass", nullptr},
    {"valuepopup_initclass", nullptr},           {"topbarextension_initclass", nullptr},
    {"sidebarextension_initclass", nullptr},     {"browserextension_initclass", nullptr},
}};
// clang-format on

std::atomic<bool> g_done{false};

}  // namespace

namespace vorl::patcher {

// Finds the row by name and overwrites its function, leaving the row where it is. A row that
// already has a function is replaced just the same, the last call wins, and a null setup empties
// the row.
long set_api_init_step(const char *name, void (*setup)())
{
    // The name is tested before strcmp may read it. The flag goes up when the set-up starts, not
    // when it ends, so a step that tries to install another one while running also gets -1, even
    // for a row not yet reached.
    if (!name || g_done.load(std::memory_order_acquire))
        return -1;
    // Compared by content and case, so the caller may pass its own copy of the text.
    for (Step &step : g_steps)
        if (std::strcmp(step.name, name) == 0) {
            // For example, a function given for "jwind_initclass" fills the seventh row, so it
            // runs after patcherview_initclass and before jpatchline_initclass, whenever it was
            // installed.
            step.setup = setup;
            return 0;
        }
    return -1;
}

}  // namespace vorl::patcher

// Claims the single run through g_done first and walks the table second, so it sees the steps
// installed before this call.
void jpatcher_api_init()
{
    // The plain load lets later calls leave without writing to the flag; the exchange settles the
    // case where two callers both read false, since just one of them gets false back. As the flag
    // is already up while the steps run, a step that calls in here returns at once instead of
    // starting the table again.
    if (g_done.load(std::memory_order_acquire) || g_done.exchange(true, std::memory_order_acq_rel))
        return;
    // Empty rows go through the timer as well; the null test sits inside the timed part.
    for (const Step &step : g_steps)
        vorl::timed_step(step.name, [&step] {
            if (step.setup)
                step.setup();
        });
}
