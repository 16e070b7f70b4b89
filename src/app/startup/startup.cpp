// startup.cpp: the application's phases. Every timed step writes "-> name(argument)" and
// "<- name(argument): ms" to the log at trace level; the steps of subsystems still to come keep their
// names, places and timing through the start-up table and run nothing yet. The start-up event context
// opened in the early start-up encloses everything loaded until the end of the start-up.
#include "app/menubar/menubar.h"
#include "app/startup/startup.h"

#include "app/console/vorlviewerbox.h"
#include "app/console/vorlwindow.h"
#include "app/console/vorlwindowcontroller.h"
#include "app/core/autocompletion.h"
#include "app/core/class_hooks.h"
#include "app/core/interface.h"
#include "app/core/open_by_type.h"
#include "app/core/recent_items.h"
#include "app/core/starting_quit.h"
#include "app/core/vorl_object.h"
#include "app/core/install_interfaces.h"
#include "app/core/vorlapplication.h"
#include "app/startup/audio_engine.h"
#include "app/startup/process_locale.h"
#include "app/startup/vorl_application.h"
#include "desktop/avauthchecker.h"
#include "desktop/file_dialogs.h"
#include "desktop/keystate.h"
#include "desktop/menus/menubar_model.h"
#include "files/collective/xpcoll.h"
#include "files/path/appfolders.h"
#include "files/path/pathcache.h"
#include "files/path/searchpath_prefs.h"
#include "files/startup/startup_folders.h"
#include "files/startup_steps.h"
#include "graphics/sketchimage/sketch_image.h"
#include "kernel/base/editor_target.h"
#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/timed_step.h"
#include "kernel/core/init.h"
#include "kernel/inout/msg_stack.h"
#include "kernel/sched/eventcontext.h"
#include "kernel/sched/sched_ui.h"
#include "kernel/startup/startup_table.h"
#include "kernel/system/sysinfo.h"
#include "logging/vorllog.h"
#include "audiomidi/device/jaudiowrapper.h"
#include "audiomidi/plugins/jpluginwrapper.h"
#include "audiomidi/mixer/mixer_standins.h"
#include "audiomidi/soundfile/soundfile_class.h"
#include "database/browser/browsermodel.h"
#include "database/collections/collection.h"
#include "database/dependencies/dependencylist.h"
#include "database/packages/packages.h"
#include "database/querykind/querykind.h"
#include "database/search/unibrowser_search.h"
#include "database/startup_steps.h"
#include "database/vorldb/vorldb.h"
#include "objects/internals/internals.h"
#include "objects/outside/video_worlds.h"
#include "objects/regexp/regexp.h"
#include "objects/startup_steps.h"
#include "parameters/startup_steps.h"
#include "parameters/paramconnector/paramconnector.h"
#include "patcher/jpatcher_api.h"
#include "patcher/editing/wiretap.h"
#include "patcher/jpatcher_class.h"
#include "patcher/prototypes/jpatcher_prototypes.h"
#include "patcher/workspace/vorlworkspace.h"
#include "prefs/startup_steps.h"
#include "project/startup_steps.h"
#include "presets/preset/jpreset.h"
#include "presets/snapshotlist/snapshotlist.h"
#include "remote/http/jurl.h"
#include "remote/oscquery/quorvel.h"
#include "remote/startup_steps.h"
#include "vorl/remote.h"
#include "remote/udp/udp_init.h"
#include "remote/web/web_hooks.h"
#include "views/chooser/chooser.h"
#include "views/filebrowser/categoryowner_shared.h"
#include "views/filebrowser/objectcollection.h"
#include "views/filebrowser/patcherbrowsercontroller.h"
#include "views/querylist/querylist.h"
#include "views/frame/browserbarholder.h"
#include "views/fontpanel/fontpanel.h"
#include "views/glue/patcherview_juce.h"
#include "views/boxview/jboxview.h"
#include "views/bpatcher/jbpatcher.h"
#include "views/mappings/parameter_map_window.h"
#include "views/snapshots/snapshotwindow.h"
#include "views/bubbles/valuepopup.h"
#include "views/dataview/test_box.h"
#include "views/inspector/jinspector.h"
#include "views/dictview/dictview.h"
#include "views/glbox/jglbox.h"
#include "views/draglist/draglist.h"
#include "views/colorpanel/colorpopup.h"
#include "views/colorpanel/colorwell.h"
#include "views/controls/toolbar_transport.h"
#include "views/controls/toolbar_snapshot_menu.h"
#include "views/controls/toolbar_autosave_snapshot.h"
#include "views/controls/toolbar_nolt_status.h"
#include "views/controls/toolbar_nolt_target_menu.h"
#include "patcher/services/noltpatcher.h"
#include "views/dictview/dvwindow.h"
#include "views/filepreferences/filepreferences.h"
#include "views/frame/favoritesave.h"
#include "views/jgraphicstester/jgraphics_tester.h"
#include "views/menus/drop_action_menu.h"
#include "views/midisetup/midisetup.h"
#include "views/parameters/parameter_windows.h"
#include "views/patcherview/patcherview.h"
#include "views/watchpoints/tapcontroller.h"
#include "views/photogrid/photogrid.h"
#include "views/project/projectsave.h"
#include "views/project/projectview.h"
#include "views/playcircle/playcircle.h"
#include "views/popover/jpopupholder.h"
#include "views/results/results.h"
#include "views/textfield/textfield.h"
#include "views/tree/jdatatree.h"
#include "views/svgbutton/svgcolor.h"
#include "views/widgets/close_button.h"
#include "views/windows/jwind.h"
#include "views/barextensions/browserextension.h"
#include "views/barextensions/sidebarextension.h"
#include "views/barextensions/topbarextension.h"
#include "views/controls/toolbar_calendar.h"
#include "views/calendar/calendargrid.h"
#include "views/calendarstream/calendarstream.h"
#include "app/learning/calendar.h"
#include "app/learning/lesson.h"
#include "views/controls/toolbar_debug_menu.h"
#include "views/controls/toolbar_searchbar.h"
#include "views/controls/toolbar_title.h"
#include "views/controls/toolbar_viewmode_menu.h"
#include "views/controls/toolbar_zoom_menu.h"
#include "views/controls/toolbar_audiopower.h"
#include "views/controls/toolbar_cpumeter.h"
#include "views/controls/toolbar_meterslider.h"
#include "views/controls/toolbar_quickrecord.h"
#include "audiomidi/standins/audio_standins.h"
#include "audiomidi/startup_steps.h"
#include "views/filebrowser/objdata.h"
#include "views/reference/helpover.h"
#include "views/reference/objectinfo.h"
#include "views/reference/refbar.h"
#include "views/reference/refbarwindow.h"
#include "app/reference/refpage.h"
#include "app/reference/topics.h"
#include "views/hosted/zarnwind.h"
#include "views/texteditor/jed.h"
#include "vorl/bitwrap.h"
#include "vorl/class.h"
#include "vorl/core.h"
#include "vorl/dataview.h"
#include "vorl/eventcontext.h"
#include "vorl/hosted.h"
#include "vorl/jfont.h"
#include "vorl/jgraphics.h"
#include "vorl/jgraphics_values.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/qelem.h"
#include "vorl/sched.h"
#include "vorl/sysmidi.h"
#include "vorl/symbol.h"
#include "vorl/sysqelem.h"
#include "vorl/systhread.h"
#include "vorl/textfile.h"
#include "vorl/xmltree.h"

