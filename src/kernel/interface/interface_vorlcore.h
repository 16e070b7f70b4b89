// interface_vorlcore.h: the table through which the kernel and the file layer reach what lives above
// them: the console, class prototypes and box access, parameters, styles and dynamic colours, loading
// externals and locating files, the load-bang queue, packages, projects, reference pages, the patch-cord
// probes, alerts and the application's main loop. The application fills it, forwarding each operation
// to the layer that implements it, and installs it first thing in its early start-up. Until then, and
// in programs that host only the kernel, each operation answers as the kernel does with nothing above
// it: posts go to the log, nothing is found, nothing is shown.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

#include "vorl/base.h"

typedef struct vorlclass vorlclass;
typedef struct _dictionary _dictionary;
typedef struct _sndfile_info t_sndfile_info;

// A MIDI message for the parameters' MIDI mapping: its kind (0 note off, 1 note on, 3 control change,
// 6 pitch bend), its two data bytes, its channel counted from 0 with its port's channel offset added,
// and its port's name and letter (1 "a" ... 26 "z", 0 none).
struct _midi_eventnotification {
    uint8_t kind;
    uint8_t data1;
    uint8_t data2;
    int64_t channel;
    symbol *portname;
    int16_t portletter;
};

// One subfolder of that name in an enabled package: the package's name and the folder.
struct package_subpath {
    symbol *package;
    short path;
};

class interface_vorlcore {
public:
    virtual ~interface_vorlcore() = default;

    // Non-zero when the attribute is a style attribute (its values can come from a style).
    virtual long attribute_is_style(object *attr);
    // Builds the class's prototype of default attribute values.
    virtual void build_class_prototype(vorlclass *c);
    // A new dictionary holding a copy of the class's prototype, which the caller owns and frees; an
    // empty one when a class has no defaults, as with nothing above the kernel.
    virtual _dictionary *clone_class_prototype(vorlclass *c);
    // Gives a box class with "getvalueof" and "setvalueof" its parameter attributes and methods.
    virtual void init_class_parameters(vorlclass *c);
    // Adds to the dictionary the class's default values for the keys it does not hold yet.
    virtual void copy_unique_defaults(_dictionary *d, vorlclass *c);
    // The project the current event belongs to (context null: the current one), or null.
    virtual object *project_of_event(object *context);
    // Finds a file of one of the types in the collective being loaded: 0 with its folder and type;
    // non-zero when none is being loaded or it lacks the file.
    virtual short locate_collective_file(char *name, short *path, uint32_t *type, const uint32_t *types, long count);
    // Loads the external file in the folder, expecting it to define the class: 0 when it was loaded
    // and its class installed; -1 otherwise (as with no loader above the kernel).
    virtual short load_external(const char *name, short path, symbol *class_name);
    // The file preferences' view shows the search-path slot of that label anew.
    virtual void update_file_preferences(symbol *label);
    // Non-zero when the object is an object box (class "newobj") holding an inner object; callers test
    // the low 16 bits.
    virtual int is_object_box(object *x);
    // The object a box holds (a user-interface box holds itself), or null.
    virtual object *object_of_box(object *box);
    // The load bangs of the outermost load: forgetting those queued, and sending them.
    virtual void clear_loadbang_queue();
    virtual void dequeue_loadbang();
    // Turns the old text format's reading of saved atoms off (non-zero) or on; answers the former
    // setting.
    virtual long disable_old_readatom(long flag);
    // The folder the loader searches first for files of the type (0: none).
    virtual void set_loader_path(uint32_t type, short path);
    // Lets the scheduler's overdrive change again once every lock taken (flag 1) is given back (0).
    virtual void unlock_overdrive(long flag);
    // The console drops the lines the object posted.
    virtual void purge_console_lines(object *x);
    // Makes the parameter state of a new object of a parameter class.
    virtual void alloc_parameter(object *x);
    // The console's post path: one line of a kind (post, error, warning, bug) and its flags.
    virtual void post_string(object *x, long kind, long flags, const char *text);
    // Fetches the reference information of a class; no result.
    virtual void fetch_class_reference_info(symbol *class_name);
    // Makes a view of the object's patcher visible, opening one when needed (flag 1).
    virtual void reveal_object(object *x, long flag);
    // Shows the boxes highlighted in a view of their patcher that is already open, without bringing its
    // window forward; nothing when no view shows the patcher.
    virtual void show_objects_ifvisible(long count, object **objects, void *value);
    // Shows an alert with the formatted text; with nothing above the kernel the text goes to the log.
    virtual void alert_text(const char *format, va_list args);
    // Posts the formatted error and shows it in the object's patcher window; with nothing above the
    // kernel it is posted as an error.
    virtual void obtrusive_error(object *x, const char *format, va_list args);
    // The folder of the package of that name, compared without regard to case; 0 when there is none.
    virtual short package_path_caseinsensitive(const char *name);
    // Whether the package table has an entry of that name with a "vol" value, which goes into *vol.
    virtual bool package_vol(const char *name, long *vol);
    // Adds the enabled packages' folders to the search path.
    virtual void build_package_paths();
    // The names of the support folder's subfolders that the packages want on the search path.
    virtual std::vector<std::string> package_searchpaths();
    // Puts off the packages' start while the previous version's packages are copied: 0 when they had
    // not started and now wait (as with no packages), else non-zero. Resuming starts them.
    virtual void resume_package_startup();
    virtual long suspend_package_startup();
    // Moves the previous version's packages into the support folder when the user agrees.
    virtual void handle_package_supportfolder();
    // The translation chosen at start-up (its name and folder): the packages it ships stand in for the
    // installed ones of their names. Nothing without the package layer.
    virtual void set_package_translation(symbol *name, short folder);
    // Frees the application's parameter state, once, at quit.
    virtual void free_parameters();
    // Hands a MIDI message to the parameters' MIDI mapping.
    virtual void map_global_midievent(_midi_eventnotification *event);
    // Opens a start-up document of the folder by its type; the object made, or null.
    virtual object *load_startup_document(const char *name, short path);
    // Non-zero when the application runs as a standalone (a collective named after it lies in its
    // resources).
    virtual long is_standalone();
    // The default text preferences: -1, none.
    virtual long default_text_preferences();
    // Redraws every patch-cord probe.
    virtual void redraw_wiretap();
    // Shows the console with the object's lines in view.
    virtual void show_console_output(object *x);
    // Shows the standalone's own status window, from the runtime's start and from its menu.
    virtual void show_standalone();
    virtual void show_standalone_from_interface();
    // Gives a class's colour attribute its dynamic-colour behaviour (following a theme colour).
    virtual void init_class_dynamiccolors(vorlclass *c, symbol *attr_name, long flags);
    // Restores the object's dynamic colours from the saved attributes its attributes were just set from.
    virtual void postprocess_dynamiccolors(object *x, _dictionary *d);

