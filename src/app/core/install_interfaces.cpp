// install_interfaces.cpp: the application's side of the interface tables. Each table forwards every
// operation, named for the service it asks, to the function of the layer that implements it (the key-state
// queries answering whether their word is non-zero); the tables of a single layer come from that
// layer. Operations whose subsystems have not landed (parameters, styles, themes, the file database,
// packages) keep the kernel's own answers, and the patcher layer's preferences
// table its own until the preferences fill it.
#include "app/core/install_interfaces.h"

#include <juce_core/juce_core.h>

#include "app/console/object_poststring.h"
#include "app/console/object_reveal.h"
#include "app/console/vorlwindowcontroller.h"
#include "app/core/overdrive.h"
#include "app/core/patcher_windows.h"
#include "app/core/open_by_type.h"
#include "app/core/recent_items.h"
#include "app/core/vorlapplication.h"
#include "app/learning/interface_calendar_impl.h"
#include "app/learning/interface_learning.h"
#include "app/reference/interface_help_impl.h"
#include "app/reference/refpage.h"
#include "app/reference/refpage_names.h"
#include "audiomidi/sysmidi/interface_sysmidi_impl.h"
#include "database/dependencies/jpatcher_dependencies.h"
#include "database/packages/packages.h"
#include "database/snippets/snippets.h"
#include "files/fileusage/appbuilder.h"
#include "database/vorldb/vorldb.h"
#include "desktop/advise.h"
#include "desktop/file_dialogs.h"
#include "desktop/keystate.h"
#include "files/collective/xpcoll_assets.h"
#include "files/interface/interface_jed.h"
#include "files/interface/interface_vorldb.h"
#include "files/interface/interface_wind.h"
#include "files/path/collective_lookup.h"
#include "files/interface/interface_vorlpatcher.h"
#include "kernel/interface/interface_input_state.h"
#include "kernel/interface/interface_dialog.h"
#include "kernel/interface/interface_jfont.h"
#include "kernel/interface/interface_jpatchercontroller.h"
#include "kernel/interface/interface_xpcoll.h"
#include "kernel/interface/interface_vorlcore.h"
#include "parameters/colors/param_global.h"
#include "parameters/colors/zarn_default_colors.h"
#include "parameters/hub/param_hub.h"
#include "parameters/mappings/parameter_map.h"
#include "parameters/object/object_parameter.h"
#include "parameters/startup_steps.h"
#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_parameters.h"
#include "patcher/editing/jpatchercontroller_snapshots.h"
#include "patcher/editing/wiretap.h"
#include "patcher/interface/interface_jboxview.h"
#include "patcher/interface/interface_parameters.h"
#include "patcher/interface/interface_textfield.h"
#include "patcher/lifecycle/loadbang_queue.h"
#include "patcher/model/jpatcher_identity.h"
#include "patcher/prototypes/class_prototype.h"
#include "patcher/prototypes/jpatcher_templates.h"
#include "prefs/interface/interface_preferences_impl.h"
#include "project/interface/interface_project_impl.h"
#include "project/searchpath/project_searchpath.h"
#include "prefs/interface/interface_themes_impl.h"
#include "prefs/styles/style_core.h"
#include "views/patcherview/interface_jboxview_impl.h"
#include "views/popups/popup_component.h"
#include "views/texteditor/jed_open.h"
#include "views/textfield/interface_textfield_impl.h"
#include "views/plugins/interface_pluginviews_impl.h"
#include "views/watchpoints/interface_watchpoints_impl.h"
#include "views/windows/jwind.h"
#include "vorl/dialog.h"
#include "vorl/dictionary.h"
#include "vorl/external.h"
#include "vorl/jboxlayer.h"
#include "vorl/style.h"
#include "vorl/jgraphics.h"
#include "vorl/jgraphics_values.h"
#include "vorl/jfont.h"
#include "vorl/loader.h"
#include "vorl/defaults.h"
#include "vorl/jmouse.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loadbang.h"
#include "vorl/path.h"
#include "vorl/qelem.h"
#include "vorl/sndfile.h"
#include "vorl/symbol.h"
#include "vorl/table.h"