// Takes the application through its phases. The early start-up fills a table of named steps,
// starts the kernel and opens an event context; vorl_startup then works through the subsystems,
// mixing direct calls with steps looked up by name, closes that context and queues the second
// phase on the main queue. The phases share the target flags, which decide what an edition skips,
// and the plug-in options below. vorl_early_startup has to come before vorl_startup, since the
// names run there mean nothing until their functions are contributed. vorl_shutdown takes things
// down again in an order of its own.
int16_t g_vorl_resnum = 0;
uint32_t g_vorl_marker = 0;
int64_t g_plug_audiooptions = 0;
int64_t g_plug_midioptions = 0;
int64_t g_plug_extraoptions = 0;

namespace {

using vorl::startup::run;

// True when at least one bit of the mask is set, not when all of them are, so a mask that joins
// several targets matches any one of them.
bool target(int bit) { return (vorl_target_flags_get() & bit) != 0; }
bool editor_test() { return target(kEditorTargets); }

// The set-ups of the graphics and view classes take their places in the patcher interface's set-up.
// Once the views' toolkit runs, drops ask for their action in the views' dark-style menu instead of the
// drawing layer's plain one.
void install_interface_steps()
{
    // Nothing is initialised by these calls: they hand over functions under names, and
    // jpatcher_api_init, which vorl_startup calls straight after this function, runs the set-up. A
    // step added after that call would come too late, so new classes belong in this list.
    vorl::patcher::set_api_init_step("jgraphics_init", jgraphics_init);
    // A direct call among the named steps: the registrar is in place at once, before the first
    // step runs, and gives the views a function of the application layer without their calling
    // that layer by name.
    vorl::views::set_fonts_folder_registrar(vorl::app::VorlApplication::iterateFontsFolder);
    vorl::patcher::set_api_init_step("patcherview_initjuce", [] {
        patcherview_initjuce();
        vorl::graphics::set_drop_action_menu(vorl::views::dark_drop_action_menu);
    });
    vorl::patcher::set_api_init_step("patcherview_initclass", patcherview_initclass);
    vorl::patcher::set_api_init_step("textfield_initclass", textfield_initclass);
    vorl::patcher::set_api_init_step("fakeobject_init", fakeobject_init);
    vorl::patcher::set_api_init_step("jgraphics_tester_initclass", jgraphics_tester_initclass);
    vorl::patcher::set_api_init_step("jdataview_initclass", jdataview_initclass);
    vorl::patcher::set_api_init_step("jdatatest_initclass", jdatatest_initclass);
    vorl::patcher::set_api_init_step("jinspector_initclass", jinspector_initclass);
    // The lambda puts two set-ups under one step name, so demowindow_initclass has no step of its
    // own and runs directly after dictionaryview_initclass.
    vorl::patcher::set_api_init_step("dictionaryview_initclass", [] {
        dictionaryview_initclass();
        demowindow_initclass();
    });
    vorl::patcher::set_api_init_step("vorlwindow_initclass", vorlwindow_initclass);
    vorl::patcher::set_api_init_step("jdatatree_initclass", jdatatree_initclass);
    vorl::patcher::set_api_init_step("jpreset_initclass", jpreset_initclass);
    vorl::patcher::set_api_init_step("jboxview_init", vorl::views::jboxview_init);
    vorl::patcher::set_api_init_step("patcherbrowser_initclass", patcherbrowser_initclass);
    vorl::patcher::set_api_init_step("objectcollection_initclass", objectcollection_initclass);
    vorl::patcher::set_api_init_step("jbpatcher_initclass", vorl::views::jbpatcher_initclass);
    vorl::patcher::set_api_init_step("snapshotwindow_initclass", snapshotwindow_initclass);
    vorl::patcher::set_api_init_step("jglbox_initclass", vorl::views::jglbox_initclass);
    vorl::patcher::set_api_init_step("draglist_initclass", draglist_initclass);
    vorl::patcher::set_api_init_step("closebutton_initclass", closebutton_initclass);
    vorl::patcher::set_api_init_step("svgcolor_initclass", svgcolor_initclass);
    vorl::patcher::set_api_init_step("colorwell_initclass", colorwell_initclass);
    vorl::patcher::set_api_init_step("colorpopup_initclass", colorpopup_initclass);
    vorl::patcher::set_api_init_step("topbarextension_initclass", topbarextension_initclass);
    vorl::patcher::set_api_init_step("sidebarextension_initclass", sidebarextension_initclass);
    vorl::patcher::set_api_init_step("browserextension_initclass", browserextension_initclass);
    vorl::patcher::set_api_init_step("favoritesave_initclass", favoritesave_initclass);
    // The wiretaps' classes and, above them, the Watchpoints window's.
    vorl::patcher::set_api_init_step("wiretap_initclass", [] {
        wiretap_initclass();
        tapcontroller_initclass();
    });
    vorl::patcher::set_api_init_step("jpopupholder_initclass", jpopupholder_initclass);
    vorl::patcher::set_api_init_step("browserbarholder_initclass", browserbarholder_initclass);
    vorl::patcher::set_api_init_step("toolbartransport_initclass", toolbartransport_initclass);
    vorl::patcher::set_api_init_step("toolbarpatcherviewmode_initclass", toolbarpatcherviewmode_initclass);
    vorl::patcher::set_api_init_step("viewzoommenu_initclass", viewzoommenu_initclass);
    vorl::patcher::set_api_init_step("toolbartitle_initclass", toolbartitle_initclass);
    vorl::patcher::set_api_init_step("toolbarcalendar_initclass", toolbarcalendar_initclass);
    vorl::patcher::set_api_init_step("lesson_initclass", lesson_initclass);
    vorl::patcher::set_api_init_step("calendargrid_initclass", calendargrid_initclass);
    vorl::patcher::set_api_init_step("calendar_init", calendar_init);
    vorl::patcher::set_api_init_step("calendarstream_initclass", calendarstream_initclass);
    vorl::patcher::set_api_init_step("toolbarsearchbar_initclass", toolbarsearchbar_initclass);
    vorl::patcher::set_api_init_step("toolbardebug_initclass", toolbardebug_initclass);
    vorl::patcher::set_api_init_step("toolbaraudiopower_initclass", toolbaraudiopower_initclass);
    vorl::patcher::set_api_init_step("toolbarcpumeter_initclass", toolbarcpumeter_initclass);
    vorl::patcher::set_api_init_step("toolbarmeterslider_initclass", toolbarmeterslider_initclass);
    vorl::patcher::set_api_init_step("jaudiowrapper_initclass", jaudiowrapper_initclass);
    vorl::patcher::set_api_init_step("jsoundfile_initclass", jsoundfile_initclass);
    vorl::patcher::set_api_init_step("jpluginwrapper_initclass", jpluginwrapper_initclass);
    // The recorder's patcher needs the audio objects.
    vorl::patcher::set_api_init_step("toolbarquickrecord_initclass", [] {
        audiostandins_initclass();
        toolbarquickrecord_initclass();
    });
    vorl::patcher::set_api_init_step("toolbarsnapshotmenu_initclass", toolbarsnapshotmenu_initclass);
    vorl::patcher::set_api_init_step("toolbarautosavesnapshot_initclass", toolbarautosavesnapshot_initclass);
    // The export controls, with the stand-in of the export product's patcher class they look for.
    vorl::patcher::set_api_init_step("toolbarnoltstatus_initclass", [] {
        noltpatcher_initclass();
        toolbarnoltstatus_initclass();
        nolttargetmenu_initclass();
    });
    // The hosted edition's window class exists only in that edition: its presence is how the parallel
    // tasks tell the hosted edition, which leaves thread pools to its host, from the editor.
    vorl::patcher::set_api_init_step("zarnwind_initclass", [] {
        // The flag is read when the step runs, not when it is handed over. For other targets the
        // step still takes its place but registers nothing.
        if (target(VORL_TARGET_HOSTED))
            zarnwind_initclass();
    });
    vorl::patcher::set_api_init_step("valuepopup_initclass", vorl::views::valuepopup_initclass);
    vorl::patcher::set_api_init_step("dependencylist_initclass", dependencylist_initclass);
    vorl::patcher::set_api_init_step("dependency_initclass", dependency_initclass);
    vorl::patcher::set_api_init_step("objdata_init", [] { objdata_init(); });
    vorl::patcher::set_api_init_step("unibrowser_search_initclass", unibrowser_search_initclass);
    vorl::patcher::set_api_init_step("querykind_initclass", querykind_initclass);
    vorl::patcher::set_api_init_step("querylist_initclass", querylist_initclass);
    vorl::patcher::set_api_init_step("collection_initclass", collection_initclass);
    vorl::patcher::set_api_init_step("browsermodel_initclass", browsermodel_initclass);
    vorl::patcher::set_api_init_step("browsercategories_initclass", browsercategories_initclass);
    vorl::patcher::set_api_init_step("results_initclass", results_initclass);
    vorl::patcher::set_api_init_step("playcircle_initclass", playcircle_initclass);
    vorl::patcher::set_api_init_step("photogrid2_initclass", photogrid2_initclass);
    vorl::patcher::set_api_init_step("chooser_initclass", chooser_initclass);
    vorl::patcher::set_api_init_step("jed_initclass", jed_initclass);
}

// The built-in classes, then the classes of the higher layers that patchers make by name (the object
// layer, which registers the built-ins, cannot reach those layers).
void internals_and_layer_classes()
{
    // All the calls here run inside the one timed step that vorl_startup names
    // "internals_initclass", so the time logged under that name covers the higher layers' classes
    // as well as the built-ins. They finish before the "init" folders load, so files loaded from
    // there can already name these classes.
    internals_initclass();
    // Fetched from the start-up table by its name and called on the spot, while its neighbours are
    // called directly. The table was filled in the early start-up, so the lookup comes late
    // enough.
    vorl::startup::step("vorlzlib_initclass")();
    textfile_initclass();
    paramconnector_initclass();
    snapshotlist_initclass();
    udp_init();
    quorvel_initclass();
    jurl_initclass();
    vorlviewerbox_initclass();
    vorlwindowcontroller_initclass();
    menubar_initclass();
    mixer_standins_initclass();
    video_worlds_initclass();
    projectview_initclass();
    projectsave_initclass();
    objectinfo_initclass();
    refbar_initclass();
    refbarwindow_initclass();
    helpover_initclass();
    // Also registered with the topics when the interface is read; a patcher may name it before.
    topicmenu_initclass();
}

// Adds the application layer's own functions to the start-up table. A contribution does not run
// anything: the function waits until run is given the same name, so the two spellings must match
// exactly. Three of these names are run already in the early start-up and the other five in
// vorl_startup, where sysmenu_init is left out for a host-driven target.
void contribute_application_steps()
{
    using vorl::startup::contribute;
    contribute("fileutils_init", fileutils_init);
    contribute("onecopy_init", onecopy_init);
    contribute("sysmenu_init", sysmenu_init);
    contribute("interface_init", interface_init);
    contribute("sysmidi_ui_initclass", sysmidi_ui_initclass);
    contribute("filepreferences_initclass", filepreferences_initclass);
    contribute("parameter_map_window_initclass", parameter_map_window_initclass);
    contribute("object_refpage_init", object_refpage_init);
}

// The folder name serves twice, as the argument shown in the log and as the argument of the
// loader. For example, folder_step("startup_load", "init", startup_load) logs "->
// startup_load(init)", calls startup_load("init") and then logs the closing line with the time.
void folder_step(const char *name, const char *folder, void (*load)(const char *))
{
    vorl::timed_step(name, folder, [load, folder] { load(folder); });
}

// Gives the second phase the four-argument form that defer_low calls; the arguments are not used.
void startup_phase2_queued(void *, symbol *, long, atom *) { vorl_startup_phase2(); }

// The second phase is queued once per process, whichever way the start-up ended.
void queue_phase2()
{
    // Shared by both ways out of vorl_startup. The flag lives as long as the process and is never
    // cleared, so a second start-up in the same process would not queue the phase again. It is a
    // plain bool, which relies on the callers staying on the main thread.
    static bool queued = false;
    if (queued)
        return;
    queued = true;
    // defer_low places the call at the tail of the main queue, so whatever the start-up queued
    // earlier is served before the second phase.
    defer_low(nullptr, vorl::as_method(startup_phase2_queued), nullptr, 0, nullptr);
}

// The queued form of single_checkappforfiles, used when a single document was opened at the start;
// its arguments are not used.
void checkappforfiles_queued(void *, symbol *, long, atom *) { single_checkappforfiles(); }

// A quit kept while starting: served now, on the main thread, before the second phase starts
// anything. Whether the application is quitting.
bool serve_kept_quit()
{
    vorllogger_log(nullptr, VORLLOG_TRACE, "vorl_startup_phase2: a quit was asked for while starting");
    // Asking is not the same as quitting. The message is skipped when no object is bound to
    // "vorl", and the quit may not go through, so the result is read from g_vorl_quit afterwards
    // rather than assumed from the call.
    if (auto *vorl = static_cast<object *>(gensym("vorl")->thing))
        object_method_typed(vorl, gensym("quitnow"), 0, nullptr, nullptr);
    // False lets the second phase carry on as if no quit had been asked for. Relaxed order is
    // enough because just the flag's own value matters here; no other data is read on the strength
    // of it.
    if (!g_vorl_quit.load(std::memory_order_relaxed))
        return false;
    vorllogger_log(nullptr, VORLLOG_TRACE, "vorl_startup_phase2: skipped, quitting");
    return true;
}

}  // namespace