    // What this system's layering adds: the kernel runs classes, attributes and loading that stand
    // above it here (files, built-in objects, styles, the application's loop).

    // Finds a file of one of the types (count 0: any) on the search path: 0 with the name found, its
    // folder and type; non-zero when none has it (as with nothing above the kernel to search).
    virtual short locate_file(char *name, short *outpath, uint32_t *outtype, const uint32_t *types, short count);
    // The external's information dictionary, new (the caller frees it), or null when it has none.
    virtual _dictionary *external_info(const char *name, short path);
    // 0 when the external may be tried (not failed lately, built for this machine); -1 otherwise.
    virtual short preload_external(const char *name, short path);
    // Queues the loaded patcher's load bangs to be sent at the end of the outermost load.
    virtual void loadbang(object *patcher);
    // A table object of the built-in objects holding the count integers of the handle, which it takes;
    // with nothing above the kernel the handle is freed and null answered.
    virtual object *table_from_handle(char **h, long count);
    // The existing subfolders of that name in the enabled packages, in package order.
    virtual std::vector<package_subpath> package_subpathlist(symbol *name);
    // Styles: whether the object's attribute of that name is a style attribute, whether it takes its
    // value from its style rather than holding its own (and making it do so, or not), whether its value equals the default stored for
    // it (0 when it differs or none is stored), and preparing the object's dynamic colours for saved
    // attributes of attributes about to be restored.
    virtual long is_style_attr(object *x, symbol *name);
    virtual long inherited_attr(object *x, symbol *name);
    virtual void set_inherited_attr(object *x, symbol *name, long inherited);
    virtual long compare_default_value(object *x, symbol *name);
    virtual void process_saved_dynamiccolors(object *x, _dictionary *d);
    // A patcher's styles: its style state when it is made, its own style colours read from its
    // dictionary, its local styles and colours written back when it is saved; one local style of a
    // dictionary taken in (answering 1 when the patcher already has a different style of that name,
    // which stays), a box keeping the look a clashing style's incoming version gives it, and the bracket
    // around a paste that drops the styles it brought and nothing uses.
    // With nothing above the kernel a patcher has no styles.
    virtual void init_patcher_style(object *patcher);
    virtual void read_patcher_style_colors(object *patcher, _dictionary *d);
    virtual void write_patcher_styles(object *patcher, _dictionary *d);
    virtual long merge_style(object *patcher, _dictionary *style);
    virtual void apply_style_differences(object *patcher, object *box, symbol *name, _dictionary *style);
    virtual void begin_style_paste(object *patcher);
    virtual void end_style_paste(object *patcher);
    // Style attributes of the classes below the styles: making a class's attribute one (it then reads
    // through the object's style, its patcher and the global style), and mapping it onto the style
    // attribute of another name it inherits from; a new box's inheritance flags, and its "style" taken
    // from its dictionary before the rest. With nothing above the kernel no attribute is a style one.
    virtual void make_style_attr(vorlclass *c, const char *name);
    virtual void map_style_attr(vorlclass *c, const char *name, const char *stylename);
    // Making a class's (style) colour attribute a fill, whose value may be a gradient (flags as
    // class_attr_setfill's); with nothing above the kernel it stays a colour.
    virtual void make_fill_attr(vorlclass *c, const char *name, long flags);
    virtual void init_object_style(object *x);
    virtual void process_object_style(object *x, _dictionary *d);
    // Tells the patcher's boxes that one of its own attributes changed, when it is a style attribute they
    // may inherit (a font change refits them); with nothing above the kernel there are none.
    virtual void tell_style_attr_changed(object *patcher, symbol *attribute);
    // Runs a nested main loop on the main thread that serves the main-thread queues until
    // quit_application ends it; quitting ends the innermost such loop. With no main loop to nest,
    // running returns at once.
    virtual void run_application();
    virtual void quit_application();
    // Whether the application is the front one, and bringing it there; with nothing above the kernel
    // there is no application to be in front.
    virtual long application_is_front();
    virtual void activate_application();
    // Messengers that show an object's texts in a popup beside its box, shown from any thread; with
    // nothing above the kernel there is no messenger (null) and nothing to show.
    virtual void *new_popup();
    virtual void free_popup(void *popper);
    virtual void show_popup(void *popper, object *target, const char *text);
    // An audio file's header (sndfile_info, vorl/sndfile.h): 0 with the record filled; with nothing
    // above the kernel to read audio files, -1.
    virtual short soundfile_info(const char *name, short path, uint32_t type, t_sndfile_info *info);
    // The name of the reference page of an object name (the object, when given, may name its own);
    // with nothing above the kernel, the name itself.
    virtual symbol *refpage_name(symbol *name, object *x);
    // Whether the reference pages know a multichannel wrapper for the help name; with nothing above the
    // kernel they know none.
    virtual long knows_mcwrapper(symbol *helpname);
};

