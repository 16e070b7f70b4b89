// startup.cpp: the application's start and end. The early start-up installs the tables through which
// the kernel reaches the application before any kernel code runs, fixes the locale, starts the kernel,
// opens the start-up event context, which encloses everything loaded during start-up, makes the global
// object and the global event notifier and builds the search path from its preferences. The main
// start-up describes the system in the log, registers the patcher class, brings up the patcher
// interface, registers the classes that patchers make by name in the higher layers and runs the
// start-up folders: the "init" folders before the search path's cache is built, the "extensions"
// folders after it.
#include "app/startup/startup.h"

#include <clocale>
#include <cstdlib>

#include "app/core/vorl_object.h"
#include "app/core/vorlapp_interface.h"
#include "files/collective/xpcoll.h"
#include "files/path/appfolders.h"
#include "files/path/pathcache.h"
#include "files/path/searchpath_prefs.h"
#include "files/startup_steps.h"
#include "files/startup/startup_folders.h"
#include "kernel/core/init.h"
#include "kernel/base/timed_step.h"
#include "desktop/avauthchecker.h"
#include "kernel/sched/eventcontext.h"
#include "kernel/sched/mainloop.h"
#include "kernel/sched/sched_ui.h"
#include "kernel/startup/startup_table.h"
#include "kernel/system/sysinfo.h"
#include "logging/vorllog.h"
#include "objects/internals/internals.h"
#include "objects/regexp/regexp.h"
#include "objects/startup_steps.h"
#include "parameters/paramconnector/paramconnector.h"
#include "patcher/jpatcher_api.h"
#include "patcher/jpatcher_class.h"
#include "patcher/prototypes/jpatcher_prototypes.h"
#include "patcher/services/jpatcher_snapshots.h"
#include "patcher/workspace/jpatcher_tabs.h"
#include "patcher/workspace/jpatcher_workspace.h"
#include "presets/snapshotlist/snapshotlist.h"
#include "remote/udp/udpreceiver.h"
#include "remote/udp/udpsender.h"
#include "views/glue/patcherview_juce.h"
#include "views/jgraphicstester/jgraphics_tester.h"
#include "views/patcherview/patcherview.h"
#include "views/textfield/textfield.h"
#include "vorl/class.h"
#include "vorl/eventcontext.h"
#include "vorl/jgraphics.h"
#include "vorl/jgraphics_values.h"
#include "vorl/obex.h"
#include "vorl/sysmidi.h"
#include "vorl/textfile.h"
#include "vorl/xmltree.h"

namespace {

// The set-ups of the graphics and view classes take their places in the patcher interface's set-up.
void install_interface_steps()
{
    vorl::patcher::set_api_init_step("jgraphics_init", jgraphics_init);
    vorl::patcher::set_api_init_step("patcherview_initjuce", patcherview_initjuce);
    vorl::patcher::set_api_init_step("patcherview_initclass", patcherview_initclass);
    vorl::patcher::set_api_init_step("textfield_initclass", textfield_initclass);
    vorl::patcher::set_api_init_step("jgraphics_tester_initclass", jgraphics_tester_initclass);
}

// The system runs in "en_US.UTF-8"; machines without that locale get "C.UTF-8". Number text never
// depends on the locale either way. Answers whether the fallback was taken.
bool set_locale()
{
    unsetenv("LANG");
    if (std::setlocale(LC_ALL, "en_US.UTF-8"))
        return false;
    std::setlocale(LC_ALL, "C.UTF-8");
    return true;
}

}  // namespace

void vorl_early_startup(int flags)
{
    register_vorlcore_interface();
    vorl::files::contribute_startup_steps();
    vorl::objects::contribute_startup_steps();
    vorl::sched::mainloop_install();
    const bool locale_fallback = set_locale();
    vorl_core_init(flags);
    sched_ui_init();
    if (locale_fallback)
        vorllogger_log(nullptr, VORLLOG_WARN, "locale \"en_US.UTF-8\" is missing: using \"C.UTF-8\"");
    vorl::timed_step("eventcontext_begin", [] { eventcontext_begin(1, 0, 0, nullptr); });
    vorl::timed_step("m_obj_init", m_obj_init);
    vorl::timed_step("global_eventnotifier_init", [] { global_eventnotifier_init(); });
    vorl::timed_step("path_initprefs", path_initprefs);
    vorl::timed_step("xmltree_init", xmltree_init);
}

// The patcher class gets its snapshot class method, its tab attributes (subpatchers may show as tabs) and
// its workspace messages (patchers record themselves in the workspace store) through its registration
// hooks; the style class loads the style library through its own once its tables exist.
void vorl_patcher_init()
{
    register_class_registration_hook("style", boxstyle_register_editor);
    register_class_registration_hook("jpatcher", jpatcher_register_snapshotlist);
    register_class_registration_hook("jpatcher", jpatcher_register_tab);
    register_class_registration_hook("jpatcher", jpatcher_register_workspace);
    vorl::timed_step("jpatcher_initclass", jpatcher_initclass);
}

// The classes of the view, parameter and preset layers that a patcher makes by name come after the
// patcher interface: the patcher layer, which brings that interface up, cannot reach those layers.
void vorl_startup()
{
    sysinfo_init();
    vorl::timed_step("xpcoll_init", xpcoll_init);
    single_open();
    vorl::timed_step("vorlpcre_init", vorlpcre_init);
    vorl::timed_step("vorl_patcher_init", vorl_patcher_init);
    install_interface_steps();
    vorl::timed_step("jpatcher_api_init", jpatcher_api_init);
    vorl::startup::run("vorlzlib_initclass");
    textfile_initclass();
    vorl::timed_step("paramconnector_initclass", paramconnector_initclass);
    vorl::timed_step("snapshotlist_initclass", snapshotlist_initclass);
    udpsender_initclass();
    udpreceiver_initclass();
    vorl::timed_step("internals_initclass", internals_initclass);
    vorl::timed_step("startup_load", "init", [] { startup_load("init"); });
    vorl::timed_step("startup_load_from_packages", "init", [] { startup_load_from_packages("init"); });
    vorl::timed_step("sysmidi_createinstance", sysmidi_createinstance);
    vorl::timed_step("path_buildcache", path_buildcache);
    vorl::timed_step("startup_load", "extensions", [] { startup_load("extensions"); });
    vorl::timed_step("startup_load_from_packages", "extensions", [] { startup_load_from_packages("extensions"); });
    vorl::timed_step("path_copyexamples", path_copyexamples);
    if (!(vorl_target_flags_get() & VORL_TARGET_HOSTDRIVEN))
        vorl::timed_step("prototype_init5", prototype_init5);
    vorl::timed_step("single_checkappforfiles", single_checkappforfiles);
    vorl::timed_step("avauthchecker_init", avauthchecker_init);
    // What runs from here on (the command line's documents first) is no longer start-up: the default
    // path follows the documents opened and abstractions are found beside their patchers.
    vorl::timed_step("eventcontext_end", [] { eventcontext_end(); });
}

// The core shuts down in order: the object extension layer first, the kernel last.
void vorl_shutdown()
{
    patcherview_uninitjuce();
    path_freecache();
    obex_shutdown();
    vorl_core_deinit();
}