// An extension may leave a hook under "##setplugpath##". Anything bound to that name is taken only when
// it is the typed hook record (its magic word first); any other object there is logged and left alone,
// never called as if it were a function.
void vorl_setplugpath_call()
{
    void *thing = gensym("##setplugpath##")->thing;
    if (!thing)
        return;
    const auto *hook = static_cast<const vorl_setplugpath_hook *>(thing);
    // Both conditions must hold before the call: the right magic word and a function that is not
    // null. A record with the right word but an empty function is logged like a foreign object.
    if (hook->magic != VORL_SETPLUGPATH_MAGIC || !hook->fn) {
        vorllogger_log(nullptr, VORLLOG_WARN, "\"##setplugpath##\" holds no plug-in path hook: not called");
        return;
    }
    hook->fn(nullptr);
}

// Reads the keys as they are at the moment of the call and joins one bit for each key held. Shift
// and Control together give 0x0200 | 0x1000 = 0x1200, and no key gives 0. The early start-up calls
// it once, so keys pressed later do not count.
long vorl_current_modifiers()
{
    return (cocoa_utils_shiftdown() ? 0x0200 : 0) | (cocoa_utils_optiondown() ? 0x0800 : 0) |
           (cocoa_utils_ctrldown() ? 0x1000 : 0);
}