// Installs the table; null puts the kernel's own answers back.
void vorlcore_set_interface(interface_vorlcore *table);

// Writes a posted line to the log at the level of its kind (errors and bugs as errors, warnings as
// warnings, the rest as information); the kernel's own console and the application's both log through it.
void vorlcore_log_posted_line(long kind, const char *text);

// The stubs: each calls its operation of the installed table.
long vorlcore_attribute_isstyleattr(object *attr);
void vorlcore_class_buildprototype(vorlclass *c);
_dictionary *vorlcore_class_cloneprototype(vorlclass *c);
void vorlcore_class_parameter_init(vorlclass *c);
void vorlcore_dictionary_copyunique_defaults(_dictionary *d, vorlclass *c);
object *vorlcore_event_getproject(object *context);
short vorlcore_event_locatefile_collectiveload(char *name, short *path, uint32_t *type, const uint32_t *types,
                                               long count);
short vorlcore_external_load(const char *name, short path, symbol *class_name);
void vorlcore_filepreferences_update(symbol *label);
int vorlcore_isnewex(object *x);
object *vorlcore_jbox_get_object(object *box);
void vorlcore_loadbang_clearqueue();
void vorlcore_loadbang_dequeue();
long vorlcore_loader_setdisablesetoldreadatom(long flag);
void vorlcore_loader_setpath(uint32_t type, short path);
void vorlcore_vorl_unlockoverdrive(long flag);
void vorlcore_object_consolepurge(object *x);
void vorlcore_object_parameter_alloc(object *x);
void vorlcore_object_poststring(object *x, long kind, long flags, const char *text);
void vorlcore_object_refpage_get_class_info_fromclassname(symbol *class_name);
void vorlcore_object_reveal(object *x, long flag);
void vorlcore_object_show_ifvisible(long count, object **objects, void *value);
void vorlcore_ouchstring(const char *format, ...) __attribute__((format(printf, 1, 2)));
void vorlcore_object_error_obtrusive(object *x, const char *format, ...) __attribute__((format(printf, 2, 3)));
short vorlcore_packages_getpackagepath_caseinsensitive(const char *name);
bool vorlcore_packages_getpackagevol(const char *name, long *vol);
void vorlcore_packages_path_build();
std::vector<std::string> vorlcore_packages_getsearchpaths();
void vorlcore_packages_resume_startup();
long vorlcore_packages_suspend_startup();
void vorlcore_packages_handlesupportfolder();
void vorlcore_packages_settranslation(symbol *name, short folder);
void vorlcore_parameter_free();
void vorlcore_parameter_map_global_midievent(_midi_eventnotification *event);
object *vorlcore_primload(const char *name, short path);
long vorlcore_single_check();
long vorlcore_textpreferences_default();
void vorlcore_wiretap_redraw();
void vorlcore_vorlwindow_showoutput(object *x);
void vorlcore_vorlwindowcontroller_showstandalone();
void vorlcore_vorlwindowcontroller_showstandalone_frominterface();
void vorlcore_class_attr_dynamiccolor_init(vorlclass *c, symbol *attr_name, long flags);
void vorlcore_object_dynamiccolor_postprocess(object *x, _dictionary *d);
short vorlcore_locatefile_extended(char *name, short *outpath, uint32_t *outtype, const uint32_t *types, short count);
_dictionary *vorlcore_external_getinfo(const char *name, short path);
short vorlcore_external_preload(const char *name, short path);
void vorlcore_loadbang_patcher(object *patcher);
object *vorlcore_tabfromhandle(char **h, long count);
std::vector<package_subpath> vorlcore_packages_createsubpathlist_ext(symbol *name);
long vorlcore_object_attr_isstyleattr(object *x, symbol *name);
long vorlcore_object_attr_getinherited(object *x, symbol *name);
void vorlcore_object_attr_setinherited(object *x, symbol *name, long inherited);
long vorlcore_defaults_comparevalue(object *x, symbol *name);
void vorlcore_dynamiccolor_process_saved_attr_attributes(object *x, _dictionary *d);
void vorlcore_jpatcher_initstyle(object *patcher);
void vorlcore_jpatcher_stylecolors_fromdictionary(object *patcher, _dictionary *d);
void vorlcore_jpatcher_styles_appendtodictionary(object *patcher, _dictionary *d);
void vorlcore_style_mergetopatcher(object *patcher, _dictionary *style, long *conflict);
void vorlcore_style_applydifferences(object *patcher, object *box, symbol *name, _dictionary *style);
void vorlcore_jpatcher_prepastestyles(object *patcher);
void vorlcore_jpatcher_postpastestyles(object *patcher);
void vorlcore_make_style_attr(vorlclass *c, const char *name);
void vorlcore_map_style_attr(vorlclass *c, const char *name, const char *stylename);
void vorlcore_make_fill_attr(vorlclass *c, const char *name, long flags);
void vorlcore_init_object_style(object *x);
void vorlcore_process_object_style(object *x, _dictionary *d);
void vorlcore_tell_style_attr_changed(object *patcher, symbol *attribute);
void vorlcore_application_run();
void vorlcore_application_quit();
long vorlcore_application_isfront();
void vorlcore_application_activate();
void *vorlcore_popup_new();
void vorlcore_popup_free(void *popper);
void vorlcore_popup_show(void *popper, object *target, const char *text);
short vorlcore_sndfile_info(const char *name, short path, uint32_t type, t_sndfile_info *info);
symbol *vorlcore_refpage_name(symbol *name, object *x);
long vorlcore_knows_mcwrapper(symbol *helpname);