namespace {

// The style operations come from the styles' own answers.
class vorlapp_vorlcore_interface final : public vorl::prefs::StyleCalls<interface_vorlcore> {
public:
    // Two steps in a fixed order: the class's prototype is built first, and the class is then
    // registered with the defaults. The override on this and the other operations matters: if a
    // signature in the table changes, the build stops here, where otherwise the kernel's own
    // answer would quietly stay in use.
    void build_class_prototype(vorlclass *c) override
    {
        ::class_buildprototype(c);
        ::defaults_registerclass(c);
    }
    long compare_default_value(object *x, symbol *name) override { return ::defaults_comparevalue(x, name); }
    void map_global_midievent(_midi_eventnotification *event) override { ::parameter_map_global_midievent(event); }
    _dictionary *clone_class_prototype(vorlclass *c) override { return ::class_cloneprototype(c); }
    void copy_unique_defaults(_dictionary *d, vorlclass *c) override
    {
        ::dictionary_copyunique_defaults(d, c);
    }
    // The name, folder and class symbol go on unchanged, and so does the loader's result code, so
    // the kernel sees the loader's own errors. Unlike preload_external below, this passes the
    // class name along.
    short load_external(const char *name, short path, symbol *class_name) override
    {
        return ::external_load(name, path, class_name);
    }
    short locate_collective_file(char *name, short *path, uint32_t *type, const uint32_t *types, long count) override
    {
        return ::event_locatefile_collectiveload(name, path, type, types, count);
    }
    // The cast is unchecked: the caller must already know that the object is a box. Handing over
    // some other object would have its memory read as a t_jbox.
    object *object_of_box(object *box) override { return ::jbox_get_object(reinterpret_cast<t_jbox *>(box)); }
    void clear_loadbang_queue() override { ::loadbang_clearqueue(); }
    void dequeue_loadbang() override { ::loadbang_dequeue(); }
    long disable_old_readatom(long flag) override { return ::loader_setdisablesetoldreadatom(flag); }
    void set_loader_path(uint32_t type, short path) override { ::loader_setpath(type, path); }
    void unlock_overdrive(long flag) override { ::vorl_unlockoverdrive(flag); }
    object *load_startup_document(const char *name, short path) override { return ::primload(name, path); }
    long is_standalone() override { return ::single_check(); }
    void show_console_output(object *x) override { ::vorlwindow_showoutput(x); }
    void show_standalone_from_interface() override { ::vorlwindowcontroller_showstandalone_frominterface(); }
    void post_string(object *x, long kind, long flags, const char *text) override
    {
        ::object_poststring(x, kind, flags, text);
    }
    void purge_console_lines(object *x) override { ::object_consolepurge(x); }
    object *project_of_event(object *context) override { return ::project_event_getproject(context); }
    void reveal_object(object *x, long flag) override { ::object_reveal(x, flag); }
    // The count and the array belong together: objects must hold at least count entries. The array
    // is passed on as it is, without a copy being made here.
    void show_objects_ifvisible(long count, object **objects, void *value) override
    {
        ::object_show_ifvisible(count, objects, value);
    }
    void free_parameters() override { ::parameter_free(); }
    void init_class_parameters(vorlclass *c) override { ::class_parameter_init(c); }
    void alloc_parameter(object *x) override { ::object_parameter_alloc(x); }
    // A near twin of locate_collective_file, with the arguments in the same order, but asking
    // another search. The count is a short here and a long there, so a value that fits one need
    // not fit the other. The name goes on as a writable buffer, so a string literal will not do.
    short locate_file(char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                              short count) override
    {
        return ::locatefile_extended(name, outpath, outtype, types, count);
    }
    _dictionary *external_info(const char *name, short path) override { return ::external_getinfo(name, path); }
    short preload_external(const char *name, short path) override
    {
        // A scratch buffer for the native path that the preload call asks for. It is gone when
        // this returns, so the caller gets the result code and not the path.
        char native[VORL_PATH_CHARS];
        return ::external_bundleload_preload(name, path, native, nullptr);
    }
    void loadbang(object *patcher) override { ::loadbang_patcher(patcher); }
    object *table_from_handle(char **h, long count) override { return ::tabfromhandle(h, count); }
    // The debugger's nested loops are those of the application object; before it exists there is no
    // loop to nest.
    void run_application() override
    {
        // With no application object this returns at once, so a caller that expects to wait in a
        // nested loop must be ready to go on immediately.
        if (t_vorlapplication *x = vorlapplication_get())
            vorlapplication_run(x);
    }
    void quit_application() override
    {
        // Nothing is remembered when there is no application object yet: a request to quit made
        // that early is dropped, not carried out later.
        if (t_vorlapplication *x = vorlapplication_get())
            vorlapplication_quit(x, 0);
    }
    // The caller starts the argument list and must also end it. Once passed on, the list counts as
    // used up: to format the same arguments again, the caller needs a va_copy taken beforehand.
    // The same holds for obtrusive_error.
    void alert_text(const char *format, va_list args) override { ::ouchstring_va(format, args); }
    void obtrusive_error(object *x, const char *format, va_list args) override
    {
        ::object_error_obtrusive_va(x, format, args);
    }
    // Asks about the whole process and not about one of its windows, and turns the toolkit's bool
    // into the 1 or 0 that the table's long answer calls for.
    long application_is_front() override { return juce::Process::isForegroundProcess() ? 1 : 0; }
    void activate_application() override { juce::Process::makeForegroundProcess(); }
    // A popup is an opaque pointer to the kernel. The caller keeps what this answers, hands it to
    // show_popup as often as needed and gives it up through free_popup, after which the pointer
    // must not be used again. This table keeps no record of the popups made.
    void *new_popup() override { return ::popup_new(); }
    void free_popup(void *popper) override { ::popup_free(popper); }
    void show_popup(void *popper, object *target, const char *text) override { ::popup_show(popper, target, text); }
    void redraw_wiretap() override { ::wiretap_redraw(); }
    void build_package_paths() override { ::packages_path_build(); }
    // A null symbol is accepted: its name is read only when there is a symbol, and the folder is
    // passed on either way.
    void set_package_translation(symbol *name, short folder) override
    {
        ::packages_settranslation(name ? name->name : "", folder);
    }
    // The list is returned by value, so the caller owns its strings and may keep or change them
    // without touching the packages' own. The same goes for package_subpathlist.
    std::vector<std::string> package_searchpaths() override { return ::packages_getsearchpaths(); }
    std::vector<package_subpath> package_subpathlist(symbol *name) override
    {
        // A null symbol goes on as a null name and is not refused here, so it is the package layer
        // that decides what a list for no particular package holds.
        return ::packages_createsubpathlist_ext(name ? name->name : nullptr, 0);
    }
    short package_path_caseinsensitive(const char *name) override
    {
        return ::packages_getpackagepath_caseinsensitive(name);
    }
    // True only when the package is known and its information holds a "vol" entry that reads as a
    // number. A null name, an unknown package and a missing entry all answer false, so *vol should
    // be read only after a true answer.
    bool package_vol(const char *name, long *vol) override
    {
        // The name is made a symbol because the package layer looks packages up by symbol. The
        // dictionary is only read here and is not released.
        _dictionary *info = name ? packages_getpackageinfo(gensym(name)) : nullptr;
        return info && dictionary_getlong(info, gensym("vol"), vol) == VORL_ERR_NONE;
    }
    short soundfile_info(const char *name, short path, uint32_t type, t_sndfile_info *info) override
    {
        return ::sndfile_info(name, path, type, info);
    }
    symbol *refpage_name(symbol *name, object *x) override { return ::object_refpage_objname2objname_impl(name, x); }
    long knows_mcwrapper(symbol *helpname) override { return ::object_refpage_helpname_knows_duvwrapper(helpname); }
    void fetch_class_reference_info(symbol *class_name) override
    {
        ::object_refpage_get_class_info_fromclassname(class_name);
    }
};

// The kernel is given this object's address, so it must outlive the registration; static storage
// keeps it for as long as the program runs. The table declares no data of its own: its operations
// find their state in the layers they call.
vorlapp_vorlcore_interface s_vorlcore_interface;

// The packages, the standalone build and the snippets are not kept yet; the rest is forwarded.
class vorlapp_vorlpatcher_interface final : public interface_vorlpatcher {
public:
    object *object_under_mouse() override { return ::jmouse_getobject(); }
    long snippet_dbid(const char *name, short path) override { return ::snippet_file_to_dbid(name, path); }
    long standalonecopy_logfile(const char *name, short path, uint32_t type) override
    {
        return ::appbuilder_logfile_forstandalonecopy(name, path, type);
    }
    // As with the other patcher operations of this table, the object is cast without a check and
    // must be a patcher. This one reads the box groups back from a dictionary, and
    // boxgroups_todictionary adds them to one.
    void boxgroups_fromdictionary(object *patcher, _dictionary *d) override
    {
        ::jboxgroup_restorefromdictionary(reinterpret_cast<_jpatcher *>(patcher), d);
    }
    void boxgroups_todictionary(object *patcher, _dictionary *d) override
    {
        ::jboxgroup_appendtodictionary(reinterpret_cast<_jpatcher *>(patcher), d);
    }
    void box_invalidate_layer(object *box, object *view, symbol *name) override
    {
        ::jbox_invalidate_layer(box, view, name);
    }
    void fillcolor_atposition(t_fillspec *spec, double position, t_jrgba *out) override
    {
        ::fillspec_getfillcolor_atposition(spec, out, position);
    }
    void template_applyattributes(object *patcher, symbol *name) override
    {
        ::templates_applyattributes(reinterpret_cast<_jpatcher *>(patcher), name);
    }
    object *template_loaddefault(symbol *name) override
    {
        // The template loader answers its own pointer type, which the table hands out as a plain
        // object. The cast leaves a null result null, so callers can still test for a template
        // that did not load.
        return reinterpret_cast<object *>(::templates_loaddefault(name));
    }
    long add_recent(const char *name, short path, uint32_t type, short flags) override
    {
        // The result of recent_add is passed back untouched. The type and flags are of different
        // widths, so their order matters: the type comes first, as in recent_openfile further
        // down, which takes no flags.
        return ::recent_add(name, path, type, flags);
    }
    void path_destroy(t_jpath *path) override { ::jgraphics_path_destroy(path); }
    void context_destroy(t_jgraphics *g) override { ::jgraphics_destroy(g); }
    long showtext(const char *message, const char *text, long flags, char **result) override
    {
        return ::jdialog_showtext(message, text, flags, result);
    }
};

vorlapp_vorlpatcher_interface s_vorlpatcher_interface;

// The patcher's controller reaches the hub's banks, the parameters by long name and the top patcher's
// mappings.
class vorlapp_parameters_interface final : public interface_parameters {
public:
    object *hub(object *patcher, long create) override { return parameter_get_hub_for_patcher(patcher, create); }
    object *param_object(object *obj, symbol *longname) override
    {
        return ::object_parameter_get_param_object(obj, longname);
    }
    long bankcount(object *hub) override { return ::param_banks_getbankcount(hub); }
    symbol *bankname(object *hub, long index) override { return ::param_banks_getbankname(hub, index); }
    long bankparamnames(object *hub, long index, long count, atom *names) override
    {
        return ::param_banks_getbankparamnames(hub, index, count, names);
    }
    // The three operations that change banks end in the hub. The controller's table further down
    // has newbank, editbank and deletebank operations with matching arguments that go to the
    // controller. A change that belongs to one route must not be wired to the other, although the
    // argument lists would let it compile.
    long newbank(object *hub, object *box, long index, symbol *name, long count, atom *params) override
    {
        return ::param_banks_newbank_fromcontroller(hub, box, index, name, count, params);
    }
    long editbank(object *hub, object *box, long index, symbol *name, long count, atom *params) override
    {
        return ::param_banks_editbank_fromcontroller(hub, box, index, name, count, params);
    }
    long deletebank(object *hub, object *box, long index) override
    {
        return ::param_banks_deletebank_fromcontroller(hub, box, index);
    }
    long map_todictionary(object *patcher, _dictionary *d) override
    {
        return ::parameter_map_appendtodictionary(patcher, d);
    }
    long map_fromdictionary(object *patcher, _dictionary *d) override
    {
        return ::parameter_map_fromdictionary_direct(patcher, d);
    }
    // Both maps have the same type, so swapping them would compile and turn the update round. The
    // old map comes first here, in the function called and in the controller's mapping_update.
    long map_update(object *patcher, _dictionary *oldmap, _dictionary *newmap) override
    {
        return ::parameter_map_doupdate_direct(patcher, oldmap, newmap);
    }
    long map_create(object *patcher, _dictionary *mapping) override
    {
        return ::parameter_map_docreate_direct(patcher, mapping);
    }
    long map_delete(object *patcher, _dictionary *mapping) override
    {
        return ::parameter_map_dodelete_direct(patcher, mapping);
    }
    // The device test runs only when the first test says no. The whole "or" is what picks the
    // answer, since || binds tighter than ?:, so a non-zero result of either test becomes exactly
    // 1.
    long in_host(object *obj) override { return ::object_is_in_Zarn(obj) || ::object_is_in_device(obj) ? 1 : 0; }
    // Answers 0 with the colour copied into *rgba, or -1 with *rgba untouched when the name is
    // null, no legacy colour is found or there is nowhere to put the result.
    long legacy_rgba(symbol *name, t_jrgba *rgba) override
    {
        // The name is tested before it is read, and a null name skips the lookup. What is found
        // must hold four doubles, which fill the colour's fields in order. They are copied, so the
        // caller keeps no pointer into the parameter layer's table.
        const double *legacy = name ? ::param_global_get_legacy_rgba(::param_global_getinstance(), name->name) : nullptr;
        if (!legacy || !rgba)
            return -1;
        *rgba = {legacy[0], legacy[1], legacy[2], legacy[3]};
        return 0;
    }
    symbol *host_colour_name(long index) override
    {
        const char *name = ::zarn_default_dynamic_color_string(index);
        // No text and empty text both answer null, so a caller has one test for an index without a
        // colour name and never receives a symbol with an empty name.
        return name && *name ? gensym(name) : nullptr;
    }
};

vorlapp_parameters_interface s_parameters_interface;

// The key-state queries answer 16-bit words; the table answers whether each is non-zero.
class vorlapp_input_state final : public interface_input_state {
public:
    bool cmd_period_down() override { return ::CmdPeriodDown() != 0; }
    bool option_key_down() override { return ::OptionKeyDown() != 0; }
    bool shift_key_down() override { return ::ShiftKeyDown() != 0; }
    bool cmd_key_down() override { return ::CmdKeyDown() != 0; }
    bool any_key_down() override { return ::AnyKeyDown() != 0; }
    bool current_option_keys_down() override { return ::CurrentOptionKeysDown() != 0; }
    // The code is passed on untranslated, so callers must give it in the numbering that IsKeyDown
    // expects. The other queries here take no argument, as each has its key or button fixed.
    bool key_down(short code) override { return ::IsKeyDown(code) != 0; }
    bool ctrl_key_down() override { return ::CtrlKeyDown() != 0; }
    bool alpha_lock_down() override { return ::AlphaLockDown() != 0; }
    bool left_mouse_button_down() override { return ::IsLeftMouseButtonDown() != 0; }
};

vorlapp_input_state s_input_state;

// Gives the kernel fonts without its knowing how they are made. A font from create_font is the
// caller's, to be given back through destroy_font once nothing draws or measures with it.
class vorlapp_jfont final : public interface_jfont {
public:
    t_jfont *create_font(const char *family, t_jgraphics_font_slant slant, t_jgraphics_font_weight weight,
                         double size) override
    {
        return ::jfont_create(family, slant, weight, size);
    }
    void destroy_font(t_jfont *font) override { ::jfont_destroy(font); }
    double heighttocharheightratio(t_jfont *font) override { return ::jfont_get_heighttocharheightratio(font); }
};

vorlapp_jfont s_jfont;

// Lets code below the patcher layer change a patcher through its controller. The controller comes
// first in every operation and is passed on unchecked, as is the object, where there is one, that
// the change is for.
class vorlapp_jpatchercontroller final : public interface_jpatchercontroller {
public:
    long addsnapshot(object *controller, object *obj, _dictionary *d, long index) override
    {
        return ::jpatchercontroller_addsnapshot(controller, obj, d, index);
    }
    // The snapshot is named by its id here, and the new contents follow it. In addsnapshot, which
    // has no id to go by, the dictionary comes third and an index last.
    long replacesnapshot(object *controller, object *obj, symbol *id, _dictionary *d) override
    {
        return ::jpatchercontroller_replacesnapshot(controller, obj, id, d);
    }
    long deletesnapshot(object *controller, object *obj, symbol *id, long index) override
    {
        return ::jpatchercontroller_deletesnapshot(controller, obj, id, index);
    }
    long movesnapshot(object *controller, object *obj, symbol *id, long position) override
    {
        return ::jpatchercontroller_movesnapshot(controller, obj, id, position);
    }
    // Three symbols stand side by side, so the compiler cannot catch a mix-up: the id says which
    // snapshot, then comes the old name, then the new one. Renaming "A" to "B" passes "A" before
    // "B".
    long namesnapshot(object *controller, object *obj, symbol *id, symbol *oldname, symbol *newname) override
    {
        return ::jpatchercontroller_namesnapshot(controller, obj, id, oldname, newname);
    }
    long autosavesnapshot(object *controller, object *obj, long flag) override
    {
        return ::jpatchercontroller_autosavesnapshot(controller, obj, flag);
    }
    long insidetransaction(object *controller) override { return ::jpatchercontroller_insidetransaction(controller); }
    // The table does not count or pair these calls. Whoever begins a wrapper must end it on the
    // same controller, also on the paths that give up early, where the discard flag of wrapper_end
    // is the way to say so.
    void wrapper_begin(object *controller, symbol *selector) override
    {
        ::jpatchercontroller_wrapper_begin(controller, selector);
    }
    void wrapper_end(object *controller, long discard) override
    {
        ::jpatchercontroller_wrapper_end(controller, discard);
    }
    long mapping_state(object *controller, _dictionary *mappings) override
    {
        return ::jpatchercontroller_mapping_state(controller, mappings);
    }
    long mapping_update(object *controller, _dictionary *oldmap, _dictionary *newmap) override
    {
        return ::jpatchercontroller_mapping_update(controller, oldmap, newmap);
    }
    // The perform flag goes on as given. Deleting and creating a mapping take it, while
    // mapping_update does not, so a caller cannot treat the three operations alike.
    long mapping_delete(object *controller, _dictionary *mapping, long perform) override
    {
        return ::jpatchercontroller_mapping_delete(controller, mapping, perform);
    }
    long mapping_create(object *controller, _dictionary *mapping, long perform) override
    {
        return ::jpatchercontroller_mapping_create(controller, mapping, perform);
    }
    // The count and the parameters belong together: the array must hold at least count atoms. The
    // caller argument is passed along with the controller, so the controller learns which object
    // asked for the bank.
    long parameterbanks_newbank(object *controller, object *caller, long index, symbol *name, long count,
                                atom *parameters) override
    {
        return ::jpatchercontroller_parameterbanks_newbank(controller, caller, index, name, count, parameters);
    }
    long parameterbanks_deletebank(object *controller, object *caller, long index) override
    {
        return ::jpatchercontroller_parameterbanks_deletebank(controller, caller, index);
    }
    long parameterbanks_editbank(object *controller, object *caller, long index, symbol *name, long count,
                                 atom *parameters) override
    {
        return ::jpatchercontroller_parameterbanks_editbank(controller, caller, index, name, count, parameters);
    }
};

vorlapp_jpatchercontroller s_jpatchercontroller;

// Collectives are addressed in two ways here: searches and file operations take a volume number,
// while questions about an open collective take its pointer. fromvolid leads from the number to
// the pointer, and vol_of leads back.
class vorlapp_xpcoll final : public interface_xpcoll {
public:
    long filesearch(const char *name, short vol, short *path, uint32_t *type, const uint32_t *types, long count,
                    long *lowpriority) override
    {
        return ::xpcoll_filesearch(name, vol, path, type, types, count, lowpriority);
    }
    // The answer is passed on unchecked. A caller that is not sure the number belongs to a
    // collective should test the pointer before giving it to path_of, vol_of or namedentry.
    xpcoll *fromvolid(short vol) override { return ::xpcoll_fromvolid(vol); }
    short path_of(xpcoll *coll) override { return ::xpcoll_getpath(coll); }
    short vol_of(xpcoll *coll) override { return ::xpcoll_getvol(coll); }
    short temppath_forinstance(xpcoll *coll) override { return ::xpcoll_gettemppath_forinstance(coll); }
    // The wanted types and their count come before the type to be filled in, whereas filesearch
    // has the type first and the list after it.
    long type_of(const char *name, short vol, const uint32_t *types, long count, uint32_t *type) override
    {
        return ::xpcoll_gettype(name, vol, types, count, type);
    }
    long open_collective_file(const char *name, short vol, sysfile_handle *file, short permission) override
    {
        return ::xpcoll_openfile(name, vol, file, permission);
    }
    short sourcetype(const char *name, short vol) override { return ::xpcoll_sourcetype(name, vol); }
    // No size goes with the buffer, so the caller must supply one large enough for a volume's
    // name.
    long voltoname(short vol, char *buffer) override { return ::xpcoll_voltoname(vol, buffer); }
    // The volume comes last here, after the class name, and not right behind the name as in the
    // other operations that take both a file name and a volume.
    long extload(const char *name, symbol **classname, short vol) override
    {
        return ::xpcoll_extload(name, classname, vol);
    }
    xpcentry *namedentry(xpcoll *coll, const char *name) override { return ::xpcoll_getnamedentry(coll, name); }
};

vorlapp_xpcoll s_xpcoll;

// The desktop's window services, with the frontmost patcher, which only the application can find.
class vorlapp_wind final : public interface_wind {
public:
    long advise_explain(object *window, const char *message, const char *explanation, const char *first,
                        const char *second, const char *third, long flag) override
    {
        // The window services are passed to the desktop's own table, with this one standing in
        // front of it. What needs the patcher or window layers is answered here instead: the
        // frontmost patcher, the repainting and the scroll bar mode.
        return desktop().advise_explain(window, message, explanation, first, second, third, flag);
    }
    object *frontmost_or_vorlwindow() override
    {
        _jpatcher *p = ::jpatcher_frontmost_or_vorlwindow();
        // The null test comes before the member's address is taken: with no patcher the answer has
        // to be a plain null, which an address computed from a null pointer need not be.
        return p ? &p->p_ob : nullptr;
    }
    void mark_clean(object *window) override { desktop().mark_clean(window); }
    void all_clean() override { desktop().all_clean(); }
    void quit_windows() override { desktop().quit_windows(); }
    void refresh_windows() override
    {
        // Each window is asked to repaint through its own queue element. Nothing is drawn inside
        // this call, so a caller must not count on the windows being up to date when it returns.
        for (_jwind *window : all_windows())
            qelem_set(window->repaint);
    }
    void refresh_scrollbarmode() override { jwind_refreshscrollbarmode(); }
    void bringalltofront() override { desktop().bringalltofront(); }

private:
    // This must name the desktop's table directly. Going through the installed window table would
    // lead back to this very object, and each forwarded call would then call itself without end.
    // Fetching it at each use also means that constructing s_wind needs nothing from the desktop.
    static interface_wind &desktop() { return vorl::desktop::wind_interface(); }
};

vorlapp_wind s_wind;

// The loader's texts open in the text editor's windows.
class vorlapp_jed final : public interface_jed {
public:
    void openfile(const char *name, short path) override { ::jed_openfile(name, path); }
    // The second argument is left unnamed because it is not used: the editor is given the contents
    // alone.
    void open_binbuf(binbuf *contents, const char *) override { ::jed_binbuf(contents); }
};

vorlapp_jed s_jed;

// The calendar records nothing while the recent files are read, and opens its events' files as the
// recent-files menu does.
class vorlapp_learning final : public interface_learning {
public:
    // The leading :: is essential here and in recent_openfile. The member has the same name as the
    // function it forwards to, so without it the call would find the member and recurse until the
    // stack ran out.
    long recent_initializing() override { return ::recent_initializing(); }
    long recent_openfile(const char *name, short path, uint32_t type) override
    {
        return ::recent_openfile(name, path, type);
    }
};

vorlapp_learning s_learning;

}  // namespace