void vorl_safemode_check(long modifiers)
{
    // 0x1A00 is 0x0200 + 0x0800 + 0x1000, and comparing with the whole mask demands all three
    // bits. Shift and Control alone give 0x1200, which is not equal, so nothing is set. Bits
    // outside the mask are ignored. The variable is only ever set here, never cleared, so safe
    // mode chosen beforehand survives a start without keys.
    if ((modifiers & 0x1A00) == 0x1A00)
        g_vorl_safemode = 1;
    if (g_vorl_safemode)
        vorllogger_log(nullptr, VORLLOG_INFO, "Vorl is starting up in safe mode!");
}

void vorl_early_startup(int flags)
{
    // From here until the second phase takes it, a request to quit is kept instead of served, so
    // this comes before anything that a quit could interrupt half-way.
    vorl::app::startup_begins();
    register_class_hooks();
    register_vorlcore_interface();
    // These calls, down to contribute_application_steps, must all come before the first run
    // further below. They store functions under names and leave the order of execution to the run
    // calls in this file, so moving a contribution does not move its step.
    vorl::files::contribute_startup_steps();
    vorl::objects::contribute_startup_steps();
    vorl::parameters::contribute_startup_steps();
    vorl::database::contribute_startup_steps();
    vorl::project::contribute_startup_steps();
    vorl::prefs::contribute_startup_steps();
    vorl::audiomidi::contribute_startup_steps();
    vorl::remote::contribute_startup_steps();
    vorl::views::parameters::contribute_startup_steps();
    contribute_application_steps();
    // The three wake-up hooks are put in before vorl_core_init, so they are already there when the
    // kernel starts.
    sched_set_triggerschedpollmethod(vorlapplication_triggerschedpoll);
    sched_set_triggerscheddequeuemethod(vorlapplication_triggerscheddequeue);
    sysqelem_set_triggersysqelemdequeuemethod(vorlapplication_triggersysqelemdequeue);
    // Changes the environment and the locale of the whole process, which is not safe while other
    // threads read them, so it belongs before the kernel starts. The answer is kept in a local
    // because the warning about the fallback is written only after vorl_core_init has returned.
    const bool locale_fallback = vorl::app::set_process_locale();
    vorl_safemode_check(vorl_current_modifiers());
    vorl_core_init(flags);
    if (locale_fallback)
        vorllogger_log(nullptr, VORLLOG_WARN, "locale \"en_US.UTF-8\" is missing: using \"C.UTF-8\"");
    // This context is deliberately left open when the function returns. vorl_startup closes it on
    // each of its two ways out, and any further return added there must close it as well.
    vorl::timed_step("eventcontext_begin", [] { eventcontext_begin(1, 0, 0, nullptr); });
    vorl_patcher_early_init();
    g_vorl_marker = vorl::fourcc("vrl2");
    g_vorl_resnum = 0;
    // These values are what a host reads through plug_getoptions. The MIDI one also matters inside
    // the start-up, where a 0 keeps a host-driven target from starting the MIDI drivers.
    g_plug_audiooptions = 1;
    g_plug_midioptions = 1;
    g_plug_extraoptions = 0;
    vorl::timed_step("sketch_image_init", sketch_image_init);
    // The first step taken from the start-up table, which is why all contributions stand above it.
    run("object_refpage_init");
    vorl::timed_step("xmltree_init", xmltree_init);
    run("param_hub_window_initclass");
    run("param_banks_window_initclass");
    run("parameter_map_window_initclass");
    run("project_init");
    run("filepreferences_initclass");
    run("remotevorlpathsync_initclass");
    run("get_vorlversion");
    run("translation_init");
    vorl::timed_step("m_obj_init", m_obj_init);
    run("preferences_defaults");
    vorl::timed_step("global_eventnotifier_init", [] { global_eventnotifier_init(); });
    run("preferences_preload");
    vorl::timed_step("path_initprefs", path_initprefs);
    run("translation_initpaths");
    run("simpleprefs_init");
}

// Runs as a timed step itself, so the log shows the pair for jpatcher_initclass nested inside the
// pair for vorl_patcher_init.
void vorl_patcher_init()
{
    vorl::timed_step("jpatcher_initclass", jpatcher_initclass);
}

// Needs vorl_early_startup to have run. The toolkit's application object quits on a non-zero
// answer; both ways out give 0.
long vorl_startup()
{
    sysinfo_init();
    // Taken after sysinfo_init, so the total logged at the end leaves that call out.
    const double start = steadyclock_gettime();
    vorllogger_log(nullptr, VORLLOG_TRACE, "-> vorl_startup\n");
    // The remote server listens from the start; a runtime serves only as a server instance.
    vorl::timed_step("vorlremote_init", [] {
        // The hosted bit is tested first: a hosted target passes 1 even if the runtime bit is set
        // too, a runtime that is not hosted passes 2, and everything else passes 0. The command
        // line is the one the application object keeps just before it calls vorl_startup; kvz_init
        // does not fill it in.
        vorlremote_init(g_vorlapp_commandline, target(VORL_TARGET_HOSTED) ? 1 : target(VORL_TARGET_RUNTIME) ? 2 : 0);
    });
    vorl::timed_step("path_copyexamples", path_copyexamples);
    vorl::timed_step("path_tempfolder", [] { path_tempfolder(); });
    vorl::timed_step("xpcoll_init", xpcoll_init);
    vorl::timed_step("fontinfo_init", fontinfo_init);
    run("fontmap_init");
    vorl::timed_step("vorlpcre_init", vorlpcre_init);
    vorl::timed_step("sched_ui_init", sched_ui_init);
    run("fileutils_init");
    run("boxcolor_init");
    run("vorldb_listener_init");
    // The class information kept for the reference goes stale with the database: its provider, made
    // earlier, listens from now on.
    classinfo_provider_attach_listener();
    vorl::timed_step("vorl_patcher_init", vorl_patcher_init);
    install_interface_steps();
    vorl::timed_step("jpatcher_api_init", jpatcher_api_init);
    run("filldemo_initclass");
    run("preferences_startup");
    run("onecopy_init");
    vorl::timed_step("bitwrap_init", bitwrap_init);
    vorl::timed_step("internals_initclass", internals_and_layer_classes);
    vorl::timed_step("autocompletion_init", autocompletion_init);
    folder_step("startup_load", "init", startup_load);
    folder_step("startup_load_from_packages", "init", startup_load_from_packages);
    run("sysmidi_ui_initclass");
    vorl::timed_step("sysmidi_createinstance", sysmidi_createinstance);
    // The drivers are skipped only when both conditions hold. Host-driven with option 1 runs them,
    // host-driven with option 0 does not, and a target that is not host-driven runs them whatever
    // the option says.
    if (!(target(VORL_TARGET_HOSTDRIVEN) && g_plug_midioptions == 0))
        run("sysmidi_initdrivers");
    vorl::timed_step("path_buildcache", path_buildcache);
    run("packages_startup");
    vorl::timed_step("ad_load_qzm", ad_load_qzm);
    run("cweb_initclass");
    // The application's own extensions load here, but those from packages wait until
    // interface_init has run further below. The two "init" passes above, by contrast, follow each
    // other directly.
    folder_step("startup_load", "extensions", startup_load);
    // A development target leaves out the database at every stage: here, at vorldb_new below and
    // at vorldb_free in the shut-down. Keep these conditions in step when changing one of them.
    if (!target(VORL_TARGET_DEVELOPMENT)) {
        run("db_init");
        run("vorldb_startup");
    }
    // A host-driven target goes without the system menu, and further down without prototype_init5.
    // For the others the menu step comes before interface_init.
    if (!target(VORL_TARGET_HOSTDRIVEN))
        run("sysmenu_init");
    run("interface_init");
    folder_step("startup_load_from_packages", "extensions", startup_load_from_packages);
    run("snippet_init");
    // Placed after both passes over "extensions", because the hook is bound by an extension and
    // can be found only once that extension has loaded. A runtime never looks for it.
    if (!target(VORL_TARGET_RUNTIME))
        vorl_setplugpath_call();
    run("defaults_startup");
    if (!target(VORL_TARGET_HOSTDRIVEN))
        vorl::timed_step("prototype_init5", prototype_init5);
    if (!target(VORL_TARGET_RUNTIME))
        run("vorlwindow_mayshow");
    // The && keeps single_check from being called for targets that are not embedded. When it
    // answers yes, the start-up ends here: single_open still runs inside the start-up event
    // context, which is closed afterwards, and the steps below, from vorldb_new to the default
    // path, are not run. The check for files is queued before the second phase and so is served
    // before it.
    if (target(VORL_TARGET_EMBEDDED) && single_check()) {
        vorl::timed_step("single_open", single_open);
        defer_low(nullptr, vorl::as_method(checkappforfiles_queued), nullptr, 0, nullptr);
        vorl::timed_step("eventcontext_end", [] { eventcontext_end(); });
        queue_phase2();
        return 0;
    }
    if (!target(VORL_TARGET_DEVELOPMENT)) {
        run("vorldb_new");
        run("vorlupdatechecker_init");
    }
    vorl::timed_step("avauthchecker_init", avauthchecker_init);
    run("translation_getpreferredlanguage");
    // Everything loaded up to here belongs to the start-up event context; the default path is set
    // after it has closed.
    vorl::timed_step("eventcontext_end", [] { eventcontext_end(); });
    vorl::timed_step("path_setdefault", [] { path_setdefault(path_getapppath(), 0); });
    vorllogger_log(nullptr, VORLLOG_TRACE, "<- vorl_startup: %0.3f\n", steadyclock_gettime() - start);
    // Queued rather than called, so that vorl_startup can return first. Both callers go on to
    // vorlapplication_init, and the second phase follows when the main queue is next serviced.
    queue_phase2();
    return 0;
}