// The tables of the Part's list go in first, in its order; the tables this system adds follow.
void register_vorlcore_interface()
{
    // Only addresses are handed over, so calling this again would install the same tables. Until a
    // table is set, its operations are answered by whatever the kernel holds for it, so this has
    // to run before code that relies on the application's answers.
    vorlcore_set_interface(&s_vorlcore_interface);
    vorlpatcher_set_interface(&s_vorlpatcher_interface);
    set_dialog_interface(&vorl::desktop::dialog_interface());
    set_input_state_interface(&s_input_state);
    set_jboxview_interface(&vorl::views::jboxview_interface());
    set_jfont_interface(&s_jfont);
    // The patcher's table comes from the dependency code of the database layer, so a change to its
    // operations is to be made there.
    set_jpatcher_interface(&vorl::database::jpatcher_dependencies_interface());
    set_jpatchercontroller_interface(&s_jpatchercontroller);
    set_preferences_interface(&vorl::prefs::preferences_interface());
    set_textfield_interface(&vorl::views::textfield_interface());
    // The window table of this file goes in, not the desktop's. Installing the desktop's directly
    // would bypass the versions of frontmost_or_vorlwindow, refresh_windows and
    // refresh_scrollbarmode given above.
    set_wind_interface(&s_wind);
    set_xpcoll_interface(&s_xpcoll);
    set_sysmidi_interface(&vorl::audiomidi::sysmidi_interface());
    set_themes_interface(&vorl::prefs::themes_interface());
    set_parameters_interface(&s_parameters_interface);
    set_watchpoints_interface(&vorl::views::watchpoints_interface());
    set_pluginviews_interface(&vorl::views::pluginviews_interface_impl());
    set_help_interface(&vorl::app::help_interface());
    set_calendar_interface(&vorl::app::calendar_interface());
    set_learning_interface(&s_learning);
    set_jed_interface(&s_jed);
    set_vorldb_interface(&vorl::database::vorldb_interface());
    // A further table needs its own line in this function: defining the class and its object is
    // not enough, since nothing else here tells the kernel about them.
    set_project_interface(&vorl::project::project_interface());
}