void vorl_startup_phase2()
{
    // take_startup_quit is asked first, so serve_kept_quit runs only when a quit was really kept.
    // If that quit does not go through, the phase continues below.
    if (vorl::app::take_startup_quit() && serve_kept_quit())
        return;
    const bool editor = editor_test();
    if (editor)
        folder_step("startup_load", "vorl-startup", startup_load);
    // Reached by every target, which is why the return for non-editors stands after it. For an
    // editor the "vorl-startup" folder has loaded by now, so documents open with its contents in
    // place.
    dropload_markready();
    if (!editor)
        return;
    vorlworkspace_init();
    // The workspace is set up before the tour is asked for. With no object bound to "vorl" the
    // tour is simply left out.
    if (auto *vorl = static_cast<object *>(gensym("vorl")->thing))
        object_method(vorl, gensym("startuptour"));
}

// The preferences are saved first, then the remembered dialog folders, the recent items, the history
// of typed entries and the empty default project folders go (not while developing); the windows go before the toolkit, the console with them,
// the views let go of the toolkit before the object extension layer goes; the kernel ends last.
void vorl_shutdown()
{
    // Reached from the application object's shut-down once the start-up has begun, and from
    // kvz_exit for a host-driven target that was initialised. A development editor never ran the
    // database steps, so there is nothing to free for it here.
    if (target(VORL_TARGET_EDITOR) && !target(VORL_TARGET_DEVELOPMENT))
        vorldb_free();
    vorldb_listener_shutdown();
    // All the saving is done while the windows, the toolkit and the object layer still exist; a
    // new save step belongs in this block, not after it.
    if (!target(VORL_TARGET_DEVELOPMENT)) {
        run("preferences_shutdown");
        fontpanel_shutdown();
        fileutils_saveprefs();
        recent_save();
        run("userhistory_save");
        run("project_shutdown");
    }
    vorl_cef_shutdown();
    jwind_deletewindows();
    jed_freeownerless();
    vorlwindow_shutdown();
    patcherview_uninitjuce();
    autocompletion_free();
    packages_free();
    path_freecache();
    object_refpage_free();
    obex_shutdown();
    // Pairs with ad_load_qzm in vorl_startup.
    ad_release_qzm();
    // Must stay last, because the calls above still free objects and caches that rest on the
    // kernel.
    vorl_core_deinit();
}
